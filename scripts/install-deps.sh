#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Norvane GPS need, when they
# are missing. Safe to run again: it does nothing when everything is there.
set -euo pipefail

packages=(
  # build
  cmake ninja-build g++ ccache pkg-config
  # libraries
  qt6-base-dev qt6-svg-dev qt6-multimedia-dev libcurl4-openssl-dev zlib1g-dev libminizip-dev libgps-dev
  # run time: the window's fonts (DejaVu, the DSEG7 LED digits) and the sound output, which goes
  # through Qt's audio output to PulseAudio (or PipeWire's PulseAudio server). Sounds are PCM WAVE
  # files read by the program itself; no GStreamer plugins are needed, and without a sound server
  # the program runs silent.
  fonts-dejavu-core fonts-dseg libqt6multimedia6 libpulse0
  # the live map's page: Leaflet, copied into the program's resources at build time, shown in a
  # window of the program's own through Qt WebEngine (without it, in the system browser)
  libjs-leaflet qt6-webengine-dev
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev proj-bin gpsd gpsd-clients libxml2-utils socat
  # the live map's page is tried in headless Chromium
  chromium
  # the peers of the interchange formats: gpsbabel reads our files, unzip tests the KMZ archives
  gpsbabel unzip
  # fuzzing and sanitizers
  clang libclang-rt-14-dev clang-format
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then
  sudo="sudo"
fi
$sudo apt-get update -q
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
