# A title line wider than the screen is shown whole, shrunk into the display on one row,
# never wrapped or cut. With a show open, the operator chooses DejaVu Serif 14 for all lines
# in the settings window: the display keeps the width of the widest title, which shows on
# one row. Then DejaVu Sans 48 px, at which the 100-character line is far wider than the
# screen: the display says it may be too large, and the whole ink of the title lies on the
# screen, in one row as wide as the display.
source tests/e2e/lib.sh

export HOME="$KIVRA_E2E_OUT/wide_home"
rm -rf "$HOME"
mkdir -p "$HOME"
show="$KIVRA_E2E_OUT/wide_show.txt"
long="Where were you when the lights went out over the harbour, and who was it that called my name?!!"
long="$long Then"
[ ${#long} -eq 100 ] || { echo "the long line has ${#long} characters" >&2; exit 1; }
printf '%s\n' "$long" 'Short one\Short two' >"$show"

# ink NAME: "W H X Y" of the box holding every light pixel of the display band.
ink() {
    /usr/bin/convert "$KIVRA_E2E_OUT/$1.png" -crop "${band_w}x${band_h}+0+0" +repage \
        -colorspace Gray -threshold 60% -format '%@' info: | tr 'x+' '  '
}

start_kivra "$show"
confirm_settings
wait_bar "376 772"
key Down
expect first title
read -r w h x y <<<"$(ink first)"
echo "22 pt: ink ${w}x${h} at $x,$y"

key ctrl+s
sleep 0.5
page
click $((px + 138)) $((py + 154)) # Font
choose_font "DejaVu Serif" 14
sleep 0.5
expect serif14 title
read -r w h x y <<<"$(ink serif14)"
echo "DejaVu Serif 14: ink ${w}x${h} at $x,$y"
# One row (a wrapped line would stack rows in a frame of 100 px), as wide as the text.
[ "$h" -le 21 ] && [ "$w" -gt 600 ]

click $((px + 138)) $((py + 154)) # Font
choose_font "DejaVu Sans" 48
dialog >/dev/null # "Display may be too large for the screen."
shot too_large
key Return
sleep 0.5
key ctrl+s # the settings window closes; the title stays
sleep 0.5
expect sans48 title
read -r w h x y <<<"$(ink sans48)"
echo "DejaVu Sans 48: ink ${w}x${h} at $x,$y"
# Inside the screen and the display frame (1 px in from each edge), in one row shrunk to
# the display's width: no piece of another row, no glyph beyond an edge.
[ "$x" -ge 1 ] && [ $((x + w)) -le 1919 ] && [ "$y" -ge 1 ]
[ "$w" -gt 1800 ] && [ "$h" -le 40 ]
# The short title below it keeps its own size.
