#!/bin/bash
# Reads a ctest log of a run with --repeat until-pass:N and prints the tests that passed only
# on a retry ("passed only on retry: A B" or "no test needed a retry"), then the run's counts as
# one closing line ("ctest: N passed, N failed").
# usage: scripts/retry-report.sh LOG
set -euo pipefail
awk '
  / Test +#[0-9]+: / {
    name = ""
    for (i = 1; i < NF; i++) if ($i ~ /^#[0-9]+:$/) { name = $(i + 1); break }
    if (name == "") next
    if ($0 ~ /\*\*\*/) failed[name] = 1
    else if ($0 ~ / Passed +[0-9.]+ sec/ && (name in failed)) retried[name] = 1
  }
  /tests passed, [0-9]+ tests? failed out of [0-9]+/ {
    for (i = 1; i <= NF; i++) {
      if ($i == "failed") bad = $(i - 2)
      if ($i == "of") total = $(i + 1)
    }
  }
  END {
    list = ""
    for (name in retried) list = list " " name
    if (list == "") print "no test needed a retry"
    else print "passed only on retry:" list
    if (total != "") printf "ctest: %d passed, %d failed\n", total - bad, bad
  }
' "$1"
