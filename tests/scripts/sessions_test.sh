#!/bin/sh
# sessions_test.sh <scripts/sessions.sh>: ends the sessions of a stage that finished and left a
# process running, and of one still running with a child, and checks that nothing of either is
# left. Then runs a CI stand-in that starts stages as .ci/run does and ends it with signals: at
# once after it started a stage (before the stage made its session), a second TERM and a Ctrl-C
# while it ends its stages, a TERM while a stage has a temporary folder that it removes only as it
# ends normally, and none (a stage's program in a session of its own); each time nothing it
# started is left, nor anything in its temporary folder.
set -eu
sessions_script=$1
work=$(pwd)
# shellcheck source=scripts/sessions.sh
. "$sessions_script"
# alive <pid>: whether that process runs (a zombie has ended).
alive() {
    state=$(ps -o stat= -p "$1") && [ "${state#Z}" = "$state" ]
}
failures=0

begin_sessions
# shellcheck disable=SC2016 # expanded by the stages' shells
run_stage sh -c 'sleep 600 </dev/null >/dev/null 2>&1 & echo "$!" >left-by-finished-stage'
in_session sh -c 'sleep 600 & echo "$!" >child-of-running-stage; exec sleep 600'
running_stage=$!
until [ -s child-of-running-stage ]; do sleep 0.1; done
end_sessions
wait "$running_stage" || true

for process in "left by a finished stage:$(cat left-by-finished-stage)" \
    "running stage:$running_stage" "child of a running stage:$(cat child-of-running-stage)"; do
    pid=${process##*:}
    if alive "$pid"; then
        echo "FAILED: the process $pid ($process) is left"
        kill -KILL "$pid"
        failures=$((failures + 1))
    fi
done

# The CI stand-in, run as `ci <sessions.sh> <case> <notes folder>`.
cat >"$work/ci" <<'CI'
#!/bin/sh
set -eu
. "$1"
case_name=$2 notes=$3
begin_sessions
case $case_name in
    signal\ *)
        # A stage with a child; the signal comes at once after CI started it, before the stage
        # made its session (its setsid is slow, as on a busy machine).
        set -- $case_name
        mkdir "$notes/bin"
        printf '#!/bin/sh\nsleep 0.5\nexec %s "$@"\n' "$(command -v setsid)" >"$notes/bin/setsid"
        chmod +x "$notes/bin/setsid"
        PATH="$notes/bin:$PATH"
        in_session sh -c 'sleep 600 & exec sleep 600'
        [ "$3" = 0 ] || sleep "$3"
        kill -"$2" $$
        wait
        ;;
    signals\ while\ ending)
        # A stage that notes the TERM of the clean-up and goes on: it ends only by KILL, 10 s on.
        in_session sh -c 'trap "echo >\"$0/asked\"" TERM; echo >"$0/running"; while :; do sleep 0.1; done' "$notes"
        until [ -s "$notes/running" ]; do sleep 0.1; done
        kill -TERM $$
        wait
        ;;
    folder\ of\ a\ stage)
        # A stage that removes its temporary folder in an EXIT trap, as xvfb-run does, which the
        # shell skips when a TERM ends it. A folder in it is closed, as a test may leave it.
        in_session sh -c 'folder=$(mktemp -d); trap "rm -rf \"\$folder\"" EXIT
            mkdir -p "$folder/closed/inner"; : >"$folder/closed/inner/file"; chmod 500 "$folder/closed"
            echo "$folder" >"$0/folder"; sleep 600' "$notes"
        until [ -s "$notes/folder" ]; do sleep 0.1; done
        kill -TERM $$
        wait
        ;;
    program\ in\ a\ session\ of\ its\ own)
        # A stage that leaves a program in a session of its own, as scripts/on-xvfb.sh does.
        run_stage sh -c 'setsid sleep 600 </dev/null >/dev/null 2>&1 & echo "$!" >"$0/program"' "$notes"
        ;;
esac
CI
chmod +x "$work/ci"

# of_the_run: the processes of the CI stand-in's run (all it starts carries the mark).
of_the_run() {
    grep -lzx "SESSIONS_TEST_RUN=$notes" /proc/[0-9]*/environ 2>/dev/null | sed 's|^/proc/\([0-9]*\)/environ$|\1|'
}
run_case() {
    case_name=$1
    notes="$work/$(echo "$case_name" | tr ' ' _)"
    rm -rf "$notes"
    mkdir -p "$notes/tmp"
    TMPDIR="$notes/tmp" SESSIONS_TEST_RUN="$notes" setsid env --default-signal=TERM,HUP,INT \
        "$work/ci" "$sessions_script" "$case_name" "$notes" >"$notes/output" 2>&1 &
    ci=$!
    if [ "$case_name" = "signals while ending" ]; then
        tries=0
        until [ -s "$notes/asked" ] || [ "$tries" -ge 600 ]; do
            sleep 0.1
            tries=$((tries + 1))
        done
        # The clean-up runs: it asked the stage to end and waits for it.
        kill -TERM "$ci"
        kill -INT "-$ci"
    fi
    status=0
    wait "$ci" || status=$?
    left=$(of_the_run)
    if [ -n "$left" ]; then
        echo "FAILED ($case_name): left running: $(echo "$left" | xargs -r ps -o pid=,ppid=,sid=,stat=,args= -p | tr '\n' ';')"
        cat "$notes/output"
        echo "$left" | xargs -r kill -KILL 2>/dev/null || true
        failures=$((failures + 1))
    fi
    if [ -n "$(ls -A "$notes/tmp")" ]; then
        echo "FAILED ($case_name): left in the temporary folder: $(ls -A "$notes/tmp")"
        # Opened, so that the next run can remove what a stage closed.
        chmod -R u+rwx "$notes/tmp"
        failures=$((failures + 1))
    fi
    case "$case_name:$status" in
        signal\ HUP*:129 | signal\ INT*:130 | signal\ TERM*:143 | signals\ while\ ending:143 | folder*:143 | program*:0) ;;
        *)
            echo "FAILED ($case_name): CI ended with $status: $(cat "$notes/output")"
            failures=$((failures + 1))
            ;;
    esac
}
for delay in 0 0.2; do
    for signal in TERM HUP INT; do
        run_case "signal $signal $delay"
    done
done
run_case "signals while ending"
run_case "folder of a stage"
run_case "program in a session of its own"
[ "$failures" -eq 0 ]
