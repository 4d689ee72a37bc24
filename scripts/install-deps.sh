#!/usr/bin/env bash
# Installs the Debian 12 packages needed to build (and, with "test", to test)
# Windows ZENTALO, and the Japanese UTF-8 locale (with "test", a German one
# too). Does nothing when all is there already, so the run and test commands
# can call it every time.
#
#   scripts/install-deps.sh [build|test]     (default: test, which includes build)
set -euo pipefail

group=${1:-test}
case "$group" in
build | test) ;;
*)
    echo "usage: $0 [build|test]" >&2
    exit 2
    ;;
esac

build_packages=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev libqt6sql6-sqlite qt6-multimedia-dev qt6-svg-dev qt6-translations-l10n
    libsqlite3-dev libarchive-dev libicu-dev
    libxcb1-dev libxcb-ewmh-dev libxcb-icccm4-dev libx11-dev libx11-xcb-dev
    libbenchmark-dev
    fonts-ipafont-mincho fonts-ipafont-gothic locales
)
test_packages=(
    xvfb xauth openbox trayer x11-utils xdotool xclip xsel wmctrl imagemagick sqlite3
    clang-format git groff-base
    lhasa 7zip jlha-utils libarchive-tools zip unzip
    desktop-file-utils appstream dpkg-dev file
)

packages=("${build_packages[@]}")
if [[ $group == test ]]; then
    packages+=("${test_packages[@]}")
fi

as_root() {
    if [[ $(id -u) -eq 0 ]]; then
        "$@"
    elif command -v sudo >/dev/null; then
        sudo "$@"
    else
        echo "install-deps: need root (or sudo) to run: $*" >&2
        exit 1
    fi
}

missing=()
for package in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null || true)
    [[ $status == installed ]] || missing+=("$package")
done

if ((${#missing[@]})); then
    echo "install-deps: installing ${missing[*]}"
    as_root env DEBIAN_FRONTEND=noninteractive apt-get update -q
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# The program and its tests speak Japanese; Qt wants the locale to exist. The
# tests also run the program under a locale whose decimal point is a comma.
locales=(ja_JP)
if [[ $group == test ]]; then
    locales+=(de_DE)
fi
for name in "${locales[@]}"; do
    locale -a 2>/dev/null | grep -qix "$name\\.utf-\\?8" && continue
    echo "install-deps: generating the $name.UTF-8 locale"
    if [[ -f /etc/locale.gen ]] && command -v locale-gen >/dev/null; then
        as_root sed -i "s/^# *\\($name\\.UTF-8 UTF-8\\)/\\1/" /etc/locale.gen
        grep -q "^$name\\.UTF-8 UTF-8" /etc/locale.gen || echo "$name.UTF-8 UTF-8" | as_root tee -a /etc/locale.gen >/dev/null
        as_root locale-gen
    else
        as_root localedef -i "$name" -f UTF-8 "$name.UTF-8"
    fi
done
