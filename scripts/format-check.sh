#!/usr/bin/env bash
# Lists the C++ files under src/, tests/, tools/ and bench/ that .clang-format would change, and
# exits non-zero when there are any. Changes nothing; `clang-format -i FILE` formats one file.
#   scripts/format-check.sh [FILE...]    (default: every tracked .h and .cpp file)
set -euo pipefail
cd "$(dirname "$0")/.."
format=$(command -v clang-format || command -v clang-format-14 || true)
[ -n "$format" ] || { echo "format-check: clang-format is not installed (apt-get install clang-format)"; exit 2; }

if [ $# -gt 0 ]; then
  files=("$@")
else
  mapfile -t files < <(git ls-files -- 'src/*.h' 'src/*.cpp' 'tests/*.h' 'tests/*.cpp' 'tools/*.h' 'tools/*.cpp' \
                                         'bench/*.h' 'bench/*.cpp')
fi

unformatted=0
for f in "${files[@]}"; do
  if ! "$format" --style=file --dry-run -Werror "$f" >/dev/null 2>&1; then
    echo "$f"
    unformatted=$((unformatted + 1))
  fi
done
if [ "$unformatted" -gt 0 ]; then
  echo "format-check: $unformatted of ${#files[@]} files are not formatted"
  exit 1
fi
echo "format-check: all ${#files[@]} files are formatted"
