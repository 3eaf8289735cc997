# Settings that last: a title file opened with the settings saved for it takes their screen
# colour (the choice is confirmed with Return), the display is moved with the keys, and
# quitting with "Save settings as general settings" brings both back at the next start,
# without a title file.
source tests/e2e/lib.sh

# A home of its own, so that the general settings saved here reach no other check.
export HOME="$KIVRA_E2E_OUT/settings_home"
rm -rf "$HOME"
mkdir -p "$HOME"
show="$KIVRA_E2E_OUT/settings_show.txt"
printf '%s\n' 'HHHH HHHH' 'WWWW' >"$show"
printf 'WindBack=#203040\n' >"${show%.txt}.cfg"
colour='#203040'
total=$((1920 * 1080))

# display NAME: "W H X Y" of the display frame, the black box in the upper part of the screen.
display() {
    /usr/bin/convert "$KIVRA_E2E_OUT/$1.png" -crop 1920x400+0+0 +repage -fill white \
        -opaque '#000000' -fill black +opaque white -trim -format '%w %h %X %Y' info: |
        tr -d +
}

# screen_is NAME: most of the screen has the saved colour.
screen_is() {
    local n
    n=$(colour_count "$1" 0 0 1920 1080 "$colour")
    echo "$1: $n of $total pixels in $colour"
    [ "$n" -gt $((total * 80 / 100)) ]
}

start_kivra "$show"
# The settings choice comes once the logo has gone; the settings of this file are offered.
dialog >/dev/null || dialog >/dev/null
shot choice
key Return
for _ in $(seq 1 50); do
    shot opened
    screen_is opened >/dev/null && break
    sleep 0.1
done
screen_is opened

for _ in 1 2 3 4 5 6; do
    key shift+Next # the display 5 pixels down
done
sleep 0.5
shot moved
moved=$(display moved)
echo "display after the moves: $moved"
read -r w h _ top <<<"$moved"
# Opened, the display stands around its centre 61 pixels from the top; it went 30 down.
[ "$w" -gt 100 ] && [ "$h" -gt 20 ] && [ "$top" -eq $((61 - h / 2 + 30)) ]

key ctrl+q
read -r _ x y _ _ <<<"$(dialog)"
shot quitting
xdotool mousemove $((x + 20)) $((y + 68)) click 1       # Save settings as general settings
xdotool mousemove $((x + 73 + 35)) $((y + 120)) click 1 # Confirm
for _ in $(seq 1 50); do
    kill -0 "$kivra_pid" 2>/dev/null || break
    sleep 0.1
done
! kill -0 "$kivra_pid" 2>/dev/null
wait "$kivra_pid" || true
kivra_pid=""
grep -q "^WindBack=$colour " "$HOME/.kivra/kivra.cfg"
echo "general settings written"

start_kivra # no title file: the general settings are read when the logo goes
sleep 4
shot restarted
screen_is restarted
again=$(display restarted)
echo "display after the start: $again"
[ "$again" = "$moved" ]
echo "the screen colour and the display's place came back"
