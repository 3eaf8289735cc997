# Shared helpers for the end-to-end scripts (sourced, not run). ImageMagick is called by
# its full path: some machines put a stand-in "convert" earlier on PATH.
set -euo pipefail

kivra_pid=""
start_kivra() {
    "$KIVRA" "$@" >"$KIVRA_E2E_OUT/kivra.out" 2>&1 &
    kivra_pid=$!
    # A check on its own server of monitors ends that too (monitors.bash).
    trap 'stop_kivra; if declare -F monitors_stop >/dev/null; then monitors_stop; fi' EXIT
    # Wait for the full-screen window to be mapped.
    for _ in $(seq 1 100); do
        if xdotool search --onlyvisible --pid "$kivra_pid" >/dev/null 2>&1; then
            return 0
        fi
        sleep 0.1
    done
    echo "kivra did not show a window" >&2
    return 1
}

# stop_kivra: ends the program as a check is done with it. Ended without the exit dialog,
# it leaves the show's journal, which the next start would offer to resume: that is gone
# too, so a check starts each run as a first start (a crash test kills by itself).
stop_kivra() {
    if [ -n "$kivra_pid" ] && kill -0 "$kivra_pid" 2>/dev/null; then
        kill "$kivra_pid" 2>/dev/null || true
        wait "$kivra_pid" 2>/dev/null || true
    fi
    kivra_pid=""
    rm -f "$HOME/.kivra/kivra.journal"
}

# shot NAME: a screenshot of the whole screen, kept next to the logs.
shot() {
    import -window root "$KIVRA_E2E_OUT/$1.png"
}

# colour_count NAME X Y W H COLOUR: how many pixels of the region have that colour.
colour_count() {
    /usr/bin/convert "$KIVRA_E2E_OUT/$1.png" -crop "${4}x${5}+${2}+${3}" +repage \
        -fill black +opaque "$6" -fill white -opaque "$6" -precision 16 \
        -format '%[fx:round(mean*w*h)]' info:
}

# The display band at the top of the screen, where the display stands at start.
band_w=1920 band_h=200 # the display is centred at y = 61 at start

# light NAME: pixels of the band bright enough to be title text.
light() {
    /usr/bin/convert "$KIVRA_E2E_OUT/$1.png" -crop "${band_w}x${band_h}+0+0" +repage \
        -colorspace Gray -threshold 60% -precision 16 -format '%[fx:round(mean*w*h)]' info:
}

# band NAME: the band alone, for comparing two steps.
band() {
    /usr/bin/convert "$KIVRA_E2E_OUT/$1.png" -crop "${band_w}x${band_h}+0+0" +repage \
        "$KIVRA_E2E_OUT/$1.band.png"
}

# same A B: the two bands are identical.
same() {
    [ "$(compare -metric AE "$KIVRA_E2E_OUT/$1.band.png" "$KIVRA_E2E_OUT/$2.band.png" \
        null: 2>&1)" = 0 ]
}

differ() {
    ! same "$1" "$2"
}

# bar NAME: width and left edge of the control bar (the pixels of its background colour).
bar() {
    /usr/bin/convert "$KIVRA_E2E_OUT/$1.png" -fill black +opaque '#101010' \
        -fill white -opaque '#101010' -trim -format '%w %X' info: | tr -d +
}

# expect NAME title|blank [TRIES]: waits (polling screenshots, 50 tries unless told) until
# the band shows a title or nothing but the background, then keeps that screenshot as NAME.
expect() {
    local name=$1 want=$2 tries=${3:-50} n
    for _ in $(seq 1 "$tries"); do
        shot "$name"
        n=$(light "$name")
        if { [ "$want" = title ] && [ "$n" -gt 100 ]; } \
            || { [ "$want" = blank ] && [ "$n" -eq 0 ]; }; then
            band "$name"
            echo "$name: $want ($n light pixels)"
            return 0
        fi
        sleep 0.1
    done
    echo "$name: expected $want, found $n light pixels" >&2
    return 1
}

key() {
    xdotool key "$@"
}

# dialog: the id and geometry of the program's window that is not the full screen (the
# message box or the exit dialog).
dialog() {
    local id
    for _ in $(seq 1 50); do
        for id in $(xdotool search --onlyvisible --pid "$kivra_pid" 2>/dev/null); do
            eval "$(xdotool getwindowgeometry --shell "$id")"
            # Not the screen window, and not a tool tip.
            if [ "$WIDTH" -lt 1000 ] && [ "$HEIGHT" -ge 60 ]; then
                echo "$id $X $Y $WIDTH $HEIGHT"
                return 0
            fi
        done
        sleep 0.1
    done
    return 1
}


