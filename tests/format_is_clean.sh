#!/bin/bash
# Every C++ file of the tree is formatted as the committed .clang-format says.
# Usage: format_is_clean.sh CLANG_FORMAT SOURCE_DIR
set -euo pipefail
clang_format=$1
cd "$2"
mapfile -t files < <(find src tests bench fuzz -name '*.h' -o -name '*.cpp' | sort)
"$clang_format" --dry-run -Werror "${files[@]}"
echo "${#files[@]} files formatted as .clang-format says"
