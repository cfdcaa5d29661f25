# Sourced by the scripts that run the game in a window on a virtual X server (Xvfb): a work
# folder; on exit the game (game_pid), the server and that folder are taken away; and the
# server's start. The sourcing script defines fail MESSAGE first.
work=$(mktemp -d)
xvfb_pid=
game_pid=
cleanup() {
    [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# A server of its own, on a display number that it picks itself, with a screen of WxH (the
# window's size, so that the pointer never leaves the window, which would send the game to the
# background) and its output in LOG; exports its DISPLAY.
start_virtual_x() {
    exec 3>"$work/display"
    Xvfb -displayfd 3 -screen 0 "${1}x24" -nolisten tcp -noreset >"$2" 2>&1 &
    xvfb_pid=$!
    exec 3>&-
    for _ in $(seq 300); do
        [ -s "$work/display" ] && break
        kill -0 "$xvfb_pid" 2>/dev/null || fail "Xvfb did not start"
        sleep 0.1
    done
    [ -s "$work/display" ] || fail "Xvfb gave no display within 30 s"
    export DISPLAY=":$(head -n1 "$work/display")"
}
