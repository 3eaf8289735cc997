# Show control from outside: the program runs with --osc-port and a feedback target; a real
# OSC client (oscsend) steps, cues and puts titles up, hides and shows the display, and a
# real receiver (oscdump) gets every title as it is shown. A message from a sender that is
# not allowed (127.0.0.2) and one of the wrong type change nothing. All on loopback.
source tests/e2e/lib.sh
# A home of its own: no journal an earlier check left asks to be resumed.
export HOME="$KIVRA_E2E_OUT/osc_control_home"
rm -rf "$HOME"
mkdir -p "$HOME"

show="$KIVRA_E2E_OUT/osc.txt"
printf '%s\n' 'HHHH' 'WWWW WWWW' 'MMMM MMMM MMMM' 'HHHH MMMM' 'MMMM WWWW' >"$show"
port=53599
back=53600
dump="$KIVRA_E2E_OUT/osc_feedback.log"

oscdump -L "$back" >"$dump" 2>&1 &
dump_pid=$!
start_kivra --osc-port "$port" --osc-feedback "127.0.0.1:$back" "$show"
trap 'stop_kivra; kill "$dump_pid" 2>/dev/null || true' EXIT
sleep 3 # the start-up logo fades
confirm_settings
wait_bar "376 772"

send() { timeout 5 oscsend 127.0.0.1 "$port" "$@"; }
# heard PATTERN: waits until the receiver has logged a line matching PATTERN.
heard() {
    for _ in $(seq 1 50); do
        grep -q -- "$1" "$dump" && { echo "fed back: $1"; return 0; }
        sleep 0.1
    done
    echo "not fed back: $1" >&2
    cat "$dump" >&2
    return 1
}

send /kivra/next
expect title1 title
heard '/kivra/shown is 1 "HHHH"'
heard '/kivra/state s "live"'

send /kivra/cue i 4
sleep 0.6
shot cued
band cued
same title1 cued
echo "a cued title does not reach the audience"
send /kivra/next
expect_new title4 title1
heard '/kivra/shown is 4 "HHHH MMMM"'

send /kivra/title i 2
expect_new title2 title4
heard '/kivra/shown is 2 "WWWW WWWW"'

send /kivra/blank
expect hidden blank
heard '/kivra/state s "hidden"'
send /kivra/blank
expect title2again title
same title2 title2again

# Dropped: a sender that is not allowed, a title of the wrong type, one past the end.
lines=$(wc -l <"$dump")
python3 - "$port" <<'PY'
import socket, sys
s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
s.bind(("127.0.0.2", 0))
s.sendto(b"/kivra/next\x00,\x00\x00\x00", ("127.0.0.1", int(sys.argv[1])))
PY
send /kivra/title s 3
send /kivra/title i 99
sleep 0.8
shot ignored
band ignored
same title2 ignored
[ "$(wc -l <"$dump")" = "$lines" ]
echo "a stranger, a wrong type and a title out of range change nothing and get no feedback"

# Asked for, the state comes back.
send /kivra/state
heard '/kivra/state s "live"'
