# Settings that would put display lines off the frame or the frame off the screen: line 1's
# top past the screen, line 1's left past the frame, spacing 200 on a four-line title. On a
# 1920 x 1080 screen and on a 1280 x 720 one (an X server of its own), each line of the
# title has all the ink it has with harmless settings. Each line has a colour of its own,
# counted on the whole screen; the bar and the grid stand where they cover no line.
source tests/e2e/lib.sh

show="$KIVRA_E2E_OUT/bounds_show.txt"
printf '%s\n' 'HHHH HHHH\WWWW WWWW\MMMM MMMM\EEEE EEEE' >"$show"
colours=('#ff0000' '#00ff00' '#0000ff' '#ff00ff')

small_pid=""
cleanup() {
    stop_kivra
    if [ -n "$small_pid" ]; then
        kill "$small_pid" 2>/dev/null || true
        wait "$small_pid" 2>/dev/null || true
    fi
}
trap cleanup EXIT

# modal_open: a window of the program other than the screen and the bar is up.
modal_open() {
    local id
    for id in $(xdotool search --onlyvisible --pid "$kivra_pid" 2>/dev/null); do
        eval "$(xdotool getwindowgeometry --shell "$id")"
        [ "$WIDTH" -lt 1000 ] && [ "$HEIGHT" -ge 60 ] && return 0
    done
    return 1
}

# run NAME W H EXTRA: opens the show with its settings (the layout and EXTRA), answers the
# settings choice and any list of problems, puts the title up and keeps a screenshot.
run() {
    local name=$1 w=$2 h=$3 extra=$4
    {
        printf 'Menu-Y=1\nMenuLink=false\nGrid-X=1\nGrid-Y=%d\nGrid-W=500\nGrid-H=160\n' $((h - 200))
        printf 'Rows-X=%d\nRows-W=300\n' $((w - 400))
        for n in 1 2 3 4; do printf 'Row%dTextColo=%s\n' "$n" "${colours[$((n - 1))]}"; done
        printf '%b' "$extra"
    } >"${show%.txt}.cfg"
    start_kivra "$show"
    trap cleanup EXIT
    confirm_settings
    # Out-of-bounds values are listed once the file is read; the show opens after that.
    for _ in $(seq 1 30); do
        sleep 0.2
        if modal_open; then key Return; fi
    done
    key Down
    sleep 1
    shot "$name"
    stop_kivra
}

# inks NAME W H: the pixels of each line's colour on the screenshot.
inks() {
    local c
    for c in "${colours[@]}"; do
        printf '%s ' "$(colour_count "$1" 0 0 "$2" "$3" "$c")"
    done
}

# check W H: every hostile run shows each line with the ink of the harmless run.
check() {
    local w=$1 h=$2 name ref got i
    run "bounds_${w}_ref" "$w" "$h" ''
    read -ra ref <<<"$(inks "bounds_${w}_ref" "$w" "$h")"
    echo "${w}x${h} harmless: ${ref[*]}"
    for i in 0 1 2 3; do [ "${ref[$i]}" -gt 50 ]; done
    for name in top left spacing; do
        case $name in
        top) run "bounds_${w}_$name" "$w" "$h" 'Row1-Y=99999\n' ;;
        left) run "bounds_${w}_$name" "$w" "$h" 'Row1-X=5000\n' ;;
        spacing) run "bounds_${w}_$name" "$w" "$h" \
            'RowsSpac=200\nRow0Spac=200\nRow1Spac=200\nRow2Spac=200\nRow3Spac=200\n' ;;
        esac
        read -ra got <<<"$(inks "bounds_${w}_$name" "$w" "$h")"
        echo "${w}x${h} $name: ${got[*]}"
        for i in 0 1 2 3; do
            [ "${got[$i]}" -ge $((ref[i] * 97 / 100)) ] && [ "${got[$i]}" -le $((ref[i] * 103 / 100)) ]
        done
    done
}

check 1920 1080

# The same on a smaller screen: an X server of its own.
disp=$((${DISPLAY#:} + 1))
while [ -e "/tmp/.X${disp}-lock" ] || [ -e "/tmp/.X11-unix/X${disp}" ]; do disp=$((disp + 1)); done
Xvfb ":$disp" -screen 0 1280x720x24 -nolisten tcp >/dev/null 2>&1 &
small_pid=$!
export DISPLAY=":$disp"
for _ in $(seq 1 100); do
    xdpyinfo >/dev/null 2>&1 && break
    sleep 0.1
done
check 1280 720
echo "every line whole on both screens"
