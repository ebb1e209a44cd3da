#!/usr/bin/env bash
# The layer check: no source file includes a folder on a floor above its own. The floors are
# listed here bottom first, as HACKING.md's layer table lists them; a folder may include its
# own floor and every floor below it. tests/, bench/, fuzz/ and tools/ may include anything.
# Prints one line per offending include and fails; prints nothing and succeeds otherwise.
# Usage: scripts/check-layers.sh [source root]   (CTest runs it as the test check_layers)
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

floors=(
  formulas
  calc
  core/model/base
  core/model/text
  core/model/chart
  core/model/names
  core/model/settings
  core/model/state
  core/model/stored
  core/astro/libswe
  core/astro/math
  core/astro/time
  core/astro/theory
  core/astro/ephemeris
  core/astro/houses
  core/astro/chart
  core/astro/vedic
  core/astro/search
  core/astro/work_list
  core/store
  core/formula
  platform
  platform/net
  platform/map
  core/ui
  present/wheel
  present/grids
  present/reports
  present/controls
  finance/price_chart
  finance/graphic_ephemeris
  finance/trading
  app/charts_manager
  app/preferences
  app/calculator
  app/trading
  app
  updater
)
free=(tests bench fuzz tools)
layered=()
for f in "${floors[@]}"; do
  top=${f%%/*}
  [[ -d $top && " ${layered[*]} " != *" $top "* ]] && layered+=("$top")
done

status=0
grep -rnE --include='*.h' --include='*.hpp' --include='*.c' --include='*.cc' --include='*.cpp' \
  --include='*.inc' '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "${layered[@]}" |
  awk -v floors="${floors[*]}" -v free="${free[*]}" '
    BEGIN {
      n = split(floors, F, " ")
      for (i = 1; i <= n; i++) rank[F[i]] = i
      split(free, T, " ")
      for (i in T) isfree[T[i]] = 1
      bad = 0
    }
    # Floor of a path: its longest folder prefix in the table; "" when none.
    function floor_of(path,    d) {
      d = path
      while (sub(/\/[^\/]*$/, "", d)) if (d in rank) return d
      return ""
    }
    {
      file = $0; sub(/:.*/, "", file)
      rest = substr($0, length(file) + 2); line = rest; sub(/:.*/, "", line)
      inc = rest; sub(/^[^"]*"/, "", inc); sub(/".*$/, "", inc)
      own = floor_of(file)
      if (own == "") {
        if (!(file in named)) printf "%s: its folder is not on a floor of the layer table (scripts/check-layers.sh, HACKING.md)\n", file
        named[file] = 1; bad = 1; next
      }
      if (inc !~ /\//) next  # beside the file, or numeron.h of calc: never above
      top = inc; sub(/\/.*/, "", top)
      if (top in isfree) {
        printf "%s:%s: includes %s; the program does not include test or tool code\n", file, line, inc
        bad = 1; next
      }
      if (top != "calc" && top != "core" && top != "platform" && top != "present" &&
          top != "finance" && top != "app" && top != "updater") next  # not ours
      target = floor_of(inc)
      if (target == "") {
        printf "%s:%s: includes %s, whose folder is not on a floor of the layer table\n", file, line, inc
        bad = 1; next
      }
      if (rank[target] > rank[own])
        printf "%s:%s: includes %s, on the floor %s above its own (%s)\n", file, line, inc, target, own
      if (rank[target] > rank[own]) bad = 1
    }
    END { exit bad }' || status=1

# The Swiss Ephemeris is called by numeron and, for the program, through one gateway only.
while IFS= read -r hit; do
  case $hit in
    calc/* | core/astro/libswe/*) ;;
    *) printf '%s: includes swephexp.h; call the library through core/astro/libswe\n' "${hit%%:*}"
       status=1 ;;
  esac
done < <(grep -rlE --include='*.h' --include='*.hpp' --include='*.c' --include='*.cc' \
  --include='*.cpp' '^[[:space:]]*#[[:space:]]*include[[:space:]]*<swephexp\.h>' "${layered[@]}")
exit $status
