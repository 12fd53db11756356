#!/usr/bin/env bash
# Installs every build and test dependency from Debian's packages.
# Idempotent: on a machine that already has them it only checks and returns.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config ccache mold git
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev qt6-multimedia-dev qt6-svg-dev qt6-webengine-dev qt6-tools-dev
  qt6-image-formats-plugins qt6-qpa-plugins qt6-translations-l10n
  libespeak-ng-dev espeak-ng-data
  libsndfile1-dev libsamplerate0-dev libzip-dev zlib1g-dev libpng-dev libjpeg62-turbo-dev
  ffmpeg libmpv-dev libasound2-dev gstreamer1.0-plugins-base
  fonts-liberation fonts-dejavu-core fonts-symbola
  xdg-utils unzip shared-mime-info desktop-file-utils
  poppler-utils
  # The tests' hang reporter prints the stacks of a frozen test program with it.
  gdb
  # The smoke of the real programs on the X11 platform: a virtual X server, real X input, and
  # another program that owns the clipboard or the selection.
  xvfb xauth xdotool xclip
  nodejs
  libjs-jquery libjs-jquery-ui libjs-jquery-ui-touch-punch qt6-websockets-dev chromium-headless-shell
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
