# Sourced by .ci/run: runs commands each in a session of its own (setsid), with all they start
# below them, and ends every process of those sessions at the end, also what a command that
# finished long ago left running (an X server, a window manager, a program under test).
# A session's id is the pid of its first process, and stays taken while any process of the session
# lives; once the session is empty, that number may come to be the id of another program's
# session. So each session holds a keeper (a sleep that does nothing) from its start until it is
# ended: while the keeper lives, every process of that id is one of ours.
sessions=""
session_keepers=$(mktemp -d)
# in_session <command...>: starts the command in a session of its own, in the background; $! is
# the session's id. The keeper's pid is written to a file named by the session's id.
in_session() {
    # shellcheck disable=SC2016 # expanded by the session's shell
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
# Ends every process of the sessions, and waits (10 s at most, then KILLs) until they are gone. A
# session is ours while its keeper lives in it, or, before it started its keeper, while its leader
# is still this script's child.
end_sessions() {
    ended=""
    for session in $sessions; do
        keeper=$(cat "$session_keepers/$session" 2>/dev/null || true)
        if { [ -n "$keeper" ] && [ "$(ps -o sid= -p "$keeper" | tr -d ' ')" = "$session" ]; } ||
            [ "$(ps -o ppid= -p "$session" | tr -d ' ')" = "$$" ]; then
            pkill -TERM -s "$session" || true
            ended="$ended $session"
        fi
    done
    for session in $ended; do
        tries=0
        # A zombie has ended: it only waits to be reaped.
        # shellcheck disable=SC2009 # pgrep counts zombies too
        while ps -o stat= -s "$session" | grep -qv '^Z' && [ "$tries" -lt 100 ]; do
            sleep 0.1
            tries=$((tries + 1))
        done
        pkill -KILL -s "$session" || true
    done
    rm -rf "$session_keepers"
}
