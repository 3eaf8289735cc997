# Cueing blind as an operator does: Ctrl+B turns it on (the control bar says so); go to and
# find then leave the audience image exactly as it was, and the next Down puts the cued
# title up.
source tests/e2e/lib.sh
# A home of its own: no journal an earlier check left asks to be resumed.
export HOME="$KIVRA_E2E_OUT/cue_blind_home"
rm -rf "$HOME"
mkdir -p "$HOME"

show="$KIVRA_E2E_OUT/blind.txt"
printf '%s\n' 'HHHH' 'WWWW WWWW' 'MMMM MMMM MMMM' 'HHHH MMMM' 'MMMM WWWW' >"$show"

start_kivra "$show"
sleep 3 # the start-up logo fades
confirm_settings
wait_bar "376 772"

key Down
expect first title
key ctrl+b
sleep 0.4
shot blind_on
# The bar's sign: a patch of the notices' green on the control bar.
[ "$(colour_count blind_on 0 1000 1920 80 '#33ff33')" -gt 50 ]
echo "the control bar shows that cueing is blind"

key ctrl+g
dialog >/dev/null
xdotool type --delay 30 4
key Return
sleep 0.6
shot after_goto
band after_goto
same first after_goto
echo "go to leaves the audience image as it was"

key ctrl+f
dialog >/dev/null
xdotool type --delay 30 wwww
key Return
sleep 0.6
shot after_find
band after_find
same first after_find
echo "find leaves the audience image as it was"

key Down
expect_new cued first
# The cued title is title 2 ("WWWW WWWW"): the one find reached, not the one go to did.
key ctrl+b
key ctrl+g
dialog >/dev/null
xdotool type --delay 30 2
key Return
sleep 0.6
shot title2
band title2
same cued title2
echo "the next Down put the cued title up"
