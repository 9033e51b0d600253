#!/bin/sh
# Installs what is needed, builds the program (no tests or benchmarks) and starts it in its run
# folder. Without a display it starts it on an Xvfb of its own (scripts/on-xvfb.sh): a TERM, HUP or
# INT (Ctrl-C) then closes the program as its own TERM does, then the Xvfb.
set -eu
cd "$(dirname "$0")/.."
scripts/install-deps.sh
BUILD_TARGET=program scripts/build.sh build
cd build/run
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display: starting the program on an Xvfb of its own."
    exec ../../scripts/on-xvfb.sh ./VornInterface "$@"
fi
exec ./VornInterface "$@"
