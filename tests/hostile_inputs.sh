#!/usr/bin/env bash
# Hostile downloads and pictures given to the data builder, each refused with its message in
# bounded memory (tests/hostile_inputs.py).
set -euo pipefail
exec python3 "$(dirname "$0")/hostile_inputs.py" "${1:?build directory}"
