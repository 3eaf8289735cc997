# On a desktop of two monitors, --screens lists both, by identity and place, the laptop as
# primary; unplugged, the projector is no longer listed.
source tests/e2e/lib.sh
source tests/e2e/monitors.bash
monitors_start
monitors_two
"$KIVRA" --screens >"$KIVRA_E2E_OUT/screens.txt"
cat "$KIVRA_E2E_OUT/screens.txt"
printf '1\tDUMMY0\t1280x720+0+0\tprimary\n2\tDUMMY1\t1024x768+1280+0\t-\n' \
    | diff - "$KIVRA_E2E_OUT/screens.txt"
monitors_unplug
"$KIVRA" --screens >"$KIVRA_E2E_OUT/screens.txt"
printf '1\tDUMMY0\t1280x720+0+0\tprimary\n' | diff - "$KIVRA_E2E_OUT/screens.txt"
