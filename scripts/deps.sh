# Sourced by scripts/run and scripts/test: installs the Debian packages that are missing.
# imagemagick makes the menu entry's icons from the sample logo.
KVELAN_BUILD_PACKAGES="cmake g++ make pkg-config libsdl2-dev libpng-dev libcups2-dev libproj-dev proj-data libzip-dev libisal-dev libexpat1-dev console-setup-linux hershey-fonts-data googletest libgtest-dev libbenchmark-dev libvips-dev imagemagick libcairo2-dev libfontconfig-dev fonts-dejavu-core"
# The package test: cpack -G DEB finds the libraries with dpkg-shlibdeps (dpkg-dev) and file;
# lintian, desktop-file-validate and man check what it made. The web atlas is checked with tidy
# and driven in Chromium by a Python script; poppler-utils reads the PDFs back. The export test
# checks coordinates with cs2cs and geod (proj-bin), lists the archive (unzip) and checks its XML
# (xmllint); strace holds the renames of the commands whose results the atomic-output test
# kills.
KVELAN_TEST_PACKAGES="xvfb xdotool cups-daemon cups-client clang-format dpkg-dev file lintian desktop-file-utils man-db tidy chromium chromium-driver python3 poppler-utils proj-bin unzip libxml2-utils strace"
# The program for the browser: Debian's emscripten (clang, lld and binaryen with it).
KVELAN_WEB_PACKAGES="emscripten"
# The program for Windows: Debian's mingw-w64 in its POSIX thread model, zip for the folder; its
# tests run the programs in Wine.
KVELAN_WINDOWS_PACKAGES="g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 zip"
KVELAN_WINE_PACKAGES="wine64"
# libFuzzer and the sanitizers' runtime come with clang's own packages.
KVELAN_FUZZ_PACKAGES="clang libclang-rt-14-dev"

kvelan_install_missing() {
  local missing=()
  for pkg in "$@"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || { echo "Please install as root: ${missing[*]}" >&2; return 1; }
    sudo="sudo"
  fi
  $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# Configures the fuzz build in the given folder: clang, the fuzz targets, warnings as errors in CI.
kvelan_configure_fuzz_build() {
  local werror=OFF
  [ "${CI:-}" = "true" ] && werror=ON
  CC=clang CXX=clang++ cmake -S . -B "$1" -DKVELAN_FUZZ=ON -DKVELAN_BENCHMARKS=OFF \
    -DKVELAN_WERROR=$werror >/dev/null
}
