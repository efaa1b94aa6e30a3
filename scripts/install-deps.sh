#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the run need, skipping those present.
set -euo pipefail

packages=(
    cmake make g++                                   # native build
    clang-format                                     # the formatting check
    libgtest-dev googletest libbenchmark-dev         # tests and benchmarks
    libosmesa6-dev mesa-common-dev libgl1-mesa-dri   # offscreen OpenGL for native pixel tests
    g++-mingw-w64-x86-64 binutils-mingw-w64-x86-64   # Windows cross build (gcc, windres, objdump)
    wine wine64                                      # Windows runtime for tests and ./run.sh --wine
    xvfb xdotool imagemagick x11-utils               # virtual display, input, screenshots
    xscreensaver                                     # the Linux program as a display mode
    libxml2-utils                                    # xmllint: reads its XScreenSaver description
    xserver-xephyr                                   # two side-by-side monitors
    libglx-mesa0
    libx11-dev libgl-dev libglx-dev libopengl-dev    # the Linux program: X11 and GLX windows,
    libxext-dev                                      # the display's DPMS state,
    libegl-dev libegl-mesa0                          # EGL offscreen frames,
    libfreetype-dev libpng-dev                       # FreeType titles, PNG files
    libfontconfig-dev                                # titles: system faces for letters
                                                     # the title typeface lacks
    fonts-wqy-microhei                               # a system face with Chinese letters
                                                     # for the titles' tests
    pgn-extract                                      # the PGN reader's tests compare with it
    dpkg-dev file lintian unzip                      # release packages: the .deb's dependencies
                                                     # (CPack runs file and dpkg-shlibdeps), its
                                                     # check, the Windows archive's contents
    wixl msitools                                    # the Windows Installer package: made, its
                                                     # tables read, its files extracted
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
