# Shared helpers for the end-to-end scripts (sourced, not run). ImageMagick is called by
# its full path: some machines put a stand-in "convert" earlier on PATH.
set -euo pipefail

kivra_pid=""
start_kivra() {
    "$KIVRA" "$@" >"$KIVRA_E2E_OUT/kivra.out" 2>&1 &
    kivra_pid=$!
    trap stop_kivra EXIT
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

stop_kivra() {
    if [ -n "$kivra_pid" ] && kill -0 "$kivra_pid" 2>/dev/null; then
        kill "$kivra_pid" 2>/dev/null || true
        wait "$kivra_pid" 2>/dev/null || true
    fi
    kivra_pid=""
}

# shot NAME: a screenshot of the whole screen, kept next to the logs.
shot() {
    import -window root "$KIVRA_E2E_OUT/$1.png"
}

# colour_count NAME X Y W H COLOUR: how many pixels of the region have that colour.
colour_count() {
    /usr/bin/convert "$KIVRA_E2E_OUT/$1.png" -crop "${4}x${5}+${2}+${3}" +repage \
        -fill black +opaque "$6" -fill white -opaque "$6" -format '%[fx:round(mean*w*h)]' info:
}
