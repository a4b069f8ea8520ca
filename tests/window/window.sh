# For scripts that work the real game in a window. They start it with its output in $log and its process id in $running.
# RENDERER=opengl tries that renderer, whose drivers leak too much for the sanitizer build; RENDERER=own leaves the
# choice to the game.
patience=180 # seconds for each step, on a busy machine

folder=$(mktemp -d)
log=$folder/log
lines_read=0
trap 'kill $(jobs -p) 2>/dev/null || true; wait; rm -rf "$folder"' EXIT
trap 'exit 1' INT TERM

fail() {
    echo "FAILED: $1. The game's log:" >&2
    cat "$log" >&2
    exit 1
}

# Reads on in the log until a line holds the text.
await() {
    local deadline=$((SECONDS + patience)) line
    until line=$(tail -n "+$((lines_read + 1))" "$log" | grep -F -n -m 1 -- "$1" | cut -d: -f1 || true) && [[ $line ]]; do
        kill -0 "$running" 2>/dev/null || fail "the game ended before '$1'"
        ((SECONDS < deadline)) || fail "no '$1'"
        sleep 0.05
    done
    lines_read=$((lines_read + line))
}

# Pixels from the upper left of the window, which is 1136 x 640.
click() { xdotool mousemove --window "$window" "$1" "$2" click 1; }

open_display() {
    mkfifo "$folder/display"
    setpriv --pdeathsig TERM Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp -noreset 3>"$folder/display" 2>"$log" &
    read -r number <"$folder/display" || fail "Xvfb did not start"
    export DISPLAY=:$number
}

press_play() {
    await "AssetsUpdateEnd 1"
    await "server list: 1"
    window=$(xdotool search --onlyvisible --name '^Brightmere$') || fail "there is no window"
    xdotool windowfocus --sync "$window"
    click 568 502
    await "runScene:3"
}

unset DISPLAY WAYLAND_DISPLAY XDG_RUNTIME_DIR SDL_VIDEODRIVER XMODIFIERS
export SDL_AUDIODRIVER=none SDL_RENDER_DRIVER=${RENDERER:-software} DBUS_SESSION_BUS_ADDRESS=disabled:
[[ $SDL_RENDER_DRIVER != software ]] || export SDL_FRAMEBUFFER_ACCELERATION=0
[[ $SDL_RENDER_DRIVER != own ]] || unset SDL_RENDER_DRIVER
