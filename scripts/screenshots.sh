#!/usr/bin/env bash
# Screenshots of what a user sees, taken from the real program under Xvfb with the openbox window
# manager: the splash, the version box, the browser on a large folder (20,000 pictures, 1,112 pages),
# the colour and file dialogs, the editor at each zoom, and the editor and the browser on a dark
# desktop palette (Fusion). They go to docs/screenshots/ (or the
# folder given), where the README takes browser.png and editor.png from.
#
# The program runs from a temporary copy of its folder, so the settings beside build/bin/ravlo stay
# as they are; the scripted user (tools/userscript) works its windows. The pictures show as a user's
# own folder, /home/user/pictures: a private mount of this run's folder there (as root, or in a user
# namespace), which nothing outside the run sees; where no private mount can be made, they show
# under this run's work folder. browser-en.png and editor-en.png show an English session.
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(realpath -m "${1:-docs/screenshots}")

packages=(openbox imagemagick x11-utils xvfb xauth)
. scripts/packages.sh
install_missing "${packages[@]}"
[ -d build ] || cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --parallel 4 --target ravlo userscript

work="$PWD/build/screenshots"
rm -rf "$work"
trap 'rm -rf "$work"' EXIT
mkdir -p "$out" "$work/program" "$work/pictures"
cp build/bin/ravlo build/bin/method.txt "$work/program/"

# The large folder: the sample pictures again and again under new names (links where the file system
# allows, copies elsewhere). The first one is apple.bmp.
python3 - "$work/pictures" build/bin <<'EOF'
import os, shutil, sys
folder, samples = sys.argv[1], sys.argv[2]
pictures = sorted(f for f in os.listdir(samples) if f.endswith(('.bmp', '.png')))
for i in range(20000):
    source = os.path.join(samples, pictures[i % len(pictures)])
    target = os.path.join(folder, 'pic%05d.%s' % (i, source[-3:]))
    try:
        os.link(source, target)
    except OSError:
        shutil.copyfile(source, target)
EOF
# Where the pictures show: a user's folder in a private mount namespace, else the work folder.
shown=/home/user/pictures
if [ "$(id -u)" = 0 ]; then private=(unshare --mount); else private=(unshare --mount --map-root-user); fi
if ! "${private[@]}" sh -c 'mount -t tmpfs tmpfs /home' 2>/dev/null; then
  echo "screenshots.sh: no private mount here; the pictures show under $work" >&2
  private=() shown=$work/pictures
fi
printf '[MemData]\nMofPath=%s\n' "$shown" > "$work/program/ravlo.ini"

browser='Pictana (Ver. 2)'
cat > "$work/steps.txt" <<EOF
wait $browser
shot $out/browser.png | $browser
action $browser | バージョン情報(&V)...
wait ravlo
shot $out/version.png | ravlo
key ravlo | Esc
gone ravlo
click $browser | クリックするとカラーダイアログボックスが出ます
wait @modal
shot $out/color-dialog.png | @modal
key @modal | Esc
gone @modal
click $browser | pic00000.bmp
pick ファイルをコピーする
wait @modal
shot $out/file-dialog.png | @modal
key @modal | Esc
gone @modal
click $browser | pic00000.bmp
pick 画像を編集する
wait ツール
wait $shown/pic00000.bmp
shot $out/editor.png | ツール | $shown/pic00000.bmp
tool ツール | 1 | 19
shot $out/editor-x6.png | ツール | $shown/pic00000.bmp
tool ツール | 1 | 20
shot $out/editor-x8.png | ツール | $shown/pic00000.bmp
tool ツール | 1 | 18
dark
shot $out/editor-dark.png | ツール | $shown/pic00000.bmp
action ツール | 閉じる(&Q)
wait $browser
shot $out/browser-dark.png | $browser
action $browser | 終了(&Q)
EOF

# The same browser and editor in an English session.
cat > "$work/steps-en.txt" <<EOF
wait $browser
shot $out/browser-en.png | $browser
click $browser | pic00000.bmp
pick Edit picture
wait Tools
wait $shown/pic00000.bmp
shot $out/editor-en.png | Tools | $shown/pic00000.bmp
action Tools | &Close
wait $browser
action $browser | &Quit
EOF

# Inside the virtual display: the window manager, the program, and the splash caught from outside
# while the program is busy loading (its event loop, and so the scripted user, waits meanwhile).
cat > "$work/session.sh" <<'EOF'
#!/usr/bin/env bash
set -u
work=$1 out=$2 shown=$3
# (in the private mount namespace, when there is one: the pictures at the folder they show as)
if [ "$shown" != "$work/pictures" ]; then
  mount -t tmpfs tmpfs /home && mkdir -p "$shown" && mount --bind "$work/pictures" "$shown" || exit 4
  export HOME=${shown%/*}
fi
openbox >/dev/null 2>&1 &
sleep 1
QT_PLUGIN_PATH="$PWD/build/plugins" QT_QPA_GENERIC_PLUGINS="userscript:$work/steps.txt" \
  "$work/program/ravlo" &
program=$!
while kill -0 "$program" 2>/dev/null; do
  tree=$(xwininfo -root -tree 2>/dev/null || true)
  grep -q '"Pictana (Ver. 2)"' <<<"$tree" && break
  splash=$(grep '"ravlo": ("ravlo"' <<<"$tree" | awk '{print $1}' | head -1)
  # (import asks for a click on the window it cannot find once the splash has gone: hence the timeout)
  [ -n "$splash" ] && timeout 2 import -window "$splash" "$work/splash.tmp.png" 2>/dev/null \
    && mv "$work/splash.tmp.png" "$work/splash.png"
  sleep 0.05
done
wait "$program"
status=$?
[ -f "$work/splash.png" ] && cp "$work/splash.png" "$out/splash.png"
[ $status = 0 ] || exit $status
# The English session, from the settings the first one left.
LANGUAGE=en LANG=en_US.UTF-8 QT_PLUGIN_PATH="$PWD/build/plugins" \
  QT_QPA_GENERIC_PLUGINS="userscript:$work/steps-en.txt" "$work/program/ravlo"
EOF
chmod +x "$work/session.sh"
xvfb-run -a -s "-screen 0 1280x1024x24" "${private[@]}" "$work/session.sh" "$work" "$out" "$shown"

# Small files: 256 colours where that changes nothing a reader sees (windows of flat colours and
# text), full colour where the windows show colour gradients; the best compression everywhere.
for f in "$out"/*.png; do
  case "$(basename "$f")" in
    color-dialog.png | editor*.png) convert "$f" -strip -define png:compression-level=9 "$f" ;;
    *) convert "$f" -strip -colors 256 -define png:compression-level=9 PNG8:"$f" ;;
  esac
done
ls -l "$out"
