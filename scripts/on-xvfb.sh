#!/bin/sh
# Runs a command on an X server of its own (Xvfb), says which display that is, and ends both
# together: a TERM, HUP or INT to this script is handed to the command as a TERM, which ends it as
# its own TERM does; once the command has ended the server is ended and its folder (which holds
# the display's authorisation) removed. Ends with the command's status.
# The command and the server run in sessions of their own, so that Ctrl-C or a closed terminal
# reaches them only through this script, once each and in that order.
set -eu
folder=$(mktemp -d)
server=""
program=""
signalled=""
# Ends the server and removes its folder, whatever brought this script to its end.
# shellcheck disable=SC2317 # run by the trap
end_server() {
    trap '' TERM HUP INT
    if [ -n "$server" ]; then
        kill -TERM "$server" 2>/dev/null || true
        wait "$server" || true
    fi
    rm -rf "$folder"
}
trap end_server EXIT
# on_signal <status>: hands the signal to the command, or ends with the status while there is none.
# shellcheck disable=SC2317 # run by the traps
on_signal() {
    signalled=yes
    [ -n "$program" ] || exit "$1"
    kill -TERM "$program" 2>/dev/null || true
}
trap 'on_signal 129' HUP
trap 'on_signal 130' INT
trap 'on_signal 143' TERM

# Only who can read the folder gets on the display. The server takes every cookie of its file,
# whatever display an entry names; the entry of its own display, which clients look for, is added
# once the server has chosen that display.
export XAUTHORITY="$folder/Xauthority"
cookie=$(mcookie)
: >"$XAUTHORITY"
xauth -q add :0 . "$cookie"
# Xvfb writes the number of a free display to the pipe once it takes connections. What it says
# (of the displays it passed over as taken, say) is shown only should it fail to start.
mkfifo "$folder/display"
setsid Xvfb -displayfd 3 -auth "$XAUTHORITY" -nolisten tcp -noreset -screen 0 1280x1024x24 \
    3>"$folder/display" 2>"$folder/Xvfb.log" &
server=$!
number=""
read -r number <"$folder/display" || true
if [ -z "$number" ]; then
    cat "$folder/Xvfb.log" >&2
    echo "Xvfb did not start." >&2
    exit 1
fi
export DISPLAY=":$number"
xauth -q add "$DISPLAY" . "$cookie"
echo "The program is on display $DISPLAY (X authority file: $XAUTHORITY)."

setsid "$@" &
program=$!
# A signal ends the wait early, with a status above 128, while the command is still closing.
while :; do
    signalled=""
    status=0
    wait "$program" || status=$?
    if [ -z "$signalled" ] || [ "$status" -le 128 ]; then
        break
    fi
done
program=""
exit "$status"
