#!/usr/bin/env bash
# Sets everything up, then runs every test (headless).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
export QT_QPA_PLATFORM=offscreen

# Root may write into read-only folders, so the tests of read-only files and folders skip under
# root; run the test programs once more as an ordinary user, where those tests do run.
if [ "$(id -u)" -eq 0 ] && command -v runuser >/dev/null && id nobody >/dev/null 2>&1 \
   && runuser -u nobody -- test -x build/bin/test_shell; then
  echo "Running the tests as the user 'nobody' too (read-only files and folders):"
  log=$(mktemp)
  for t in build/bin/test_*; do
    if ! runuser -u nobody -- env HOME=/tmp QT_QPA_PLATFORM=offscreen "$t" --gtest_brief=1 >"$log" 2>&1; then
      cat "$log"
      rm -f "$log"
      exit 1
    fi
    # The last result line is the program's own: some tests run children that print theirs.
    echo "  $(basename "$t"): $(grep -E '^\[  PASSED  \]' "$log" | tail -n 1 | grep . || echo 'no result')"
  done
  rm -f "$log"
fi

ctest --test-dir build --output-on-failure --parallel "$(nproc)"
