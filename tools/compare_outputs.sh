#!/usr/bin/env bash
# Compares every output of helvor-cli between a base commit and the working tree.
#
#   tools/compare_outputs.sh BASE_COMMIT
#
# Builds BASE (a git worktree in build-compare/base-src) and the working tree, both in
# Release without tests, then runs the batch tool of each on the example dials and on a
# corpus of generated dials: horizontal, south and north walls, decliners, recliners,
# overhangs, polar and equatorial planes, the southern hemisphere and the tropics, with
# every drawing option; each command (solve from the two shadows, simulate, trace, the
# complementary computations, the test page), the ephemerides, `advise`, printing to PDF
# and the conversion of files of every older version.  The report, DXF (its creation date
# masked), SVG, PDF text and pages, converted and saved files, standard output, standard
# error and exit status must be byte-identical; PNG files must hold the same pixels (the
# same picture may be written in indexed or true colour).  Prints how many outputs were
# compared and names those that differ; exits 1 when any differs, 2 when it cannot run.
#
# JOBS (default 3) sets the parallel compile and run jobs.  The outputs stay in
# build-compare/out-base and build-compare/out-head when any differs (always with KEEP=1).
set -euo pipefail

if [[ $# -ne 1 ]]; then
  echo "usage: tools/compare_outputs.sh BASE_COMMIT" >&2
  exit 2
fi
ROOT=$(git -C "$(dirname "$0")/.." rev-parse --show-toplevel)
BASE=$(git -C "$ROOT" rev-parse --verify "$1^{commit}") || { echo "no such commit: $1" >&2; exit 2; }
JOBS=${JOBS:-3}
WORK=$ROOT/build-compare
mkdir -p "$WORK"
[[ -f /work/ccache.env ]] && source /work/ccache.env
for tool in pdftotext pdftoppm cmp; do
  command -v $tool >/dev/null || { echo "compare_outputs: $tool is missing (apt-get install poppler-utils)" >&2; exit 2; }
done

# --- The two batch tools -------------------------------------------------------------
build_cli() {  # build_cli SOURCE BUILD
  cmake -S "$1" -B "$2" -DCMAKE_BUILD_TYPE=Release -DHELVOR_TESTS=OFF -DHELVOR_BENCH=OFF -DHELVOR_QT=ON \
    -DHELVOR_SANITIZE=OFF >"$2.log" 2>&1 || { cat "$2.log" >&2; return 1; }
  cmake --build "$2" -j"$JOBS" --target helvor-cli >>"$2.log" 2>&1 || { tail -40 "$2.log" >&2; return 1; }
}

git -C "$ROOT" worktree prune
if [[ -e "$WORK/base-src/.git" ]]; then
  git -C "$WORK/base-src" checkout --quiet --detach "$BASE"
else
  rm -rf "$WORK/base-src"
  git -C "$ROOT" worktree add --quiet --detach "$WORK/base-src" "$BASE"
fi
echo "compare_outputs: building base $(git -C "$ROOT" log -1 --format='%h %s' "$BASE" | cut -c1-70)"
build_cli "$WORK/base-src" "$WORK/base-build"
echo "compare_outputs: building the working tree"
build_cli "$ROOT" "$WORK/head-build"
started=$SECONDS

# --- The corpus ------------------------------------------------------------------------
# write_dial FILE key=value...: a dial file from the template; the keys are the defaults
# below.  `version` 1 to 6 leaves out what that version lacks; `ext=1` writes the extended
# form with the test page's data; `latin1=1` writes Latin-1 with CR LF line ends.
write_dial() {
  local file=$1
  shift
  local version=6 ext=0 latin1=0 rect=Non side=400 rheight=300 rwidth=400 gnomon=60 final=Non gf=80 gx=10 gy=-20
  local d1=15/05/2025 t1=11:30:00 x1='' y1='' d2=15/05/2025 t2=13:30:00 x2='' y2='' limit=Oui solar=Non lat='48°51°24' south=Non
  local midday=Non mdtime=12:30:00 full=Oui long='2°21°8' east=Oui zone=1:00 grid=50 div=2 lines=Oui
  local points=Non axes=Non grids=Non horizon=Non signs=3 diurnal=Non ddate=21/06/2025 arcs2=Non arcs1=Non
  local lhlim=Non shadow=Oui clock=0 htime=15:00:00 eight2=Non eight1=Non visible=Oui gnomonic=Non refrac=Non
  local dec=0 deceast=Oui inc=0 rot=0 cmd=3
  local tlong=-2.35 tlat=48.85 tzone=1 tdec=30 tinc=90 tround=1 trot=0 tcorref=Non tpta=Non
  local "$@"
  local yes_no_divisions=$div yes_no_signs=$signs
  if ((version < 4)); then  # older files: yes/no for half hours and for every sign
    [[ $div == 2 ]] && yes_no_divisions=Oui || yes_no_divisions=Non
    [[ $signs == 7 ]] && yes_no_signs=Oui || yes_no_signs=Non
  fi
  line() { (( version >= $1 )) && printf '%s\n' "$2" || true; }
  {
    if ((ext)); then echo "Helvor${version}d"; else echo "Helvor$version"; fi
    line 2 "$rect 'Cadran rectangulaire"
    if [[ $rect == Oui && $version -ge 2 ]]; then
      line 2 "$rheight 'Hauteur du cadran"
      line 2 "$rwidth 'Largeur du cadran"
    else
      line 1 "$side 'Coté du cadran"
    fi
    line 1 "$gnomon 'Hauteur du gnomon"
    line 2 "$final 'Gnomon final différent"
    if [[ $final == Oui ]]; then
      line 2 "$gf 'Hauteur finale"
      line 2 "$gx 'x du gnomon final"
      line 2 "$gy 'y du gnomon final"
    fi
    line 1 "$d1 'Jour 1"
    line 1 "$t1 'Heure 1"
    line 1 "$x1 'x 1"
    line 1 "$y1 'y 1"
    line 1 "$d2 'Jour 2"
    line 1 "$t2 'Heure 2"
    line 1 "$x2 'x 2"
    line 1 "$y2 'y 2"
    line 1 "$limit 'Limitation du tracé"
    line 6 "$solar 'Cadran à heures vraies"
    if [[ $limit == Oui ]]; then
      line 1 "$lat 'Latitude"
      line 1 "$south 'Hémisphère sud"
      line 1 "$midday 'Mi-journée"
      [[ $midday == Oui ]] && line 1 "$mdtime 'Heure de mi-journée"
      line 1 "$full 'Localisation complète"
    fi
    if [[ ($limit == Oui && $full == Oui) || $solar == Oui ]]; then
      line 1 "$long 'Longitude"
      line 1 "$east 'Est du méridien origine"
      line 1 "$zone 'Fuseau horaire"
    fi
    line 3 "$grid 'Coté des carreaux"
    line 3 "$yes_no_divisions 'Tracé des fractions d'heure"
    line 3 "$lines 'Tracé des lignes horaires"
    line 3 "$points 'Tracé des 2 points de saisie"
    line 3 "$axes 'Tracé des axes"
    line 3 "$grids 'Tracé des carreaux"
    line 3 "$horizon 'Tracé de l'horizon"
    line 3 "$yes_no_signs 'Tracé des arcs des signes"
    line 4 "$diurnal 'Tracé de l'arc diurne d'une date"
    line 4 "$ddate 'Date"
    line 4 "$arcs2 'Tracé des arcs de juillet à décembre"
    line 4 "$arcs1 'Tracé des arcs de janvier à juin"
    line 4 "$lhlim 'Limitation des lignes horaires"
    line 4 "$shadow 'Tracé des ombres"
    line 4 "$clock 'Heures été/hiver"
    line 4 "$htime 'Heure"
    line 3 "$eight2 'Tracé des demi-8 de juillet à décembre"
    line 3 "$eight1 'Tracé des demi-8 de janvier à juin"
    line 3 "$visible 'Porte-ombre visible"
    line 3 "$gnomonic 'Porte-ombre type gnomon"
    line 5 "$refrac 'Tracé intégrant la réfraction"
    line 5 "$dec 'Déclinaison pour simulation"
    line 5 "$deceast 'Déclinaison est pour simulation"
    line 5 "$inc 'Inclinaison pour simulation"
    line 5 "$rot 'Rotation pour simulation"
    line 5 "$cmd 'Dernière commande"
    if ((ext)); then
      echo "$tlong 'Longitude"
      echo "$tlat 'Latitude"
      echo "$tzone 'Fuseau horaire"
      echo "$tdec 'Déclinaison"
      echo "$tinc 'Inclinaison"
      echo "$tround 'Arrondi"
      echo "$trot 'Rotation"
      echo "$tcorref 'Correction de la réfraction"
      echo "$tpta 'Points à 12 h TU"
    fi
    echo "---"
    echo "Cadran d'essai ${file##*/}"
    echo "---"
  } >"$file.tmp"
  if ((latin1)); then
    iconv -f UTF-8 -t LATIN1 "$file.tmp" | sed 's/$/\r/' >"$file"
    rm "$file.tmp"
  else
    mv "$file.tmp" "$file"
  fi
}

CORPUS=$WORK/corpus
rm -rf "$CORPUS"
mkdir -p "$CORPUS"
cp "$ROOT"/examples/*.hvd "$CORPUS/"

# The planes: name, then the keys of the place and orientation.
PLANES=(
  "horizontal|inc=0"
  "horizontal-equator|inc=0 lat=0°30° long=10° zone=1:00"
  "horizontal-arctic|inc=0 lat=66°40° long=25°40° zone=2:00"
  "south-wall|inc=90"
  "north-wall|inc=90 dec=180 side=800 d1=21/06/2025 t1=07:00:00 d2=21/06/2025 t2=19:30:00"
  "decliner-east|inc=90 dec=35°30°"
  "decliner-west|inc=90 dec=62° deceast=Non t1=15:00:00 t2=17:00:00"
  "east-wall|inc=90 dec=90 t2=11:00:00"
  "recliner|inc=40"
  "recliner-declining|inc=60 dec=25 deceast=Non rot=15"
  "polar|inc=41°8°36"
  "equatorial|inc=131°8°36 d1=15/12/2025 d2=15/12/2025"
  "overhang|inc=120 dec=20 side=600 gnomon=20"
  "overhang-declining|inc=105 dec=50 deceast=Non gnomon=30 d1=21/06/2025 t1=16:00:00 d2=21/06/2025 t2=18:30:00"
  "south-horizontal|inc=0 lat=33°52° south=Oui long=151°12° zone=10:00 d1=10/12/2025 d2=10/01/2026"
  "south-wall-north-facing|inc=90 dec=180 lat=34°36° south=Oui long=58°22° east=Non zone=-3:00 d1=01/07/2025 t1=11:00:00 d2=01/07/2025 t2=14:00:00"
  "south-decliner|inc=90 dec=140 lat=23°32° south=Oui long=46°38° east=Non zone=-3:00 d1=01/07/2025 t1=09:00:00 d2=01/07/2025 t2=11:30:00"
  "south-recliner|inc=55 dec=10 deceast=Non gnomon=30 lat=41°17° south=Oui long=174°46° zone=12:00 d1=01/02/2026 t1=11:00:00 d2=01/02/2026 t2=16:00:00"
)
# The drawing options, each set on several planes in turn.
OPTIONS=(
  "div=1 signs=0 lines=Oui shadow=Non"
  "div=2 signs=3 horizon=Oui points=Oui axes=Oui"
  "div=4 signs=7 diurnal=Oui ddate=11/11/2025 grids=Oui grid=40"
  "div=6 signs=1 arcs2=Oui arcs1=Oui lhlim=Oui clock=1 htime=10:20:00"
  "div=2 signs=2 eight2=Oui eight1=Oui visible=Oui gnomonic=Oui refrac=Oui"
  "div=1 signs=3 solar=Oui shadow=Oui htime=12:00:00 clock=2"
  "div=2 signs=3 rect=Oui rheight=250 rwidth=420 final=Oui gf=75 gx=12 gy=-30"
  "div=4 signs=2 midday=Oui visible=Non zone=2:00"
  "div=2 signs=3 lhlim=Oui gnomonic=Oui eight1=Oui htime=08:00:00 horizon=Oui"
)
i=0
for plane in "${PLANES[@]}"; do
  name=${plane%%|*}
  keys=${plane#*|}
  for k in 0 1; do
    option=${OPTIONS[$(((i + 4 * k) % ${#OPTIONS[@]}))]}
    # shellcheck disable=SC2086
    write_dial "$CORPUS/g-$name-$k.hvd" gnomon=$((50 + 10 * (i % 5))) $keys $option
  done
  i=$((i + 1))
done
# The test page over the plane families (extended form): the shadow points of a test plane
# and the dial solved from them; the files it saves are solved again below.
TESTS=(
  "t-wall|tdec=0 tinc=90"
  "t-decliner|tdec=-40 tinc=90 tround=2 t1=08:00:00 t2=11:30:00"
  "t-recliner|tdec=15 tinc=50 trot=20"
  "t-horizontal|tdec=0 tinc=0 tround=0"
  "t-overhang|tdec=-25 tinc=110 tcorref=Oui t1=09:00:00 t2=11:00:00"
  "t-south|tlat=-33.87 tlong=-151.2 tzone=10 tdec=170 tinc=90 tpta=Oui lat=33°52° south=Oui long=151°12° zone=10:00 d1=10/12/2025 d2=10/01/2026"
  "t-polar|tdec=0 tinc=41.15 tround=3"
  "t-unlimited|tdec=20 tinc=70 limit=Non"
)
for t in "${TESTS[@]}"; do
  # shellcheck disable=SC2086
  write_dial "$CORPUS/${t%%|*}.hvd" ext=1 cmd=1 ${t#*|}
done
# Older versions to convert and to solve from their two shadows (the wall of Bordeaux).
BORDEAUX="gnomon=100 side=400 lat=44°50° long=0°34° east=Non t1=14:00:00 x1=2.2 y1=-181.9 t2=17:30:00 x2=164.4 y2=-106.2 cmd=1"
for v in 1 2 3 4 5; do
  # shellcheck disable=SC2086
  write_dial "$CORPUS/v$v-wall.hvd" version=$v $BORDEAUX signs=7 div=2 latin1=$((v >= 3))
  # shellcheck disable=SC2086
  write_dial "$CORPUS/v$v-final.hvd" version=$v $BORDEAUX rect=Oui final=Oui gf=90 signs=2 div=1 horizon=Oui
done

# --- The runs ----------------------------------------------------------------------------
# Each line of a run list: an output stem, then helvor-cli's arguments (tab-separated);
# OUT in the arguments stands for the stem.
RUNS=$WORK/runs.txt
: >"$RUNS"
run() {
  local stem=$1
  shift
  local IFS=$'\t'
  echo "$stem"$'\t'"$*" >>"$RUNS"
}
for f in "$CORPUS"/*.hvd; do
  d=${f##*/}
  s=${d%.hvd}
  case $s in
    t-*)
      run "$s.test" test "$d" --map --report OUT.report --png OUT.png --save OUT.hvd
      run "$s.testreport" test "$d" --map --report OUT.report
      run "$s.convert" convert "$d" OUT.hvd --map --extended
      ;;
    v[0-9]-*)
      run "$s.convert" convert "$d" OUT.hvd
      run "$s.render" render "$d" --report OUT.report --png OUT.png --dxf OUT.dxf
      run "$s.nopicture" render "$d" --report OUT.report --dxf OUT.dxf
      ;;
    *)
      for c in 2 3; do
        run "$s.render$c" render "$d" --command $c --report OUT.report --png OUT.png --dxf OUT.dxf --svg OUT.svg
        # Without a picture, helvor-cli computes the report and the DXF without Qt.
        run "$s.nopicture$c" render "$d" --command $c --report OUT.report --dxf OUT.dxf
      done
      run "$s.render8" render "$d" --command 8 --report OUT.report
      run "$s.ephemerides" ephemerides "$d"
      run "$s.convert" convert "$d" OUT.hvd
      ;;
  esac
