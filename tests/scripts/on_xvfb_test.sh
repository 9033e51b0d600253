#!/bin/sh
# on_xvfb_test.sh <scripts/on-xvfb.sh>: runs a stand-in program with the script and ends the script
# with each signal a user's session sends (kill's TERM, a closed terminal's HUP, Ctrl-C's INT to
# the whole process group):
# - once the stand-in runs: the stand-in closed as on its own TERM while its display still served
#   it, and the script ended with the stand-in's status;
# - at early instants (as the script starts, a few milliseconds on, before the display is chosen,
#   while the stand-in starts): the script ended within 10 s with the status of a signal or of the
#   stand-in.
# Each time neither a process of the run (the script, the stand-in, the X server, what they
# started), its temporary folder nor its display is left.
set -eu
runner=$1
work=$(pwd)
failures=0
fail() {
    echo "FAILED ($case_name): $*"
    failures=$((failures + 1))
}

# The stand-in holds a connection to the display. On TERM it checks that the display still answers,
# says so, and ends with status 0; it ends with 3 should the display go first.
cat >"$work/stand-in" <<'STAND_IN'
#!/bin/sh
notes=$1
xprop -root -spy >/dev/null 2>&1 &
spy=$!
trap 'xprop -root >/dev/null && echo closed >"$notes/closed"; kill $spy; exit 0' TERM
echo "$$ $DISPLAY" >"$notes/started"
wait $spy
exit 3
STAND_IN
chmod +x "$work/stand-in"

