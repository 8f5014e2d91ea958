#!/usr/bin/env bash
# The settings window in the real program under a virtual display: opened from the setup
# screen with the keyboard and with the mouse, changed with the mouse, kept in the user's
# configuration folder for the next start; F9 mutes and unmutes, and both mixer channels of the
# SDL dummy driver read back silent (the program writes what the mixer holds to standard error
# when NOMORIKA_MIXER_TRACE is set). On the map, O opens the window and F9 mutes again. The
# drive runs without a window manager, and again under openbox when it is installed.
#   bash tests/e2e_settings.sh <buildDir> <sourceDir>
set -u
source "$(dirname "$0")/e2e_lib.bash"
e2e_prepare "$1" e2e_settings
export XDG_CONFIG_HOME=$tmp/config
export NOMORIKA_MIXER_TRACE=1
conf=$XDG_CONFIG_HOME/nomorika/nomorika.ini
# Book 1 stands on a field where monsters come soon, with a problem of the whole minute.
e2e_battle_field "$tmp/game/MAP2/MAP90.DAT" しけんの原
for level in 21 22 23; do
  for n in 1 2 3 4; do e2e_fraction_monster '60,3,12,34' >"$tmp/game/MON$level/MON$n.DAT"; done
done
printf '"Kana",5,40,200,500,0,1\n"90",10,6,"101"\n0,0,0,0,0,0,0,0\n0,0,0,0,0,0,0,0\n0,0,0,0\n' | e2e_sjis \
  >"$tmp/game/DATA2/SAVE1.DAT"

cat >"$tmp/drive.sh" <<'DRIVE'
set -u
source "$E2E_LIB"
manager=$1
e2e_window_manager "$manager"
log() { cat "$E2E_SHOTS/${E2E_NAME}_program.log"; }
# The last volume the mixer holds for channel $1, as the program read it back.
volume() { log | sed -n "s/^nomorika: mixer channel $1 volume \([0-9]*\) of 128$/\1/p" | tail -1; }
kept() { sed -n "s/^$1=//p" "$XDG_CONFIG_HOME/nomorika/nomorika.ini" 2>/dev/null; }
settings_window() { newest_window; }
click_in() { xdotool mousemove --window "$1" "$2" "$3" click 1; sleep 0.6; }

e2e_launch
shot 1_setup_screen
# The keyboard: from the name box, Tab passes 学習の記録 and reaches 設定; Space presses it.
xdotool mousemove --window $win 340 180 click 1
sleep 0.5
key Tab Tab space
expect_windows 2 "Tab to 設定 and Space opened the settings window"
sw=$(settings_window)
say "settings window at $(geometry_of $sw)"
check "its title is 設定" '[ "$(xdotool getwindowname $sw)" = "設定" ]'
shot 2_settings_window
point_at_newest
# The keyboard in the window: from 閉じる, Tab goes on to 音を出す (the volume bars take no
# focus), then to 消音（F9）, which Space chooses.
key Tab Tab space
check "Tab and Space chose 消音 (F9) and it is kept" '[ "$(kept mute)" = true ]'
key Escape
expect_windows 1 "Escape closed it"

# The mouse: the button on the setup screen, then the choices in the window.
click_in $win 428 295
expect_windows 2 "a click on 設定 opened the settings window"
sw=$(settings_window)
click_in $sw 144 25   # the music bar's left arrow: one tenth down
click_in $sw 144 25
click_in $sw 240 116  # ゆっくり
click_in $sw 290 180  # やさしいことば
click_in $sw 288 84   # 消音（F9）
read -r _ _ width1 _ <<<"$(geometry_of $sw)"
click_in $sw 228 148  # 2×
read -r _ _ width2 _ <<<"$(geometry_of $sw)"
check "2× made the window twice as wide at once ($width1 → $width2)" '[ "$width2" -eq $((2 * width1)) ]'
shot 3_changed
wait_until "the mixer's music channel is silent" '[ "$(volume 1)" = 0 ]'
wait_until "the mixer's effects channel is silent" '[ "$(volume 2)" = 0 ]'
check "the music volume is kept" '[ "$(kept music_volume)" = 80 ]'
check "mute is kept" '[ "$(kept mute)" = true ]'
check "the time pressure is kept" '[ "$(kept time_pressure)" = slow ]'
check "the kind words are kept" '[ "$(kept kind_words)" = true ]'
check "the window size is kept" '[ "$(kept scale)" = 2 ]'
click_in $sw 328 296  # 1× again, where it stands in the window twice the size
check "1× is kept again" '[ "$(kept scale)" = 1 ]'
click_in $sw 238 220  # 閉じる
expect_windows 1 "閉じる closed it"
kill $pid; wait $pid 2>/dev/null

# The next start: muted from the first sound on, and the window shows what was kept.
e2e_launch
wait_until "muted again at the next start (music)" '[ "$(volume 1)" = 0 ]'
check "muted again at the next start (effects)" '[ "$(volume 2)" = 0 ]'
click_in $win 428 295
expect_windows 2 "the settings window opened again"
shot 4_kept_after_restart
point_at_newest
key F9
wait_until "F9 in the window brought the music back at 80%" '[ "$(volume 1)" = 102 ]'
check "and the effects at full volume" '[ "$(volume 2)" = 128 ]'
check "unmuted is kept" '[ "$(kept mute)" = false ]'
shot 5_unmuted
key Return
expect_windows 1 "Return closed it"

# The map: O opens the window, F9 mutes.
e2e_continue_book
key shift
key o
expect_windows 2 "O on the map opened the settings window"
shot 6_from_the_map
point_at_newest
key Escape
expect_windows 1 "Escape closed it"
xdotool mousemove --window $win 320 200
sleep 0.3
key F9
wait_until "F9 on the map muted the music" '[ "$(volume 1)" = 0 ]'
check "and the effects" '[ "$(volume 2)" = 0 ]'
check "muted is kept" '[ "$(kept mute)" = true ]'
shot 7_map_muted

# No countdown, chosen on the map; in the battle the clock says so, and F9 unmutes there.
key o
expect_windows 2 "O opened the settings window again"
click_in "$(settings_window)" 368 116  # 時間制限なし
check "no countdown is kept" '[ "$(kept time_pressure)" = none ]'
point_at_newest
key Escape
expect_windows 1 "Escape closed it"
e2e_walk_to_battle
sleep 6  # longer than a tick of the battle's clock
shot 8_battle_without_countdown
key F9
wait_until "F9 in the battle brought the music back" '[ "$(volume 1)" = 102 ]'
check "unmuted in the battle is kept" '[ "$(kept mute)" = false ]'
stop $failed
DRIVE

cp "$tmp/game/DATA2/SAVE1.DAT" "$tmp/fresh_book"
for manager in none openbox; do
  if [ $manager != none ] && ! command -v $manager >/dev/null; then
    echo "SKIP: $manager is not installed; the settings were checked without a window manager only"
    continue
  fi
  echo "--- window manager: $manager"
  rm -rf "$XDG_CONFIG_HOME"
  cp "$tmp/fresh_book" "$tmp/game/DATA2/SAVE1.DAT"
  e2e_name=e2e_settings_$manager
  e2e_display "$tmp/drive.sh" $manager || fail "the drive failed ($manager); screenshots in $artifacts"
  echo "kept settings:"
  sed 's/^/  /' "$conf"
done
echo "PASS"
