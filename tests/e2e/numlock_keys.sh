# The keypad runs the show from inside the settings window: with NumLock on, the operator
# clicks the line-height box of the Display tab and presses keypad 2; the show steps to the
# next title and the box keeps its value; keypad 8 steps back.
source tests/e2e/lib.sh

show="$KIVRA_E2E_OUT/numlock_show.txt"
printf '%s\n' 'HHHH HHHH' 'WWWW' 'MMMM' >"$show"

numlock_on() { xset q | grep -q 'Num Lock: *on'; }
# box NAME: the line-height box alone, cut from the screenshot.
box() {
    /usr/bin/convert "$KIVRA_E2E_OUT/$1.png" -crop "46x20+$((px + 211))+$((py + 62))" +repage \
        "$KIVRA_E2E_OUT/$1.box.png"
}
# box_kept NAME: the box shows what it showed before the click; while it has the focus its
# text cursor blinks, so screenshots are taken until one is without it (two seconds at most).
box_kept() {
    for _ in $(seq 1 20); do
        shot "$1"
        box "$1"
        [ "$(compare -metric AE "$KIVRA_E2E_OUT/unfocused.box.png" "$KIVRA_E2E_OUT/$1.box.png" \
            null: 2>&1)" = 0 ] && return 0
        sleep 0.1
    done
    echo "$1: the line-height box changed" >&2
    return 1
}

start_kivra "$show"
confirm_settings
wait_bar "376 772"
numlock_on || key Num_Lock
numlock_on
echo "NumLock is on"
trap 'numlock_on && key Num_Lock; stop_kivra' EXIT

expect start blank
key ctrl+s
sleep 0.5
page
shot unfocused
box unfocused # without the text cursor, which blinks
xdotool mousemove $((px + 211 + 15)) $((py + 62 + 10)) click 1 # the line-height box
sleep 0.3
shot clicked

key KP_2
expect first title
box_kept first_box
echo "keypad 2 stepped the show; the box kept its value"

key KP_2
expect between blank
key KP_2
expect_new second first
key KP_8
expect back blank
box_kept back_box
echo "keypad 8 stepped back; the box kept its value"
