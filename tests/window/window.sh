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

# open_display [WIDTHxHEIGHT]: a screen of its own, 1280 x 720 unless said otherwise.
open_display() {
    mkfifo "$folder/display"
    setpriv --pdeathsig TERM Xvfb -displayfd 3 -screen 0 "${1:-1280x720}x24" -nolisten tcp -noreset 3>"$folder/display" 2>"$log" &
    read -r number <"$folder/display" || fail "Xvfb did not start"
    export DISPLAY=:$number
}

# A window manager, which frames the windows, keeps them in the work area and makes them full screen.
start_window_manager() {
    setpriv --pdeathsig TERM openbox >>"$folder/openbox.log" 2>&1 &
    local deadline=$((SECONDS + patience))
    until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; do
        ((SECONDS < deadline)) || fail "the window manager did not start"
        sleep 0.05
    done
}

# Starts the game as ./play does, with its output in $log.
start_game() {
    : >"$log"
    lines_read=0
    setpriv --pdeathsig TERM "$with_server" "$server" "$game" --data "$folder/data" --language english >>"$log" 2>&1 &
    running=$!
    await "no sound device"
}

# Waits for the start screen with its server list, whose window is then $window.
reach_start_screen() {
    await "AssetsUpdateEnd 1"
    await "server list: 1"
    window=$(xdotool search --onlyvisible --name '^Brightmere$') || fail "there is no window"
}

press_play() {
    reach_start_screen
    xdotool windowfocus --sync "$window"
    click 568 502
    await "runScene:3"
}

reach_town_and_quit() {
    await "runScene:4"
    await "MainScene started"
    kill "$(xdotool getwindowpid "$window")" # as closing the window would
    wait "$running" || fail "the game ended with status $?"
    ! grep -s -q -a -F -- "$folder/data" /proc/[0-9]*/cmdline || fail "a process was left behind"
}

# Types into the typing box that is opening, then presses the key: Tab goes on to the next field, Return sends the form.
type_then() {
    await "dialog ready: ui/dlg_textinput.csb"
    xdotool type "$1"
    xdotool key "$2"
}

# On the start screen once Play has been pressed: registers a new account with that name and password, as a player
# at a keyboard does: the name, Tab, the password, Tab, the password again, Return.
register() {
    await "dialog ready: dlg_login.csb"
    click 346 474
    click 700 238
    type_then "$1" Tab
    type_then "$2" Tab
    type_then "$2" Return
}

unset DISPLAY WAYLAND_DISPLAY XDG_RUNTIME_DIR SDL_VIDEODRIVER XMODIFIERS
export SDL_AUDIODRIVER=none SDL_RENDER_DRIVER=${RENDERER:-software} DBUS_SESSION_BUS_ADDRESS=disabled:
[[ $SDL_RENDER_DRIVER != software ]] || export SDL_FRAMEBUFFER_ACCELERATION=0
[[ $SDL_RENDER_DRIVER != own ]] || unset SDL_RENDER_DRIVER
