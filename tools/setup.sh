#!/usr/bin/env bash
# Installs the Debian packages that building, playing or testing Skyrail needs and are not yet present.
#   tools/setup.sh play   packages to build and play
#   tools/setup.sh test   packages to build, test and benchmark (adds a virtual display)
#   tools/setup.sh web    packages for the browser build and its tests (emscripten, node, Chromium), then
#                         the pinned node packages of web/ (playwright-core; it downloads no browser)
set -euo pipefail

build_pkgs=(cmake g++ make pkg-config ccache
            libsdl2-dev libepoxy-dev libsqlite3-dev nlohmann-json3-dev libstb-dev
            fonts-dejavu-core libgl1-mesa-dri)
test_pkgs=(libgtest-dev libgmock-dev libbenchmark-dev libbullet-dev xvfb xauth xdotool clang libclang-rt-14-dev
           appstream groff-base sqlite3)
# The browser build: emscripten (its optimizer needs node-acorn), the header-only libraries and the fonts it
# packs, node and npm for the page's server and tests, Chromium to run them.
web_pkgs=(cmake make emscripten node-acorn nlohmann-json3-dev libstb-dev fonts-dejavu-core chromium)
# A node of another origin (with its own npm) is as good as Debian's and would conflict with it.
command -v node >/dev/null 2>&1 || web_pkgs+=(nodejs)
command -v npm >/dev/null 2>&1 || web_pkgs+=(npm)

case "${1:-play}" in
  play) wanted=("${build_pkgs[@]}") ;;
  test) wanted=("${build_pkgs[@]}" "${test_pkgs[@]}") ;;
  web) wanted=("${web_pkgs[@]}") ;;
  *) echo "usage: $0 [play|test|web]" >&2; exit 2 ;;
esac

web_node_modules() {
  [ "${1:-}" = web ] || return 0
  local dir
  dir="$(cd "$(dirname "$0")/../web" && pwd)"
  if [ ! -d "$dir/node_modules/playwright-core" ]; then
    echo "Installing the page's node packages (web/package-lock.json)"
    (cd "$dir" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
  fi
}

missing=()
for p in "${wanted[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -eq 0 ]; then
  web_node_modules "${1:-play}"
  exit 0
fi

echo "Installing missing packages: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1; then
  as_root=(sudo)
else
  echo "Cannot install packages: not root and no sudo. Please install them yourself:" >&2
  echo "  apt-get install ${missing[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
web_node_modules "${1:-play}"
