#!/usr/bin/env bash
# The library's two-thread test built with ThreadSanitizer and run. The build
# directory is build-tsan unless GASZ_TSAN_BUILD names another; the compiler is
# whatever CXX says (g++ and clang++ both work).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${GASZ_TSAN_BUILD:-build-tsan}

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGASZ_TESTS=ON -DGASZ_BENCH=OFF -DGASZ_SHARED_C=OFF \
  -DCMAKE_CXX_FLAGS="-fsanitize=thread -fno-omit-frame-pointer" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=thread"
cmake --build "$build" -j4 --target test_lib_threads

# Without address-space randomization: the sanitizer's fixed shadow layout
# clashes with the high-entropy mappings of recent kernels.
run=()
if command -v setarch >/dev/null && setarch "$(uname -m)" -R true 2>/dev/null; then
  run=(setarch "$(uname -m)" -R)
fi
TSAN_OPTIONS="halt_on_error=1 ${TSAN_OPTIONS:-}" "${run[@]}" "$build/tests/lib/test_lib_threads"
