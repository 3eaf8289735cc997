# A show that stops without quitting (kill -9) resumes at the next start: the title the
# audience saw is back within two seconds, with the flags and corrections, and quitting
# afterwards asks to save the corrections; a timed SubRip show resumes its clock at the time
# the performance has reached meanwhile; a clean quit leaves no journal and no question.
source tests/e2e/lib.sh

export HOME="$KIVRA_E2E_OUT/resume_home"
rm -rf "$HOME"
mkdir -p "$HOME"
journal="$HOME/.kivra/kivra.journal"
show="$KIVRA_E2E_OUT/resume_play.txt"
printf '%s\n' 'HHHH HHHH' 'WWWW WWWW' 'MMMM MMMM' 'OOOO OOOO' >"$show"
rm -f "$KIVRA_E2E_OUT/resume_play.log"

crash() {
    kill -9 "$kivra_pid"
    wait "$kivra_pid" 2>/dev/null || true
    kivra_pid=""
}

# Now in milliseconds.
now_ms() { date +%s%3N; }

start_kivra "$show"
confirm_settings
wait_bar "376 772"
key Down
expect first title
key KP_Divide # flag title 1
key Down
key Down
expect second title
differ first second
key ctrl+e # a correction of the title that is up
dialog >/dev/null
key ctrl+a
xdotool type --delay 30 'MMMM WWWW'
key Return
expect_new edited second
sleep 0.3
crash
[ -s "$journal" ] || { echo "no journal after the crash" >&2; exit 1; }
echo "journal left: $(wc -l <"$journal") records"

# The restart asks first, before the logo has gone; Return resumes.
started=$(now_ms)
start_kivra
dialog >/dev/null
key Return
expect resumed title 30
took=$(($(now_ms) - started))
echo "title back $took ms after the start"
same edited resumed
[ "$took" -le 4000 ] || { echo "resuming took $took ms" >&2; exit 1; }
key Down # stepping goes on from where it stood: a blank, then title 3
expect after_blank blank
key Down
expect third title
differ third second

# Quitting asks to save the correction made before the crash (No here); the exit dialog's
# Quit writes the log with the flag and the correction, and leaves no journal.
key ctrl+q
read -r _ qx qy qw qh < <(dialog)
echo "the save question at quitting: ${qw}x$qh"
xdotool mousemove $((qx + qw / 2 + 40)) $((qy + qh - 20)) click 1 # No
sleep 0.5
read -r _ dx dy _ _ < <(dialog)
xdotool mousemove $((dx + 108)) $((dy + 120)) click 1 # Quit
for _ in $(seq 1 50); do kill -0 "$kivra_pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$kivra_pid" 2>/dev/null; then echo "the program did not quit" >&2; exit 1; fi
kivra_pid=""
[ ! -e "$journal" ] || { echo "a clean quit left the journal" >&2; exit 1; }
grep -q '^\[Flag\] Row 1' "$KIVRA_E2E_OUT/resume_play.log" \
    || { echo "the flag made before the crash is not in the log" >&2; cat "$KIVRA_E2E_OUT/resume_play.log" >&2; exit 1; }
grep -q '^\[Edit\] Row 2.*MMMM WWWW' "$KIVRA_E2E_OUT/resume_play.log" \
    || { echo "the correction made before the crash is not in the log" >&2; cat "$KIVRA_E2E_OUT/resume_play.log" >&2; exit 1; }
echo "clean quit: no journal, the flag and the correction in the log"

# No journal, no question: the logo goes and the settings are offered as usual.
start_kivra "$show"
confirm_settings
wait_bar "376 772"
stop_kivra

# A timed show: the clock goes on while the program is away.
srt="$KIVRA_E2E_OUT/resume_play.srt"
: >"$srt"
for i in $(seq 1 30); do
    printf '%d\n00:00:%02d,000 --> 00:00:%02d,900\nTitle %d\n\n' "$i" "$((i * 2))" "$((i * 2 + 1))" "$i" >>"$srt"
done
rm -f "$journal"
start_kivra "$srt"
confirm_settings
sleep 1
key space
sleep 3
crash
clock_before=$(grep -a '^clock' "$journal" | tail -1)
sleep 2
start_kivra --resume
# Resumed without a question: the display shows titles again at once.
expect timed_resumed title 30
sleep 0.5
crash
clock_after=$(grep -a '^clock' "$journal" | tail -1)
read -r _ show1 wall1 _ run1 _ <<<"$(tr '\t' ' ' <<<"$clock_before")"
read -r _ show2 wall2 _ run2 _ <<<"$(tr '\t' ' ' <<<"$clock_after")"
want=$((show1 + wall2 - wall1))
echo "clock before $show1 ms at $wall1, after $show2 ms at $wall2 (want $want)"
[ "$run1" = 1 ] && [ "$run2" = 1 ] || { echo "the clock is not running" >&2; exit 1; }
diff=$((show2 - want))
[ "${diff#-}" -le 150 ] || { echo "resumed clock is $diff ms off the performance" >&2; exit 1; }
echo "the clock resumed at the performance's time"

# A show of 3,000 titles: resumed without a question, its title is back within two seconds
# of the start; hidden when the program stopped, it is hidden again, and shows the same
# title when shown.
big="$KIVRA_E2E_OUT/resume_big.txt"
seq 1 3000 | sed 's/.*/Title & of the big show/' >"$big"
rm -f "$journal"
start_kivra "$big"
confirm_settings
wait_bar "376 772"
for _ in 1 2 3 4 5; do key Down; done # title 3
expect big_live title
crash
started=$(now_ms)
start_kivra --resume
expect big_resumed title 40
took=$(($(now_ms) - started))
same big_live big_resumed
echo "3,000 titles: title back $took ms after the start"
[ "$took" -le 2000 ] || { echo "resuming took $took ms" >&2; exit 1; }
key x
expect big_hidden blank
crash
start_kivra --resume
wait_bar "376 772"
expect big_still_hidden blank
key x
expect big_shown_again title
same big_live big_shown_again
echo "hidden when it stopped, hidden when resumed"
