#!/usr/bin/env bash
# Installs the build tree into a fresh prefix, as a Debian package or `cmake --install`
# would, and uses what was installed as a user would: the batch tool on an installed
# example dial, in French and in English, the launcher and the file types.
#   install_test.sh BUILD_DIR
set -euo pipefail
build="$1"
root="$(mktemp -d)"
trap 'rm -rf "$root"' EXIT
prefix="$root/usr"
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" > "$root/install.log" || { cat "$root/install.log"; fail "cmake --install"; }

share="$prefix/share/helvor"
for f in bin/helvor-cli libexec/helvor/helvor-cli-pictures libexec/helvor/libhelvor-places.so share/helvor/Helvor.ini share/helvor/LangageEN.lng share/helvor/html/som.htm \
         share/helvor/html_en/som.htm share/helvor/Manuel.pdf share/helvor/Manual.pdf \
         "share/helvor/examples/Cadran horizontal.hvd" share/applications/helvor.desktop \
         share/icons/hicolor/scalable/apps/helvor.svg share/mime/packages/helvor.xml \
         share/doc/helvor/copyright share/doc/helvor/changelog.gz share/man/man1/helvor.1.gz \
         share/man/man1/helvor-cli.1.gz; do
  [ -e "$prefix/$f" ] || fail "$f is not installed"
done

# The installed batch tool reads its files from share/helvor and a user's home.
export HOME="$root/home"
mkdir -p "$HOME"
unset XDG_CONFIG_HOME
export QT_QPA_PLATFORM=offscreen
dial="$share/examples/Cadran horizontal.hvd"
french="$("$prefix/bin/helvor-cli" render "$dial" --report -)" || fail "helvor-cli render exited $?"
grep -q "Lignes horaires :" <<<"$french" || fail "no French report: $french"
english="$("$prefix/bin/helvor-cli" render "$dial" --report - --language EN)" || fail "render --language EN"
grep -q "Hour lines:" <<<"$english" || fail "no English report: $english"
grep -q "Lignes horaires" <<<"$english" && fail "French left in the English report"
[ -z "$(find "$HOME" -name 'Mes cadrans')" ] || fail "helvor-cli created the user's dial folder"
if "$prefix/bin/helvor-cli" render "$dial" --language XX 2> "$root/err"; then fail "a missing language file"; fi
grep -q "LangageXX" "$root/err" || fail "the missing language file is not named: $(cat "$root/err")"

# A picture runs in the picture program, which reads the files of the installed tool.
english="$("$prefix/bin/helvor-cli" render "$dial" --png "$root/dial.png" --report - --language EN)" ||
  fail "render --png exited $?"
grep -q "Hour lines:" <<<"$english" || fail "the picture program has no English report: $english"
[ -s "$root/dial.png" ] || fail "no PNG drawing"
# Both programs of the batch tool load the towns and zones from the installed module.
towns="$("$prefix/bin/helvor-cli" place Strasbourg)" || fail "helvor-cli place exited $?"
grep -q "France: 48.5.* N, 7.7.* E, Europe/Paris" <<<"$towns" || fail "no town from the installed module: $towns"
"$prefix/bin/helvor-cli" render "$dial" --zone Europe/Paris --png "$root/zoned.png" || fail "render --zone --png exited $?"
# The desktop program creates "Mes cadrans" in the documents folder the desktop names (a
# German desktop's "Dokumente") and seeds it with the example dials.
if [ -x "$prefix/bin/helvor" ]; then
  mkdir -p "$HOME/.config"
  echo 'XDG_DOCUMENTS_DIR="$HOME/Dokumente"' > "$HOME/.config/user-dirs.dirs"
  "$prefix/bin/helvor" > "$root/helvor.log" 2>&1 &
  helvor_pid=$!
  seeded() {
    for example in "$share/examples/"*.hvd; do
      cmp -s "$example" "$HOME/Dokumente/Mes cadrans/$(basename "$example")" || return 1
    done
  }
  for _ in $(seq 1 1200); do
    seeded && break
    kill -0 "$helvor_pid" 2>/dev/null || break
    sleep 0.05
  done
  kill "$helvor_pid" 2>/dev/null || true
  wait "$helvor_pid" 2>/dev/null || true
  seeded || { cat "$root/helvor.log"; fail "the desktop program did not seed Dokumente/Mes cadrans"; }
  if [ -e "$HOME/Documents/Mes cadrans" ]; then fail "Mes cadrans went to ~/Documents, not the desktop's documents folder"; fi
fi

desktop-file-validate "$prefix/share/applications/helvor.desktop" || fail "desktop-file-validate"
grep -q "^MimeType=application/x-helvor-dial;application/x-helvor-desktop-dial;" \
  "$prefix/share/applications/helvor.desktop" || fail "the launcher does not open dial files"

# The MIME types register, and a dial file is recognised by its name.
mime="$root/mime"
mkdir -p "$mime/packages"
cp "$prefix/share/mime/packages/helvor.xml" "$mime/packages/"
XDG_DATA_DIRS="$root" update-mime-database "$mime" > "$root/mime.log" 2>&1 || { cat "$root/mime.log"; fail "update-mime-database"; }
[ -s "$root/mime.log" ] && { cat "$root/mime.log"; fail "update-mime-database complained"; }
[ -f "$mime/application/x-helvor-dial.xml" ] && [ -f "$mime/application/x-helvor-desktop-dial.xml" ] ||
  fail "the dial types were not registered"
grep -q '\*\.hvd' "$mime/globs2" && grep -q '\*\.hvb' "$mime/globs2" || fail "no glob for .hvd and .hvb"
echo "installation: 1 passed, 0 failed"
