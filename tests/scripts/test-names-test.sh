#!/usr/bin/env bash
# Every test reads the same in each build's list: a case of a parameterised test goes by its name, not
# by its value (whose bytes hold addresses), and no name has a space to break a list of failures.
#   test-names-test.sh BUILD_DIR
set -euo pipefail
names=$(ctest --test-dir "$1" -N | sed -n 's/^ *Test *#[0-9]*: //p')
[ -n "$names" ] || { echo "FAILED: ctest lists no test in $1" >&2; exit 1; }
# a printed value comes after "  # GetParam() = "
unreadable=$(grep -E '[[:space:]#]' <<<"$names" || true)
[ -z "$unreadable" ] || { printf 'FAILED: names that change from build to build or do not read:\n%s\n' "$unreadable" >&2; exit 1; }
