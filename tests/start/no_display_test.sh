#!/usr/bin/env bash
# Started without any display, each program says how to start it under a
# virtual display and ends with a failing status, so that the script or the
# launcher that started it sees that nothing started.
set -u
status=0
for program in "$@"; do
  name=$(basename "$program")
  err=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" 2>&1 >/dev/null)
  code=$?
  if [ "$code" -eq 0 ]; then
    echo "$name ended with status 0 without a display"
    status=1
  fi
  case "$err" in
    *没有可用的图形显示*"xvfb-run -a build/bin/$name"*) ;;
    *) echo "$name did not explain on stderr how to start it: $err"; status=1 ;;
  esac
done
exit $status
