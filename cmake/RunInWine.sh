#!/bin/sh
# Runs a Windows executable through Wine, as cmake/MinGW.cmake makes ctest and the test discovery
# do: RunInWine.sh PREFIX PROGRAM ARGUMENTS. Wine creates the prefix, its own Windows
# installation, on the first run.
#
# Wine starts helper processes of its own that outlive the program by seconds; had they our
# output, ctest would wait for them at every test. So the program writes to files, shown when it
# ends.
export WINEPREFIX="$1"
shift
export WINEDEBUG=-all
output=$(mktemp)
errors=$(mktemp)
/usr/lib/wine/wine64 "$@" >"$output" 2>"$errors"
status=$?
cat "$output"
cat "$errors" >&2
rm -f "$output" "$errors"
exit $status
