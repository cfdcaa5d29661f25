#!/usr/bin/env bash
# Fails when a C++ source of the project differs from the repository's clang-format style; the
# differences are printed. Fix with: clang-format -i FILE
# The sources are found in the file tree, so the check works as well in an unpacked source archive
# as in a git checkout.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
if ! command -v clang-format >/dev/null; then
    echo "check-format: clang-format is not installed (it is in scripts/packages.txt)" >&2
    exit 1
fi
find src tests tools bench -type f \( -name '*.cpp' -o -name '*.h' \) -print0 |
    xargs -0 -r -P 8 -n 16 clang-format --dry-run --Werror
