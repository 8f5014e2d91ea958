#!/usr/bin/env bash
# The real program under openbox: with the confirmation dialog open and both windows minimised,
# a second start brings them back, the dialog active, and the game goes on from there.
# Screenshots in <buildDir>/artifacts/e2e_front_*.png.
#   bash tests/e2e_front.sh <buildDir> <sourceDir>
set -u
source "$(dirname "$0")/e2e_lib.bash"
e2e_prepare "$1" e2e_front
command -v openbox >/dev/null || { echo "SKIP: openbox is not installed; minimising needs a window manager"; exit 0; }

cat >"$tmp/drive.sh" <<'DRIVE'
set -u
source "$E2E_LIB"
openbox >/dev/null 2>&1 &
sleep 1
e2e_launch
e2e_start_adventure Tomo pause
dlg=$(newest_window)
hidden() { xprop -id "$1" _NET_WM_STATE | grep -q _NET_WM_STATE_HIDDEN; }
xdotool windowminimize "$win"
sleep 0.3
xdotool windowminimize "$dlg"
wait_until "both windows are on the task bar" 'hidden $win && hidden $dlg'
shot minimised
SDL_AUDIODRIVER=dummy timeout 10 "$E2E_GAME/nomorika" >"$E2E_SHOTS/${E2E_NAME}_second.log" 2>&1
second=$?
check "a second start ends with status 0" '[ $second = 0 ]'
check "a second start prints nothing" '[ ! -s "$E2E_SHOTS/${E2E_NAME}_second.log" ]'
wait_until "the main window is back" '! hidden $win'
wait_until "the dialog is back and active" '! hidden $dlg && [ "$(xdotool getactivewindow 2>/dev/null)" = "$dlg" ]'
shot brought_back
e2e_confirm
e2e_record_and_quit
exit $failed
DRIVE

e2e_display "$tmp/drive.sh" || fail "the running copy did not come to the front; screenshots in $artifacts"
[ "$(e2e_book_line 1 | cut -d, -f1)" = '"Tomo"' ] || fail "the adventure did not go on after coming to the front"
echo "PASS"
