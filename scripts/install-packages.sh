#!/usr/bin/env bash
# Installs every Debian 12 package that building, running and testing Zelvanto needs.
set -euo pipefail
packages=(
  build-essential cmake ninja-build ccache pkg-config git
  qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite libqt6sql6-psql
  qt6-pdf-dev libqt6pdf6 libqt6pdfwidgets6 qt6-qpa-plugins qt6-image-formats-plugins libgl-dev
  libsodium-dev libcurl4-openssl-dev libssl-dev
  postgresql-15 postgresql-client-15
  xvfb xauth imagemagick fonts-dejavu-core poppler-utils
  unrtf
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
