# Corrections the saved file could not give back as typed, with real keys: a tag left open
# keeps the edit dialog open with its reason written in it (the dialog grows to hold it), the
# next key takes the reason away, and the corrections that are taken are stored as the
# reader reads them back: the saved show reads back as the grid held it, the titles after
# the correction untouched.
source tests/e2e/lib.sh

show="$KIVRA_E2E_OUT/correction_refused.txt"
saved="$KIVRA_E2E_OUT/correction_refused_saved.txt"
rm -f "$saved"
printf '%s\n' 'HHHH HHHH\first' 'WWWW' 'MMMM' >"$show"

start_kivra "$show"
confirm_settings
wait_bar "376 772"

key Down
expect up title
key ctrl+e # the edit dialog on the title's first line
read -r id _ _ _ height <<<"$(dialog)"
echo "edit dialog: $height px high"
key ctrl+a
xdotool type --delay 30 '<i>Bye'
key Return
sleep 0.5
read -r id2 _ _ _ refused <<<"$(dialog)"
shot refused
echo "refused: $refused px high"
[ "$id2" = "$id" ] && [ "$refused" -gt "$height" ]
# The reason is written on the dialog's green under its buttons.
read -r _ x y w h <<<"$(dialog)"
green=$(colour_count refused "$x" $((y + 60)) "$w" $((h - 60)) '#33ff33')
ink=$((w * (h - 60) - green))
echo "reason: $ink pixels of text"
[ "$ink" -gt 200 ]

key End
xdotool type --delay 30 '</i>'
sleep 0.3
read -r _ _ _ _ typing <<<"$(dialog)"
echo "after a key: $typing px high"
[ "$typing" = "$height" ]
key Return
expect_new italic up

key Down Down # the second title
expect second title
key ctrl+e
dialog >/dev/null
key ctrl+a
xdotool type --delay 30 'WWWW    (  aside  )   WWWW'
key Return
expect_new corrected second

shot frame
read -r left top right <<<"$(grid_frame frame)"
[ -n "$right" ]
xdotool mousemove $((right - 25)) $((top + 50)) click 1 # the grid's save button
dialog >/dev/null
sleep 0.5
key ctrl+a
xdotool type --delay 20 "$saved"
key Return
for _ in $(seq 1 50); do
    [ -s "$saved" ] && break
    sleep 0.1
done
"$KIVRA" --titles "$saved" >"$KIVRA_E2E_OUT/correction_refused.titles"
cat "$KIVRA_E2E_OUT/correction_refused.titles"
grep -q $'^1\t\t\t<i>Bye</i>\tfirst\t\t$' "$KIVRA_E2E_OUT/correction_refused.titles"
grep -q $'^2\t\t\tWWWW (aside) WWWW\t\t\t$' "$KIVRA_E2E_OUT/correction_refused.titles"
grep -q $'^3\t\t\tMMMM\t\t\t$' "$KIVRA_E2E_OUT/correction_refused.titles"
[ "$(wc -l <"$KIVRA_E2E_OUT/correction_refused.titles")" -eq 3 ]
echo "the saved show reads back as corrected, the titles after it plain"
