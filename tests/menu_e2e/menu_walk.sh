#!/usr/bin/env bash
# Walks through the menu as a player would, in a 1280x720 window on a virtual display, with xdotool: the first
# start's info pages, options and back, the play window, the second city (locked), back to the first city,
# level 3, PLAY, pause, quit to the menu, and QUIT, which ends the game. Every window is photographed with the
# game's own screenshot key (P) and each picture is checked; the log and the store tell what happened.
#   menu_walk.sh SKYRAIL PNGCHECK OUTDIR
set -u
exe="$1"; check="$2"; out="$3"
. "$(dirname "$0")/../windowed.sh"
windowed_setup "$out" xvfb-run xdotool sqlite3
mkdir -p "$out/pictures" "$out/shots"

# Three cleared levels, so that the first city has four levels open; the second city stays locked.
for level in 0 1 2; do
  "$exe" --headless --bot --level "$level" --seed 1 --data-dir "$out/data" >>"$out/bot.txt" 2>&1 ||
    { cat "$out/bot.txt"; echo "the bot could not clear level $level"; exit 1; }
done

cat > "$out/walk.sh" <<SCRIPT
#!/usr/bin/env bash
export XDG_PICTURES_DIR="$out/pictures"
SDL_AUDIODRIVER=dummy "$exe" --data-dir "$out/data" --seed 1 --frames 20000 >"$out/log.txt" 2>&1 &
pid=\$!
# Waits until the log has a line with the text (or the given number of such lines), for up to the given
# seconds.
wait_for() {
  for i in \$(seq 1 \$((\$2 * 4))); do
    [ "\$(grep -c "\$1" "$out/log.txt")" -ge "\${3:-1}" ] && return 0
    sleep 0.25
  done
  echo "never saw: \$1 (\${3:-1} times)" >>"$out/walk_errors.txt"; return 1
}
# The screenshot key, then the picture saved under the name of the window it shows.
shot() {
  xdotool key P
  for i in \$(seq 1 40); do  # up to ten seconds on a busy machine
    newest=\$(ls "$out/pictures/Skyrail/"*.png 2>/dev/null | head -1)
    [ -n "\$newest" ] && break
    sleep 0.25
  done
  if [ -n "\$newest" ]; then mv "\$newest" "$out/shots/\$1.png"; else echo "no picture of \$1" >>"$out/walk_errors.txt"; fi
  sleep 1.1  # one picture a second: their names are stamped to the second
}
click() { xdotool mousemove "\$1" "\$2" click 1; sleep "\${3:-1}"; }
wait_for 'Scene "Menu" is loaded' 20 && sleep 3
xdotool search --sync --onlyvisible --name . windowactivate --sync >/dev/null 2>&1
shot info_page_1
click 640 521 1.5; shot info_page_2
click 640 521 1.5; shot info_page_3
click 640 521 1.5; shot home
click 376 646 1.5; shot options
click 890 607 1.5; shot home_again
click 640 497 2; shot play_first_city
click 1052 60 1.5; shot play_second_city_locked
click 568 60 1.5; shot play_first_city_again
click 250 295 1; shot play_level_3
click 870 497 1
wait_for 'Scene "City_00" is loaded' 20 && sleep 7
shot city_level_3
xdotool key Escape; sleep 1.5; shot pause
click 880 598 1.5; shot quit_question
click 510 444 1
wait_for 'Scene "Menu" is loaded' 30 2; sleep 3
# Back with three levels cleared: a build without a rate address asks for no rating.
shot menu_after_level
click 1080 646 1.5; shot quit_game_question
click 510 439 1
# QUIT ends the game at once; a game still running ten seconds later did not hear it.
for i in \$(seq 1 40); do kill -0 \$pid 2>/dev/null || break; sleep 0.25; done
if kill -0 \$pid 2>/dev/null; then kill \$pid; echo "QUIT left the game running" >>"$out/walk_errors.txt"; fi
wait \$pid
echo "skyrail exited with status \$?" >>"$out/log.txt"
SCRIPT
chmod +x "$out/walk.sh"
xvfb-run -a -s "-screen 0 1280x720x24" "$out/walk.sh"
cat "$out/log.txt"
fail() { echo "FAILED: $*"; exit 1; }
[ -f "$out/walk_errors.txt" ] && { cat "$out/walk_errors.txt"; fail "the walk lost its way"; }
grep -q "skyrail exited with status 0" "$out/log.txt" || fail "skyrail did not end cleanly"
grep -q "Leaving the game from the menu." "$out/log.txt" || fail "QUIT did not end the game"
# Menu, then the loading scene into the first city, then back through the loading scene to the menu.
scenes=$(grep -o 'Scene "[A-Za-z_0-9]*" is loaded' "$out/log.txt" | cut -d'"' -f2 | tr '\n' ' ')
[ "$scenes" = "Menu Loading City_00 Loading Menu " ] || fail "the scenes went: $scenes"

# The store: level 3 (number 2) was chosen over the highest open one, the options were saved, the gift given.
value() { sqlite3 "$out/data/store.db" "select value from store where key='$1'"; }
[ "$(value selectedLevel)" = "2" ] || fail "the chosen level is $(value selectedLevel), not 2"
[ "$(value selectedCity)" = "0" ] || fail "the city shown is $(value selectedCity), not 0"
# A desktop without a touch screen starts with "Keys + mouse" (3), kept through the options.
[ "$(value controller)" = "3" ] || fail "leaving the options did not store them"
[ "$(value Gift_01)" = "1" ] || fail "the first-run gift was not given"
[ "$(value windowRate)" != "0" ] || fail "a build without a rate address asked for a rating"

for name in info_page_1 info_page_2 info_page_3 home options home_again play_first_city play_second_city_locked \
            play_first_city_again play_level_3 city_level_3 pause quit_question menu_after_level \
            quit_game_question; do
  [ -f "$out/shots/$name.png" ] || fail "no picture of $name"
  "$check" "$out/shots/$name.png" 1280 720 || fail "the picture of $name is wrong"
done
echo "The menu walk went through every window."
