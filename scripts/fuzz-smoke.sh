#!/usr/bin/env bash
# For CI: builds every fuzz target and runs each briefly (5 seconds unless
# given), so that the targets keep building and the seeds keep passing.
#   scripts/fuzz-smoke.sh [seconds-per-target]
set -euo pipefail
exec "$(dirname "$0")/fuzz.sh" "${1:-5}"
