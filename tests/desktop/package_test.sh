#!/usr/bin/env bash
# Builds the Debian package from the build folder and checks what it would put on a machine: only
# the program's own files, control fields taken from the project, and a desktop entry and AppStream
# metadata that the desktop's own validators accept.
#
# package_test.sh <cpack> <build folder> <package name> <version> <desktop id>
set -euo pipefail
cpack=$1 build=$2 name=$3 version=$4 id=$5

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
expect_eq() {  # what, expected, actual
  [[ "$2" == "$3" ]] || fail "$1"$'\n'"  expected: $2"$'\n'"  actual:   $3"
}

(cd "$build" && "$cpack" -G DEB -B "$work/out" >"$work/cpack.log") || {
  cat "$work/cpack.log"
  exit 1
}
deb=$work/out/${name}_${version}_$(dpkg --print-architecture).deb
[[ -f $deb ]] || { fail "no package $deb"; ls "$work/out"; exit 1; }

expect_eq Package "$name" "$(dpkg-deb -f "$deb" Package)"
expect_eq Version "$version" "$(dpkg-deb -f "$deb" Version)"
expect_eq Architecture "$(dpkg --print-architecture)" "$(dpkg-deb -f "$deb" Architecture)"
# The libraries come from the binary itself, the face of every window from the font package.
depends=" $(dpkg-deb -f "$deb" Depends | sed 's/ ([^)]*)//g; s/,/ /g') "
for package in fonts-ipafont-gothic libqt6core6 libqt6gui6 libqt6widgets6 libqt6multimedia6 \
  libqt6svg6 libqt6texttospeech6 libqt6charts6 libstdc++6 libc6; do
  [[ $depends == *" $package "* ]] || fail "Depends lacks $package: $depends"
done
expect_eq Recommends qt6-speech-flite-plugin "$(dpkg-deb -f "$deb" Recommends)"

# Nothing but the program: no test, benchmark or generator made by the build.
expect_eq "files" "$(
  cat <<FILES
./usr/bin/$name
./usr/share/applications/$id.desktop
./usr/share/icons/hicolor/128x128/apps/$id.png
./usr/share/icons/hicolor/48x48/apps/$id.png
./usr/share/icons/hicolor/scalable/apps/$id.svg
./usr/share/metainfo/$id.metainfo.xml
./usr/share/$name/EDICT-licence.txt
./usr/share/$name/English.bac
./usr/share/$name/English.dat
./usr/share/$name/Kidou.dat
./usr/share/$name/Spellings.tsv
./usr/share/$name/wav/a
./usr/share/$name/wav/a2
FILES
)" "$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $6 }' | LC_ALL=C sort)"
expect_eq "mode of the executable" "-rwxr-xr-x" "$(dpkg-deb -c "$deb" | awk -v f="./usr/bin/$name" '$6 == f { print $1 }')"

dpkg-deb -x "$deb" "$work/root"
usr=$work/root/usr
desktop_entry=$usr/share/applications/$id.desktop
metainfo=$usr/share/metainfo/$id.metainfo.xml
desktop-file-validate "$desktop_entry" || fail "desktop-file-validate rejects $id.desktop"
appstreamcli validate --no-net "$metainfo" >"$work/appstream.log" ||
  fail "appstreamcli rejects $id.metainfo.xml: $(cat "$work/appstream.log")"

# What the entry and the metadata name is in the package.
expect_eq "Exec" "$name" "$(sed -n 's/^Exec=//p' "$desktop_entry")"
expect_eq "Icon" "$id" "$(sed -n 's/^Icon=//p' "$desktop_entry")"
grep -q "<release version=\"$version\"" "$metainfo" || fail "the metadata do not release $version"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
  fail "the metadata do not launch $id.desktop"
for size in 48 128; do
  png=$usr/share/icons/hicolor/${size}x$size/apps/$id.png
  # The width and height in a PNG's header, as 32-bit big-endian numbers.
  expect_eq "${size}px icon" "0 0 0 $size 0 0 0 $size" "$(od -An -tu1 -j16 -N8 "$png" | xargs)"
done

if ((failures > 0)); then
  echo "$failures check(s) failed"
  exit 1
fi
echo "package $(basename "$deb") checked"
