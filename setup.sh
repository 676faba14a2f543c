#!/usr/bin/env bash
# Installs the Debian packages the project builds and tests with, when they are missing.
# Safe to run again: it does nothing when everything is present.
set -euo pipefail

# fonts-ipafont-gothic: the grid control draws Japanese sheet tabs in a font that has their glyphs, and its test
# checks every glyph; a bare machine has no Japanese font.
# qpdfview: F1 shows the help, a PDF file, with the desktop's opener; a machine without a desktop has none, and
# this small viewer shows it there.
packages=(
  build-essential cmake ninja-build ccache pkg-config python3 bison locales
  qtbase5-dev qttools5-dev-tools libqt5opengl5-dev libqscintilla2-qt5-dev
  libcoin-dev libsoqt520-dev
  libpugixml-dev libcurl4-openssl-dev nettle-dev libdxflib-dev libsecret-1-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth python3-pyftpdlib poppler-utils twm xdotool
  fonts-ipafont-gothic qpdfview
  clang libclang-rt-dev lld
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done

if [ "$(id -u)" -eq 0 ]; then
  as_root=(env DEBIAN_FRONTEND=noninteractive)
else
  as_root=(sudo env DEBIAN_FRONTEND=noninteractive)
fi

if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  "${as_root[@]}" apt-get update -q
  "${as_root[@]}" apt-get install -y -q "${missing[@]}"
fi

# Number formatting and the case of program words must not follow the user's locale; the tests prove it under a
# decimal-comma locale and under a single-byte Turkish one, whose toupper leaves 'i' alone.
generate_locale() {
  local input=$1 charmap=$2 name=$3 listed=$4
  if ! locale -a 2>/dev/null | grep -qi "^${listed}\$"; then
    echo "setup: generating the $name locale"
    "${as_root[@]}" localedef -i "$input" -c -f "$charmap" "$name"
  fi
}
generate_locale de_DE UTF-8 de_DE.UTF-8 'de_DE\.utf-\?8'
generate_locale tr_TR ISO-8859-9 tr_TR.ISO-8859-9 'tr_TR\.iso88599'
echo "setup: done"
