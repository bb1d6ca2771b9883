#!/usr/bin/env bash
# The learner's data files in the program directory never reach the package and outlive a
# rebuild: in a build of a copy of the sources, the program registers a word there, `cmake
# --install` and cpack lay out the delivered files, the word list changes and the build runs again.
#
# staging_test.sh <cmake> <cpack> <source folder> <program> <delivered folder>
#   <program> an executable built from these sources, <delivered folder> what that build delivers
set -euo pipefail
cmake=$1 cpack=$2 source=$3 program=$4 delivered=$5

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
same() {  # what, expected file, actual file
  cmp -s "$2" "$3" || fail "$1: $3 is not $2"
}
run() {  # log name, command...
  "${@:2}" >"$work/$1.log" 2>&1 || {
    cat "$work/$1.log"
    exit 1
  }
}

# A copy of the sources, whose word list the test may touch, built for what the program directory
# holds apart from the executable; that is copied in from this build, as building the windows
# again would take minutes. Debug compiles the quickest.
tree=$work/tree
mkdir "$tree"
cp -r "$source"/{CMakeLists.txt,cmake,core,drill,data,ui,app,desktop} "$tree"
build=$tree/build
targets=(--target program_data icons)
run configure "$cmake" -S "$tree" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBUILD_TESTING=OFF
run build "$cmake" --build "$build" "${targets[@]}"
staged=$build/ProVokaro2
delivered_files="./EDICT-licence.txt ./English.bac ./English.dat ./Kidou.dat ./Spellings.tsv ./wav/a ./wav/a2"
listing=$(cd "$staged" && find . -type f | LC_ALL=C sort | xargs)
[[ $listing == "$delivered_files" ]] || fail "first staging: $listing, not $delivered_files"
data_files=(Kidou.dat English.dat English.bac)
for name in "${data_files[@]}"; do
  same "first staging" "$delivered/$name" "$staged/$name"
done
cp "$program" "$staged/ProVokaro2"

printf 'zyzzyva\tゾウムシの一種\n' >"$work/list.tsv"
run import "$staged/ProVokaro2" --import "$work/list.tsv"
mkdir "$work/learner"
cp "$staged"/{Kidou.dat,English.dat,Kiroku.dat} "$work/learner"
cmp -s "$staged/English.dat" "$delivered/English.dat" && fail "the import left English.dat as it was"

# The delivered files, and nothing of the learner's, whichever way the program is installed.
run install "$cmake" --install "$build" --prefix "$work/installed/usr"
(cd "$build" && run package "$cpack" -G DEB -B "$work/out")
dpkg-deb -x "$work"/out/*.deb "$work/packaged"
for root in installed packaged; do
  share=$work/$root/usr/share/provokaro2
  for name in "${data_files[@]}"; do
    same "$root" "$delivered/$name" "$share/$name"
  done
  listing=$(cd "$share" && find . -type f | LC_ALL=C sort | xargs)
  [[ $listing == "$delivered_files" ]] || fail "$root holds $listing, not $delivered_files"
done

# A file the learner removed is staged anew.
rm "$staged/English.bac"

touch "$tree/data/words.tsv"
run rebuild "$cmake" --build "$build" "${targets[@]}"
grep -q "Writing English.dat" "$work/rebuild.log" || fail "the rebuild did not write the dictionary"
for name in Kidou.dat English.dat Kiroku.dat; do
  same "the learner's file after a rebuild" "$work/learner/$name" "$staged/$name"
done
same "a removed file staged again" "$delivered/English.bac" "$staged/English.bac"

if ((failures > 0)); then
  echo "$failures check(s) failed"
  exit 1
fi
echo "the learner's files outlived the rebuild; the delivered ones were installed"
