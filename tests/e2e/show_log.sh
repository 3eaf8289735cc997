# Flags and a correction made during a SubRip show with real keys, then quitting through
# the exit dialog: the log beside the title file lists the reader's problem, the flags and
# the correction, byte for byte. The file information window is opened on the way. A
# second night on the same show adds its own lines after the first night's, each night
# under its own [Run] line.
source tests/e2e/lib.sh

# Confirm in the exit dialog that is open, then wait for the program to end.
quit_confirmed() {
    local id x y w h
    read -r id x y w h < <(dialog)
    shot "$1"
    xdotool mousemove $((x + 73 + 35)) $((y + 110 + 10)) click 1
    for _ in $(seq 1 50); do
        kill -0 "$kivra_pid" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$kivra_pid" 2>/dev/null; then
        echo "kivra still runs after Confirm" >&2
        exit 1
    fi
    wait "$kivra_pid"
}

show="$KIVRA_E2E_OUT/show_log.srt"
log="$KIVRA_E2E_OUT/show_log.log"
rm -f "$log"
# Title 3 is numbered 7: a problem the reader lists.
printf '%s\n' 1 '00:00:01,000 --> 00:00:03,000' 'HHHH HHHH' '' \
    2 '00:00:04,000 --> 00:00:08,000' 'WWWW WWWW' 'second' '' \
    7 '00:00:09,000 --> 00:01:00,000' 'MMMM MMMM' >"$show"

start_kivra "$show"
confirm_settings
wait_bar "778 571"

key space # the show clock starts
expect title1 title
key KP_Divide # the keypad's flag key: flags the title that is up
expect gap1 blank
expect title2 title
key space # paused on title 2
sleep 0.3

key ctrl+i # the file information window, inside the screen window
sleep 0.5
shot info
key ctrl+i
sleep 0.3

key ctrl+e # the edit dialog on the current cell: the time in of title 2
dialog >/dev/null
shot editing
key ctrl+a
xdotool type --delay 30 '00:00:04,500'
key Return
sleep 0.3

key space # on again
expect_new title3 title2 150
key KP_Divide
key space # paused

# Ctrl+Q first offers the unsaved correction for saving: No. Then the exit dialog.
key ctrl+q
read -r id x y w h < <(dialog)
shot save_question
xdotool mousemove $((x + w / 2 + 42)) $((y + h - 20)) click 1
for _ in $(seq 1 50); do
    xdotool search --onlyvisible --pid "$kivra_pid" 2>/dev/null | grep -qx "$id" || break
    sleep 0.1
done
quit_confirmed exit_dialog

# The time of a run is the run's own; its form is checked, then it is left out.
run_line='^\[Run\] [0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}$'
runs_as_written() {
    cat "$log"
    [ "$(grep -cE "$run_line" "$log")" = "$1" ]
    sed -E "s/$run_line/[Run]/" "$log" >"$KIVRA_E2E_OUT/show_log.runs"
}
first_night=('[Run]'
    '[Error] Row 3 (file line 10) - Title number · read: 7, expected: 3'
    '[Flag] Row 1 Col 1 : Text [HHHH HHHH...]'
    '[Edit] Row 2 Col 1 : [00:00:04,000]? [00:00:04,500]'
    '[Flag] Row 3 Col 1 : Text [MMMM MMMM...]')
runs_as_written 1
printf '%s\n' "${first_night[@]}" >"$KIVRA_E2E_OUT/show_log.expected"
cmp "$KIVRA_E2E_OUT/show_log.runs" "$KIVRA_E2E_OUT/show_log.expected"
echo "the log lists the problem, the flags and the correction"

# The second night: title 1 flagged, then quit (nothing was saved, nothing is asked).
start_kivra "$show"
confirm_settings
wait_bar "778 571"
key space
expect night2_title1 title
key KP_Divide
key space
key ctrl+q
quit_confirmed night2_exit_dialog

runs_as_written 2
printf '%s\n' "${first_night[@]}" '[Run]' \
    '[Error] Row 3 (file line 10) - Title number · read: 7, expected: 3' \
    '[Flag] Row 1 Col 1 : Text [HHHH HHHH...]' >"$KIVRA_E2E_OUT/show_log.expected"
cmp "$KIVRA_E2E_OUT/show_log.runs" "$KIVRA_E2E_OUT/show_log.expected"
echo "the second night's lines follow the first night's"
