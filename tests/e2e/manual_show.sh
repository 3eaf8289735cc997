# A text show stepped by hand with real key presses: title and blank in turn, the keypad
# with NumLock on and off, hiding the display, the reset answered with Yes, and quitting
# through the exit dialog. After each step the band at the top of the screen, where the
# display stands, is checked on a screenshot.
source tests/e2e/lib.sh

show="$KIVRA_E2E_OUT/manual_show.txt"
printf '%s\n' 'HHHH HHHH' 'WWWW WWWW' 'MMMM MMMM' >"$show"

start_kivra "$show"
confirm_settings
shot logo_start

# The file opens once the logo has gone: the bar widens to the text-file layout.
wait_bar "376 772"

expect start blank
key Down
expect title1 title
key Down
expect blank1 blank
key Up # back over a forward blank: the same title again
expect title1_again title
same title1 title1_again
key space # Space steps forward with a text file
expect blank1b blank
key space
expect title2 title
differ title1 title2

key x # hidden: stepping goes on unseen
expect hidden2 blank
key KP_2 # NumLock on
expect hidden_blank2 blank
key KP_2
expect hidden3 blank
key x # shown again: the title reached meanwhile
expect title3 title
differ title3 title2
differ title3 title1

key KP_8 # NumLock on, backward
expect blank3 blank
key KP_8
expect title2_back title
same title2 title2_back
key KP_Down # NumLock off: the navigation keys act the same
expect blank2 blank
key KP_Down
expect title3_again title
same title3 title3_again
key KP_Up
expect blank3b blank
key KP_Insert # keypad 0 with NumLock off steps forward with a text file
expect title3_insert title
same title3 title3_insert
key KP_Delete # keypad point with NumLock off hides
expect hidden_delete blank
key KP_Decimal # and keypad point with NumLock on shows again
expect shown_decimal title
same title3 shown_decimal

# Ctrl+C asks; Yes blanks the display and goes back to the start of the file.
key ctrl+c
read -r id x y w h < <(dialog)
shot reset_question
xdotool mousemove $((x + w / 2 - 45)) $((y + h - 20)) click 1
xdotool mousemove 5 500 # off every button, so that no tool tip opens
expect reset blank
key Down
expect title1_after_reset title
same title1 title1_after_reset

# Ctrl+Q opens the exit dialog; Confirm ends the program.
key ctrl+q
read -r id x y w h < <(dialog)
shot exit_dialog
echo "exit dialog: ${w}x${h} at $x,$y"
xdotool mousemove $((x + 73 + 35)) $((y + 110 + 10)) click 1
for _ in $(seq 1 50); do
    kill -0 "$kivra_pid" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$kivra_pid" 2>/dev/null; then
    echo "kivra still runs after Confirm" >&2
    exit 1
fi
wait "$kivra_pid"
echo "kivra ended with $?"
