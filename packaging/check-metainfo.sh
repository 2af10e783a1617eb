#!/usr/bin/env bash
# Validates the AppStream description with every hint shown (--pedantic) and fails on any
# finding, and checks that its newest release is the version being built.
#   check-metainfo.sh <metainfo file> <version>
#
# One finding is expected and let through: Debian 12's appstream 0.16.1 predates the <developer>
# element (AppStream 1.0), which replaced the deprecated <developer_name>, and reports it as an
# unknown tag. Newer validators know it; every other finding still fails.
set -euo pipefail
file=$1 version=$2
report=$(appstreamcli validate --pedantic --no-net --format=yaml "$file") || {
  echo "$report"
  exit 1
}
# One line per finding, "tag hint" (a finding without a hint gives its tag alone).
findings=$(awk '/^- tag:/ { if (tag) print tag " " hint; tag = $3; hint = "" }
              /^  hint:/ { hint = $2 }
              END { if (tag) print tag " " hint }' <<<"$report")
version_of_validator=$(awk '/^Validator:/ { print $2 }' <<<"$report")
status=0
while read -r finding; do
  [ -n "$finding" ] || continue
  if [ "$finding" = "unknown-tag developer" ] && [[ $version_of_validator == 0.* ]]; then
    continue
  fi
  echo "finding: $finding"
  status=1
done <<<"$findings"
[ $status -eq 0 ] || echo "$report"

# The first release listed is the newest.
newest=$(grep -o '<release version="[^"]*"' "$file" | head -1 | cut -d'"' -f2)
[ "$newest" = "$version" ] || { echo "newest release $newest, building $version"; status=1; }
exit $status
