# Return at "Save changes?" keeps the corrections: the operator corrects a title, quits
# with Ctrl+Q, answers the question with Return, names the file in the save dialog, and
# the corrected show is written.
source tests/e2e/lib.sh

show="$KIVRA_E2E_OUT/quit_show.txt"
saved="$KIVRA_E2E_OUT/quit_saved.txt"
rm -f "$saved"
printf '%s\n' 'HHHH HHHH' 'WWWW' >"$show"

start_kivra "$show"
confirm_settings
wait_bar "376 772"
key Down
expect up title
key ctrl+e
dialog >/dev/null
key ctrl+a
xdotool type --delay 30 'MMMM MMMM'
key Return
expect_new edited up

key ctrl+q
dialog >/dev/null # "The title file has been edited. Save changes?"
shot asked
key Return
dialog >/dev/null # the save dialog, only when Return said Yes
sleep 0.5
shot saving
key ctrl+a
xdotool type --delay 20 "$saved"
key Return
for _ in $(seq 1 50); do
    [ -s "$saved" ] && break
    sleep 0.1
done
[ -s "$saved" ] || { echo "Return at Save changes? did not save" >&2; exit 1; }
grep -q 'MMMM MMMM' "$saved"
echo "Return saved the correction: $(head -1 "$saved")"
shot exit_dialog
