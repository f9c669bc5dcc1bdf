#!/usr/bin/env bash
# The Windows build of the Qt-free libraries (core, report, search) and their tests,
# proven on this Linux as far as it can be: cross-compiled with MinGW-w64 (posix
# threads) against a GoogleTest built from source with the same compiler, then run
# under Wine through ctest. Installs what it needs (MinGW-w64, Wine, the GoogleTest
# sources) on a fresh Debian 12, as scripts/setup.sh does.
#   bash scripts/test-windows.sh      (build in build-windows/)
set -euo pipefail
cd "$(dirname "$0")/.."
start=$(date +%s)
bash scripts/setup.sh --windows

dir=build-windows
toolchain=$PWD/cmake/mingw-w64-x86_64.cmake
gtest_prefix=$PWD/$dir/googletest-install
jobs=$(nproc)

# Wine keeps its own Windows folder tree in the build folder, not in the home folder;
# its diagnostics are left out of the test output.
export WINEPREFIX=$PWD/$dir/wine
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
mkdir -p "$WINEPREFIX"
# One Wine server for the whole run, and Wine's own services started once here, apart
# from any test's output: a service started by the first test program would keep that
# test's output open, and ctest would wait for it forever.
wine=/usr/lib/wine/wine64
[ -x "$wine" ] || wine=$(command -v wine64 || command -v wine)
wineserver=/usr/lib/wine/wineserver
[ -x "$wineserver" ] || wineserver=$(command -v wineserver)
"$wineserver" -p
trap '"$wineserver" -k 2>/dev/null || true' EXIT
"$wine" wineboot --init </dev/null >/dev/null 2>&1

# GoogleTest from the Debian sources (libgtest-dev puts them in /usr/src/googletest),
# built once with the cross compiler.
if [ ! -f "$gtest_prefix/lib/cmake/GTest/GTestConfig.cmake" ]; then
  cmake -S /usr/src/googletest -B "$dir/googletest" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DBUILD_GMOCK=OFF -DINSTALL_GTEST=ON \
    -DCMAKE_INSTALL_PREFIX="$gtest_prefix"
  cmake --build "$dir/googletest" -j"$jobs"
  cmake --install "$dir/googletest"
fi

# The build type of scripts/test.sh (-O2), whose warnings as errors hold here too.
cmake -S . -B "$dir/rockpile" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DROCKPILE_QT=OFF -DROCKPILE_BUILD_TESTS=ON -DROCKPILE_WERROR=ON -DCMAKE_PREFIX_PATH="$gtest_prefix"
cmake --build "$dir/rockpile" -j"$jobs"
status=0
# A test that fails is run once more: Wine now and then ends a program before its first
# line when the machine is busy (seen in CI: a failure after 0.01 s with no output at
# all). A test that fails twice fails the run, and both runs' output stays in the log.
ctest --test-dir "$dir/rockpile" --output-on-failure --repeat until-pass:2 -j"$jobs" | tee "$dir/ctest.log" || status=$?
count=$(ctest --test-dir "$dir/rockpile" -N | sed -n 's/^Total Tests: //p')
echo "test-windows.sh: $count tests of core, report and search built for Windows (MinGW-w64) and run under Wine in $(( $(date +%s) - start )) s"
exit "$status"
