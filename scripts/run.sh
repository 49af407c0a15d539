#!/usr/bin/env bash
# Installs what is missing, builds Norvane GPS and starts it on the demo program directory
# ./demo (made when missing): simulated GPS ("simu" in cfg\gps), connected at start ("agc" in
# cfg\norv), in the simulation's Timer mode (command 379 on the command line).
# Extra arguments go to the program after the 379.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
scripts/build.sh

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  cat >&2 <<'TEXT'
Norvane GPS needs a graphical display, and none is set (DISPLAY and WAYLAND_DISPLAY are empty).
Run this script from a desktop session, or over ssh with X forwarding (ssh -X), or inside a
virtual display: xvfb-run scripts/run.sh
TEXT
  exit 1
fi


if [ ! -f demo/norv.xml ]; then
  mkdir -p demo
  cat > demo/norv.xml <<'XML'
<?xml version="1.0"?>
<root>
 <cfg>
  <gps simu="1"/>
  <norv agc="1"/>
 </cfg>
</root>
XML
  echo "Made the demo program directory ./demo"
fi

NORVANE_HOME=demo exec build/src/app/norvane 379 "$@"
