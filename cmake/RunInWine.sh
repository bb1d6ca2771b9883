#!/bin/sh
# Runs a Windows executable through Wine, as cmake/Windows.cmake makes the build, ctest and the
# test discovery do: RunInWine.sh PREFIX DLL_FOLDERS PROGRAM ARGUMENTS. PREFIX is Wine's own
# Windows installation, which Wine creates on the first run; DLL_FOLDERS, separated by ":", hold
# the DLLs the program loads (Qt's and MinGW's), which Wine looks for on the search path.
#
# Wine starts helper processes of its own that outlive the program by seconds; had they our
# output, ctest would wait for them at every test. So the program writes to files, shown when it
# ends.
export WINEPREFIX="$1"
WINEPATH=$(printf '%s' "$2" | sed 's,\(^\|:\)/,\1Z:/,g; s,:Z:,;Z:,g')
export WINEPATH
shift 2
export WINEDEBUG=-all
# Nothing the build runs shows a window on a display (see cmake/Windows.cmake).
unset DISPLAY WAYLAND_DISPLAY
# Wine hands no QT_ variable to a Windows program, only those named WINEQT_, without the WINE.
# A Unix path in one is given as the same path on Wine's drive Z:.
for name in $(env | sed -n 's/^\(QT_[A-Za-z0-9_]*\)=.*/\1/p'); do
  value=$(printenv "$name")
  case "$value" in
    /*) value="Z:$value" ;;
  esac
  export "WINE$name=$value"
done
# The prefix takes its temporary folder from PROVOKARO_TEMP (cmake/Windows.cmake): Windows' own,
# unless a suite names one of its own.
export PROVOKARO_TEMP="${PROVOKARO_TEMP:-C:\\windows\\temp}"
# Qt sends its messages, Qt Test's results among them, to the debugger unless told otherwise.
export WINEQT_FORCE_STDERR_LOGGING=1
output=$(mktemp)
errors=$(mktemp)
/usr/lib/wine/wine64 "$@" >"$output" 2>"$errors"
status=$?
# Now and then, with the whole suite starting programs in parallel, Wine itself fails to start one:
# it ends at once with a failure and not a byte written, before the program ran. A program of ours
# that fails always says something, so only such a start is tried once more, and said so.
if [ "$status" -ne 0 ] && [ ! -s "$output" ] && [ ! -s "$errors" ]; then
  echo "RunInWine.sh: wine64 ended with $status, saying nothing; starting it once more" >&2
  /usr/lib/wine/wine64 "$@" >"$output" 2>"$errors"
  status=$?
fi
cat "$output"
cat "$errors" >&2
rm -f "$output" "$errors"
exit $status
