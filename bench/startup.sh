#!/usr/bin/env bash
# Start-up time of `ravlo PICTURE`, as a file manager starts it: from the start of the process until
# the editor's canvas shows the picture ("ravlo"), and until the tool window shows it at actual size
# too, the editor settled ("editor"), beside the floor measured in the same run (a minimal Qt
# Widgets program of ours showing the same picture magnified, bench/startup/start_floor.cpp) and, when
# installed, mtpaint opening the same file. Runs under Xvfb with the openbox window manager, all of it
# in a D-Bus session as on a desktop (without a session bus, Qt's accessibility starts one at each
# program's first window, a fork the window waits for), and prints each program's median in
# milliseconds, ravlo's over the floor's, and ravlo's and the settled editor's over mtpaint's.
#
#   bench/startup.sh [RUNS]     (default 25; the build in build/ is used, built here if needed)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-25}

packages=(openbox xvfb xauth dbus python3)
. scripts/packages.sh
install_missing "${packages[@]}"
[ -d build ] || cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --parallel 4 --target ravlo ravlo_start_probe ravlo_start_floor >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/program" "$work/pictures"
# The program from a copy of its folder, so the settings beside build/bin/ravlo stay as they are.
cp build/bin/ravlo build/bin/method.txt "$work/program/"
cp build/bin/*.bmp build/bin/*.png "$work/pictures/"

# The picture: a white border round a colour no window decoration uses, so the probe knows the
# picture is on screen by that colour's pixels (the canvas shows it at least 4 times magnified).
python3 - "$work/pictures/probe.bmp" <<'PY'
import struct, sys
width, height, border = 74, 94, 4
rows = b''
for y in range(height):
    for x in range(width):
        inside = border <= x < width - border and border <= y < height - border
        rows += bytes((0x5e, 0x9a, 0x12)) if inside else b'\xff\xff\xff'
    rows += b'\0' * ((4 - width * 3 % 4) % 4)
info = struct.pack('<IiiHHIIiiII', 40, width, height, 1, 24, 0, len(rows), 2835, 2835, 0, 0)
open(sys.argv[1], 'wb').write(b'BM' + struct.pack('<IHHI', 54 + len(rows), 0, 0, 54) + info + rows)
PY

cat > "$work/measure.sh" <<SH
set -u
openbox >/dev/null 2>&1 &
sleep 1
picture="$work/pictures/probe.bmp"
probe() { "$PWD/build/bin/ravlo_start_probe" "\$@" 2>/dev/null || echo fail; }
for i in \$(seq $runs); do
  echo "ravlo \$(probe "\$picture" 129a5e 20000 -- "$work/program/ravlo" "\$picture")"
  echo "editor \$(probe ツール 129a5e 5000 -- "$work/program/ravlo" "\$picture")"
  echo "floor \$(probe "\$picture" 129a5e 20000 -- "$PWD/build/bin/ravlo_start_floor" "\$picture")"
  if command -v mtpaint >/dev/null; then
    echo "mtpaint \$(probe probe.bmp 129a5e 5000 -- mtpaint "\$picture")"
  fi
done
SH
xvfb-run -a -s '-screen 0 1280x1024x24' dbus-run-session -- bash "$work/measure.sh" > "$work/times.txt" 2>/dev/null

python3 - "$work/times.txt" <<'PY'
import statistics, sys
times = {}
for line in open(sys.argv[1]):
    name, value = line.split()
    times.setdefault(name, []).append(value)
median = {}
for name, values in times.items():
    good = [float(v) for v in values if v != 'fail']
    failed = len(values) - len(good)
    median[name] = statistics.median(good) if good else float('nan')
    print(f'{name:8} median {median[name]:7.1f} ms over {len(good)} starts' + (f' ({failed} failed)' if failed else ''))
print(f'ravlo / floor   {median["ravlo"] / median["floor"]:.2f}')
if 'mtpaint' in median:
    print(f'ravlo / mtpaint {median["ravlo"] / median["mtpaint"]:.2f}')
    print(f'editor / mtpaint {median["editor"] / median["mtpaint"]:.2f}')
PY
