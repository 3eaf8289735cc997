# Every title to a real MQTT broker: mosquitto started here on a free loopback port, kivra
# started with --mqtt, a subscriber receiving each title retained on kivra/<show>/shown as
# the keys step the show; the broker stopped mid-show leaves the show stepping, and once it
# is back the current title is there again for a subscriber that joins late.
source tests/e2e/lib.sh

export HOME="$KIVRA_E2E_OUT/home_broker_feed"
rm -rf "$HOME"
mkdir -p "$HOME"
show="$KIVRA_E2E_OUT/broker_show.txt"
printf '%s\n' '<i>Alpha</i> one' 'Bravo two' 'Charlie three' 'Delta four' >"$show"
port=$(/usr/bin/python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])')
conf="$KIVRA_E2E_OUT/broker.conf"
printf 'listener %s 127.0.0.1\nallow_anonymous true\npersistence false\n' "$port" >"$conf"

broker_pid="" sub_pid=""
broker_bin=$(command -v mosquitto || echo /usr/sbin/mosquitto)
start_broker() {
    "$broker_bin" -c "$conf" >"$KIVRA_E2E_OUT/broker.log" 2>&1 &
    broker_pid=$!
    for _ in $(seq 1 50); do
        if (: >/dev/tcp/127.0.0.1/"$port") 2>/dev/null; then
            echo "broker listening on 127.0.0.1:$port"
            return 0
        fi
        sleep 0.1
    done
    echo "the broker did not start" >&2
    return 1
}
cleanup() {
    stop_kivra
    [ -n "$sub_pid" ] && kill "$sub_pid" 2>/dev/null
    [ -n "$broker_pid" ] && kill "$broker_pid" 2>/dev/null
    wait 2>/dev/null || true
}
trap cleanup EXIT
start_broker

got="$KIVRA_E2E_OUT/broker_received.txt"
: >"$got"
mosquitto_sub -h 127.0.0.1 -p "$port" -t 'kivra/+/shown' -v >"$got" &
sub_pid=$!

start_kivra --mqtt "127.0.0.1:$port" "$show"
trap cleanup EXIT
confirm_settings
# The file opens once the logo has gone: the text-file bar, widened by the broker's state.
wait_bar "451 734"
expect start blank

# received TEXT: waits up to a second for a message with TEXT on the show's topic.
received() {
    for _ in $(seq 1 20); do
        grep -q "^kivra/broker_show/shown .*$1" "$got" && { echo "received: $1"; return 0; }
        sleep 0.05
    done
    echo "not received within 1 s: $1" >&2
    tail -n 3 "$got" >&2
    return 1
}
key Down
expect t1 title
received '"text":"Alpha","u":false}'
key Down
expect b1 blank
received '"state":"blank"'
key Down
expect t2 title
received '"text":"Bravo two"'

# Nothing went out before the show's file was open.
! grep -q '^kivra/untitled/' "$got"

# The broker goes: the show steps on.
kill "$broker_pid"
wait "$broker_pid" 2>/dev/null || true
broker_pid=""
key Down
expect b2 blank
key Down
expect t3 title
differ t2 t3

# It comes back: the current title is there, retained, for a subscriber joining now.
start_broker
for _ in $(seq 1 150); do
    late=$(mosquitto_sub -h 127.0.0.1 -p "$port" -t 'kivra/+/shown' -C 1 -W 2 2>/dev/null || true)
    case "$late" in *'"text":"Charlie three"'*) break ;; esac
    sleep 0.1
done
echo "late subscriber: $late"
case "$late" in *'"text":"Charlie three"'*) ;; *) exit 1 ;; esac
kill -0 "$kivra_pid"
