#!/usr/bin/env bash
# `cmake --install` into a prefix chosen only now (one with a space in it, as
# a user's folder may have) puts exactly the expected files there with their
# modes, and nothing anywhere else; the desktop entry names the program under
# that prefix and passes desktop-file-validate; the AppStream description
# passes appstreamcli; every PNG icon has the size of its folder and is a
# round picture (clear corners, a drawn middle); the SVG is whole.
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/lib.sh"
zi_setup

prefix="$ZI_ROOT/my prefix"
if ! "$CMAKE_COMMAND" --install "$ZENTALO_BUILD_DIR" --prefix "$prefix" >"$ZI_ROOT/install.log" 2>&1; then
    cat "$ZI_ROOT/install.log" >&2
    zi_fail "cmake --install failed"
    zi_finish
fi

# Nothing outside the prefix: every file the install reports is in it.
outside=$(sed -n 's/^-- \(Installing\|Up-to-date\): //p' "$ZI_ROOT/install.log" | grep -v -F "$prefix/")
[[ -z $outside ]] || zi_fail "installed outside the prefix:"$'\n'"$outside"

(cd "$prefix" && find . ! -type d | sed 's|^\./||') >"$ZI_ROOT/found"
zi_same_files "the installed tree" "$ZI_ROOT/found"

while read -r path mode; do
    file="$prefix/$path"
    [[ -e $file ]] || continue
    actual=$(stat -c %a "$file")
    [[ $actual == "${mode#0}" ]] || zi_fail "$path has mode $actual, not $mode"
    if [[ $path =~ /([0-9]+)x([0-9]+)/apps/[^/]+\.png$ ]]; then
        size="${BASH_REMATCH[1]}x${BASH_REMATCH[2]}"
        got=$(identify -format '%wx%h' "$file" 2>&1)
        [[ $got == "$size" ]] || zi_fail "$path is $got, not $size"
        # Alpha at the corner and in the middle.
        alpha=$(convert "$file" -format '%[fx:p{0,0}.a] %[fx:p{w/2,h/2}.a]' info: 2>&1)
        [[ $alpha == "0 1" ]] || zi_fail "$path is not a round picture (corner and middle alpha: $alpha)"
    elif [[ $path == *.svg ]]; then
        head -c 200 "$file" | grep -q '<svg' && grep -q 'viewBox=' "$file" && tail -c 20 "$file" | grep -q '</svg>' ||
            zi_fail "$path is not a whole scalable picture"
    fi
done < <(zi_expected)

entry="$prefix/share/applications/zentalo.desktop"
if [[ -f $entry ]]; then
    # A path with a space is quoted on the command line, and is as it is
    # where it is a plain value.
    grep -qxF "TryExec=$prefix/bin/zentalo" "$entry" ||
        zi_fail "TryExec does not name $prefix/bin/zentalo: $(grep '^TryExec=' "$entry")"
    grep -qxF "Exec=\"$prefix/bin/zentalo\"" "$entry" ||
        zi_fail "Exec does not name \"$prefix/bin/zentalo\": $(grep '^Exec=' "$entry")"
    if command -v desktop-file-validate >/dev/null; then
        desktop-file-validate "$entry" || zi_fail "desktop-file-validate rejects the desktop entry"
    else
        echo "note: desktop-file-validate is missing (desktop-file-utils); the entry was not validated"
    fi
fi

metainfo="$prefix/share/metainfo/$ZENTALO_APP_ID.metainfo.xml"
if [[ -f $metainfo ]]; then
    if command -v appstreamcli >/dev/null; then
        appstreamcli validate --no-net "$metainfo" || zi_fail "appstreamcli rejects the AppStream description"
    else
        echo "note: appstreamcli is missing (appstream); the description was not validated"
    fi
fi

zi_finish
