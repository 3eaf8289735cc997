# The program starts full screen on black: after the logo has gone, the whole screen is
# the screen colour apart from the control bar.
source tests/e2e/lib.sh
start_kivra
sleep 4
shot startup
total=$((1920 * 1080))
black=$(colour_count startup 0 0 1920 1080 '#000000')
echo "black pixels: $black of $total"
[ "$black" -gt $((total * 95 / 100)) ]
