#!/usr/bin/env bash
# CI stage: every C++ file of the project is formatted as .clang-format says (clang-format
# --dry-run); prints the files that are not and fails. Mend with: clang-format -i FILE...
set -euo pipefail
VELMOTH_ROOT=$(cd "$(dirname "$0")/../.." && pwd)
. "$VELMOTH_ROOT/tools/packages.sh"
velmoth_install_packages clang-format
cd "$VELMOTH_ROOT"
unformatted=()
while IFS= read -r file; do
  clang-format --dry-run --Werror "$file" >/dev/null 2>&1 || unformatted+=("$file")
done < <(git ls-files '*.cpp' '*.h')
if [ ${#unformatted[@]} -gt 0 ]; then
  echo "Not formatted as .clang-format says (clang-format -i mends them):" >&2
  printf '  %s\n' "${unformatted[@]}" >&2
  exit 1
fi
echo "format: every C++ file is formatted"
