#!/usr/bin/env bash
# For CI: builds every fuzz target and runs each briefly (5 seconds unless
# given), so that the targets keep building and the seeds keep passing.
# The seed is fixed, so that a failure here is the same on every machine and
# can be run again; finding new inputs is the long runs' job (scripts/fuzz.sh).
#   scripts/fuzz-smoke.sh [seconds-per-target]
set -euo pipefail
export CARVELA_FUZZ_ARGS="-seed=1 ${CARVELA_FUZZ_ARGS:-}"
exec "$(dirname "$0")/fuzz.sh" "${1:-5}"
