#!/usr/bin/env bash
# Makes the Windows zip and installer from the build folder and tries each as a learner gets it, in
# a new Wine prefix with nothing installed: the zip unpacked into a new folder, its program started,
# shown and closed once, keeps its records beside the executable; the installer, run silently, puts
# the program under Program Files with Japanese Start menu shortcuts, and the installed program
# keeps its records in %APPDATA%\ProVokaro2 and writes nothing where it was installed; the
# uninstaller leaves the records.
#
# package_test.sh <cpack> <build folder> <version> <start_and_close.exe>
set -euo pipefail
cpack=$1 build=$2 version=$3 start_and_close=$4

work=$(mktemp -d)
export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY
wine=/usr/lib/wine/wine64 wineserver=/usr/lib/wine/wineserver
trap '"$wineserver" -k 2>/dev/null || true; rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
expect_file() {  # what, path
  [[ -f $2 ]] || fail "$1: no $2"
}
# Every file under a folder with its size and time of change.
listing() {
  (cd "$1" && find . -type f -printf '%p %s %T@\n' | sort)
}

(cd "$build" && "$cpack" -G "ZIP;NSIS" -B "$work/packages" >"$work/cpack.log") || {
  cat "$work/cpack.log"
  exit 1
}
zip=$work/packages/ProVokaro2-$version-win64.zip
installer=$work/packages/ProVokaro2-$version-win64.exe
expect_file zip "$zip"
expect_file installer "$installer"
echo "zip: $(stat -c %s "$zip") bytes, installer: $(stat -c %s "$installer") bytes"
(( failures == 0 )) || exit 1

# A new prefix, whose windows go to Wine's null driver once it starts anew: no display is needed.
"$wine" wineboot --init >/dev/null 2>&1
"$wine" reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f >/dev/null 2>&1
"$wineserver" -w
appdata=$("$wine" winepath -u "$("$wine" cmd /c echo %APPDATA% | tr -d '\r')")
start_and_close() {  # what, Windows path of the program
  local status=0
  "$wine" "$start_and_close" "$2" || status=$?
  ((status == 0)) || fail "$1: the program did not show its window and end at the close request (status $status)"
}

# The zip, unpacked into a new folder of a Japanese name.
unpacked=$work/展開先
mkdir "$unpacked"
(cd "$unpacked" && cmake -E tar xf "$zip")
portable=$unpacked/ProVokaro2
delivered="ProVokaro2.exe ProVokaro2.com Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll Qt6Charts.dll platforms/qwindows.dll libstdc++-6.dll Kidou.dat English.dat English.bac Spellings.tsv EDICT-licence.txt wav/a wav/a2"
for file in $delivered; do expect_file "zip" "$portable/$file"; done
# The program's icon, which Explorer and the Start menu show, is a resource of the executable: a
# resource directory of type 14, a group of icons.
x86_64-w64-mingw32-objdump -p "$portable/ProVokaro2.exe" | grep -q '^0[0-9a-f]*   Entry: ID: 0x00000e' ||
  fail "zip: the executable carries no icon"
start_and_close zip "Z:$portable/ProVokaro2.exe"
expect_file "zip: the records beside the executable" "$portable/Kiroku.dat"
[[ ! -e $appdata/ProVokaro2 ]] || fail "zip: the portable program wrote into %APPDATA%"

# The installer, run silently.
"$wine" "$installer" /S
installed=$WINEPREFIX/drive_c/Program\ Files/ProVokaro2
expect_file installer "$installed/bin/ProVokaro2.exe"
expect_file installer "$installed/bin/ProVokaro2.com"
expect_file installer "$installed/share/provokaro2/Kidou.dat"
expect_file installer "$installed/Uninstall.exe"
shortcut=$(find "$WINEPREFIX/drive_c" -name 'ProVokaro2 英単語ドリル.lnk' | head -1)
[[ -n $shortcut ]] || fail "installer: no Start menu shortcut named ProVokaro2 英単語ドリル"
menu=$(dirname "$shortcut")
expect_file "installer: the uninstaller's shortcut" "$menu/ProVokaro2 のアンインストール.lnk"
[[ ! -e $menu/Uninstall.lnk ]] || fail "installer: a shortcut named Uninstall in the Start menu"
icon=$("$wine" reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\ProVokaro2' \
  /v DisplayIcon | tr -d '\r' | sed -n 's/.*REG_SZ *//p')
[[ $icon == 'C:\Program Files\ProVokaro2\bin\ProVokaro2.exe' ]] ||
  fail "installer: the icon Settings → Apps shows is \"$icon\""
before=$(listing "$installed")
start_and_close installer 'C:\Program Files\ProVokaro2\bin\ProVokaro2.exe'
expect_file "installer: the records in %APPDATA%" "$appdata/ProVokaro2/Kiroku.dat"
expect_file "installer: the settings in %APPDATA%" "$appdata/ProVokaro2/Kidou.dat"
[[ "$(listing "$installed")" == "$before" ]] || fail "installer: the program wrote under Program Files"

# The uninstaller, run silently. It runs on from a copy of its own, which has ended once Wine's
# server has.
"$wine" "$installed/Uninstall.exe" /S
"$wineserver" -w
[[ ! -e $installed/bin/ProVokaro2.exe ]] || fail "uninstaller: the program is still there"
[[ ! -e $menu ]] || fail "uninstaller: the Start menu folder is still there: $(ls "$menu")"
expect_file "uninstaller: the learner's records" "$appdata/ProVokaro2/Kiroku.dat"

((failures == 0))