# waits_for <what> <command...>: waits until the command succeeds; false after a minute.
waits_for() {
    what=$1
    shift
    tries=0
    until "$@"; do
        tries=$((tries + 1))
        if [ "$tries" -ge 600 ]; then
            fail "never $what"
            return 1
        fi
        sleep 0.1
    done
}
# alive <pid>: whether that process runs (a zombie has ended). Read without starting a process,
# which takes long on a busy machine.
alive() {
    read -r stat 2>/dev/null <"/proc/$1/stat" || return 1
    state=${stat##*) }
    [ "${state#Z}" = "$state" ]
}
# of_the_run: the processes whose environment holds the run's mark, which all the script starts
# inherits, whatever session it is in.
of_the_run() {
    grep -lzx "ON_XVFB_TEST_RUN=$notes" /proc/[0-9]*/environ 2>/dev/null | sed 's|^/proc/\([0-9]*\)/environ$|\1|'
}

# stays_unlistened <socket>: whether the socket file stays there for 2 s with no process
# listening on it. Another X server that looks for a free display makes and removes sockets of
# taken displays as it goes, and one of those may be seen for a moment between the two.
stays_unlistened() {
    tries=0
    while [ -e "$1" ] && ! grep -q " $1\$" /proc/net/unix; do
        [ "$tries" -lt 20 ] || return 0
        sleep 0.1
        tries=$((tries + 1))
    done
    return 1
}

# start <signal case> <notes folder>: starts the script with the stand-in, a temporary folder and
# a mark of its own, in a session of its own, so that the group's INT reaches only it; each signal
# acts as it does in a terminal, whatever the test's own starter ignores. Waits until the script
# runs (not the test's shell that starts it).
start() {
    signal=${1%:*} target=${1#*:} notes=$2
    case_name="$signal to the $target"
    rm -rf "$notes"
    mkdir -p "$notes/tmp"
    : >"$notes/begun"
    TMPDIR="$notes/tmp" ON_XVFB_TEST_RUN="$notes" setsid env --default-signal=TERM,HUP,INT \
        "$runner" "$work/stand-in" "$notes" >"$notes/output" 2>&1 &
    script=$!
    until { read -r command <"/proc/$script/comm" && [ "$command" = "$runner_command" ]; } ||
        ! alive "$script"; do :; done 2>/dev/null
}
# The script's command name, as the system shows it (15 characters at most).
runner_command=$(printf '%.15s' "${runner##*/}")
send() {
    if [ "$target" = group ]; then kill -"$signal" "-$script"; else kill -"$signal" "$script"; fi
}
# finish: waits until the script has ended (10 s at most; then it is killed, with what it
# started) and sets `status`; checks that nothing of the run is left.
finish() {
    tries=0
    while alive "$script" && [ "$tries" -lt 200 ]; do
        sleep 0.05
        tries=$((tries + 1))
    done
    if alive "$script"; then
        fail "the script still runs 10 s after the signal: $(of_the_run | xargs -r ps -o pid=,args= -p)"
        of_the_run | xargs -r kill -KILL 2>/dev/null || true
    fi
    status=0
    wait "$script" || status=$?
    # What the script ended is given a moment to go.
    left=$(of_the_run)
    tries=0
    while [ -n "$left" ] && [ "$tries" -lt 50 ]; do
        sleep 0.1
        left=$(of_the_run)
        tries=$((tries + 1))
    done
    if [ -n "$left" ]; then
        fail "processes left: $(echo "$left" | xargs -r ps -o pid=,args= -p | tr '\n' ';')"
        of_the_run | xargs -r kill -KILL 2>/dev/null || true
    fi
    [ -z "$(ls -A "$notes/tmp")" ] || fail "left in the temporary folder: $(ls -A "$notes/tmp")"
    # A server that was not ended as it should leaves its lock or its socket behind: a lock
    # that names no process, a socket that no process listens on (those made before the run
    # are another's).
    display=$(sed -n 's/^The program is on display :\([0-9]*\) .*/\1/p' "$notes/output")
    if [ -n "$display" ]; then
        lock=/tmp/.X$display-lock socket=/tmp/.X11-unix/X$display
        if [ -n "$(find "$lock" -newer "$notes/begun" 2>/dev/null)" ] && ! alive "$(tr -d ' ' <"$lock")"; then
            fail "the display :$display is left locked"
        elif [ -n "$(find "$socket" -newer "$notes/begun" 2>/dev/null)" ] && stays_unlistened "$socket"; then
            fail "the socket of the display :$display is left"
        fi
    fi
}

signal_cases="TERM:script HUP:script INT:group"

# Once the stand-in runs.
for signal_case in $signal_cases; do
    start "$signal_case" "$work/$signal_case"
    waits_for "saw the stand-in start" test -s "$notes/started" || { kill -TERM "$script"; finish; continue; }
    read -r _ display <"$notes/started"
    grep -q "is on display $display" "$notes/output" || fail "the script did not say which display the program is on"
    send
    finish
    [ "$status" -eq 0 ] || fail "the script ended with $status, not with the stand-in's 0"
    [ -e "$notes/closed" ] || fail "the stand-in did not close while its display served it"
    echo "--- $case_name: output of the script"
    cat "$notes/output"
done

# At early instants: as the script starts, after a few milliseconds, once it made its folder (the
# display not yet chosen), once it named the display (the stand-in starting).
# folder_made / display_named: whether the script came that far, or ended before.
folder_made() {
    set -- "$notes/tmp"/*
    [ -e "$1" ] || ! alive "$script"
}
display_named() {
    grep -q "is on display" "$notes/output" || ! alive "$script"
}
early=0
for instant in 0 2 5 10 20 40 80 150 300 folder display; do
    for signal_case in $signal_cases; do
        early=$((early + 1))
        start "$signal_case" "$work/early-$early"
        case_name="$case_name at $instant"
        case $instant in
            0) ;;
            folder) until folder_made; do :; done ;;
            display) until display_named; do :; done ;;
            *) sleep "$(printf '0.%03d' "$instant")" ;;
        esac
        send
        finish
        case $status in
            0 | 129 | 130 | 143) ;;
            *) fail "the script ended with $status: $(cat "$notes/output")" ;;
        esac
        [ "$failures" -gt 0 ] || rm -rf "$notes"
    done
done
echo "$early early signals sent."
[ "$failures" -eq 0 ]
