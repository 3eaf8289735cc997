# A due title always shows, also when its row is the grid's current row already: playback
# started after a blank step, a jump back into a title that has gone, and a click on the
# current row's time in while the display is blank in a gap.
source tests/e2e/lib.sh

show="$KIVRA_E2E_OUT/due_titles.srt"
printf '%s\r\n' 1 '00:00:01,000 --> 00:00:03,000' 'HHHH HHHH' '' \
    2 '00:00:03,500 --> 00:00:05,000' 'WWWW WWWW' '' \
    3 '00:00:09,000 --> 00:00:10,000' 'MMMM MMMM' >"$show"

start_kivra "$show"
confirm_settings
wait_bar "778 571"

# By hand: blank, title 1, blank. Row 1 stays current.
key Down
expect step1 blank
key Down
expect step2 title
key Down
expect step3 blank
read -r row_x row_y <<<"$(selected_row step3)"
echo "row 1 is selected at $row_x,$row_y"
[ -n "$row_y" ]

key space # the clock starts at title 1's time in: title 1 must come back
expect started title
same step2 started
echo "started after a blank step: title 1 is up"
expect_new second started 40 # 3.5 s
expect gone blank # 5.0 s: the second title has gone; its row stays current

# Held Left: jumps of 0.2 s back, one a tick, land inside the second title again (3.5 to
# 5.0 s); pausing right after keeps what the display shows for the screenshot.
xdotool key --delay 110 Left Left Left Left Left Left Left Left Left Left Left Left Left Left
key space
expect back title
same second back
echo "jumped back into the second title: it is up again"

key space # running: the second title goes again at 5.0 s
expect gap blank
shot gap
# The current row (2) in the grid, searched near row 1.
read -r cur_x cur_y <<<"$(selected_row gap $((row_x - 40)) $((row_y - 60)) 440 200)"
echo "current row in the gap at $cur_x,$cur_y"
[ -n "$cur_y" ] && [ "$cur_y" -gt "$row_y" ]
# Its time-in cell, right of the narrow marker column.
xdotool mousemove $((cur_x + 55)) "$cur_y" click 1
expect clicked title
same second clicked
echo "a click on the current row's time in put its title up again"
