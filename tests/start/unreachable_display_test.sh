#!/usr/bin/env bash
# A display that is named but does not answer (a stale remote session), or
# the X11 platform chosen with no display at all: each program says so in
# Chinese and English and ends with status 1, where Qt would abort. The
# offscreen platform still starts whatever DISPLAY names.
set -u
status=0
dead=""
for n in $(seq 3901 3999); do
  if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then
    dead=":$n"
    break
  fi
done
if [ -z "$dead" ]; then
  echo "no free display number"
  exit 1
fi
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# Whatever a started program writes stays in the scratch folder.
export HOME=$scratch XDG_CONFIG_HOME=$scratch/config XDG_DATA_HOME=$scratch/data
export QELMO_HOME=$scratch/home
mkdir -p "$QELMO_HOME"

for program in "$@"; do
  name=$(basename "$program")
  # what | environment | expected stderr
  while IFS='|' read -r what settings pattern; do
    err=$(env -u WAYLAND_DISPLAY -u DISPLAY -u QT_QPA_PLATFORM $settings timeout 20 "$program" 2>&1 >/dev/null)
    code=$?
    if [ "$code" -ne 1 ]; then
      echo "$name, $what: status $code, not 1"
      status=1
    fi
    if [[ "$err" != $pattern ]]; then
      echo "$name, $what: stderr did not explain: $err"
      status=1
    fi
  done <<EOT
DISPLAY names a display that does not answer|DISPLAY=$dead|*图形显示 $dead 没有应答。*xvfb-run -a build/bin/$name*the display $dead does not answer.*
X11 chosen, the display does not answer|QT_QPA_PLATFORM=xcb DISPLAY=$dead|*图形显示 $dead 没有应答。*the display $dead does not answer.*
X11 chosen with options, no display|QT_QPA_PLATFORM=xcb:nograb|*没有可用的图形显示。*xvfb-run -a build/bin/$name*no display is available.*
EOT

  # Offscreen needs no display: the program is still running when stopped.
  err=$(env -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen DISPLAY=$dead timeout 5 "$program" 2>&1 >/dev/null)
  code=$?
  if [ "$code" -ne 124 ] || [[ "$err" == *"没有应答"* ]]; then
    echo "$name did not start offscreen beside a dead DISPLAY: status $code: $err"
    status=1
  fi
done
exit $status
