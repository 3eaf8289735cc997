# The live title feed under a real X server: kivra started with --feed-port on a free
# local port, a headless browser following the show as the keys step it, and every other
# path of the server answered 404.
source tests/e2e/lib.sh

# A home of its own: no journal of an earlier check is offered for resuming.
export HOME="$KIVRA_E2E_OUT/home_live_feed"
rm -rf "$HOME"
mkdir -p "$HOME"

show="$KIVRA_E2E_OUT/live_feed.txt"
printf '%s\n' '<i>Lento e dolce</i>, my love' 'Who goes there?\Only a traveller.' \
    '<b>Stop</b>! <img src=x onerror=alert(1)>' \
    "<script>alert('x')</script> and &lt;b&gt;" >"$show"
port=$(/usr/bin/python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])')

start_kivra --feed-port "$port" "$show"
confirm_settings
# The file opens once the logo has gone: the text-file bar, widened by the feed's state.
wait_bar "455 732"
for _ in $(seq 1 100); do
    curl -s -o /dev/null --max-time 2 "http://127.0.0.1:$port/" && break
    sleep 0.1
done

for path in /index.html /feed /../../etc/passwd /%2e%2e/etc/passwd /Help/Kivra_Default.cfg; do
    code=$(curl -s -o /dev/null --max-time 5 --path-as-is -w '%{http_code}' "http://127.0.0.1:$port$path")
    echo "GET $path: $code"
    [ "$code" = 404 ]
done
[ "$(curl -s -o /dev/null --max-time 5 -w '%{http_code}' "http://127.0.0.1:$port/")" = 200 ]

expect start blank
timeout 120 /usr/bin/python3 tests/e2e/live_feed.py "http://127.0.0.1:$port/" \
    "$KIVRA_E2E_OUT/live_feed_page.png" "$kivra_pid"
stop_kivra
