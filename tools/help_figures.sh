#!/bin/sh
# Draws the figures of the help pages about the line families from the example dials, in
# French (share/html) and in English (share/html_en):
#
#   tools/help_figures.sh BUILD_FOLDER
#
# Each figure is the dial of an example with one family on, as "Enregistrer le Graphique"
# saves it.
set -eu
build=${1:?usage: tools/help_figures.sh BUILD_FOLDER}
here=$(cd "$(dirname "$0")/.." && pwd)
cli="$build/helvor-cli"
wall="$here/examples/Mur déclinant ouest.hvd"
flat="$here/examples/Cadran horizontal.hvd"

figure() {  # DIAL FILE_NAME LANGUAGE_FOLDER [LANGUAGE] -- OPTIONS...
  dial=$1 name=$2 folder=$3 language=$4
  shift 4
  if [ -n "$language" ]; then set -- "$@" --language "$language"; fi
  "$cli" render "$dial" --size 360 360 --png "$here/share/$folder/$name" "$@"
}

for pair in "html:" "html_en:EN"; do
  folder=${pair%%:*}
  language=${pair#*:}
  figure "$wall" fig-italic.png "$folder" "$language" --with italic
  figure "$wall" fig-babylonian.png "$folder" "$language" --with babylonian
  figure "$wall" fig-temporary.png "$folder" "$language" --with temporary
  figure "$wall" fig-summer.png "$folder" "$language" --with summer
  figure "$wall" fig-dates.png "$folder" "$language" --dates "21/03=Printemps,14/07=Fête,11/11"
  figure "$flat" fig-azimuth.png "$folder" "$language" --with azimuth --azimuth-step 15
  figure "$flat" fig-height.png "$folder" "$language" --with height
done
