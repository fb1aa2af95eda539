#!/usr/bin/env bash
# Installs the build into a scratch prefix and runs the installed programs from there: they
# find the game data and the video module in the prefix, and the game, started by a user
# who cannot write the prefix, keeps its settings in that user's XDG folders.
# With --package, the build's Debian package is made and unpacked into a scratch root instead
# (as dpkg would install it, without touching this machine), and its /usr is the prefix.
# Usage: installed_game.sh [--package] BUILD_FOLDER
set -euo pipefail
package=0
if [ "$1" = --package ]; then package=1; shift; fi
build=$1
scratch=$(mktemp -d "${TMPDIR:-/tmp}/thornvale-install.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
chmod 755 "$scratch"
failed=0
fail() { echo "FAIL: $*"; failed=$((failed + 1)); }

if [ "$package" -eq 1 ]; then
  # The programs as the package's unit and menu entry name them once installed.
  installed_bin=/usr/bin
  prefix=$scratch/root/usr
  (cd "$build" && cpack -G DEB -B "$scratch/package") >"$scratch/install.log" 2>&1 ||
    { cat "$scratch/install.log"; exit 1; }
  deb=$(find "$scratch/package" -maxdepth 1 -name 'thornvale_*.deb' | head -1)
  [ -n "$deb" ] || { echo "FAIL: cpack made no thornvale_*.deb"; cat "$scratch/install.log"; exit 1; }
  info=$(dpkg-deb --info "$deb")
  grep -q "^ Package: thornvale$" <<<"$info" || fail "the package is not called thornvale"
  grep -q "^ Depends: .*libsdl2" <<<"$info" || fail "the package does not depend on the libraries it links: $info"
  dpkg-deb --extract "$deb" "$scratch/root"
else
  prefix=$scratch/prefix
  installed_bin=$prefix/bin
  cmake --install "$build" --prefix "$prefix" >"$scratch/install.log" || { cat "$scratch/install.log"; exit 1; }
fi
touch "$scratch/installed"

for file in bin/thornvale bin/thornvale-check bin/thornvale-levelc bin/hearthlink-server bin/hearthlink-sign \
            lib/thornvale/thornvale-video.so share/thornvale/items.dat share/thornvale/main.qst \
            share/thornvale/tvc.dat share/thornvale/lvl share/thornvale/scr/classes.cls share/thornvale/mnu \
            share/thornvale/snd share/thornvale/sample share/hearthlink/web/news.rtf \
            share/applications/thornvale.desktop share/metainfo/org.thornvale.Thornvale.metainfo.xml \
            share/icons/hicolor/48x48/apps/thornvale.png share/icons/hicolor/64x64/apps/thornvale.png \
            share/icons/hicolor/128x128/apps/thornvale.png share/icons/hicolor/256x256/apps/thornvale.png; do
  [ -e "$prefix/$file" ] || fail "$file is not installed"
done
for file in thornvale thornvale-check thornvale-video.so options.cfg controls.cfg saves screenshots; do
  [ ! -e "$prefix/share/thornvale/$file" ] || fail "share/thornvale/$file should not be installed"
done

version=$("$prefix/bin/thornvale" --version) || fail "thornvale --version failed"
[[ "$version" =~ ^thornvale\ [0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "thornvale --version said \"$version\""

# The lobby server: its version, and its service unit naming the installed program, which
# systemd's own checker accepts.
server_version=$("$prefix/bin/hearthlink-server" --version) || fail "hearthlink-server --version failed"
[[ "$server_version" =~ ^hearthlink-server\ [0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "hearthlink-server --version said \"$server_version\""
unit=$prefix/lib/systemd/system/hearthlink-server.service
if [ ! -f "$unit" ]; then
  fail "the server's service unit is not installed"
else
  grep -qx "ExecStart=$installed_bin/hearthlink-server" "$unit" ||
    fail "the unit does not start $installed_bin/hearthlink-server"
  # It warns of settings it ignores and still succeeds: any word from it is a failure.
  # The packaged unit names /usr/bin, which is not this machine's: a copy names the unpacked program.
  sed "s|^ExecStart=$installed_bin/|ExecStart=$prefix/bin/|" "$unit" >"$scratch/hearthlink-server.service"
  verify=$(systemd-analyze verify "$scratch/hearthlink-server.service" 2>&1) || true
  [ -z "$verify" ] || fail "systemd-analyze verify: $verify"
fi

# The installed checker's default quest is the installed main quest.
if ! check=$("$prefix/bin/thornvale-check" 2>&1); then fail "thornvale-check of the installed main quest: $check"; fi
# --data-path names another data folder: one without an item catalogue cannot start, and
# says so before it looks for a display.
mkdir -p "$scratch/other"
DISPLAY='' timeout 30 "$prefix/bin/thornvale" --data-path "$scratch/other" >"$scratch/other.log" 2>&1 || true
grep -q "$scratch/other/items.dat" "$scratch/other.log" || { fail "--data-path was not read"; cat "$scratch/other.log"; }

# The installed game, started on a virtual display by a user who cannot write the prefix,
# writes its settings to its XDG folders and nothing into the prefix.
if command -v xvfb-run >/dev/null; then
  home=$scratch/home
  mkdir -p "$home"
  as_user=()
  if [ "$(id -u)" -eq 0 ]; then
    chown 65534:65534 "$home"
    as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
  fi
  # At the title, the Video button plays the intro video through the installed video module;
  # then the game is stopped, and must still have been running.
  # shellcheck disable=SC2016  # expanded by the inner shell
  play='"$1" --scale 1 & game=$!
        sleep 4
        xdotool mousemove --window "$(xdotool search --name Thornvale | head -1)" 207 462 click 1
        sleep 2
        grep -o "[^ ]*thornvale-video.so" /proc/$game/maps | head -1
        kill -0 $game && kill $game && echo "still running"'
  # A second try when the virtual display could not give the game an OpenGL window (it
  # happens on a loaded machine); what is checked below holds either way.
  for try in 1 2; do
    env -i PATH="$PATH" HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" \
      "${as_user[@]}" timeout 60 xvfb-run -a -s "-screen 0 1280x1024x24" bash -c "$play" play "$prefix/bin/thornvale" \
      >"$scratch/game.log" 2>&1 || true
    grep -q "cannot open the game window" "$scratch/game.log" || break
    echo "try $try: no OpenGL window on the virtual display"
  done
  grep -qx "still running" "$scratch/game.log" || { fail "the installed game did not keep running"; cat "$scratch/game.log"; }
  grep -qx "$prefix/lib/thornvale/thornvale-video.so" "$scratch/game.log" ||
    { fail "the installed video module was not loaded"; cat "$scratch/game.log"; }
  [ -f "$home/config/thornvale/options.cfg" ] || fail "no options.cfg in the user's XDG config folder"
  written=$(cd "$prefix" && find . -newer "$scratch/installed")
  [ -z "$written" ] || fail "the game wrote into the prefix: $written"

else
  fail "xvfb-run is missing (scripts/install-deps installs it)"
fi

[ "$failed" -eq 0 ]
