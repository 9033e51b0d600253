#!/bin/sh
# check_debug_sources.sh <source root> <run folder> <file> <function> [<file> <function>...]: a
# debugger started in the run folder, with no folder of sources given, lists each function of each
# built file from the sources below <source root>, with the line that names the function. gdb names
# the file it found by its real path.
source_root=$(cd "$1" && pwd -P)
cd "$2" || exit 1
shift 2
status=0
while [ $# -ge 2 ]; do
    file=$1 function=$2
    shift 2
    shown=$(gdb -batch -nx -ex "list $function" -ex "info source" "$file" 2>&1)
    # The name without its classes and namespaces, as the line that defines it holds it.
    name=${function##*::}
    if printf '%s\n' "$shown" | grep -q "^Located in $source_root/" &&
        printf '%s\n' "$shown" | grep -qE "^[0-9]+[[:space:]].*\\b$name\\b"; then
        echo "$file: $function listed from its source"
    else
        echo "$file: $function not listed from a source below $source_root:"
        printf '%s\n' "$shown"
        status=1
    fi
done
exit $status
