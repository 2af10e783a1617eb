#!/usr/bin/env bash
# Saving a plan under a file-size limit of 0 (ulimit -f 0): the window test
# PanoramaPlannerUnderAFileSizeLimit saves over a plan file made here before the limit, and must
# end with the size-limit message, not with SIGXFSZ (status 153); the old file stays byte for
# byte.
#
#   save_under_ulimit_f_0.sh <panorama_planner_window_test>
set -euo pipefail

test_binary=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf 'the old plan\n' >"$work/plan.csv"

# The output through a pipe: under the limit, a write to a regular file would fail too.
status=0
output=$(KESTROVA_OLD_PLAN=$work/plan.csv bash -c 'ulimit -f 0; exec "$0" \
  --gtest_filter=PanoramaPlannerUnderAFileSizeLimit.*' "$test_binary" 2>&1) || status=$?
printf '%s\n' "$output"
if [ "$status" -ne 0 ]; then
  echo "FAILED: status $status (153 is death by SIGXFSZ)"
  exit 1
fi
if ! grep -q '\[  PASSED  \] 1 test' <<<"$output" || grep -q '\[  SKIPPED \]' <<<"$output"; then
  echo "FAILED: the test did not run under the limit"
  exit 1
fi
if [ "$(cat "$work/plan.csv")" != 'the old plan' ]; then
  echo "FAILED: the old plan file was changed"
  exit 1
fi
echo "the save ended in its message under ulimit -f 0; the old file is unchanged"
