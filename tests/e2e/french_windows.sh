# The interface in French, from the settings window: the operator opens a SubRip show with
# a faulty title number, switches "Other" on the General tab, and every window speaks
# French: the four tabs, the file information, the help page and the exit dialog. Back to
# English, the tab bar reads as it did. Screenshots of each French window are kept.
source tests/e2e/lib.sh

export HOME="$KIVRA_E2E_OUT/french_home"
rm -rf "$HOME"
mkdir -p "$HOME"
show="$KIVRA_E2E_OUT/french_show.srt"
printf '%s\r\n' 1 '00:00:01,000 --> 00:00:02,000' 'Premier titre' '' \
    3 '00:00:03,000 --> 00:00:04,000' 'Deuxième titre' '' >"$show"

# region NAME X Y W H: that part of the screenshot, kept as NAME.region.png.
region() {
    /usr/bin/convert "$KIVRA_E2E_OUT/$1.png" -crop "${4}x${5}+${2}+${3}" +repage \
        "$KIVRA_E2E_OUT/$1.region.png"
}
same_region() {
    [ "$(compare -metric AE "$KIVRA_E2E_OUT/$1.region.png" "$KIVRA_E2E_OUT/$2.region.png" \
        null: 2>&1)" = 0 ]
}
tabs() { region "$1" 615 $((top + 32)) 690 22; }

start_kivra "$show"
confirm_settings
wait_bar "778 571"

xdotool mousemove 10 500
key ctrl+s
sleep 0.5
page
tabs window
tab 193 # General
shot en_general
click $((px + 321)) $((py + 57)) # "Other"
sleep 0.5
shot fr_general
tabs fr_general
if same_region window fr_general; then
    echo "the tab bar did not change to the other language" >&2
    exit 1
fi
echo "the tabs read in the other language"
for t in "30 display" "115 advanced" "272 save"; do
    set -- $t
    tab "$1"
    shot "fr_$2"
done

key ctrl+s # the window closes; the file information opens
sleep 0.3
key ctrl+i
sleep 0.5
shot fr_info
key ctrl+i
sleep 0.3
key F1
sleep 0.8
shot fr_help
key F1
sleep 0.3
# The file chooser's own texts (columns, buttons) come from the toolkit's French catalogue.
key ctrl+o
read -r _ qx qy _ _ < <(dialog) # "close the file in use?": Yes
xdotool mousemove $((qx + 30)) $((qy + 65)) click 1
sleep 0.8
shot fr_chooser
click 1233 1018 # its "Cancel" ("Annuler"), bottom right
shot fr_chooser_closed

key ctrl+q
read -r _ dx dy dw dh < <(dialog)
shot fr_exit
echo "exit dialog at $dx,$dy ${dw}x$dh"
xdotool mousemove $((dx + 192)) $((dy + 120)) click 1 # Cancel
sleep 0.5

key ctrl+s
sleep 0.5
page
tab 193
click $((px + 321)) $((py + 41)) # "English"
sleep 0.5
tab 30
xdotool mousemove 10 500 # no tab under the pointer, as at the start
sleep 0.3
shot en_again
tabs en_again
if ! same_region window en_again; then
    echo "the tab bar did not come back to English" >&2
    exit 1
fi
echo "back in English, the tab bar reads as before"
