#!/usr/bin/env bash
# Kvelan in the browser against the Linux build, in headless Chromium (tests/web_browser.py), on the
# site that scripts/build-web makes beside the build directory.
set -euo pipefail
build=$(cd "${1:?build directory}" && pwd)
exec python3 "$(dirname "$0")/web_browser.py" "$build" "${KVELAN_WEB_SITE:-$(dirname "$build")/build-web/site}"