# selected_row NAME [X Y W H]: "X Y" of the left end and the middle of the grid's selected
# row (the longest runs of the selection colour, text gaps bridged), searched in the region
# (below the display band unless told).
selected_row() {
    local region=${2:+${4}x${5}+${2}+${3}}
    region=${region:-1920x880+0+200}
    local ox=${region#*+} oy
    oy=${ox#*+}
    ox=${ox%%+*}
    /usr/bin/convert "$KIVRA_E2E_OUT/$1.png" -crop "$region" +repage -fill black \
        +opaque '#0055aa' -fill white -opaque '#0055aa' -depth 8 txt:- |
        awk -F'[,: ]+' -v ox="$ox" -v oy="$oy" '
        NR > 1 {
            x = $1; y = $2
            if (y != cy) { cy = y; last = -100 }
            if ($0 ~ /#FFFFFF/) {
                if (x - last > 10) start = x
                last = x
                if (x - start + 1 > best[y]) { best[y] = x - start + 1; from[y] = start }
            }
        }
        END {
            # The selected row: the tallest block of rows with long runs (frame borders
            # are single lines).
            for (y = 0; y <= cy + 1; y++) {
                if (best[y] >= 150) {
                    if (n == 0) { top = y; left = from[y] }
                    n++
                    if (from[y] < left) left = from[y]
                } else if (n > 0) {
                    if (n > bn) { bn = n; btop = top; bleft = left }
                    n = 0
                }
            }
            if (bn >= 6) print bleft + ox, btop + int(bn / 2) + oy
        }'
}

# expect_new NAME EARLIER [TRIES]: waits until the band shows a title other than the one
# kept as EARLIER.
expect_new() {
    local name=$1 earlier=$2 tries=${3:-50}
    for _ in $(seq 1 "$tries"); do
        if expect "$name" title 1 >/dev/null 2>&1 && differ "$earlier" "$name"; then
            echo "$name: a title other than $earlier"
            return 0
        fi
        sleep 0.1
    done
    echo "$name: no title other than $earlier came" >&2
    return 1
}

# grid_frame NAME: "LEFT TOP RIGHT" of the grid frame, from its border in the accent colour
# (the first long line of it below the display band).
grid_frame() {
    /usr/bin/convert "$KIVRA_E2E_OUT/$1.png" -crop 1920x880+0+200 +repage -fill black \
        +opaque '#0055aa' -fill white -opaque '#0055aa' -depth 8 txt:- |
        awk -F'[,: ]+' '
        NR > 1 {
            x = $1; y = $2
            if (y != cy) { if (run >= 300) { print start, cy + 200, start + run - 1; exit } cy = y; run = 0 }
            if ($0 ~ /#FFFFFF/) { if (run == 0) start = x; run++ } else if (run < 300) run = 0
        }'
}

# confirm_settings: opening a title file asks which settings to use once the logo has
# gone; Return keeps the choice shown.
confirm_settings() {
    dialog >/dev/null || dialog >/dev/null
    key Return
}

# wait_bar WIDTH_LEFT: waits (polling screenshots kept as "opened") until the control bar
# has the width and left edge given, as "778 571", which tells the file has opened.
wait_bar() {
    for _ in $(seq 1 100); do
        shot opened
        [ "$(bar opened)" = "$1" ] && break
        sleep 0.1
    done
    echo "bar after opening: $(bar opened)"
    [ "$(bar opened)" = "$1" ]
}

# accent_top NAME X: the first row below the display band where column X has the accent
# colour: the top border of the frame standing there.
accent_top() {
    /usr/bin/convert "$KIVRA_E2E_OUT/$1.png" -crop "1x880+$2+200" +repage -fill black \
        +opaque '#0055aa' -fill white -opaque '#0055aa' -depth 8 txt:- |
        awk -F'[,: ]+' 'NR > 1 && !found && /#FFFFFF/ { print $2 + 200; found = 1 }'
}

click() {
    xdotool mousemove "$1" "$2" click 1
    sleep 0.3
}

# page: where the settings window stands (top, and px py for its page's corner). It stands
# centred above the control bar; its pages start 3 px in and 55 px below its top border.
page() {
    top=""
    for _ in $(seq 1 50); do
        shot window
        top=$(accent_top window 620)
        [ -n "$top" ] && break
        sleep 0.1
    done
    [ -n "$top" ] || { echo "the settings window did not show" >&2; return 1; }
    px=618
    py=$((top + 55))
    echo "settings window at top $top"
}
# tab X: the tab whose middle stands X px right of the window's left edge (after page).
tab() { click $((615 + $1)) $((top + 44)); }

# type_field TEXT: typed into a chooser's field; Space belongs to the show there, so a blank
# is typed as Shift+Space.
type_field() {
    local part first=1
    local -a parts
    read -ra parts <<<"$1"
    for part in "${parts[@]}"; do
        [ "$first" = 1 ] || xdotool key shift+space
        xdotool type "$part"
        first=0
    done
}

# A font chooser opened by the last click: family and size typed, then confirmed.
choose_font() {
    sleep 0.5
    shot chooser
    local t
    t=$(accent_top chooser 712)
    xdotool mousemove $((707 + 133)) $((t + 58)) click --repeat 3 1
    xdotool key ctrl+a
    type_field "$1"
    sleep 0.2
    xdotool mousemove $((707 + 460)) $((t + 58)) click --repeat 3 1
    xdotool key ctrl+a type "$2"
    sleep 0.2
    click $((707 + 377)) $((t + 372)) # Confirm
}
