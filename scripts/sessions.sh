# Sourced by .ci/run: runs commands each in a session of its own (setsid), with all they start
# below them, and ends every process of those sessions at the end, also what a command that
# finished long ago left running (an X server, a window manager, a program under test).
# A session's id is the pid of its first process, and stays taken while any process of the session
# lives; once the session is empty, that number may come to be the id of another program's
# session. So each session holds a keeper (a sleep that does nothing) from its start until it is
# ended: while the keeper lives, every process of that id is one of ours.
# What leaves its session (scripts/on-xvfb.sh puts its X server and program in sessions of their
# own) still carries the mark that every command started here has in its environment, and is
# ended by that.
# Every command has its temporary folder (TMPDIR) in a folder of the script's own, which goes once
# its processes are gone: a folder that a command removes only as it ends normally (xvfb-run's,
# with the display's cookie, scripts/fuzz.sh's corpus, a test's) goes too when it is ended.
sessions=""
session_keepers=""
sessions_ended=""

# begin_sessions: from here on, whatever ends the script (its end, an error, TERM, HUP, INT),
# every process of the sessions is ended first. A signal that comes while they are being ended
# is ignored: it cannot cut that short. A signal's trap ends them itself before it exits: an exit
# from a trap run inside the EXIT trap's clean-up would end the script there and then.
begin_sessions() {
    trap end_sessions EXIT
    trap 'end_sessions; exit 129' HUP
    trap 'end_sessions; exit 130' INT
    trap 'end_sessions; exit 143' TERM
    # Made in a shell that ignores the signals, so that a Ctrl-C cannot end mktemp after it made
    # the folder and before it named it.
    session_keepers=$(trap '' TERM HUP INT && exec mktemp -d)
    # The commands' temporary folder is open to every user, as the system's is: a test that gives
    # up root reaches the folders it made in it.
    chmod go+x "$session_keepers"
    mkdir -m 1777 "$session_keepers/tmp"
}
# in_session <command...>: starts the command in a session of its own, in the background; $! is
# the session's id. The keeper's pid is written to a file named by the session's id.
in_session() {
    # shellcheck disable=SC2016 # expanded by the session's shell
    TMPDIR=$session_keepers/tmp VORN_SESSIONS_MARK=$session_keepers \
        setsid sh -c 'sleep infinity </dev/null >/dev/null 2>&1 & echo "$!" >"$0/$$"; exec "$@"' \
        "$session_keepers" "$@" &
    sessions="$sessions $!"
}
# run_stage <command...>: runs the command in a session of its own and waits for it; fails as it
# fails.
run_stage() {
    in_session "$@"
    wait "$!"
}
# marked: the processes whose environment holds this script's mark (a process that has ended
# has none).
marked() {
    grep -lzx "VORN_SESSIONS_MARK=$session_keepers" /proc/[0-9]*/environ 2>/dev/null |
        sed 's|^/proc/\([0-9]*\)/environ$|\1|'
}
# still_running <session ids...>: whether a marked process, or a process of those sessions, runs.
still_running() {
    [ -z "$(marked)" ] || return 0
    for session in "$@"; do
        # A zombie has ended: it only waits to be reaped.
        # shellcheck disable=SC2009 # pgrep counts zombies too
        if ps -o stat= -s "$session" | grep -qv '^Z'; then
            return 0
        fi
    done
    return 1
}
# Ends every process of the sessions and every marked one, and waits (10 s at most, then KILLs)
# until they are gone. A session is ours while its keeper lives in it, or, before it started its
# keeper, while its leader is still this script's child.
end_sessions() {
    trap '' TERM HUP INT
    [ -z "$sessions_ended" ] || return 0
    [ -n "$session_keepers" ] || return 0
    # A session has started once its keeper has written its file. Before that its first process
    # may not have made the session yet, and a signal to the session would miss it: wait for
    # that, while it is still this script's child and runs.
    for session in $sessions; do
        tries=0
        while [ ! -s "$session_keepers/$session" ] && [ "$tries" -lt 100 ] &&
            ps -o ppid=,stat= -p "$session" | grep -q "^ *$$ [^Z]"; do
            sleep 0.1
            tries=$((tries + 1))
        done
    done
    ended=""
    for session in $sessions; do
        keeper=$(cat "$session_keepers/$session" 2>/dev/null || true)
        if { [ -n "$keeper" ] && [ "$(ps -o sid= -p "$keeper" | tr -d ' ')" = "$session" ]; } ||
            [ "$(ps -o ppid= -p "$session" | tr -d ' ')" = "$$" ]; then
            pkill -TERM -s "$session" || true
            # One that never made its session (it hung for 10 s) is still this script's child.
            [ -s "$session_keepers/$session" ] || kill -KILL "$session" 2>/dev/null || true
            ended="$ended $session"
        fi
    done
    marked | xargs -r kill -TERM 2>/dev/null || true
    tries=0
    # shellcheck disable=SC2086 # the ids are words
    while [ "$tries" -lt 100 ] && still_running $ended; do
        sleep 0.1
        tries=$((tries + 1))
    done
    for session in $ended; do
        pkill -KILL -s "$session" || true
    done
    marked | xargs -r kill -KILL 2>/dev/null || true
    # A test that was ended may have left a folder it closed: opened first, to be emptied.
    chmod -R u+rwx "$session_keepers/tmp" 2>/dev/null || true
    rm -rf "$session_keepers"
    sessions_ended=yes
}
