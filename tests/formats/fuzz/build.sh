#!/usr/bin/env bash
# Builds the MD2 and Quake 3 map fuzz drivers with clang's libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer into ${1:-/tmp} (md2_fuzz, bsp_fuzz), and writes their seed
# corpus (our figure models, the small test maps, and the game folder's models when
# build/game/3d exists) into md2_corpus and bsp_corpus there.
set -euo pipefail
root="$(cd "$(dirname "$0")/../../.." && pwd)"
out=${1:-/tmp}
objects="$out/formats_fuzz_objects"
mkdir -p "$objects" "$out/md2_corpus" "$out/bsp_corpus"
flags=(-O1 -g -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined
       -I"$root/src" -I"$root/tests/platform" -I/usr/include/irrlicht)
compile() {  # standard, source
  local object="$objects/$(basename "${2%.cpp}").o"
  clang++ "-std=$1" "${flags[@]}" -c "$2" -o "$object"
  echo "$object"
}
common=()
for f in "$root"/src/platform/formats/*.cpp "$root"/src/common/Paths.cpp "$root"/src/common/RegularFile.cpp; do common+=("$(compile c++20 "$f")"); done
for f in "$root"/src/platform/irrlicht/*.cpp "$root"/tests/platform/support/{Md2Writer,Q3MapWriter,DemoScene}.cpp; do
  common+=("$(compile c++17 "$f")")
done
for driver in md2_fuzz bsp_fuzz; do
  clang++ -std=c++17 "${flags[@]}" -fsanitize=fuzzer "$root/tests/formats/fuzz/$driver.cpp" "${common[@]}" \
    -lIrrlicht -lGL -o "$out/$driver"
done
clang++ -std=c++17 "${flags[@]}" -fsanitize=fuzzer-no-link "$root/tests/formats/fuzz/seeds.cpp" "${common[@]}" \
  -lIrrlicht -lGL -o "$out/formats_fuzz_seeds"
"$out/formats_fuzz_seeds" "$out/md2_corpus" "$out/bsp_corpus"
if [ -d "$root/build/game/3d" ]; then cp "$root"/build/game/3d/*.md2 "$out/md2_corpus/"; fi
echo "$out/md2_fuzz $out/bsp_fuzz"
