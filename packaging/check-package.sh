#!/usr/bin/env bash
# Checks a built .deb the way a player's machine would meet it: unpacked into
# a bare root, away from the source tree and with no STUNTLINE_LEVELS_DIR, its
# binary tells its version and the autopilot finishes level 0 from the
# package's own levels; its Depends name the libraries the game opens itself;
# its desktop entry and metainfo pass the desktop's checkers.
#
#     packaging/check-package.sh build/stuntline_1.0.0_amd64.deb
set -euo pipefail
deb=$(realpath "$1")
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg -x "$deb" "$root/tree"
cd "$root"
unset STUNTLINE_LEVELS_DIR
game=$root/tree/usr/games/stuntline

version=$(dpkg-deb -f "$deb" Version)
[ "$("$game" --version)" = "stuntline $version" ] || { echo "check-package: --version is not $version" >&2; exit 1; }

out=$("$game" --headless --level 0 --autopilot --log-level warn --data-dir "$root/data")
grep -q '^result: level=0 finished=1 ' <<<"$out" || { echo "check-package: level 0 not finished: $out" >&2; exit 1; }

depends=$(dpkg-deb -f "$deb" Depends)
for lib in libsdl2-2.0-0 libopenal1 libfreetype6 libfontconfig1 fonts-dejavu-core libgl1; do
  grep -Eq "(^|, )$lib( |,|$)" <<<"$depends" || { echo "check-package: Depends lacks $lib: $depends" >&2; exit 1; }
done

desktop-file-validate "$root"/tree/usr/share/applications/*.desktop
appstreamcli validate --no-net --pedantic "$root"/tree/usr/share/metainfo/*.metainfo.xml >/dev/null
grep -q "^Exec=/usr/games/stuntline$" "$root"/tree/usr/share/applications/*.desktop ||
  { echo "check-package: the desktop entry does not start /usr/games/stuntline" >&2; exit 1; }
echo "check-package: $(basename "$deb") $out"
