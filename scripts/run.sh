#!/usr/bin/env bash
# Sets everything up, then starts ravlo (on the current display, or on a virtual one when there is none).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: starting ravlo on a virtual X display (xvfb-run)." >&2
  exec xvfb-run -a build/bin/ravlo
fi
exec build/bin/ravlo