done
for d in "Mur déclinant ouest.hvd" "Mur plein sud.hvd" "Cadran horizontal.hvd" "Cadran polaire.hvd"; do
  s=${d%.hvd}
  s=${s// /_}
  run "x-$s.render" render "$d" --report OUT.report --png OUT.png --dxf OUT.dxf --svg OUT.svg --pdf OUT.pdf
  run "x-$s.a4" render "$d" --pdf OUT.pdf --pdf-paper A4
  run "x-$s.small" render "$d" --size 300 200 --png OUT.png
  run "x-$s.smalldxf" render "$d" --size 300 200 --dxf OUT.dxf
  run "x-$s.english" render "$d" --language EN --report OUT.report
  run "x-$s.complementary" complementary "$d"
  run "x-$s.advise" advise "$d" --json
  run "x-$s.test" test "$d" --map --report OUT.report --png OUT.png
done
for layout in listing half page two four; do
  run "x-print-$layout" print "Mur déclinant ouest.hvd" --layout $layout --pdf OUT.pdf
done
run "x-print-letter" print "Mur plein sud.hvd" --layout page --pdf OUT.pdf --paper Letter
run "x-advise-plain" advise "Mur déclinant ouest.hvd" --sigma 2
for g in g-decliner-east-1 g-south-recliner-0 g-overhang-1; do
  run "$g.svgpdf" render "$g.hvd" --command 3 --svg OUT.svg --pdf OUT.pdf --pdf-paper A3
done

# Runs one list in a folder holding a copy of the corpus, with the given tool.
run_all() {  # run_all CLI DIR LIST
  local cli=$1 dir=$2 list=$3
  mkdir -p "$dir"
  cp "$CORPUS"/*.hvd "$dir/"
  export CLI=$cli
  (cd "$dir" && tr '\n' '\0' <"$list" | xargs -0 -P "$JOBS" -n 1 bash -c '
    IFS=$'"'"'\t'"'"' read -r -a words <<<"$1"
    stem=${words[0]}
    args=("${words[@]:1}")
    args=("${args[@]//OUT/$stem}")
    QT_QPA_PLATFORM=offscreen "$CLI" "${args[@]}" >"$stem.stdout" 2>"$stem.stderr"
    echo $? >"$stem.status"' _)
}

OUT_BASE=$WORK/out-base
OUT_HEAD=$WORK/out-head
rm -rf "$OUT_BASE" "$OUT_HEAD"
run_all "$WORK/base-build/helvor-cli" "$OUT_BASE" "$RUNS" &
run_all "$WORK/head-build/helvor-cli" "$OUT_HEAD" "$RUNS"
wait
# The dials the base's test page saved, solved from their two shadows (command 1).
RUNS2=$WORK/runs2.txt
: >"$RUNS2"
RUNS=$RUNS2
for f in "$OUT_BASE"/t-*.test.hvd; do
  [[ -f $f ]] || continue
  s=${f##*/}
  s=solve-${s%.test.hvd}
  cp "$f" "$CORPUS/$s.hvd"
  run "$s.render1" render "$s.hvd" --map --command 1 --report OUT.report --png OUT.png --dxf OUT.dxf --svg OUT.svg
  run "$s.nopicture1" render "$s.hvd" --map --command 1 --report OUT.report --dxf OUT.dxf
  run "$s.advise" advise "$s.hvd" --map --json
  run "$s.render8" render "$s.hvd" --map --command 8 --report OUT.report
done
run_all "$WORK/base-build/helvor-cli" "$OUT_BASE" "$RUNS2" &
run_all "$WORK/head-build/helvor-cli" "$OUT_HEAD" "$RUNS2"
wait

# --- The comparison ----------------------------------------------------------------------
# What is compared of each output: the DXF without its creation date, the PDF's text and
# its pages at a low resolution, the PNG's pixels, every other file as it is.
comparable() {  # comparable FILE: writes the comparable form on standard output
  case $1 in
    *.dxf) awk '{ sub(/\r$/, "") } mask == 1 { mask = 2; print; next } mask == 2 { print "(date)"; mask = 0; next }
                $0 == "$TDCREATE" { mask = 1 } { print }' "$1" ;;
    *print*.pdf)  # a printed page shows when it was printed
      pdftotext -q "$1" - | sed -E 's/[0-9]{1,2} [^ ]+ [0-9]{4} [0-9]{2}:[0-9]{2}:[0-9]{2}/(date)/g' ;;
    *.pdf)
      pdftotext -q "$1" - || echo "(pdftotext failed)"
      local pages
      pages=$(mktemp -d)
      pdftoppm -q -r 24 -gray "$1" "$pages/p" && cat "$pages"/p* 2>/dev/null | cksum
      rm -rf "$pages"
      ;;
    *.png) python3 "$ROOT/tools/png_pixels.py" "$1" || echo "(not a PNG file)" ;;
    *) cat "$1" ;;
  esac
}
compared=0
differ=()
while IFS= read -r name; do
  compared=$((compared + 1))
  b=$OUT_BASE/$name h=$OUT_HEAD/$name
  if [[ ! -f $b || ! -f $h ]]; then
    differ+=("$name (only in $([[ -f $b ]] && echo base || echo head))")
  elif ! cmp -s "$b" "$h" && ! cmp -s <(comparable "$b") <(comparable "$h"); then
    differ+=("$name")
  fi
done < <( (cd "$OUT_BASE" && ls; cd "$OUT_HEAD" && ls) | grep -v '\.hvd$' | sort -u
          # the saved and converted dial files are outputs; the copied corpus is not
          (cd "$OUT_BASE" && ls; cd "$OUT_HEAD" && ls) | grep -E '\.(test|convert)\.hvd$' | sort -u)

runs=$(($(wc -l <"$WORK/runs.txt") + $(wc -l <"$RUNS2")))
echo "compare_outputs: $runs runs of each tool, $compared outputs compared, ${#differ[@]} differ ($((SECONDS - started)) s)"
for name in "${differ[@]}"; do echo "  differs: $name"; done
# The outputs stay for a look when any differs.
if [[ ${KEEP:-0} != 1 && ${#differ[@]} -eq 0 ]]; then rm -rf "$OUT_BASE" "$OUT_HEAD"; fi
[[ ${#differ[@]} -eq 0 ]]
