# Styling the display live from the settings window, with the mouse and the keyboard: with
# a four-line title on the display, the operator opens the window with Ctrl+S, changes the
# font, text colour, outline, rotation and alignment of all lines, then the font, colours,
# outline, rotation and alignment of line 2 alone, hides line 4, and sees every change on
# the display at once; saves the settings as general settings, quits, and finds the same
# display after a restart. Screenshots of the four tabs are kept.
source tests/e2e/lib.sh

export HOME="$KIVRA_E2E_OUT/style_home"
rm -rf "$HOME"
mkdir -p "$HOME"
show="$KIVRA_E2E_OUT/style_show.txt"
printf '%s\n' 'Alpha one\Alpha two\Alpha three\Alpha four' \
    'Beta one\Beta two\Beta three\Beta four' >"$show"

step=0
last=""
# changed WHAT: the display shows something new at once (within a second).
changed() {
    step=$((step + 1))
    local name="style_$step"
    for _ in $(seq 1 10); do
        shot "$name"
        band "$name"
        if [ -z "$last" ] || differ "$last" "$name"; then
            echo "step $step, $1: the display changed"
            last=$name
            return 0
        fi
        sleep 0.1
    done
    echo "step $step, $1: the display did not change" >&2
    return 1
}

# A colour chooser opened by the last click: its HTML field typed, then confirmed.
choose_colour() {
    sleep 0.5
    shot chooser
    local t
    t=$(accent_top chooser 706)
    xdotool mousemove $((701 + 389)) $((t + 379)) click --repeat 3 1
    xdotool key ctrl+a type "$1"
    sleep 0.2
    click $((701 + 390)) $((t + 409)) # Confirm
}

# A number box at page position X Y (its left edge, its top): the value typed.
type_number() {
    xdotool mousemove $((px + $1 + 15)) $((py + $2 + 10)) click --repeat 3 1
    xdotool type "$3"
    sleep 0.3
}

# The up arrow of a decimal box W wide at page position X Y, pressed N times.
press_up() {
    for _ in $(seq 1 "$4"); do
        xdotool mousemove $((px + $1 + $3 - 5)) $((py + $2 + 4)) click 1
        sleep 0.1
    done
    sleep 0.3
}

start_kivra "$show"
confirm_settings
wait_bar "376 772"
key Down
expect first title
last=first

key ctrl+s
sleep 0.5
page
shot tab_display

# All lines, from the Display tab.
click $((px + 138)) $((py + 154)) # Font
choose_font "DejaVu Serif" 26
changed "font of all lines"
click $((px + 138)) $((py + 178)) # text Colour
choose_colour '#ffcc00'
changed "text colour of all lines"
type_number 211 147 3 # outline thickness
changed "outline of all lines"
click $((px + 238)) $((py + 178)) # outline Colour
choose_colour '#ff0000'
changed "outline colour of all lines"
press_up 311 147 60 10 # rotation up to 1.0 degree
changed "rotation of all lines"
click $((px + 420)) $((py + 155)) # align left
changed "alignment of all lines"

# Line 2 alone, from the Advanced tab.
tab 115
sleep 0.3
shot tab_advanced_before
click $((px + 358)) $((py + 58)) # font of line 2
choose_font "DejaVu Sans Mono" 20
changed "font of line 2"
click $((px + 401)) $((py + 58)) # text colour of line 2
choose_colour '#00ff00'
changed "text colour of line 2"
type_number 339 212 6 # outline of line 2
changed "outline of line 2"
click $((px + 401)) $((py + 222)) # outline colour of line 2
choose_colour '#0000ff'
changed "outline colour of line 2"
press_up 339 142 60 5 # rotation of line 2 up to 1.5 degrees
changed "rotation of line 2"
click $((px + 391)) $((py + 175)) # align line 2 right
changed "alignment of line 2"
click $((px + 527)) $((py + 36)) # hide line 4
changed "line 4 hidden"
shot tab_advanced

tab 193
sleep 0.3
shot tab_general
tab 272
sleep 0.3
shot tab_save
click $((px + 113)) $((py + 25)) # Save current settings as general settings
dialog >/dev/null
shot saved
key Return
sleep 0.5
grep -q '^Row2FontName=DejaVu Sans Mono ' "$HOME/.kivra/kivra.cfg"
grep -q '^Row4Show=false ' "$HOME/.kivra/kivra.cfg"
grep -q '^Row1TextColo=#ffcc00 ' "$HOME/.kivra/kivra.cfg"
grep -q '^Row2TextColo=#00ff00 ' "$HOME/.kivra/kivra.cfg"
grep -q '^Row2Hori=1 ' "$HOME/.kivra/kivra.cfg"
echo "general settings written"

key ctrl+s # the window closes; the display keeps its title
sleep 0.5
shot closed
band closed
same "$last" closed
final=closed

key ctrl+q
read -r _ x y _ _ <<<"$(dialog)"
xdotool mousemove $((x + 73 + 35)) $((y + 120)) click 1 # Confirm, without saving again
for _ in $(seq 1 50); do
    kill -0 "$kivra_pid" 2>/dev/null || break
    sleep 0.1
done
! kill -0 "$kivra_pid" 2>/dev/null
wait "$kivra_pid" || true
kivra_pid=""

# Restarted without a title file: the general settings are read as the logo goes, and the
# settings window shows what was saved, line by line (the page below the tab bar, which
# shows where the mouse is).
window_crop() {
    /usr/bin/convert "$KIVRA_E2E_OUT/$1.png" -crop "690x250+615+$((top + 60))" +repage \
        "$KIVRA_E2E_OUT/$1.window.png"
}
window_crop tab_advanced
start_kivra
sleep 4
key ctrl+s
sleep 0.5
page
tab 115
sleep 0.5
shot restarted
window_crop restarted
[ "$(compare -metric AE "$KIVRA_E2E_OUT/tab_advanced.window.png" \
    "$KIVRA_E2E_OUT/restarted.window.png" null: 2>&1)" = 0 ]
echo "after a restart the Advanced tab shows the lines as they were saved"
# The sample lines on the display wear the saved colours: the text colour of all lines and
# line 2's own, and line 4 stays hidden (three lines of samples).
[ "$(colour_count restarted 0 0 1920 200 '#ffcc00')" -gt 100 ]
[ "$(colour_count restarted 0 0 1920 200 '#00ff00')" -gt 50 ]
echo "the display shows the saved colours"
