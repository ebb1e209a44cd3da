#!/usr/bin/env bash
# The test command: installs what is missing, builds and runs every test, then does the
# same again with AddressSanitizer and UndefinedBehaviorSanitizer. Ends with the CPU time
# (user + system, children included) and the wall time of each phase.
#
# For measuring, the environment may set KES_BUILD_ROOT (the folder that holds the two build
# folders, "build" by default), KES_JOBS (parallel jobs, the number of processors by default)
# and KES_CCACHE=0 (no compiler cache even where ccache is installed). The benchmarks, which
# no test runs, are built by it only with KES_BENCH=1.
set -euo pipefail
cd "$(dirname "$0")/.."

root=${KES_BUILD_ROOT:-build}
jobs=${KES_JOBS:-$(nproc)}

# The shell's `times` counts every finished child and grandchild; a phase's share is the
# difference around it. `times` runs in this shell (a command substitution would start afresh
# with no children) and writes to a file that awk then sums.
times_file=$(mktemp)
cpu_mark() { times >"$times_file"; }
cpu_sum() {
  awk '{ for (i = 1; i <= NF; ++i) { split($i, p, /[ms]/); t += p[1] * 60 + p[2] } }
       END { printf "%.1f", t }' "$times_file"
}
phase_names=()
phase_cpu=()
phase_wall=()
phase() { # phase <name> <command...>
  local name=$1 c0 w0=$SECONDS
  shift
  cpu_mark
  c0=$(cpu_sum)
  "$@"
  cpu_mark
  phase_names+=("$name")
  phase_cpu+=("$(awk -v a="$c0" -v b="$(cpu_sum)" 'BEGIN { printf "%.1f", (b - a) / 60 }')")
  phase_wall+=("$((SECONDS - w0))")
}
report() {
  local i
  cpu_mark
  echo "== CPU time by phase (user + system, children included)"
  for i in "${!phase_names[@]}"; do
    printf '%-20s %6.1f CPU-min %6d s wall\n' "${phase_names[$i]}" "${phase_cpu[$i]}" \
      "${phase_wall[$i]}"
  done
  printf '%-20s %6.1f CPU-min %6d s wall\n' "whole command" \
    "$(awk -v s="$(cpu_sum)" 'BEGIN { print s / 60 }')" "$SECONDS"
  rm -f "$times_file"
}
# The table is printed on failure too, for the phases that ended.
trap report EXIT

phase install ./scripts/install-deps.sh
unset SE_EPHE_PATH

launcher=()
if [[ ${KES_CCACHE:-1} != 0 ]] && command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi

build_and_test() {
  local kind=$1 dir=$root/$1
  shift
  phase "configure $kind" cmake -S . -B "$dir" -G Ninja "${launcher[@]}" "$@" >/dev/null
  phase "build $kind" cmake --build "$dir" -j "$jobs"
  phase "ctest $kind" ctest --test-dir "$dir" --output-on-failure -j "$jobs"
}

echo "== plain build"
bench=OFF
[[ ${KES_BENCH:-0} == 1 ]] && bench=ON
# The fuzz replays run in the sanitizer build only, which checks every read they make.
build_and_test release -DCMAKE_BUILD_TYPE=Release -DKES_BUILD_BENCH=$bench -DKES_FUZZ_REPLAY=OFF
echo "== sanitizer build"
# The data files that the plain build generated are copied, not made again by sanitized programs;
# the test programs' own code, the same in both builds and not instrumented, is linked from the
# plain build's compiled files with this build's sanitized libraries, not compiled again.
# The end-to-end scenarios run in the plain build only: the program's code they drive is in the
# libraries whose unit and widget tests run here, and under the sanitizers each scenario's
# program start and painting cost several times the plain build's, most of this build's tests.
build_and_test sanitize -DCMAKE_BUILD_TYPE=Debug -DKES_SANITIZE=ON -DKES_BUILD_BENCH=OFF -DKES_E2E=OFF \
  -DKES_DATA_FROM="$(realpath "$root/release/kesper")" \
  -DKES_TEST_OBJECTS_FROM="$(realpath "$root/release")"
