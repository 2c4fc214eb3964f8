#!/usr/bin/env bash
# Installs what the project needs, builds it with the sanitizers and runs every test; then runs the
# tests of the threaded parts again in a ThreadSanitizer build. Warnings fail the build.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${TAVO_TEST_BUILD:-$root/build-tests}
tsan_build=${TAVO_TSAN_BUILD:-$root/build-tsan}
if [ "${TAVO_SKIP_INSTALL:-0}" != 1 ]; then "$root/scripts/install-deps.sh"; fi
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAVO_SANITIZE=ON -DTAVO_WERROR=ON \
      -DTAVO_BUILD_TESTS=ON
cmake --build "$build" -j "$(nproc)"
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:strict_string_checks=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$root/tests/lsan.supp:print_suppressions=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
(cd "$build" && ctest --output-on-failure -j "$(nproc)" --timeout 600)

if [ "${TAVO_SKIP_TSAN:-0}" = 1 ]; then exit 0; fi
# The threaded parts whose threads and locks are our own: copies and the copy-ahead, the burn
# thread with the storage library's read-ahead and write-out, the settings files and the device
# database. Debian's Qt is not instrumented, so what synchronises through QThreadPool, queued
# events, QRecursiveMutex or QProcess (the controller's worker, the launcher's socket threads, the
# database's threads) reads as races there and is left to the ASan run. Only the test programs
# needed are built.
tsan_targets=(engine_tests burning_tests platform_tests devices_tests)
tsan_suites='CopyFixture|CopyAheadChoice|ManySmallFiles|CopySpace|CopyToDestination|TransferWorker'
tsan_suites+='|MediaBurner|StorageLibrary|StorageAppend|SimulatedWrite'
tsan_suites+='|SettingsTree|SettingsTreeEncoding|DevicesTest|NextId|Setter|SchemaOnOpen|DamagedFile'
tsan_qt_locked='DevicesTest.ThreadsCreatingAtOnceGetDistinctIds'
cmake -S "$root" -B "$tsan_build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAVO_SANITIZE_THREAD=ON \
      -DTAVO_WERROR=ON -DTAVO_BUILD_TESTS=ON
cmake --build "$tsan_build" -j "$(nproc)" --target "${tsan_targets[@]}"
# Some tests fork and go on in the child, which ThreadSanitizer allows only when told to.
export TSAN_OPTIONS=${TSAN_OPTIONS:-suppressions=$root/tests/tsan.supp:halt_on_error=1:die_after_fork=0}
(cd "$tsan_build" && ctest --output-on-failure -j "$(nproc)" --timeout 600 -R "(^|/)($tsan_suites)\." \
                           -E "^($tsan_qt_locked)\$")
