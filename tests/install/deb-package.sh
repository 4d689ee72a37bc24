#!/usr/bin/env bash
# The Debian package made from the build tree: it holds the expected files
# under /usr, its desktop entry names /usr/bin/zentalo, it depends on the
# libraries the program links (found by dpkg-shlibdeps) and on the Japanese
# fonts, and its program runs once unpacked.
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/lib.sh"
zi_setup

for tool in dpkg-deb dpkg-shlibdeps file; do
    command -v "$tool" >/dev/null || zi_skip "$tool is missing (packages dpkg-dev and file); no package made"
done

# gzip instead of the package's xz: the test is about the contents, and
# packing a Debug build with xz takes longer than all the rest.
cpack_command=${CMAKE_CPACK_COMMAND:-cpack}
if ! (cd "$ZENTALO_BUILD_DIR" && "$cpack_command" -G DEB -B "$ZI_ROOT/out" \
    -D CPACK_DEBIAN_COMPRESSION_TYPE=gzip) >"$ZI_ROOT/cpack.log" 2>&1; then
    cat "$ZI_ROOT/cpack.log" >&2
    zi_fail "cpack failed"
    zi_finish
fi
shopt -s nullglob
debs=("$ZI_ROOT"/out/*.deb)
if ((${#debs[@]} != 1)); then
    zi_fail "cpack made ${#debs[@]} packages, not one: ${debs[*]}"
    zi_finish
fi
deb=${debs[0]}

depends=$(dpkg-deb -f "$deb" Depends)
recommends=$(dpkg-deb -f "$deb" Recommends)
# Field, then the package it must name: the libraries, the plugins Qt loads
# from the packages of its libraries (xcb in libqt6gui6, the media backends
# in libqt6multimedia6), the fonts the windows are laid out for, and Qt's
# Japanese texts.
while read -r field package; do
    case $field in
    Depends) value=$depends ;;
    Recommends) value=$recommends ;;
    esac
    [[ ", $value," =~ ,\ $package[\ ,] ]] || zi_fail "$field does not name $package: $value"
done <<'TABLE'
Depends libqt6widgets6
Depends libqt6gui6
Depends libqt6multimedia6
Depends libarchive13
Depends libsqlite3-0
Depends fonts-ipafont-gothic
Depends fonts-ipafont-mincho
Recommends qt6-translations-l10n
TABLE

root="$ZI_ROOT/root"
if ! dpkg-deb -x "$deb" "$root"; then
    zi_fail "dpkg-deb cannot unpack $deb"
    zi_finish
fi
(cd "$root/usr" && find . ! -type d | sed 's|^\./||') >"$ZI_ROOT/found"
zi_same_files "the package's /usr" "$ZI_ROOT/found"
[[ -z $(cd "$root" && find . -mindepth 1 -maxdepth 1 ! -name usr) ]] ||
    zi_fail "the package puts files outside /usr: $(cd "$root" && ls -A)"

entry="$root/usr/share/applications/zentalo.desktop"
for key in TryExec Exec; do
    grep -qxF "$key=/usr/bin/zentalo" "$entry" ||
        zi_fail "the package's desktop entry has $(grep "^$key=" "$entry"), not $key=/usr/bin/zentalo"
done

version=$("$root/usr/bin/zentalo" --version 2>&1)
[[ $version == "Windows ZENTALO $ZENTALO_VERSION" ]] ||
    zi_fail "the packaged program says '$version', not 'Windows ZENTALO $ZENTALO_VERSION'"

zi_finish
