# F1 opens the user guide in a tall window at the top left, the show's keys still step the
# titles while it is open, and F1 closes it again.
source tests/e2e/lib.sh

show="$KIVRA_E2E_OUT/help_window.txt"
printf '%s\n' 'HHHH HHHH' 'WWWW WWWW' >"$show"

# count NAME X Y W H COLOUR and bright NAME X Y W H: pixels of one colour, and pixels
# bright enough to be text, in a region.
bright() {
    /usr/bin/convert "$KIVRA_E2E_OUT/$1.png" -crop "${4}x${5}+${2}+${3}" +repage \
        -colorspace Gray -threshold 60% -precision 16 -format '%[fx:round(mean*w*h)]' info:
}

start_kivra "$show"
confirm_settings
wait_bar "376 772"

key F1
sleep 1
shot help_open
# The window is 740 wide and reaches down to the control bar; its page is dark with text.
area=$((730 * 900))
dark=$(colour_count help_open 5 40 730 900 '#151515')
text=$(bright help_open 5 40 730 900)
echo "help open: $dark dark and $text bright pixels of $area"
[ "$dark" -gt $((area * 60 / 100)) ]
[ "$text" -gt 5000 ]

# Down steps to the first title, shown on the display beside the window.
before=$(bright help_open 745 0 1175 200)
echo "display before the step: $before bright pixels"
[ "$before" -eq 0 ]
key Down
sleep 0.5
shot help_step
title=$(bright help_step 745 0 1175 200)
echo "title beside the help window: $title bright pixels"
[ "$title" -gt 100 ]

key F1
sleep 0.5
shot help_closed
left=$(colour_count help_closed 5 40 730 600 '#151515')
echo "help closed: $left dark pixels left"
[ "$left" -lt $((730 * 600 / 20)) ]

# The keys still reach the show once the window has gone: Down steps to the blank.
key Down
sleep 0.5
shot after_help
after=$(bright after_help 745 0 1175 200)
echo "display after the next step: $after bright pixels"
[ "$after" -eq 0 ]
