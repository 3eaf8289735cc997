# General settings that cannot hurt the next start: a family name of a million characters
# and a bar as tall as the screen are listed when read and left out, the bar stays as high
# as its buttons need, and quitting with "Save settings as general settings" writes a file
# that the next start reads without a word.
source tests/e2e/lib.sh

export HOME="$KIVRA_E2E_OUT/hostile_home"
rm -rf "$HOME"
mkdir -p "$HOME/.kivra"
general="$HOME/.kivra/kivra.cfg"
{
    printf 'WindBack=#203040\nMenu-H=999999\nRow1FontName='
    head -c 1000000 /dev/zero | tr '\0' F
    printf '\n'
} >"$general"
colour='#203040'
total=$((1920 * 1080))

# bar_height NAME: the height of the control bar (the pixels of its background colour).
bar_height() {
    /usr/bin/convert "$KIVRA_E2E_OUT/$1.png" -fill black +opaque '#101010' \
        -fill white -opaque '#101010' -trim -format '%h' info:
}

screen_is() {
    local n
    n=$(colour_count "$1" 0 0 1920 1080 "$colour")
    echo "$1: $n of $total pixels in $colour"
    [ "$n" -gt $((total * 70 / 100)) ]
}

start_kivra
# The logo goes, the general settings are read and what could not be used is listed.
dialog >/dev/null || dialog >/dev/null
shot problems
key Return
sleep 0.5
shot read
screen_is read
height=$(bar_height read)
echo "bar height after the read: $height"
[ "$height" -le 80 ]

key ctrl+q
read -r _ x y _ _ <<<"$(dialog)"
xdotool mousemove $((x + 20)) $((y + 68)) click 1       # Save settings as general settings
xdotool mousemove $((x + 73 + 35)) $((y + 120)) click 1 # Confirm
for _ in $(seq 1 50); do
    kill -0 "$kivra_pid" 2>/dev/null || break
    sleep 0.1
done
! kill -0 "$kivra_pid" 2>/dev/null
wait "$kivra_pid" || true
kivra_pid=""
size=$(stat -c %s "$general")
echo "general settings written: $size bytes"
[ "$size" -lt 16384 ]
grep -q '^Menu-H=80 ' "$general"
! grep -q 'FFFFFFFFFF' "$general"

start_kivra
sleep 4
shot restarted
screen_is restarted
# No box: the file written reads without a problem.
! dialog >/dev/null
height=$(bar_height restarted)
echo "bar height after the start: $height"
[ "$height" -le 80 ] && [ "$height" -ge 40 ]
echo "the next start read the settings written, without a word"
