#!/usr/bin/env bash
# Makes the Debian package of the build tree, as tools/package.sh does, and checks what a
# user's system gets: stripped programs, the licence, the changelog, the manual pages, a
# description, the recommended xdg-utils, a maintainer who is not a placeholder, and no
# lintian error.
#   package_test.sh BUILD_DIR
set -euo pipefail
build="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work" > "$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; fail "cpack"; }
deb=$(ls "$work"/helvor_*.deb)

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = helvor ] || fail "package name $(field Package)"
maintainer="$(field Maintainer)"
[[ "$maintainer" =~ ^The\ Helvor\ developers\ \<[^@\>]+@[^@\>]+\>$ ]] || fail "maintainer: $maintainer"
[[ "$maintainer" == *example* ]] && fail "a placeholder maintainer: $maintainer"
[[ "$(field Recommends)" == *xdg-utils* ]] || fail "xdg-utils is not recommended: $(field Recommends)"
description="$(field Description)"
[ "$(wc -l <<<"$description")" -ge 5 ] || fail "no extended description: $description"

dpkg-deb -x "$deb" "$work/root"
for f in usr/share/doc/helvor/copyright usr/share/doc/helvor/changelog.gz usr/share/man/man1/helvor.1.gz \
         usr/share/man/man1/helvor-cli.1.gz; do
  [ -s "$work/root/$f" ] || fail "$f is not in the package"
done
grep -q "^License: GPL-3+" "$work/root/usr/share/doc/helvor/copyright" || fail "the copyright names no GPL-3+"
zcat "$work/root/usr/share/doc/helvor/changelog.gz" | head -n1 | grep -q "^helvor (" ||
  fail "the changelog does not start with the package"
for manual in helvor helvor-cli; do
  zcat "$work/root/usr/share/man/man1/$manual.1.gz" | grep -q "^\.TH" || fail "$manual.1 is not a manual page"
done
for program in helvor helvor-cli; do
  [ -x "$work/root/usr/bin/$program" ] || continue
  # A stripped program has no symbol table.
  if readelf -S "$work/root/usr/bin/$program" | grep -q "\.symtab"; then fail "$program is not stripped"; fi
done

if command -v lintian > /dev/null; then
  lintian --no-tag-display-limit "$deb" > "$work/lintian.log" 2>&1 || true
  cat "$work/lintian.log"
  if grep -q "^E: " "$work/lintian.log"; then fail "lintian errors"; fi
fi
echo "package: 1 passed, 0 failed"
