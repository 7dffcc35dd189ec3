#!/usr/bin/env bash
# Every side-by-side comparison the README quotes, in one go: the editor's start beside the floor
# and mtpaint (bench/startup.sh), the batch beside mogrify, the PNG writer beside optipng and
# zopflipng, the shared palette beside ImageMagick, the best-quality reduction beside pngquant, and
# ravlo-tool's start beside ImageMagick's identify. The rounds are interleaved (each round runs
# every comparison once), so a machine that gets busier part-way shifts all of them alike; each
# figure is printed as the median over the rounds with its lowest and highest, after the machine's
# cores and load.
#
#   bench/compare.sh [ROUNDS]    (default 3; the build in build/ is used, built here if needed)
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-3}

packages=(optipng zopfli pngquant imagemagick mtpaint openbox xvfb xauth python3)
. scripts/packages.sh
install_missing "${packages[@]}"
[ -d build ] || cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --parallel 4 --target ravlo_bench ravlo-tool >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/eighteen"
for i in $(seq 18); do cp build/bin/apple.bmp "$work/eighteen/p$i.bmp"; done

echo "machine: $(nproc) cores; load at the start: $(cut -d' ' -f1-3 /proc/loadavg)"
benchmarks='BM_BatchAgainstMogrify|BM_PngWriterAgainstOptipng|BM_PngWriterAgainstZopflipng|BM_SharedPaletteMemory/pictures:1000/one_set:1|BM_BestReductionAgainstPngquant'
for round in $(seq "$rounds"); do
  echo "round $round of $rounds ..." >&2
  build/bin/ravlo_bench --benchmark_filter="$benchmarks" --benchmark_format=json \
    > "$work/bench-$round.json" 2>/dev/null
  bench/startup.sh 5 > "$work/startup-$round.txt"
  python3 - "$work/eighteen" "$PWD/build/bin/ravlo-tool" > "$work/tool-$round.txt" <<'PY'
import os, statistics, subprocess, sys, time
folder, tool = sys.argv[1], sys.argv[2]
one = os.path.join(folder, 'p1.bmp')
files = sorted(os.path.join(folder, f) for f in os.listdir(folder))
commands = {
    'tool_info_ms': [tool, 'info', one], 'identify_ms': ['identify', one],
    'tool_list_ms': [tool, 'list', folder], 'identify_18_ms': ['identify'] + files,
}
times = {name: [] for name in commands}
for _ in range(40):  # interleaved, so both see the same machine
    for name, command in commands.items():
        start = time.perf_counter()
        subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
        times[name].append(1000 * (time.perf_counter() - start))
for name, values in times.items():
    print(name, statistics.median(values))
PY
done
echo "load at the end: $(cut -d' ' -f1-3 /proc/loadavg)"

python3 - "$work" "$rounds" <<'PY'
import json, os, re, statistics, sys
work, rounds = sys.argv[1], int(sys.argv[2])
figures = {}
def add(name, value):
    figures.setdefault(name, []).append(float(value))
wanted = {
    'BM_BatchAgainstMogrify': ['batch_ms', 'mogrify_ms', 'batch_to_mogrify'],
    'BM_PngWriterAgainstOptipng': ['to_optipng', 'time_to_optipng', 'ours_ms_per_picture', 'optipng_ms_per_picture'],
    'BM_PngWriterAgainstZopflipng': ['to_zopflipng'],
    'BM_SharedPaletteMemory': ['shared_ms', 'imagemagick_ms', 'time_to_imagemagick', 'shared_peak_MB', 'imagemagick_peak_MB'],
    'BM_BestReductionAgainstPngquant': ['best_error', 'pngquant_error', 'error_to_pngquant', 'time_to_pngquant', 'tool_to_pngquant_all_cores'],
}
for r in range(1, rounds + 1):
    with open(os.path.join(work, f'bench-{r}.json')) as f:
        for b in json.load(f)['benchmarks']:
            base = b['name'].split('/')[0]
            suffix = '/N:' + b['name'].split('N:')[1].split('/')[0] if 'N:' in b['name'] else ''
            for counter in wanted.get(base, []):
                if counter in b:
                    add(f'{base}{suffix} {counter}', b[counter])
    with open(os.path.join(work, f'startup-{r}.txt')) as f:
        for line in f:
            m = re.match(r'(\S+)\s+median\s+([0-9.]+) ms', line)
            if m:
                add(f'start {m.group(1)} ms', m.group(2))
            m = re.match(r'(ravlo|editor) / (\S+)\s+([0-9.]+)', line)
            if m:
                add(f'start {m.group(1)}_to_{m.group(2)}', m.group(3))
    with open(os.path.join(work, f'tool-{r}.txt')) as f:
        tool = dict(line.split() for line in f)
    for name, value in tool.items():
        add(f'tool start {name}', value)
    add('tool start info_to_identify', float(tool['tool_info_ms']) / float(tool['identify_ms']))
    add('tool start list_to_identify_18', float(tool['tool_list_ms']) / float(tool['identify_18_ms']))
print(f'{"figure":64} {"median":>10} {"lowest":>10} {"highest":>10}')
for name, values in figures.items():
    print(f'{name:64} {statistics.median(values):10.3f} {min(values):10.3f} {max(values):10.3f}')
PY
