#!/usr/bin/env bash
# Dialogs open where the main window is, in the real program under a virtual display: the main
# window is moved, then the confirmation of the setup screen must stand at its designed place
# beside the window's middle, and, after a second move, the quit dialog in the middle of the
# window. Both dialogs belong to the main window (transient for it), are dialogs to the window
# system, and a dialog the window system minimises comes back. The scenario runs without a
# window manager, and again under openbox when it is installed (window frames, and a manager
# that offers to minimise any window). Screenshots land in <buildDir>/artifacts/.
#   bash tests/e2e_dialogs.sh <buildDir> <sourceDir>
set -u
source "$(dirname "$0")/e2e_lib.bash"
e2e_prepare "$1" e2e_dialogs

cat >"$tmp/drive.sh" <<'DRIVE'
set -u
source "$E2E_LIB"
manager=$1
near() { local d=$(($1 - $2)); [ ${d#-} -le ${3:-3} ]; }
# Whether dialog $1 is a dialog window owned by the main window.
owned() {
  xprop -id "$1" WM_TRANSIENT_FOR | grep -qi "$(printf '0x%x' "$win")" &&
    xprop -id "$1" _NET_WM_WINDOW_TYPE | grep -q _NET_WM_WINDOW_TYPE_DIALOG
}

e2e_window_manager "$manager"
e2e_launch
# Places compared below are those of the windows' insides; under a window manager both the
# main window and the dialogs stand in frames of the same make.
move_main() {
  local before
  before=$(geometry_of "$win")
  xdotool windowmove "$win" "$1" "$2"
  sleep 0.7
  read -r mx my mw mh <<<"$(geometry_of "$win")"
  say "main window at $mx,$my, $mw x $mh"
  if [ "$manager" = none ]; then
    want="$1 $2"
    check "the main window moved to $1,$2" '[ "$mx $my" = "$want" ]'
  else
    check "the main window moved" '[ "$(geometry_of "$win")" != "$before" ]'
  fi
}

move_main 200 150
e2e_start_adventure Tomo pause
shot 1_confirmation
dlg=$(newest_window)
read -r dx dy dw dh <<<"$(geometry_of "$dlg")"
say "confirmation at $dx,$dy, $dw x $dh"
# Its designed place, from the main window's place in twips (9660 x 7275 outside, the dialog
# 2100 x 1545): half the free room across plus 1100, half the free room down less 550.
check "the confirmation stands at its place beside the window's middle" \
  'near $dx $(( (mx * 15 + (9660 - 2100) / 2 + 1100) / 15 )) && near $dy $(( (my * 15 + (7275 - 1545) / 2 - 550) / 15 ))'
check "the confirmation is a dialog of the main window" 'owned "$dlg"'
e2e_confirm

move_main 300 220
key q
expect_windows 2 "Q opened the quit dialog"
shot 2_quit_dialog
dlg=$(newest_window)
read -r dx dy dw dh <<<"$(geometry_of "$dlg")"
say "quit dialog at $dx,$dy, $dw x $dh"
check "the quit dialog is in the middle of the main window" \
  'near $((dx + dw / 2)) $((mx + mw / 2)) 4 && near $((dy + dh / 2)) $((my + mh / 2)) 4'
check "the quit dialog is a dialog of the main window" 'owned "$dlg"'
# Minimising the dialog must never leave the main window waiting alone: the dialog comes
# back, or (as a window manager may do with a modal dialog) the main window goes with it
# and both come back together.
xdotool windowminimize "$dlg"
sleep 1
after=$(windows)
say "after minimising the dialog: $after windows visible"
check "the quit dialog was not minimised away from its main window" '[ "$after" != 1 ]'
xdotool windowactivate "$win" 2>/dev/null
sleep 1
check "the main window and the quit dialog are both shown again" '[ "$(windows)" = 2 ]'
point_at_newest
e2e_quit_dialog_ok
exit $failed
DRIVE

cp "$tmp/game/DATA2/SAVE1.DAT" "$tmp/fresh_book"
for manager in none openbox; do
  if [ $manager != none ] && ! command -v $manager >/dev/null; then
    echo "SKIP: $manager is not installed; the dialogs were checked without a window manager only"
    continue
  fi
  echo "--- window manager: $manager"
  cp "$tmp/fresh_book" "$tmp/game/DATA2/SAVE1.DAT"
  e2e_name=e2e_dialogs_$manager
  e2e_display "$tmp/drive.sh" $manager || fail "the dialogs did not open where the main window is ($manager); screenshots in $artifacts"
  [ "$(e2e_book_line 1 | cut -d, -f1)" = '"Tomo"' ] || fail "the book was not recorded after the quit dialog ($manager)"
done
echo "PASS"
