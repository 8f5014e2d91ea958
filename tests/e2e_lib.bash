# Shared steps of the whole-program scripts that play the real program under a virtual
# display (sourced by tests/e2e_*.sh; not a test of its own).
#
# Outside the display:  e2e_prepare <buildDir> <name>; e2e_equation_world; e2e_display <script> [args...];
#                       e2e_display_within <seconds> <script> [args...];
#                       e2e_book_line <n> (a line of book 1, in UTF-8)
# Inside the display:   e2e_window_manager <none|name>; e2e_launch; e2e_start_adventure <heroName> [pause]; e2e_confirm;
#                       e2e_walk_to_battle; e2e_record_and_quit; e2e_quit_dialog_ok; key, shot,
#                       say, windows, expect_windows, newest_window, geometry_of

fail() { echo "FAIL: $*"; exit 1; }

e2e_prepare() {
  build=$(cd "$1" && pwd)
  e2e_name=$2
  artifacts=$build/artifacts
  if ! command -v xvfb-run >/dev/null; then
    echo "SKIP: xvfb-run is not installed; playing the real program needs a virtual display"
    exit 0
  fi
  for tool in xdotool import iconv xprop; do
    command -v $tool >/dev/null || fail "$tool is needed to drive and look at the program"
  done
  [ -x "$build/game/nomorika" ] || fail "no program at $build/game/nomorika"
  # The program must open real windows on the virtual display, whatever the test run uses.
  unset QT_QPA_PLATFORM
  tmp=$(mktemp -d)
  trap 'rm -rf "$tmp"' EXIT
  cp -r "$build/game" "$tmp/game"
  # A fresh book 1 in the town, whatever the build directory's copy holds.
  printf '"",1,30,0,50,0,1\r\n"101",10,7,"101"\r\n0,0,0,0,0,0,0,0\r\n0,0,0,0,0,0,0,0\r\n0,0,0,0\r\n' \
    >"$tmp/game/DATA2/SAVE1.DAT"
  : >"$tmp/game/DATA2/TAKARA1.DAT"
  mkdir -p "$tmp/xdg" "$artifacts"
  chmod 700 "$tmp/xdg"
}

# Runs a driving script inside a virtual display with this library loaded (a screen of
# $E2E_SCREEN, 1024x768x24 unless set).
e2e_display() {
  local script=$1
  shift
  E2E_LIB=${BASH_SOURCE[0]} E2E_GAME=$tmp/game E2E_SHOTS=$artifacts E2E_NAME=$e2e_name \
    XDG_RUNTIME_DIR=$tmp/xdg timeout 180 xvfb-run -a -s "-screen 0 ${E2E_SCREEN:-1024x768x24} -noreset" bash "$script" "$@"
  local status=$?
  echo "program output:"
  sed 's/^/  /' "$artifacts/${e2e_name}_program.log" 2>/dev/null
  return $status
}

# As e2e_display, for a drive that needs longer than three minutes: e2e_display_within <seconds>
# <script> [args...].
e2e_display_within() {
  local limit=$1 script=$2
  shift 2
  E2E_LIB=${BASH_SOURCE[0]} E2E_GAME=$tmp/game E2E_SHOTS=$artifacts E2E_NAME=$e2e_name \
    XDG_RUNTIME_DIR=$tmp/xdg timeout "$limit" xvfb-run -a -s "-screen 0 ${E2E_SCREEN:-1024x768x24} -noreset" bash "$script" "$@"
  local status=$?
  [ $status -eq 124 ] && echo "the drive was stopped after $limit s"
  echo "program output:"
  sed 's/^/  /' "$artifacts/${e2e_name}_program.log" 2>/dev/null
  return $status
}

# UTF-8 lines on standard input as the game's files hold them: Shift_JIS with CR LF.
e2e_sjis() { iconv -f UTF-8 -t CP932 | sed 's/$/\r/'; }

# The four entry and six chest records of a map that has none.
e2e_no_entries_or_chests() {
  for _ in 1 2 3 4; do echo '0,0,0,0,0'; done
  for _ in 1 2 3 4 5 6; do echo '0,0,0'; done
}

# A field map named $2 written to $1: strong ground everywhere, so problems come soon, and the
# four monsters 1 to 4 of the level.
e2e_battle_field() {
  {
    echo '0,0,0,0'
    echo "\"$2\""
    echo '0,0'
    echo '1,"1","2","3","4"'
    for _ in $(seq 1 12); do echo '9,9,9,9,9,9,9,9,9,9,9,9,9,9,9,9,9,9,9,9'; done
    e2e_no_entries_or_chests
    echo '0,"",""'
    echo '0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0'
    echo '0,0,0,0,0,0,0,0,0'
    echo '0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0'
  } | e2e_sjis >"$1"
}

