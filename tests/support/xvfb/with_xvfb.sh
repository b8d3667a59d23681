#!/bin/sh
# Runs a command under a fresh X server of its own (Xvfb on a free display, Qt on xcb) and
# stops the server afterwards. Exit 77 (a skipped test) when Xvfb is missing or cannot start.
# Usage: with_xvfb.sh command [arguments...]
set -u
if ! command -v Xvfb >/dev/null 2>&1; then
    echo "with_xvfb: Xvfb is not installed; skipped"
    exit 77
fi
work=$(mktemp -d) || exit 1
server=""
cleanup() {
    if [ -n "$server" ]; then
        kill "$server" 2>/dev/null
        wait "$server" 2>/dev/null
    fi
    rm -rf "$work"
}
trap cleanup EXIT INT TERM
# -displayfd: the server picks a free display and writes its number when it is ready.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" \
    >"$work/log" 2>&1 &
server=$!
tries=0
while [ ! -s "$work/display" ]; do
    if ! kill -0 "$server" 2>/dev/null || [ "$tries" -ge 100 ]; then
        echo "with_xvfb: Xvfb did not start; skipped"
        cat "$work/log"
        exit 77
    fi
    tries=$((tries + 1))
    sleep 0.1
done
DISPLAY=":$(tr -d '\n' <"$work/display")"
export DISPLAY
export QT_QPA_PLATFORM=xcb
"$@"
status=$?
exit "$status"
