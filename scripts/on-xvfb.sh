#!/bin/sh
# Runs a command on an X server of its own (Xvfb), says which display that is, and ends both
# together: a TERM, HUP or INT to this script is handed to the command as a TERM, which ends it as
# its own TERM does; once the command has ended the server is ended and its folder (which holds
# the display's authorisation) removed. Ends with the command's status. A signal that comes before
# the command runs ends the script at once, with what it started and its folder: whatever the
# instant of a signal, nothing of the script is left.
# The command and the server run in sessions of their own, so that Ctrl-C or a closed terminal
# reaches them only through this script, once each and in that order.
set -eu
folder=""
server=""
program=""
signalled=""
owed=""

# process <pid>: sets the state, the parent and the session of the process; false when there is
# none. Read from /proc without starting a process, which takes long on a busy machine.
process() {
    read -r stat 2>/dev/null <"/proc/$1/stat" || return 1
    # The fields after the command's name, which is in parentheses: state, parent, group, session.
    # shellcheck disable=SC2086 # the fields are words
    set -- ${stat##*) }
    state=$1 parent=$2 session=$4
}
# child <pid>: whether the process is still this shell's child, running or ended (a zombie). Once
# the shell has reaped it (as it may while it waits for any command), its id may come to name
# another process.
child() {
    process "$1" && [ "$parent" = "$$" ]
}
# running_child <pid>: whether the process is this shell's child and runs.
running_child() {
    child "$1" && [ "$state" != Z ]
}
# in_own_session <pid>: whether the process started by `setsid ... &` has made its session. Before
# that it is still this shell's copy, which loses a TERM caught by this shell's trap.
in_own_session() {
    process "$1" && [ "$session" = "$1" ]
}

# Ends the server (TERM, again each second should it come before the server could take it, KILL
# after 5 s) and removes the folder, whatever brought this script to its end.
# shellcheck disable=SC2317 # run by the trap
end_server() {
    trap '' TERM HUP INT
    set +e
    if [ -n "$server" ]; then
        tries=0
        while running_child "$server" && [ "$tries" -lt 50 ]; do
            # The server's process group also holds the keymap compiler it may be running.
            [ $((tries % 10)) -ne 0 ] || kill -TERM "-$server" "$server" 2>/dev/null
            sleep 0.1
            tries=$((tries + 1))
        done
        ! running_child "$server" || kill -KILL "-$server" "$server" 2>/dev/null
        wait "$server"
    fi
    [ -z "$folder" ] || rm -rf "$folder"
}
trap end_server EXIT

# A signal only notes itself, and hands a TERM to the command once it runs: the steps below end
# the script when they see the note. So a signal that comes while another is handled, or while
# the script ends, cannot cut that short.
# on_signal <status>: notes the signal, and hands a TERM to the command (later, when it is being
# started now).
# shellcheck disable=SC2317 # run by the traps
on_signal() {
    signalled=$1
    if [ -n "$program" ]; then
        hand_over
    else
        owed=yes
    fi
}
# hand_over: TERMs the command, as soon as it runs in its session.
# shellcheck disable=SC2317 # run by on_signal
hand_over() {
    while running_child "$program" && ! in_own_session "$program"; do
        sleep 0.01
    done
    ! running_child "$program" || kill -TERM "$program" 2>/dev/null || true
}
trap 'on_signal 129' HUP
trap 'on_signal 130' INT
trap 'on_signal 143' TERM
# Ends the script with the signal's status once one came.
stop_when_signalled() {
    [ -z "$signalled" ] || exit "$signalled"
}

# Made in a shell that ignores the signals, so that a Ctrl-C cannot end mktemp after it made the
# folder and before it named it.
folder=$(trap '' TERM HUP INT && exec mktemp -d)
stop_when_signalled
# Only who can read the folder gets on the display. The server takes every cookie of its file,
# whatever display an entry names; the entry of its own display, which clients look for, is added
# once the server has chosen that display.
export XAUTHORITY="$folder/Xauthority"
cookie=$(mcookie)
: >"$XAUTHORITY"
xauth -q add :0 . "$cookie"
stop_when_signalled
# Xvfb writes the number of a free display, and a line end, to the file once it takes
# connections. What it says (of the displays it passed over as taken, say) is shown only should it
# fail to start. A file, not a pipe: opening it never waits for the other side.
: >"$folder/display"
setsid Xvfb -displayfd 3 -auth "$XAUTHORITY" -nolisten tcp -noreset -screen 0 1280x1024x24 \
    3>>"$folder/display" 2>"$folder/Xvfb.log" &
server=$!
number=""
until read -r number <"$folder/display"; do
    stop_when_signalled
    if ! running_child "$server"; then
        cat "$folder/Xvfb.log" >&2
        echo "Xvfb did not start." >&2
        exit 1
    fi
    sleep 0.05
done
stop_when_signalled
export DISPLAY=":$number"
xauth -q add "$DISPLAY" . "$cookie"
stop_when_signalled
echo "The program is on display $DISPLAY (X authority file: $XAUTHORITY)."

setsid "$@" &
program=$!
if [ -n "$owed" ]; then
    owed=""
    hand_over
fi
# A signal ends the wait early, while the command is still closing (it is then still this shell's
# child, running or ended); the wait goes on until the command has ended and been reaped.
while :; do
    status=0
    wait "$program" || status=$?
    child "$program" || break
done
# What the command left in its session (its process group) ends with it.
kill -TERM "-$program" 2>/dev/null || true
program=""
exit "$status"
