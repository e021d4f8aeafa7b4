#!/usr/bin/env bash
# Fails when a C++ file of ours is not formatted with the checked-in .clang-format, naming each
# file. Usage: scripts/check-format.sh [--fix] (--fix formats them in place instead).
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files -- 'engine/*.h' 'engine/*.cpp' 'game/*.h' 'game/*.cpp' \
  'tests/*.h' 'tests/*.cpp' 'benchmarks/*.h' 'benchmarks/*.cpp' 'tools/*.h' 'tools/*.hpp' 'tools/*.cpp')
if [ "${1:-}" = "--fix" ]; then
  clang-format -i "${files[@]}"
  exit 0
fi
# One run over every file; clang-format names each unformatted file in its warnings.
unformatted="$(clang-format --dry-run "${files[@]}" 2>&1 | sed -nE 's/^([^:]+):[0-9]+:[0-9]+: (warning|error): code should be clang-formatted.*/\1/p' | sort -u)"
if [ -n "$unformatted" ]; then
  sed 's/$/: not formatted as .clang-format says (scripts\/check-format.sh --fix)/' <<<"$unformatted"
  exit 1
fi
echo "format: every C++ file follows .clang-format"
