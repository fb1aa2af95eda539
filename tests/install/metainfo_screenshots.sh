#!/usr/bin/env bash
# Every screenshot the AppStream metainfo names is in packaging/screenshots/ under the same
# file name, a PNG of the size the metainfo gives, no larger than 1024x768, and every
# picture kept there is named (a software centre shows only what the site publishes).
# Usage: metainfo_screenshots.sh SOURCE_FOLDER
set -euo pipefail
source=$1
metainfo=$source/packaging/org.thornvale.Thornvale.metainfo.xml
folder=$source/packaging/screenshots
failed=0
fail() { echo "FAIL: $*"; failed=$((failed + 1)); }

named=()
while read -r width height url; do
  file=${url##*/}
  named+=("$file")
  [[ $url == https://* ]] || fail "$url is not an https address"
  [ -f "$folder/$file" ] || { fail "$file is named but not in packaging/screenshots"; continue; }
  # A PNG's width and height are the big-endian words at bytes 16 and 20.
  [ "$(head -c 8 "$folder/$file" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || fail "$file is not a PNG"
  read -r w h < <(od -An -j16 -N8 -tu1 "$folder/$file" |
                  awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}')
  [ "$w $h" = "$width $height" ] || fail "$file is ${w}x$h, the metainfo says ${width}x$height"
  [ "$w" -le 1024 ] && [ "$h" -le 768 ] || fail "$file is larger than 1024x768"
done < <(sed -n 's/.*<image type="source" width="\([0-9]*\)" height="\([0-9]*\)">\([^<]*\)<\/image>.*/\1 \2 \3/p' "$metainfo")

[ ${#named[@]} -ge 2 ] || fail "the metainfo names ${#named[@]} screenshots"
for picture in "$folder"/*.png; do
  printf '%s\n' "${named[@]}" | grep -qxF "$(basename "$picture")" || fail "$(basename "$picture") is not named in the metainfo"
done
[ "$failed" -eq 0 ] && echo "metainfo screenshots: ${#named[@]} named and present"
exit "$failed"