# A monster file on standard output whose ten problems are alike: e2e_alike_monster <text>
# <notation codes> <header line (time limit, miss, experience, gold)> <answer lines...>.
e2e_alike_monster() {
  local text=$1 codes=$2 header=$3
  shift 3
  for _ in $(seq 1 10); do
    echo 'm'
    echo "t$text"
    echo 'p'
    echo "g$codes"
    echo 'a'
    echo "$header"
    for answer in "$@"; do echo "$answer"; done
    echo 'e'
  done | e2e_sjis
}

# The battle field of e2e_battle_field as map 90, with monsters 1 to 4 of 中級 whose ten problems
# are alike: 2x+1=7, listing x=3 as the only right answer (10 experience, 20 gold) and x=4 as a
# wrong one costing 8 HP; any other wrong answer costs 5. Book 1 holds a hero at level 1 with 30
# HP on that field, played at 中級 (MON22) with monsters as often as they come: a battle is
# possible every eighth step.
e2e_equation_world() {
  e2e_battle_field "$tmp/game/MAP2/MAP90.DAT" しけんの原
  for n in 1 2 3 4; do
    e2e_alike_monster 'つぎの方程式を解いて、x=の形で答えよう。' '2x+1=7' '60,5,10,20' \
      'x=3,-1,せいかい！' 'x=4,8,おしい！ もう一度計算してみよう。' >"$tmp/game/MON22/MON$n.DAT"
  done
  printf '"はかせ",1,30,0,50,0,1\n"90",10,6,"101"\n0,0,0,0,0,0,0,0\n0,0,0,0,0,0,0,0\n0,0,0,0\n' | e2e_sjis \
    >"$tmp/game/DATA2/SAVE1.DAT"
  printf 'level=2\nfrequency=9\n' >"$tmp/game/DATA2/BOOK1.INI"
}

# The problem 1/2 + 1/3 = 5/6 (typed k6k5k), with the header line $1, the right answer, a
# remark for adding across, and any further answer lines given after it.
e2e_fraction_monster() {
  local header=$1
  shift
  e2e_alike_monster '次の計算をして、分数で答えよ。' 'k2k1k+k3k1k' "$header" 'k6k5k,-1,ぐぬぬ、正解だ！' \
    'k5k2k,4,分母どうし、分子どうしをたしてはいけないぞ。' "$@"
}

e2e_book_line() { iconv -f CP932 -t UTF-8 "$tmp/game/DATA2/SAVE1.DAT" | tr -d '\r' | sed -n "${1}p"; }

# ---- inside the display ----

say() { echo "drive: $*"; }
# A named check inside a drive: says ok or FAILED and remembers a failure for the drive's exit.
failed=0
check() {
  if eval "$2"; then say "ok: $1"; else say "FAILED: $1"; failed=1; fi
}
# Waits up to 10 s for a condition; says ok or FAILED, remembers a failure and returns 1.
wait_until() {
  for _ in $(seq 1 50); do
    eval "$2" && { say "ok: $1"; return 0; }
    sleep 0.2
  done
  say "FAILED: $1"
  failed=1
  return 1
}
shot() { import -window root "$E2E_SHOTS/${E2E_NAME}_$1.png" 2>/dev/null && say "screenshot $1"; }
key() { xdotool key --delay 120 "$@"; sleep 0.7; }
windows() { xdotool search --onlyvisible --pid $pid 2>/dev/null | wc -l; }
newest_window() { xdotool search --onlyvisible --pid $pid 2>/dev/null | grep -vx "$win" | tail -1; }
# "left top width height" of a window on the screen.
geometry_of() {
  xdotool getwindowgeometry "$1" |
    sed -n 's/.*Position: \([0-9-]*\),\([0-9-]*\).*/\1 \2/p; s/.*Geometry: \([0-9]*\)x\([0-9]*\).*/\1 \2/p' | tr '\n' ' '
}
# Without a window manager the keyboard follows the pointer: keys go to the window under it.
point_at_newest() {
  local w
  w=$(newest_window)
  [ -n "$w" ] && xdotool mousemove --window "$w" 5 5 && sleep 0.3
}
# Walks left and right until the battle window opens (beside $extra windows that stay open, if
# set); the battle window is then $battle, with the pointer over it.
e2e_walk_to_battle() {
  xdotool mousemove --window $win 320 200
  sleep 0.3
  key shift
  for i in $(seq 1 80); do
    if [ $((i % 2)) -eq 0 ]; then key Left; else key Right; fi
    if [ "$(windows)" -ge $((2 + ${extra:-0})) ]; then
      sleep 1
      battle=$(newest_window)
      say "a battle opened after $i steps: $(geometry_of $battle) (main window $(geometry_of $win))"
      xdotool mousemove --window "$battle" 200 150
      return 0
    fi
  done
  shot no_battle
  say "FAILED: no battle in 80 steps"
  stop 6
}
stop() {
  kill $pid 2>/dev/null
  exit "$1"
}
# Waits up to 5 s for the number of visible windows of the program to become $1.
expect_windows() {
  local want=$1 what=$2
  for _ in $(seq 1 25); do
    [ "$(windows)" -eq "$want" ] && { say "$what"; return 0; }
    sleep 0.2
  done
  say "FAILED: $what did not happen ($(windows) windows are visible, expected $want)"
  xdotool search --onlyvisible --pid $pid 2>/dev/null | while read -r w; do
    say "  window \"$(xdotool getwindowname $w)\" $(geometry_of $w)"
  done
  stop 5
}

