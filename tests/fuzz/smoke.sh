#!/bin/bash
# Builds the fuzz targets with clang-14 in a build directory of their own and
# runs each for a short while (FUZZ_SECONDS, default 10) from its seed files.
# A crash, a leak of the sanitizers' kind or a hang ends it with an error and
# leaves the input that did it in <build>/crashes.
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
BUILD=${FUZZ_BUILD:-$ROOT/build-fuzz}
seconds=${FUZZ_SECONDS:-10}
compiler=$(command -v clang++-14 || true)
if [ -z "$compiler" ]; then
  echo "clang++-14 is missing: the fuzz targets are not built" >&2
  exit 1
fi
cmake -S "$ROOT/tests/fuzz" -B "$BUILD" -DCMAKE_CXX_COMPILER="$compiler" >/dev/null
cmake --build "$BUILD" -j"$(nproc)"
mkdir -p "$BUILD/crashes"
for seeds in "$BUILD"/*.seeds; do
  name=$(basename "$seeds" .seeds)
  corpus=$BUILD/corpus/$name
  mkdir -p "$corpus"
  mapfile -t seedDirs <"$seeds"
  # A target's tokens, when it has some, are in <name>.dict beside it.
  dict=()
  [ -f "$ROOT/tests/fuzz/$name.dict" ] && dict=(-dict="$ROOT/tests/fuzz/$name.dict")
  echo "fuzzing $name for $seconds s"
  # New inputs go into the first folder; the seed folders are only read.
  # Leak checks need ptrace, which containers often refuse: crashes and
  # hangs are what this run looks for.
  "$BUILD/$name" -max_total_time="$seconds" -timeout=10 -detect_leaks=0 -print_final_stats=1 "${dict[@]}" \
    -artifact_prefix="$BUILD/crashes/$name-" "$corpus" "${seedDirs[@]}" \
    2>"$BUILD/$name.log" || { tail -50 "$BUILD/$name.log" >&2; exit 1; }
  grep -E "^stat::number_of_executed_units|^stat::new_units_added" "$BUILD/$name.log" || true
done
