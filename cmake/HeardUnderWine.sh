#!/bin/sh
# Runs a Windows suite that listens to the program (tests/ui/support/HeardSink.h) under Wine, as
# cmake/RunInWine.sh runs any: HeardUnderWine.sh PREFIX DLL_FOLDERS PROGRAM ARGUMENTS. Wine plays
# into a PulseAudio of the suite's own, with one null sink, the default one, whose monitor is
# recorded into a file from before the suite starts to after it ends; PROVOKARO_HEARD names that
# file to the suite. Without pulseaudio and parec the suite runs without it, and says so.
here=$(cd "$(dirname "$0")" && pwd)
if ! command -v pulseaudio >/dev/null || ! command -v parec >/dev/null; then
  exec sh "$here/RunInWine.sh" "$@"
fi
dir=$(mktemp -d)
cat >"$dir/heard.pa" <<SCRIPT
load-module module-null-sink sink_name=heard rate=22050 channels=1
load-module module-native-protocol-unix auth-anonymous=1 socket=$dir/native
set-default-sink heard
SCRIPT
# What the server keeps goes into the suite's folder, never the user's own; without a session bus
# it cannot meet the user's own server either. Root is warned against, not refused.
HOME=$dir XDG_CONFIG_HOME=$dir/config XDG_RUNTIME_DIR=$dir PULSE_RUNTIME_PATH=$dir/run \
  PULSE_STATE_PATH=$dir/state env -u DBUS_SESSION_BUS_ADDRESS -u DISPLAY -u PULSE_SERVER \
  pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no --realtime=no \
  --high-priority=no --log-level=error -F "$dir/heard.pa" &
server=$!
export PULSE_SERVER="unix:$dir/native"
tries=0
until pactl info >/dev/null 2>&1; do
  tries=$((tries + 1))
  if [ "$tries" -gt 500 ] || ! kill -0 "$server" 2>/dev/null; then
    echo "HeardUnderWine.sh: pulseaudio does not answer on $dir/native" >&2
    kill "$server" 2>/dev/null
    rm -rf "$dir"
    exit 1
  fi
  sleep 0.02
done
parec --device=heard.monitor --raw --format=s16le --channels=1 --rate=22050 --latency-msec=10 \
  >"$dir/heard.raw" &
recorder=$!
export PROVOKARO_HEARD="Z:$dir/heard.raw"
sh "$here/RunInWine.sh" "$@"
status=$?
kill "$recorder" "$server" 2>/dev/null
wait "$recorder" "$server" 2>/dev/null
rm -rf "$dir"
exit $status
