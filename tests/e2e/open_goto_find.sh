# Reaching titles as an operator does: the program starts without a show, Ctrl+O opens the
# file chooser and a typed path opens the show; Ctrl+G goes to a title by its number, Ctrl+F
# finds one by a word of its text and F3 the next one, each putting its title on the display;
# past the last one the operator is told, and a new search starts from the top.
source tests/e2e/lib.sh

show="$KIVRA_E2E_OUT/reach.txt"
printf '%s\n' 'HHHH' 'WWWW WWWW' 'MMMM MMMM MMMM' 'HHHH MMMM' 'MMMM WWWW' >"$show"

start_kivra
sleep 3 # the start-up logo fades
key ctrl+o
sleep 0.8
shot chooser
# The chooser stands above the control bar; its file name field spans its lower part.
xdotool mousemove 936 990 click 1
xdotool type --delay 20 "$show"
key Return
confirm_settings
wait_bar "376 772"

key ctrl+g
dialog >/dev/null
xdotool type --delay 30 3
key Return
expect goto3 title
key Down Down # through the blank step to title 4
expect_new title4 goto3
key ctrl+g
dialog >/dev/null
xdotool type --delay 30 3
key Return
expect_new again3 title4
same goto3 again3
echo "go to 3 puts title 3 on the display, from anywhere"

key ctrl+f
dialog >/dev/null
xdotool type --delay 30 WWWW
key Return
expect_new found2 again3
key F3
expect_new found5 found2
key F3 # past the end: the operator is told, and the title stays
dialog >/dev/null
shot end_of_file
key Return
sleep 0.3
key ctrl+f # a new search starts from the top
dialog >/dev/null
xdotool type --delay 30 WWWW
key Return
expect_new found2again found5
same found2 found2again
echo "find and F3 walk the titles that hold the word; a new search starts from the top"
