# The console modes of the real binary run without a display, however their options are
# written; a wrong command line exits 64 with the usage on standard error, and never
# starts the full-screen show.
set -euo pipefail
out="$KIVRA_E2E_OUT/command_line"
mkdir -p "$out"
printf '1\n00:00:01.000 --> 00:00:02,000\nOne\n' >"$out/bad.srt"

failures=0
# run CODE ARGS...: kivra without a display must exit with CODE.
run() {
    local want=$1 got=0
    shift
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout 20 "$KIVRA" "$@" \
        >"$out/stdout" 2>"$out/stderr" || got=$?
    if [ "$got" != "$want" ]; then
        echo "kivra $*: exit $got, expected $want" >&2
        sed 's/^/    /' "$out/stderr" >&2
        failures=$((failures + 1))
        return 0
    fi
    if [ "$want" = 64 ] && ! grep -q '^Usage: kivra' "$out/stderr"; then
        echo "kivra $*: no usage on standard error" >&2
        failures=$((failures + 1))
    fi
    return 0
}

run 0 --check examples/demo.srt
run 0 --check=examples/demo.srt
run 0 -check examples/demo.txt
run 0 --titles=examples/demo.txt
run 1 --check="$out/bad.srt"
run 3 --check "$out/missing.srt"
run 0 -platform offscreen --titles examples/demo.srt
run 0 --help
run 0 -h
run 0 --version
run 64 --check
run 64 --check=
run 64 --chek examples/demo.srt
run 64 --check examples/demo.srt --titles examples/demo.srt
run 64 -x examples/demo.srt
run 64 examples/demo.srt examples/demo.txt

run 0 --titles=examples/demo.srt
if ! grep -q "^1"$'\t'"00:00:0" "$out/stdout"; then
    echo "--titles=FILE printed no titles" >&2
    failures=$((failures + 1))
fi
[ "$failures" -eq 0 ]
