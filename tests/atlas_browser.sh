#!/usr/bin/env bash
# The web atlas in headless Chromium against the program's own figures (tests/atlas_browser.py).
set -euo pipefail
exec python3 "$(dirname "$0")/atlas_browser.py" "${1:?build directory}"
