# A show on a laptop (1280x720, primary) and a projector (1024x768 beside it): the title
# stands on the projector and the bar and the grid on the laptop, without dragging, and the
# operator's view beside the bar follows what the projector shows. The
# projector unplugged mid-show: every part on the laptop, the warning shown, Down still
# steps and the show clock stays; plugged back in, the display returns to the projector.
source tests/e2e/lib.sh
source tests/e2e/monitors.bash

# lit NAME X Y W H: pixels of the region bright enough to be title text.
lit() {
    /usr/bin/convert "$KIVRA_E2E_OUT/$1.png" -crop "${4}x${5}+${2}+${3}" +repage \
        -colorspace Gray -threshold 60% -precision 16 -format '%[fx:round(mean*w*h)]' info:
}
# bar_box NAME: "LEFT TOP RIGHT BOTTOM" of the control bar (its background colour), looked
# for at the foot of the laptop between the operator's view and the screen's sides, below
# the title's edges.
bar_box() {
    /usr/bin/convert "$KIVRA_E2E_OUT/$1.png" -crop 780x120+250+600 +repage -fill black \
        +opaque '#101010' -fill white -opaque '#101010' -trim -format '%X %Y %w %h' info: |
        tr -d + | awk '{ print $1 + 250, $2 + 600, $1 + 250 + $3 - 1, $2 + 600 + $4 - 1 }'
}
# wait_lit NAME X Y W H title|blank: polls screenshots until the region shows that.
wait_lit() {
    local n
    for _ in $(seq 1 50); do
        shot "$1"
        n=$(lit "$1" "$2" "$3" "$4" "$5")
        if { [ "$6" = title ] && [ "$n" -gt 100 ]; } || { [ "$6" = blank ] && [ "$n" -eq 0 ]; }; then
            echo "$1: $6 ($n light pixels)"
            return 0
        fi
        sleep 0.1
    done
    echo "$1: expected $6, found $n light pixels" >&2
    return 1
}
# show_clock NAME: the bar's show clock read-out, cut out for comparing.
show_clock() {
    local l t r b
    read -r l t r b <<<"$(bar_box "$1")"
    /usr/bin/convert "$KIVRA_E2E_OUT/$1.png" -crop "70x18+$((l + 153))+$((t + 11))" +repage \
        "$KIVRA_E2E_OUT/$1.clock.png"
}

monitors_start
monitors_two
start_kivra examples/demo.srt
confirm_settings
# Opened: the bar takes its SubRip width.
for _ in $(seq 1 100); do
    shot opened
    read -r l t r b <<<"$(bar_box opened)"
    [ $((r - l + 1)) = 778 ] && break
    sleep 0.1
done
echo "bar: $l $t $r $b"
[ $((r - l + 1)) = 778 ] || { echo "the file did not open" >&2; exit 1; }
[ "$l" -ge 0 ] && [ "$r" -lt 1280 ] && [ "$b" -lt 720 ] || { echo "bar not on the laptop" >&2; exit 1; }

# The demo's first step leaves the start row; the second puts up the first title.
key Down
sleep 0.5
key Down
wait_lit projector 1280 0 1024 768 title
[ "$(lit projector 0 0 1280 300)" = 0 ] || { echo "title on the laptop" >&2; exit 1; }
show_clock projector

# view_lit NAME: light pixels beside the bar at the foot of the laptop, on either side.
view_lit() {
    echo $(($(lit "$1" 0 600 250 120) + $(lit "$1" 1030 600 250 120)))
}

# The operator's view at the foot of the laptop, beside the bar: the title scaled down
# while it is up, gone from the view after a blank step (the state word and the clock stay).
view_live=$(view_lit projector)
key Down
wait_lit blank_step 1280 0 1024 768 blank
view_blank=$(view_lit blank_step)
echo "operator's view: $view_live light pixels live, $view_blank blank"
[ "$view_blank" -gt 20 ] && [ $((view_live - view_blank)) -gt 100 ] \
    || { echo "the operator's view does not follow the projector" >&2; exit 1; }
key Down
wait_lit projector 1280 0 1024 768 title
show_clock projector

monitors_unplug
for _ in $(seq 1 50); do
    shot unplugged
    [ "$(identify -format '%w' "$KIVRA_E2E_OUT/unplugged.png")" = 1280 ] && break
    sleep 0.1
done
wait_lit unplugged 0 0 1280 300 title
read -r l t r b <<<"$(bar_box unplugged)"
echo "bar after the unplug: $l $t $r $b"
[ "$l" -ge 0 ] && [ "$r" -lt 1280 ] && [ "$b" -lt 720 ] || { echo "bar off the laptop" >&2; exit 1; }
warn=$(colour_count unplugged 0 0 1280 720 '#ff5050')
echo "warning pixels: $warn"
[ "$warn" -gt 50 ] || { echo "no warning of the lost screen" >&2; exit 1; }
show_clock unplugged
[ "$(compare -metric AE "$KIVRA_E2E_OUT/projector.clock.png" "$KIVRA_E2E_OUT/unplugged.clock.png" \
    null: 2>&1)" = 0 ] || { echo "the show clock changed" >&2; exit 1; }

# Down still steps: the title goes, as between two titles.
key Down
wait_lit stepped 0 0 1280 300 blank

monitors_replug
key Down
wait_lit replugged 1280 0 1024 768 title
[ "$(lit replugged 0 0 1280 300)" = 0 ] || { echo "title left on the laptop" >&2; exit 1; }
warn=$(colour_count replugged 0 0 2304 768 '#ff5050')
[ "$warn" = 0 ] || { echo "the warning stayed: $warn pixels" >&2; exit 1; }
