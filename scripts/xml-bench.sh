#!/usr/bin/env bash
# The XML library's speed next to its peers on one GPX file of 1,000,000 track points (trkpt
# with lat/lon, ele and time: 3,000,004 elements), generated here: load and save time and peak
# memory of our library (bench/xml_roundtrip), `xmllint --noout` and gpsbabel gpx -> gpx, each
# under /usr/bin/time -v, with the ratios. gpsbabel is only a peer for comparison; it is installed
# from the distribution when missing.
#   scripts/xml-bench.sh [POINTS]     (build dir: NORVANE_BUILD_DIR, default build)
set -euo pipefail
cd "$(dirname "$0")/.."
points=${1:-1000000}
build_dir=${NORVANE_BUILD_DIR:-build}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if ! command -v gpsbabel >/dev/null; then
  (apt-get install -y gpsbabel >/dev/null 2>&1 || sudo apt-get install -y gpsbabel >/dev/null 2>&1) || true
fi
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build_dir" -j2 --target xml_roundtrip >/dev/null

gpx="$work/track.gpx"
python3 - "$gpx" "$points" <<'PY'
import sys
path, n = sys.argv[1], int(sys.argv[2])
with open(path, "w", newline="\n") as f:
    f.write('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<gpx version="1.1" creator="norvane bench" xmlns="http://www.topografix.com/GPX/1/1">\n'
            ' <trk>\n  <name>Bench</name>\n  <trkseg>\n')
    for i in range(n):
        s = 1276941600 + i
        d, r = divmod(s, 86400)
        f.write('   <trkpt lat="%.6f" lon="%.6f">\n    <ele>%.1f</ele>\n'
                '    <time>2010-06-%02dT%02d:%02d:%02dZ</time>\n   </trkpt>\n'
                % (47.0 + i * 1e-6, 8.0 + i * 1e-6, 400.0 + (i % 1000) * 0.1,
                   19 + (d - 14779) % 10, r // 3600, r // 60 % 60, r % 60))
    f.write('  </trkseg>\n </trk>\n</gpx>\n')
PY
size=$(stat -c %s "$gpx")
cat "$gpx" >/dev/null  # the file in the page cache for every reader alike

# run NAME COMMAND...: wall seconds and peak MB of one run into $work/NAME.{s,mb}; the command's
# own output into $work/NAME.out
run() {
  local name=$1
  shift
  /usr/bin/time -v -o "$work/$name.time" "$@" >"$work/$name.out" 2>&1 || {
    echo "$name failed:" >&2
    cat "$work/$name.out" >&2
    return 1
  }
  awk -F': ' '/Elapsed \(wall clock\)/ { n = split($2, t, ":"); s = 0; for (i = 1; i <= n; ++i) s = s * 60 + t[i]; print s }' \
    "$work/$name.time" >"$work/$name.s"
  awk -F': ' '/Maximum resident set size/ { printf "%.0f\n", $2 / 1024 }' "$work/$name.time" >"$work/$name.mb"
}

run ours_load "$build_dir/bench/xml_roundtrip" "$gpx"
run ours "$build_dir/bench/xml_roundtrip" "$gpx" "$work/saved.gpx"
run xmllint xmllint --noout "$gpx"
have_babel=0
if command -v gpsbabel >/dev/null; then
  run gpsbabel gpsbabel -i gpx -f "$gpx" -o gpx -F "$work/babel.gpx"
  have_babel=1
fi

load_s=$(awk '/load_s/ { print $2 }' "$work/ours.out")
save_s=$(awk '/save_s/ { print $2 }' "$work/ours.out")
saved=$(stat -c %s "$work/saved.gpx")
elements=$(awk '/elements/ { print $2 }' "$work/ours.out")
mb() { awk -v b="$1" -v s="$2" 'BEGIN { printf "%.0f", b / s / 1e6 }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "-" }'; }

printf 'file: %s points, %s elements, %.1f MB\n\n' "$points" "$elements" "$(awk -v s="$size" 'BEGIN { print s / 1e6 }')"
printf '%-34s %9s %9s %9s\n' "" "seconds" "MB/s" "peak MB"
printf '%-34s %9s %9s %9s\n' "ours: load (in-process clock)" "$load_s" "$(mb "$size" "$load_s")" "$(cat "$work/ours_load.mb")"
printf '%-34s %9s %9s %9s\n' "ours: save (MB/s of output)" "$save_s" "$(mb "$saved" "$save_s")" ""
printf '%-34s %9s %9s %9s\n' "ours: load + save, whole program" "$(cat "$work/ours.s")" "" "$(cat "$work/ours.mb")"
printf '%-34s %9s %9s %9s\n' "xmllint --noout" "$(cat "$work/xmllint.s")" "$(mb "$size" "$(cat "$work/xmllint.s")")" "$(cat "$work/xmllint.mb")"
if [ $have_babel = 1 ]; then
  printf '%-34s %9s %9s %9s\n' "gpsbabel gpx -> gpx" "$(cat "$work/gpsbabel.s")" "" "$(cat "$work/gpsbabel.mb")"
fi
echo
printf 'load time, ours / xmllint:        %s\n' "$(ratio "$load_s" "$(cat "$work/xmllint.s")")"
printf 'peak memory, ours / xmllint:      %s\n' "$(ratio "$(cat "$work/ours_load.mb")" "$(cat "$work/xmllint.mb")")"
if [ $have_babel = 1 ]; then
  printf 'load + save, ours / gpsbabel:     %s\n' "$(ratio "$(cat "$work/ours.s")" "$(cat "$work/gpsbabel.s")")"
  printf 'peak memory, ours / gpsbabel:     %s\n' "$(ratio "$(cat "$work/ours.mb")" "$(cat "$work/gpsbabel.mb")")"
fi
