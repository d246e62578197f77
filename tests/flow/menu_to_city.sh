#!/usr/bin/env bash
# Starts skyrail at its menu on a virtual display, clicks PLAY with the mouse as a player would, and checks that
# the loading scene led to the first city, whose frame after the intro is written and checked.
#   menu_to_city.sh SKYRAIL PNGCHECK OUTDIR
set -u
exe="$1"; check="$2"; out="$3"
. "$(dirname "$0")/../windowed.sh"
windowed_setup "$out" xvfb-run xdotool
cat > "$out/play.sh" <<SCRIPT
#!/usr/bin/env bash
SDL_AUDIODRIVER=dummy "$exe" --data-dir "$out/data" --seed 1 --frames 700 --screenshot "$out/city.png" >"$out/log.txt" 2>&1 &
pid=\$!
# The PLAY button sits at the middle of the lower half of the 1280x720 window on home, and right of the level
# list in the play window that it opens; click them once the menu is up
# (the first click may close the news window of a first start). A slow machine (a sanitizer build on a software
# renderer) takes a while to show the menu and to fade it in: wait for it, then keep clicking until the loading
# scene starts or the game ends.
for i in \$(seq 1 60); do
  grep -q 'Scene "Menu" is loaded' "$out/log.txt" && break
  kill -0 \$pid 2>/dev/null || break
  sleep 1
done
for i in \$(seq 1 20); do
  sleep 2
  if grep -q 'Scene "Loading"' "$out/log.txt"; then break; fi
  kill -0 \$pid 2>/dev/null || break
  xdotool mousemove 640 497 click 1
  sleep 1
  xdotool mousemove 870 497 click 1
done
wait \$pid
SCRIPT
chmod +x "$out/play.sh"
xvfb-run -a -s "-screen 0 1280x720x24" "$out/play.sh"
status=$?
cat "$out/log.txt"
[ $status -eq 0 ] || { echo "skyrail exited with status $status"; exit 1; }
for scene in Menu Loading City_00; do
  grep -q "Scene \"$scene\" is loaded" "$out/log.txt" || { echo "the scene $scene was never loaded"; exit 1; }
done
exec "$check" "$out/city.png" 640 360
