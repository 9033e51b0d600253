#!/bin/sh
# program_window_failed_start_test.sh <bench_program_window>: runs the benchmark where its program
# cannot start (there is no display for it) and checks that it says why and ends with status 1,
# rather than aborting.
set -u
status=0
output=$(env -u DISPLAY -u WAYLAND_DISPLAY "$1" --benchmark_filter='BM_ProgramWindow/members:0/' 2>&1) ||
    status=$?
echo "$output"
failures=0
if [ "$status" -ne 1 ]; then
    echo "FAILED: the benchmark ended with status $status, not 1"
    failures=$((failures + 1))
fi
if ! echo "$output" | grep -q "ERROR OCCURRED" || ! echo "$output" | grep -q "before it showed a window"; then
    echo "FAILED: the benchmark did not say why it could not measure"
    failures=$((failures + 1))
fi
[ "$failures" -eq 0 ]
