#!/usr/bin/env bash
# The Debian package: built by CPack (cpack -G DEB) from a Release build, its contents
# listed (dpkg -c) and checked, installed into a clean root (an empty dpkg database:
# dpkg --root; its Depends cannot be met there and are checked against this machine
# instead, by apt's simulation) and removed again; unpacked (dpkg -x) to run both
# installed programs' --version.
#   bash scripts/test-deb.sh            build, list, check, clean-root install
#   bash scripts/test-deb.sh --system   also install it on this machine (apt-get
#                                       install ./rockpile_*.deb, as root or with sudo)
set -euo pipefail
cd "$(dirname "$0")/.."
system=0
for arg in "$@"; do
  case "$arg" in
    --system) system=1 ;;
    *) echo "test-deb.sh: unknown option $arg" >&2; exit 2 ;;
  esac
done
bash scripts/setup.sh
fail() { echo "test-deb.sh: $*" >&2; exit 1; }

dir=build-deb
cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release -DROCKPILE_BUILD_TESTS=OFF
cmake --build "$dir" -j"$(nproc)"
rm -f "$dir"/rockpile_*.deb
(cd "$dir" && cpack -G DEB)
deb=$(ls "$PWD/$dir"/rockpile_*.deb)
echo "== $deb"
dpkg-deb --info "$deb"
echo "== dpkg -c"
dpkg -c "$deb"

# The files the package must hold.
listed=$(dpkg -c "$deb" | awk '{print $6}')
for f in ./usr/bin/rockpile ./usr/bin/rockpile-batch \
         ./usr/share/applications/rockpile.desktop \
         ./usr/share/icons/hicolor/scalable/apps/rockpile.svg \
         ./usr/share/icons/hicolor/256x256/apps/rockpile.png \
         ./usr/share/doc/rockpile/examples/pile.json ./usr/share/doc/rockpile/examples/schedule.csv \
         ./usr/share/doc/rockpile/examples/schedule_solve.csv; do
  grep -qx "$f" <<<"$listed" || fail "$f is not in the package"
done
# Depends: the Qt libraries the programs link (found by dpkg-shlibdeps) and the font.
depends=$(dpkg-deb -f "$deb" Depends)
for p in libqt6core6 libqt6gui6 libqt6widgets6 libqt6charts6 libqt6core5compat6 libqt6printsupport6 \
         libstdc++6 fonts-wqy-zenhei; do
  grep -q "\b$p\b" <<<"$depends" || fail "Depends lacks $p: $depends"
done
# Every dependency can be met from this machine's package sources.
apt-get install --simulate --no-install-recommends "$deb" >/dev/null || fail "apt cannot meet Depends: $depends"

# A clean root: an empty dpkg database. The package installs and is removed again
# without leaving a file; dependencies are not there to be had, so they are waived.
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
touch "$root/var/lib/dpkg/status"
# (dpkg names the dependencies it waives; kept in build-deb/clean-root.log.)
dpkg --root="$root" --force-depends --force-not-root --force-script-chrootless -i "$deb" >"$dir/clean-root.log" 2>&1
dpkg --root="$root" -s rockpile | grep -q "^Status: install ok installed" || fail "not installed in the clean root"
[ -x "$root/usr/bin/rockpile" ] && [ -x "$root/usr/bin/rockpile-batch" ] || fail "programs missing in the clean root"
grep -q "^Name=嵌岩桩承载力计算$" "$root/usr/share/applications/rockpile.desktop" || fail "desktop entry without its name"
# The installed programs, run with this machine's libraries (and no display).
version=$(sed -n 's/^Version: //p' < <(dpkg-deb -f "$deb"))
[ "$("$root/usr/bin/rockpile-batch" --version)" = "rockpile-batch $version" ] || fail "rockpile-batch --version"
[ "$(QT_QPA_PLATFORM=none "$root/usr/bin/rockpile" --version)" = "rockpile $version" ] || fail "rockpile --version"
"$root/usr/bin/rockpile-batch" -q -o "$root/out" "$root/usr/share/doc/rockpile/examples/pile.json" \
  || fail "rockpile-batch did not compute the example input file"
dpkg --root="$root" --force-not-root --force-script-chrootless -r rockpile >/dev/null
[ -z "$(find "$root/usr" -type f 2>/dev/null)" ] || fail "files left after removal"
echo "test-deb.sh: clean root: installed, both programs answer version $version, removed without a trace"

if [ "$system" = 1 ]; then
  as_root=(); [ "$(id -u)" -eq 0 ] || as_root=(sudo)
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$deb"
  [ "$(/usr/bin/rockpile-batch --version)" = "rockpile-batch $version" ] || fail "installed rockpile-batch --version"
  [ "$(/usr/bin/rockpile --version)" = "rockpile $version" ] || fail "installed rockpile --version"
  echo "test-deb.sh: installed on this machine: /usr/bin/rockpile, /usr/bin/rockpile-batch"
fi
