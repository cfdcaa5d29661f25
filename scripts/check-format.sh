#!/usr/bin/env bash
# Fails when a C++ source of the project differs from the repository's clang-format style; the
# differences are printed. Fix with: clang-format -i FILE
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
git ls-files -z '*.cpp' '*.h' | xargs -0 -P 8 -n 16 clang-format --dry-run --Werror
