#!/usr/bin/env bash
# Builds the libFuzzer targets of tests/fuzz with clang into build-fuzz/ and runs them.
#
#   bash scripts/fuzz.sh [SECONDS] [TARGET...]   each target for SECONDS (default 60), all at once, niced;
#                                                 new inputs go to build-fuzz/corpus/TARGET, faults to
#                                                 build-fuzz/crashes/, logs to build-fuzz/logs/
#   bash scripts/fuzz.sh --runs N [TARGET...]     each target over its seed corpus and N inputs more,
#                                                 with a fixed seed, one after the other (the test suite)
#
# The seed corpus of a target is tests/fuzz/corpus/TARGET; the input of every fault found is kept
# there once the fault is fixed. Without clang's libFuzzer the short runs are skipped with a notice.
set -euo pipefail
cd "$(dirname "$0")/.."

runs=""
seconds=60
if [ "${1:-}" = "--runs" ]; then
  runs="${2:?--runs needs a number}"
  shift 2
elif [[ "${1:-}" =~ ^[0-9]+$ ]]; then
  seconds="$1"
  shift
fi

probe=$(mktemp -d)
trap 'rm -rf "$probe"' EXIT
echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }' >"$probe/probe.cpp"
if ! command -v clang++ >/dev/null ||
  ! clang++ -fsanitize=fuzzer,address,undefined "$probe/probe.cpp" -o "$probe/probe" 2>/dev/null; then
  echo "fuzz: clang++ with libFuzzer and the sanitizer runtimes is not installed (Debian: clang libclang-rt-14-dev)"
  [ -n "$runs" ] && { echo "fuzz: short runs skipped"; exit 0; }
  exit 1
fi

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DBRINDLEMOOR_FUZZ=ON -DBRINDLEMOOR_WERROR=ON "${launcher[@]}" >/dev/null
cmake --build build-fuzz --target fuzz_targets --parallel "$(nproc 2>/dev/null || echo 2)"

targets=("$@")
if ((${#targets[@]} == 0)); then
  for source in tests/fuzz/fuzz_*.cpp; do targets+=("$(basename "$source" .cpp)"); done
fi

# Leaks count as faults; an input that takes seconds is one too.
common=(-timeout=10 -rss_limit_mb=2048 -print_final_stats=1)
failed=()

mkdir -p build-fuzz/crashes
if [ -n "$runs" ]; then
  for target in "${targets[@]}"; do
    scratch="$probe/$target"
    mkdir -p "$scratch"
    start=$(date +%s%N)
    if build-fuzz/bin/"$target" "${common[@]}" -seed=1 -artifact_prefix=build-fuzz/crashes/"$target"- -runs="$runs" "$scratch" \
      tests/fuzz/corpus/"$target" >"$probe/$target.log" 2>&1; then
      summary=$(grep -E '^#[0-9]+[[:space:]]+DONE' "$probe/$target.log" | tail -1 | tr -s '[:space:]' ' ' || true)
      printf 'fuzz: %-20s ok %6d ms  %s\n' "$target" $((($(date +%s%N) - start) / 1000000)) "$summary"
    else
      cat "$probe/$target.log"
      echo "fuzz: $target FAILED"
      failed+=("$target")
    fi
  done
else
  mkdir -p build-fuzz/logs
  pids=()
  for target in "${targets[@]}"; do
    mkdir -p build-fuzz/corpus/"$target"
    nice -n 10 build-fuzz/bin/"$target" "${common[@]}" -max_total_time="$seconds" \
      -artifact_prefix=build-fuzz/crashes/"$target"- build-fuzz/corpus/"$target" tests/fuzz/corpus/"$target" \
      >build-fuzz/logs/"$target".log 2>&1 &
    pids+=($!)
  done
  for i in "${!targets[@]}"; do
    target=${targets[$i]}
    if wait "${pids[$i]}"; then status=ok; else status=FAILED; failed+=("$target"); fi
    log=build-fuzz/logs/"$target".log
    executions=$(grep -E '^stat::number_of_executed_units' "$log" | awk '{print $2}' || true)
    coverage=$(grep -E '^#[0-9]+[[:space:]]' "$log" | tail -1 | grep -oE 'cov: [0-9]+ ft: [0-9]+ corp: [0-9]+/[0-9a-zA-Z]+' || true)
    printf 'fuzz: %-20s %-6s executions %s, %s (log %s)\n' "$target" "$status" "${executions:-?}" \
      "${coverage:-?}" "$log"
  done
fi

if ((${#failed[@]})); then
  echo "fuzz: faults found by ${failed[*]}"
  exit 1
fi
