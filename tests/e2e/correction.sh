# A correction during a show, with real keys: Ctrl+E edits the title that is up and the
# display shows the new text, Ctrl+Z takes it back, and the grid's save button writes the
# corrected show under a new name, which reads back with the correction.
source tests/e2e/lib.sh

show="$KIVRA_E2E_OUT/correction.txt"
saved="$KIVRA_E2E_OUT/corrected.txt"
rm -f "$saved"
printf '%s\n' 'HHHH HHHH\first' 'WWWW' 'MMMM' >"$show"

start_kivra "$show"
confirm_settings
wait_bar "376 772"

key Down
expect up title
key ctrl+e # the edit dialog on the title's first line
dialog >/dev/null
shot editing
key ctrl+a
xdotool type --delay 30 'MMMM MMMM'
key Return
expect_new edited up
echo "the display shows the corrected title"

key ctrl+z
expect_new undone edited
same up undone
echo "undo put the first text back on the display"

key ctrl+e
dialog >/dev/null
key ctrl+a
xdotool type --delay 30 'WWWW HHHH'
key Return
expect_new corrected up

# The save button: the grid frame's second button column, first row.
shot frame
read -r left top right <<<"$(grid_frame frame)"
echo "grid frame: $left..$right from $top"
[ -n "$right" ]
xdotool mousemove $((right - 25)) $((top + 50)) click 1
dialog >/dev/null # the save dialog
sleep 0.5
shot saving
key ctrl+a
xdotool type --delay 20 "$saved"
key Return
for _ in $(seq 1 50); do
    [ -s "$saved" ] && break
    sleep 0.1
done
"$KIVRA" --titles "$saved" >"$KIVRA_E2E_OUT/corrected.titles"
cat "$KIVRA_E2E_OUT/corrected.titles"
grep -q $'^1\t\t\tWWWW HHHH\tfirst' "$KIVRA_E2E_OUT/corrected.titles"
[ "$(wc -l <"$KIVRA_E2E_OUT/corrected.titles")" -eq 3 ]
echo "the saved file reads back with the correction"
