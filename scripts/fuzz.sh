#!/usr/bin/env bash
# Runs the fuzz targets of tests/fuzz with libFuzzer, each for the given time.
#   scripts/fuzz.sh SECONDS [TARGET...]     (every target when none is named)
# With FUZZ_RUNS=N a target also stops after N inputs, whichever comes first.
# Builds them with clang in build-fuzz/ (PARVEX_FUZZ, with ASan and UBSan). Each target
# starts from its seed corpus in tests/fuzz/corpus/<target>/ and keeps the inputs it finds
# in build-fuzz/corpus/<target>/. An input that breaks a target is left in
# build-fuzz/artifacts/<target>/; the script then goes on with the next target and ends
# with an error. Its last lines give each target's inputs run, time and outcome.
set -euo pipefail
source "$(dirname "$0")/prepare.sh"
PACKAGES+=(clang libclang-rt-14-dev)
install_missing_packages

seconds="${1:?usage: scripts/fuzz.sh SECONDS [TARGET...]}"
shift
targets=("$@")

FUZZ_DIR="${FUZZ_DIR:-$ROOT_DIR/build-fuzz}"
cmake -S "$ROOT_DIR" -B "$FUZZ_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++ -DPARVEX_FUZZ=ON >/dev/null
if [ ${#targets[@]} -eq 0 ]; then
    mapfile -t targets < <(grep . "$FUZZ_DIR/fuzz-targets.txt")
fi
cmake --build "$FUZZ_DIR" -j2 --target "${targets[@]}"

export ASAN_OPTIONS="${ASAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}"
export QT_QPA_PLATFORM=offscreen

summary=()
failed=0
for target in "${targets[@]}"; do
    corpus="$FUZZ_DIR/corpus/$target"
    artifacts="$FUZZ_DIR/artifacts/$target"
    log="$FUZZ_DIR/logs/$target.log"
    mkdir -p "$corpus" "$artifacts" "$(dirname "$log")"
    status=ok
    if ! "$FUZZ_DIR/bin/$target" -max_total_time="$seconds" -runs="${FUZZ_RUNS:--1}" \
        -print_final_stats=1 \
        -artifact_prefix="$artifacts/" "$corpus" "$ROOT_DIR/tests/fuzz/corpus/$target" \
        >"$log" 2>&1; then
        status="FAILED (see $log and $artifacts/)"
        failed=1
    fi
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    time=$(sed -n 's/^Done [0-9]* runs in \([0-9]*\) second.*/\1/p' "$log" | tail -1)
    summary+=("$target: ${runs:-?} inputs in ${time:-?} s, $status")
done
printf '%s\n' "${summary[@]}"
exit $failed
