# A SubRip show played by the show clock with real key presses: Space starts the clock and
# titles come and go at their times; Space pauses (the title on screen stays past its time
# out); held Right jumps ahead on the time line, so a late title comes early.
source tests/e2e/lib.sh

show="$KIVRA_E2E_OUT/subrip_show.srt"
printf '%s\r\n' 1 '00:00:01,000 --> 00:00:04,000' 'HHHH HHHH' '' \
    2 '00:00:05,000 --> 00:00:09,000' 'WWWW WWWW' '' \
    3 '00:00:40,000 --> 00:02:00,000' 'MMMM MMMM' >"$show"

start_kivra "$show"
confirm_settings
wait_bar "778 571"

expect before blank
key space # the clock starts at the first title's time in
expect title1 title
expect gap1 blank # 4.0 s: its time out has passed
expect title2 title # 5.0 s
differ title1 title2

key space # paused inside the second title: it stays up past its time out (9.0 s)
sleep 4.5
shot paused
band paused
same title2 paused
echo "paused: the second title is still up"

key space # running again: the second title goes, the third is 31 s away
expect gap2 blank
start=$(date +%s)
# Held Right: a jump of 0.2 s at nearly every tick brings the third title in about
# eleven seconds instead of thirty-one.
xdotool key --repeat 180 --delay 110 Right &
jumper=$!
expect title3 title 200
took=$(($(date +%s) - start))
kill "$jumper" 2>/dev/null || true
wait "$jumper" 2>/dev/null || true
echo "third title came after ${took} s of real time"
[ "$took" -lt 30 ]
differ title3 title2