# Starts the window manager $1 on the display (none: the drive runs without one).
e2e_window_manager() {
  [ "$1" = none ] && return 0
  "$1" >/dev/null 2>&1 &
  sleep 1
}

e2e_launch() {
  SDL_AUDIODRIVER=dummy "$E2E_GAME/nomorika" >"$E2E_SHOTS/${E2E_NAME}_program.log" 2>&1 &
  pid=$!
  win=""
  for _ in $(seq 1 100); do
    win=$(xdotool search --onlyvisible --pid $pid 2>/dev/null | head -1)
    [ -n "$win" ] && break
    kill -0 $pid 2>/dev/null || { say "the program ended before showing a window"; exit 3; }
    sleep 0.1
  done
  [ -n "$win" ] || { say "no window appeared within 10 s"; stop 3; }
  say "main window $win at $(geometry_of $win)"
  sleep 1
}

# Book 1, a name, Return in the name box, Return on ＯＫ of the confirmation. With $1 = pause,
# stops while the confirmation is open (the caller looks at it and then calls e2e_confirm).
e2e_start_adventure() {
  # Book 1 is the first row of the list (at 192, 168 in the window).
  xdotool mousemove --window $win 200 175 click 1
  sleep 0.5
  key ctrl+a
  xdotool type --delay 120 "$1"
  sleep 0.5
  key Return
  expect_windows 2 "Return in the name box opened the confirmation dialog"
  [ "${2:-}" = pause ] || e2e_confirm
}
# Book 1 as it was recorded: its row, Return in the name box (the book's own name), ＯＫ.
e2e_continue_book() {
  xdotool mousemove --window $win 200 175 click 1
  sleep 0.5
  key Return
  expect_windows 2 "Return in the name box opened the confirmation dialog"
  e2e_confirm
}
e2e_confirm() {
  point_at_newest
  key Return
  expect_windows 1 "Return on ＯＫ closed the confirmation"
  sleep 1
  xdotool mousemove --window $win 320 200
  sleep 0.3
}

# Q, then OK with 記録して終了 chosen; waits for the program to end.
e2e_record_and_quit() {
  key q
  expect_windows 2 "Q opened the quit dialog"
  e2e_quit_dialog_ok
}
e2e_quit_dialog_ok() {
  local dlg
  dlg=$(newest_window)
  # The OK button stands at (120, 1920) twips.
  xdotool mousemove --window "$dlg" 36 140 click 1
  for _ in $(seq 1 50); do
    kill -0 $pid 2>/dev/null || break
    sleep 0.2
  done
  if kill -0 $pid 2>/dev/null; then
    shot still_running
    say "the program did not end after 記録して終了"
    stop 4
  fi
  wait $pid
  say "the program ended with status $?"
}

# One round fought with the keyboard: Enter fights, the answer $1 is typed, Enter judges, Enter
# closes the 確認 window (shot first as $3 when given); $2 windows are left (1: the battle is over).
e2e_keyboard_round() {
  key Return
  xdotool type --delay 150 "$1"
  sleep 0.5
  key Return
  expect_windows 3 "$1 was judged"
  point_at_newest
  [ -n "${3:-}" ] && shot "$3"
  key Return
  expect_windows "$2" "Enter closed the 確認 window"
  [ "$2" -gt 1 ] && xdotool mousemove --window "$battle" 200 150 && sleep 0.3
  return 0
}
