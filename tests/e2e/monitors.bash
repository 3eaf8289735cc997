# A desktop of real monitors for the end-to-end checks (sourced, not run): Xvfb has one
# monitor, so a check of two screens starts its own Xorg with the dummy video driver, which
# xrandr can split into monitors and unplug and replug one at a time.
#
#   monitors_start          an Xorg on a free display; DISPLAY points at it
#   monitors_two            a 1280x720 laptop at 0,0 (primary) and a 1024x768 projector at 1280,0
#   monitors_unplug         the projector off; monitors_replug puts it back where it was
#   monitors_stop           ends the server (also done on exit)
#
# The server runs as the calling user without a console: its config, log and lock-free
# state stay in a scratch folder. Call monitors_start before start_kivra.

monitors_dir=""
monitors_pid=""
monitors_laptop=DUMMY0
monitors_projector=DUMMY1

monitors_server() {
    # The wrapper in /usr/bin asks for a console; the server itself does not.
    local s
    for s in /usr/lib/xorg/Xorg /usr/libexec/Xorg /usr/bin/Xorg; do
        [ -x "$s" ] && { echo "$s"; return 0; }
    done
    return 1
}

monitors_start() {
    local server disp
    server=$(monitors_server) || { echo "monitors: Xorg is not installed" >&2; return 1; }
    [ -e /usr/lib/xorg/modules/drivers/dummy_drv.so ] \
        || { echo "monitors: the dummy video driver is not installed" >&2; return 1; }
    monitors_dir=$(mktemp -d)
    cat >"$monitors_dir/xorg.conf" <<'EOF'
Section "ServerFlags"
    Option "AutoAddDevices" "false"
    Option "AutoEnableDevices" "false"
    Option "DontVTSwitch" "true"
EndSection
Section "Device"
    Identifier "dummy"
    Driver "dummy"
    VideoRam 65536
EndSection
Section "Monitor"
    Identifier "monitor"
    HorizSync 5.0-1000.0
    VertRefresh 5.0-200.0
EndSection
Section "Screen"
    Identifier "screen"
    Device "dummy"
    Monitor "monitor"
    DefaultDepth 24
    SubSection "Display"
        Depth 24
        Virtual 4096 2048
    EndSubSection
EndSection
EOF
    # Checks run side by side: a display another one took in the meantime is passed over.
    disp=140
    for _ in 1 2 3 4 5; do
        while [ -e "/tmp/.X${disp}-lock" ] || [ -e "/tmp/.X11-unix/X${disp}" ]; do
            disp=$((disp + 1))
        done
        "$server" ":$disp" -config "$monitors_dir/xorg.conf" -configdir "$monitors_dir" \
            -logfile "$monitors_dir/xorg.log" -noreset -nolisten tcp -novtswitch -sharevts \
            >"$monitors_dir/server.out" 2>&1 &
        monitors_pid=$!
        trap 'monitors_stop' EXIT
        export DISPLAY=":$disp"
        for _ in $(seq 1 100); do
            kill -0 "$monitors_pid" 2>/dev/null || break
            xrandr >/dev/null 2>&1 && return 0
            sleep 0.1
        done
        kill "$monitors_pid" 2>/dev/null || true
        wait "$monitors_pid" 2>/dev/null || true
        monitors_pid=""
        disp=$((disp + 1))
    done
    echo "monitors: Xorg did not start; its log follows" >&2
    cat "$monitors_dir/server.out" >&2
    return 1
}

monitors_two() {
    xrandr --addmode "$monitors_projector" 1024x768 2>/dev/null || true
    xrandr --output "$monitors_laptop" --mode 1280x720 --pos 0x0 --primary \
        --output "$monitors_projector" --mode 1024x768 --pos 1280x0
    monitors_wait 2
}

monitors_unplug() {
    xrandr --output "$monitors_projector" --off
    monitors_wait 1
}

monitors_replug() {
    xrandr --output "$monitors_projector" --mode 1024x768 --pos 1280x0
    monitors_wait 2
}

# monitors_wait N: until the server reports N monitors.
monitors_wait() {
    for _ in $(seq 1 50); do
        [ "$(xrandr --listmonitors | sed -n 's/^Monitors: //p')" = "$1" ] && return 0
        sleep 0.1
    done
    echo "monitors: expected $1 monitors, the server has: $(xrandr --listmonitors)" >&2
    return 1
}

monitors_stop() {
    # The program goes first: it must not outlive its server in a half-dead state.
    if declare -F stop_kivra >/dev/null; then stop_kivra; fi
    if [ -n "$monitors_pid" ]; then
        kill "$monitors_pid" 2>/dev/null || true
        wait "$monitors_pid" 2>/dev/null || true
        monitors_pid=""
    fi
    [ -n "$monitors_dir" ] && rm -rf "$monitors_dir"
    monitors_dir=""
}
