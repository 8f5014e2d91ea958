#!/usr/bin/env bash
# The Debian package: CPack builds it, its desktop entry and AppStream metadata validate, it
# unpacks into a scratch root, and the game installed there (its files read-only) starts under a
# virtual display with its books in the user's folder, seeded once and kept. A second start
# brings the running copy to the front under a window manager. Screenshots in <build>/artifacts/.
#   bash tests/install.sh <buildDir> <sourceDir>
set -uo pipefail
build=$(cd "$1" && pwd)
fail() { echo "FAIL: $*"; exit 1; }
for tool in cpack dpkg-deb desktop-file-validate appstreamcli xvfb-run xdotool import; do
  command -v $tool >/dev/null || fail "$tool is needed (scripts/setup installs it)"
done
tmp=$(mktemp -d)
trap 'chmod -R u+w "$tmp" 2>/dev/null; rm -rf "$tmp"' EXIT
art=$build/artifacts
mkdir -p "$art"

# The package.
(cd "$build" && cpack -G DEB -B "$tmp/pkg" >"$tmp/cpack.log" 2>&1) || { cat "$tmp/cpack.log"; fail "cpack did not build the package"; }
deb=$(ls "$tmp"/pkg/nomorika_*.deb 2>/dev/null | head -1)
[ -n "$deb" ] || fail "no .deb in $tmp/pkg"
depends=$(dpkg-deb -f "$deb" Depends)
for need in libqt6widgets6 libsdl2-mixer-2.0-0 libsqlite3-0 fonts-ipafont-gothic; do
  [[ $depends == *"$need"* ]] || fail "the package does not depend on $need: $depends"
done
echo "ok: $(basename "$deb") built; Depends: $depends"

# Unpacked into a scratch root, as dpkg would lay it out.
root=$tmp/root
dpkg-deb -x "$deb" "$root" || fail "dpkg-deb -x failed"
prog=$root/usr/bin/nomorika
[ -x "$prog" ] || fail "no program at usr/bin/nomorika"
desktop=$root/usr/share/applications/io.github.nomorika.Nomorika.desktop
meta=$root/usr/share/metainfo/io.github.nomorika.Nomorika.metainfo.xml
desktop-file-validate "$desktop" || fail "desktop-file-validate refused the desktop entry"
grep -q '^Categories=Education;Game;' "$desktop" || fail "the desktop entry is not in Education;Game;"
grep -q '^Name\[ja\]=ノモリカ$' "$desktop" || fail "the desktop entry has no Japanese name"
appstreamcli validate --no-net "$meta" >"$tmp/appstream.log" 2>&1 || { cat "$tmp/appstream.log"; fail "appstreamcli refused the metadata"; }
grep -q 'content_rating type="oars-1.1"' "$meta" || fail "the metadata has no OARS content rating"
for n in 16 22 24 32 48 64 128 256; do
  icon=$root/usr/share/icons/hicolor/${n}x${n}/apps/nomorika.png
  file "$icon" | grep -q "PNG image data, $n x $n" || fail "icon ${n}x${n}: $(file "$icon")"
done
echo "ok: desktop entry, metadata and icons"
share=$root/usr/share/nomorika
for f in DATA2/FOOD.DAT DATA2/SAVE0.DAT DATA2/SAVE8.DAT DATA2/TAKARA8.DAT MAP2 GRA2 MCI MON21 ZOVIRODA.HLP; do
  [ -e "$share/$f" ] || fail "the package has no usr/share/nomorika/$f"
