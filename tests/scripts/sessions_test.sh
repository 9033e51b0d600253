#!/bin/sh
# sessions_test.sh <scripts/sessions.sh>: ends the sessions of a stage that finished and left a
# process running, and of one still running with a child, and checks that nothing of either is left.
set -eu
# shellcheck source=scripts/sessions.sh
. "$1"
# alive <pid>: whether that process runs (a zombie has ended).
alive() {
    state=$(ps -o stat= -p "$1") && [ "${state#Z}" = "$state" ]
}

# shellcheck disable=SC2016 # expanded by the stages' shells
run_stage sh -c 'sleep 600 </dev/null >/dev/null 2>&1 & echo "$!" >left-by-finished-stage'
in_session sh -c 'sleep 600 & echo "$!" >child-of-running-stage; exec sleep 600'
running_stage=$!
until [ -s child-of-running-stage ]; do sleep 0.1; done
end_sessions
wait "$running_stage" || true

failures=0
for process in "left by a finished stage:$(cat left-by-finished-stage)" \
    "running stage:$running_stage" "child of a running stage:$(cat child-of-running-stage)"; do
    pid=${process##*:}
    if alive "$pid"; then
        echo "FAILED: the process $pid ($process) is left"
        kill -KILL "$pid"
        failures=$((failures + 1))
    fi
done
[ "$failures" -eq 0 ]
