#!/usr/bin/env bash
# Writes the seed corpus of every fuzz driver into OUT/<driver>/: the shipped quests'
# files (content/, and each game folder given, as the build makes it) and the test fixtures.
#   tests/fuzz/seed-corpus.sh OUT [GAME_FOLDER...]
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
out=$1
shift
places=("$root/content/main" "$root/content/sample" "$root/tests/fixtures" "$@")

# seed DRIVER PATTERN...: every file of the places whose name matches a pattern.
seed() {
  local driver=$1
  shift
  mkdir -p "$out/$driver"
  local args=(-name "$1")
  shift
  for pattern in "$@"; do args+=(-o -name "$pattern"); done
  for place in "${places[@]}"; do
    [ -d "$place" ] || continue
    find -L "$place" -type f \( "${args[@]}" \) -size -1024k -print0 |
      while IFS= read -r -d '' file; do
        cp "$file" "$out/$driver/$(echo "$file" | md5sum | cut -c1-12)-$(basename "$file")"
      done
  done
}

seed seq '*.dat' '*.lvl' '*.qst' '*.cut' '*.tvs' '*.cfg'
seed level '*.lvl'
seed scene '*.txt'
seed cut '*.cut'
seed dialog '*.dlg'
seed scroll '*.scr'
seed shop '*.shp'
seed quest '*.qst'
seed items 'items*.dat'
seed template '*.tpl'
seed save '*.tvs'
seed character '*.chr'
seed classes '*.cls'
seed options options.cfg
seed rez rez.cfg
seed controls controls.cfg
seed tvc tvc.dat
seed tiled '*.tmj'
seed session '*.msg'
seed news '*.rtf'
seed gif '*.gif'
rm -f "$out"/scene/*expected_files.txt "$out"/scene/*news*

# The settings files the game writes when they are missing.
printf '#TRUE#\r\n#TRUE#\r\n#TRUE#\r\n#FALSE#\r\n#TRUE#\r\n#TRUE#\r\n#TRUE#\r\n#TRUE#\r\n' > "$out/options/written.cfg"
printf '#FALSE#\r\n' > "$out/rez/written.cfg"
printf '38\r\n40\r\n39\r\n37\r\n999\r\n32\r\n998\r\n' > "$out/controls/written.cfg"

# The sequential format's first byte picks the order of types: one of each order.
for file in "$out"/seq/*; do
  for order in 00 01 02 03 04 21; do printf "\\x$order" | cat - "$file" > "$file.$order"; done
  rm "$file"
done

# Shader scripts of the kinds maps ship with.
mkdir -p "$out/shader"
printf 'textures/metal\n{\n{\nmap $lightmap\n}\n{\nmap textures/stone.tga\nblendFunc GL_DST_COLOR GL_ZERO\n}\n}\n' > "$out/shader/walls.shader"
cat > "$out/shader/sky.shader" <<'SHADER'
// The sky and the surfaces the map compiler never draws.
textures/skies/night
{
	qer_editorimage textures/skies/stars.tga
	surfaceparm noimpact
	surfaceparm nolightmap
	skyparms - 512 -
	{
		animMap 2 textures/skies/stars1.tga textures/skies/stars2.tga
		tcMod scroll 0.01 0.02
	}
}
textures/common/clip
{
	surfaceparm nodraw
	surfaceparm playerclip
}
Textures\Base\Wall
{
	{
		clampMap "textures/base/wall.jpg"
		rgbGen wave sin 0 1 0 .5
	}
}
SHADER

# Picture headers: the first byte picks the name (0 .bmp, 1 .tga, 2 .png, 3 .jpg, 4 .pcx).
mkdir -p "$out/picture"
for place in "${places[@]}"; do
  [ -d "$place" ] || continue
  find -L "$place" -type f \( -name '*.bmp' -o -name '*.tga' -o -name '*.png' -o -name '*.jpg' -o -name '*.pcx' \) -print0 |
    head -z -n 40 |
    while IFS= read -r -d '' file; do
      case "${file##*.}" in bmp) sel=00 ;; tga) sel=01 ;; png) sel=02 ;; jpg) sel=03 ;; *) sel=04 ;; esac
      { printf "\\x$sel"; head -c 4096 "$file"; } > "$out/picture/$(echo "$file" | md5sum | cut -c1-12)"
    done
done
printf '\x01\x00\x00\x02\x00\x00\x00\x00\x00\x00\x00\x00\x00\x08\x00\x08\x00\x18\x20' > "$out/picture/tga-8x8"

# A two-frame GIF (red, then blue), as the lobby's banner tests use.
printf 'GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\x00\x00\x00\x00\xff!\xf9\x04\x00\x0a\x00\x00\x00,\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00!\xf9\x04\x00\x0a\x00\x00\x00,\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x4c\x01\x00;' > "$out/gif/two-frames.gif"

# What a lobby server sends a logged-in client, one record a line (framed by the driver),
# and a raw datagram after '~'.
mkdir -p "$out/datagram"
printf '4:/\n5:/Lobby\n7:/\n8:/ann:/17\n8:/bob:/18\n9:/\n10:/bob : :/hello\n12:/18:/Lobby\n' > "$out/datagram/chat"
printf '14:/\n13:/5:/Swamp:/x:/1.2.3.4:/1:/ISDN:/main.qst:/pw:/Wolves:/bob\n17:/5\n' > "$out/datagram/games"
printf '21:/\n22:/ann:/today:/Hunt at dusk\n24:/\n25:/ann:/17:/Leader:/x\n40:/TRUE\n3:/0\n31:/1\n' > "$out/datagram/guild"
printf '18:/127.0.0.1:8080/banner.gif:/2\n18:/127.0.0.1:8080/news.rtf:/3\n2:/13:/0:/0\n18:/x/u.bin:/1\n' > "$out/datagram/downloads"
printf '~*/a:/5:/4:/123*/*/b:/6:/7:/123*/\n23:/\n' > "$out/datagram/raw"

for driver in "$out"/*/; do
  [ -n "$(ls -A "$driver")" ] || echo "seed-corpus: no seeds for $(basename "$driver")" >&2
done