done
for f in "$share"/DATA2/*; do
  case $(basename "$f") in RECORD.DB* | BOOK*.INI | *.tmp | *.COMMIT) fail "the package holds a player's file: $f" ;; esac
done
# The installed game's files are read-only, as under /usr; nothing may be written there.
chmod -R a-w "$root"
(cd "$root" && find . -printf '%p %s %T@\n' | sort) >"$tmp/before"

export HOME=$tmp/home XDG_DATA_HOME=$tmp/data XDG_RUNTIME_DIR=$tmp/run
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
"$prog" --version | grep -q '^nomorika [0-9]' || fail "the installed program does not answer --version"
unset QT_QPA_PLATFORM  # real windows on the virtual display

cat >"$tmp/drive.sh" <<'DRIVE'
set -u
prog=$1 out=$2 art=$3
source "$4"  # tests/e2e_lib.bash: wait_until
main_window() { main=$(xdotool search --onlyvisible --name "^ノモリカ$" 2>/dev/null | head -1); [ -n "$main" ]; }
openbox >/dev/null 2>&1 &
sleep 1
SDL_AUDIODRIVER=dummy "$prog" >"$out/first.log" 2>&1 &
first=$!
wait_until "the main window" main_window || { echo "no main window" >"$out/error"; kill $first; exit 1; }
sleep 0.5
import -window root "$art/install_setup_screen.png"
# Out of sight on the task bar: a second start brings it back, active, and ends.
xdotool windowminimize "$main"
sleep 0.5
xprop -id "$main" _NET_WM_STATE | grep -q HIDDEN && echo yes >"$out/hidden_before"
SDL_AUDIODRIVER=dummy timeout 10 "$prog" >"$out/second.log" 2>&1
echo $? >"$out/second_status"
sleep 0.5
xprop -id "$main" _NET_WM_STATE | grep -q HIDDEN || echo yes >"$out/shown_after"
[ "$(xdotool getactivewindow 2>/dev/null)" = "$main" ] && echo yes >"$out/active_after"
import -window root "$art/install_brought_to_front.png"
kill $first 2>/dev/null
wait $first 2>/dev/null
# A second run of the installed game finds the books it seeded and keeps a changed one.
printf 'kept\r\n' >"$XDG_DATA_HOME/nomorika/TAKARA7.DAT"
SDL_AUDIODRIVER=dummy "$prog" >"$out/third.log" 2>&1 &
third=$!
wait_until "the main window again" main_window && echo yes >"$out/third_started"
kill $third 2>/dev/null
wait $third 2>/dev/null
DRIVE
mkdir -p "$tmp/out"
timeout 120 xvfb-run -a -s "-screen 0 1024x768x24 -noreset" bash "$tmp/drive.sh" "$prog" "$tmp/out" "$art" "$2/tests/e2e_lib.bash"
[ -e "$tmp/out/error" ] && { cat "$tmp/out/first.log"; fail "the installed game did not start: $(cat "$tmp/out/error")"; }

fails=0
check() { if eval "$2"; then echo "ok: $1"; else echo "FAIL: $1"; fails=1; fi; }
user=$XDG_DATA_HOME/nomorika
check "the installed game started with nothing on standard error" '[ ! -s "$tmp/out/first.log" ]'
for book in SAVE0 SAVE1 SAVE8 TAKARA0 TAKARA8; do
  check "$book.DAT was seeded into the user's folder" 'cmp -s "$user/$book.DAT" "$share/DATA2/$book.DAT"'
done
check "nothing was written into the installed files" '(cd "$root" && find . -printf "%p %s %T@\n" | sort) | cmp -s - "$tmp/before"'
check "the minimised window was hidden before the second start" '[ -e "$tmp/out/hidden_before" ]'
check "a second start ends at once with status 0" '[ "$(cat "$tmp/out/second_status")" = 0 ]'
check "a second start prints nothing" '[ ! -s "$tmp/out/second.log" ]'
check "the running copy came back from the task bar" '[ -e "$tmp/out/shown_after" ]'
check "the running copy is the active window" '[ -e "$tmp/out/active_after" ]'
check "a later start of the installed game comes up" '[ -e "$tmp/out/third_started" ]'
check "a book in the user's folder is never overwritten" '[ "$(cat "$user/TAKARA7.DAT")" = "$(printf "kept\r")" ]'
[ $fails = 0 ] || fail "screenshots in $art/install_*.png"
echo "PASS"
