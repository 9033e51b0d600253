#!/bin/sh
# on_xvfb_test.sh <scripts/on-xvfb.sh>: runs a stand-in program with the script, ends the script
# with each signal a user's session sends (kill's TERM, a closed terminal's HUP, Ctrl-C's INT to
# the whole process group) and checks that the stand-in closed as on its own TERM while its display
# still served it, that the script ended with the stand-in's status, and that neither the stand-in,
# the X server nor a temporary folder is left.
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
# runs_as <pid> <name>: whether that process is still there as the program of that name.
runs_as() {
    ps -o args= -p "$1" 2>/dev/null | grep -q "$2"
}

for signal_case in "TERM script" "HUP script" "INT group"; do
    signal=${signal_case% *} target=${signal_case#* }
    case_name="$signal to the $target"
    notes="$work/$signal"
    rm -rf "$notes"
    mkdir -p "$notes/tmp"
    # A session of its own, so that the group's INT reaches only it; each signal acts as it does in
    # a terminal, whatever the test's own starter ignores.
    TMPDIR="$notes/tmp" setsid env --default-signal=TERM,HUP,INT "$runner" "$work/stand-in" "$notes" \
        >"$notes/output" 2>&1 &
    script=$!
    waits_for "saw the stand-in start" test -s "$notes/started" || { kill -TERM "$script"; wait "$script" || true; continue; }
    read -r stand_in display <"$notes/started"
    server=$(pgrep -P "$script" -x Xvfb) || fail "no X server started"
    grep -q "is on display $display" "$notes/output" || fail "the script did not say which display the program is on"
    if [ "$target" = group ]; then kill -"$signal" "-$script"; else kill -"$signal" "$script"; fi
    status=0
    wait "$script" || status=$?
    [ "$status" -eq 0 ] || fail "the script ended with $status, not with the stand-in's 0"
    [ -e "$notes/closed" ] || fail "the stand-in did not close while its display served it"
    if runs_as "$stand_in" stand-in; then
        fail "the stand-in is left"
        kill -KILL "$stand_in"
    fi
    if [ -n "$server" ] && runs_as "$server" Xvfb; then
        fail "the X server is left"
        kill -KILL "$server"
    fi
    [ -z "$(ls -A "$notes/tmp")" ] || fail "left in the temporary folder: $(ls -A "$notes/tmp")"
    echo "--- $case_name: output of the script"
    cat "$notes/output"
done
[ "$failures" -eq 0 ]
