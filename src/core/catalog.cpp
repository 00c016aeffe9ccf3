/*
 * Holds the program's default French texts and reads and replaces them by number. There are two
 * fixed tables of C strings: the main set, read with `message`, and a later set, read with
 * `addedMessage` from `kAddedFirst` on. The constructor copies both tables into strings the
 * catalog owns, so every later `setMessage` or `setAddedMessage` changes only that copy. The
 * getters check the number and hand back one shared empty string when it falls outside the table.
 * `formatMessage` fills the first `%d` or `%s` of a looked-up pattern with one value and turns
 * each `%%` into `%`.
 */
#include "core/catalog.h"

#include <cstdio>

namespace helvor {

namespace {
// Default text of each main message: entry i is the starting value of `message(i)`, and the
// trailing comments give each entry's number. Texts that end a report line carry "\r\n" rather
// than a bare "\n". Some slots hold an empty string. Entries with `%d` or `%s` are patterns for
// `formatMessage`, not finished text. Changing the order or removing an entry shifts every later
// number, and callers would then read the wrong text.
const std::array<const char*, Catalog::kSize> kDefaults = {
    " - Fuseau horaire : ",  // 0
    "Le cadran est de type polaire. Les lignes horaires sont parallèles entre elles et le style est "
    "parallèle à la surface du cadran.\r\n",  // 1
    "Le cadran est de type équatorial. Le style s'élève perpendiculairement à la surface du cadran en "
    "direction du pôle nord céleste. Les lignes horaires sont régulièrement espacées de 15°.\r\n",  // 2
    "Le cadran est de type équatorial. Le style s'élève perpendiculairement à la surface du cadran en "
    "direction du pôle sud céleste. Les lignes horaires sont régulièrement espacées de 15°.\r\n",  // 3
    "Le cadran est de type boréal, le style s'élève au-dessus de la surface du cadran en direction du pôle "
    "nord céleste.\r\n",  // 4
    "Le cadran est de type austral, le style s'élève au-dessus de la surface du cadran en direction du pôle "
    "sud céleste.\r\n",                                                                        // 5
    "\r\nPremière extrémité du style :",                                                       // 6
    "\r\nGnomon :",                                                                            // 7
    "\r\n - Position : ",                                                                      // 8
    " - Hauteur : ",                                                                           // 9
    "\r\nLe centre du cadran, point de rencontre des lignes horaires",                         // 10
    " et du style",                                                                            // 11
    ", a pour position : ",                                                                    // 12
    ", est à l'intérieur du cadran.\r\n",                                                      // 13
    "\r\nPosition du centre : ",                                                               // 14
    ", est à l'extérieur du cadran.\r\n",                                                      // 15
    "\r\nSeconde extrémité du style :",                                                        // 16
    "\r\nL'ombre est dessinée pour le :\r\n ",                                                 // 17
    "d mmmm yyyy",                                                                             // 18
    " à ",                                                                                     // 19
    " heure du cadran\r\n",                                                                    // 20
    " heure d'été sur cadran d'hiver\r\n",                                                     // 21
    " heure d'hiver sur cadran d'été\r\n",                                                     // 22
    "\r\nEquinoxiale : de ",                                                                   // 23
    "\r\n     jusqu'à ",                                                                       // 24
    "\r\nL'équinoxiale ne passe pas sur le cadran.\r\n",                                       // 25
    "\r\nL'arc diurne est tracé pour la date du : ",                                           // 26
    "\r\nIl n'y a pas de ligne d'horizon.\r\n",                                                // 27
    "\r\nLigne d'horizon : de ",                                                               // 28
    "\r\nLa ligne d'horizon ne passe pas sur le cadran.\r\n",                                  // 29
    "\r\nLignes horaires :\r\n",                                                               // 30
    "\" - Pour \"h\" h \"nn\" : \"",                                                           // 31
    "du centre",                                                                               // 32
    "de ",                                                                                     // 33
    "Indice de précision : ",                                                                  // 34
    "\r\nParamètres réduits du cadran :\r\n",                                                  // 35
    " - Longitude : ",                                                                         // 36
    " - Latitude : ",                                                                          // 37
    " - Déclinaison : ",                                                                       // 38
    " - Inclinaison : ",                                                                       // 39
    " - Rotation : ",                                                                          // 40
    "Calcul impossible : Instants identiques",                                                 // 41
    "Erreur...",                                                                               // 42
    "Localisation incorrecte : Le soleil\r\nest sous l'horizon pour le point ",                // 43
    "Calcul impossible : Ombres identiques",                                                   // 44
    "",                                                                                        // 45
    "Le point %d est à l'extérieur du cadran\r\n",                                             // 46
    "Le cadran n'est pas éclairé à l'instant ",                                                // 47
    "Le soleil est couché à l'instant ",                                                       // 48
    "Définir l'instant ",                                                                      // 49
    "",                                                                                        // 50
    "",                                                                                        // 51
    "Donner la localisation complète",                                                         // 52
    "Donner la géométrie du cadran",                                                           // 53
    "Compléter les données de simulation",                                                     // 54
    "Oui",                                                                                     // 55
    "Non",                                                                                     // 56
    " 'Cadran rectangulaire",                                                                  // 57
    " 'Hauteur du cadran",                                                                     // 58
    " 'Largeur du cadran",                                                                     // 59
    " 'Coté du cadran",                                                                        // 60
    " 'Hauteur du gnomon",                                                                     // 61
    " 'Gnomon final différent",                                                                // 62
    " 'Hauteur finale",                                                                        // 63
    " 'Position x finale",                                                                     // 64
    " 'Position y finale",                                                                     // 65
    " 'Jour %d",                                                                               // 66
    " 'Heure %d",                                                                              // 67
    " 'Limitation du tracé",                                                                   // 68
    " 'Latitude",                                                                              // 69
    " 'Hémisphère sud",                                                                        // 70
    " 'Mi-journée",                                                                            // 71
    " 'Heure à mi-journée",                                                                    // 72
    " 'Localisation complète",                                                                 // 73
    " 'Longitude",                                                                             // 74
    " 'Est du méridien origine",                                                               // 75
    " 'Fuseau horaire",                                                                        // 76
    " 'Coté des carreaux",                                                                     // 77
    " 'Tracé des fractions d'heure",                                                           // 78
    " 'Tracé des lignes horaires",                                                             // 79
    " 'Tracé des 2 points de saisie",                                                          // 80
    " 'Tracé des axes",                                                                        // 81
    " 'Tracé des carreaux",                                                                    // 82
    " 'Tracé de l'horizon",                                                                    // 83
    " 'Tracé des arcs des signes",                                                             // 84
    " 'Tracé de l'arc diurne d'une date",                                                      // 85
    " 'Date",                                                                                  // 86
    " 'Tracé des arcs de juillet à décembre",                                                  // 87
    " 'Tracé des arcs de janvier à juin",                                                      // 88
    " 'Limitation des lignes horaires",                                                        // 89
    " 'Tracé des ombres",                                                                      // 90
    " 'Heures été/hiver",                                                                      // 91
    " 'Heure",                                                                                 // 92
    " 'Tracé des demi-8 de juillet à décembre",                                                // 93
    " 'Tracé des demi-8 de janvier à juin",                                                    // 94
    " 'Porte-ombre visible",                                                                   // 95
    " 'Porte-ombre type gnomon",                                                               // 96
    "Donnée Helvor (*.hvd)|*.hvd",                                                             // 97
    "Le fichier existe déjà, voulez-vous le remplacer ?",                                      // 98
    "Fichier existant...",                                                                     // 99
    "Voulez-vous sauver les modifications ?",                                                  // 100
    "Modifications...",                                                                        // 101
    " : format incorrect",                                                                     // 102
    " n'existe pas",                                                                           // 103
    "Il n'y a pas d'information à sauver",                                                     // 104
    "Graphique Helvor (*.png)|*.png",                                                          // 105
    "Il n'y a pas de graphique à sauver",                                                      // 106
    "Helvorf * ",                                                                              // 107
    "Helvor   ",                                                                               // 108
    "html",                                                                                    // 109
    "Mes cadrans",                                                                             // 110
    "Manuel.pdf",                                                                              // 111
    "Le fichier %s est absent",                                                                // 112
    "Aucune application ne peut lire le fichier %s",                                           // 113
    "Erreur à la tentative de visualiser\r\nle fichier %s",                                    // 114
    "Version %s du %s\r\n\r\nLogiciel libre sous licence GNU GPL, version 3 ou ultérieure.",   // 115
    "A propos...",                                                                             // 116
    "",                                                                                        // 117
    "Envoyer la photo de votre cadran à : helvor@example.org",                                 // 118
    "Il n'y a pas d'information à imprimer",                                                   // 119
    "Il n'y a pas de graphique à imprimer",                                                    // 120
    "Le changement de langue prendra effet\r\nau prochain lancement de Helvor",                // 121
    "d mmmm yyyy hh:nn:ss",                                                                    // 122
    "Fichier dxf (*.dxf)|*.dxf",                                                               // 123
    " 'Tracé intégrant la réfraction",                                                         // 124
    " 'Déclinaison pour simulation",                                                           // 125
    " 'Déclinaison est pour simulation",                                                       // 126
    " 'Inclinaison pour simulation",                                                           // 127
    " 'Rotation pour simulation",                                                              // 128
    " 'Dernière commande",                                                                     // 129
    "Définir l'instant courant",                                                               // 130
    "Donner la taille des carreaux",                                                           // 131
    "   ** Simulation **\r\n\r\n",                                                             // 132
    "   ** Tracé (simulation) **\r\n\r\n",                                                     // 133
    "\r\nLongueur du style : ",                                                                // 134
    "Il n'y a pas de graphique à exporter",                                                    // 135
    "Compléter les champs activés",                                                            // 136
    "Donner la position du point d'ombre ",                                                    // 137
    "   ** Calculs complémentaires **\r\n",                                                    // 138
    "\r\n * Point %d *",                                                                       // 139
    "\r\nDate non précisée...\r\n",                                                            // 140
    "\r\nEvénements de la journée :\r\n",                                                      // 141
    "\r\nMidi solaire : ",                                                                     // 142
    "\r\nEquation du temps : ",                                                                // 143
    "\r\nLe Soleil ne se lève pas",                                                            // 144
    "\r\nLe Soleil ne se couche pas",                                                          // 145
    "\r\nLever du Soleil : ",                                                                  // 146
    "\r\nCoucher du Soleil : ",                                                                // 147
    "\r\nPosition du Soleil :\r\n",                                                            // 148
    "\r\nAscension droite : ",                                                                 // 149
    "\r\nDéclinaison du Soleil : ",                                                            // 150
    "est",                                                                                     // 151
    "ouest",                                                                                   // 152
    "\r\nAzimut : ",                                                                           // 153
    "\r\nHauteur sans réfraction : ",                                                          // 154
    "\r\nHauteur avec réfraction : ",                                                          // 155
    "\r\nOrientation de la planchette :",                                                      // 156
    "\r\nDéclinaison : ",                                                                      // 157
    "\r\nInclinaison : ",                                                                      // 158
    "\r\nDéclinaison 2 : ",                                                                    // 159
    "\r\nInclinaison 2 : ",                                                                    // 160
    "\r\nRacine négative...",                                                                  // 161
    "\r\nPosition de l'ombre non précisée...",                                                 // 162
    "\r\nOmbre du gnomon outil :",                                                             // 163
    "\r\n(pas de limite)",                                                                     // 164
    "\r\nA l'extérieur du cadran",                                                             // 165
    "\r\nPosition X : ",                                                                       // 166
    "\r\nPosition Y : ",                                                                       // 167
    "\r\nOmbre du porte-ombre final :",                                                        // 168
    "Changement de langue",                                                                    // 169
    "\r\nPorte-ombre final non précisé...",                                                    // 170
    "\r\nLe cadran n'est pas éclairé",                                                         // 171
    "\r\nOrientation du plan non précisée...",                                                 // 172
    "\r\nHauteur du gnomon non précisée...",                                                   // 173
    "\r\nLe Soleil est couché",                                                                // 174
    "\r\nHeure non précisée...",                                                               // 175
    " 'Cadran à heures vraies",                                                                // 176
    "   ** Ephémérides **\r\n",                                                                // 177
    "\r\nOmbre sur le cadran :",                                                               // 178
    "\r\nLongitude et fuseau horaire non précisés...",                                         // 179
    "\r\nLatitude non précisée...",                                                            // 180
    "\r\nLe cadran n'est pas tracé...",                                                        // 181
    "- ",                                                                                      // 182
    "",                                                                                        // 183
    "Utilisation des données 'Heures solaires' pour la localisation complète",                 // 184
    "\r\n(avec les données 'Heures solaires')",                                                // 185
    "\r\nCadran à heures solaires, correction supplémentaire pour obtenir l'heure légale : ",  // 186
    "\r\n-- Heure UTC",                                                                        // 187
    "Le cadran n'est pas tracé",                                                               // 188
    " : déjà ouvert ou erreur d'ouverture",                                                    // 189
    "\r\nHeure solaire : ",                                                                    // 190
    "janvier",                                                                                 // 191
    "février",                                                                                 // 192
    "mars",                                                                                    // 193
    "avril",                                                                                   // 194
    "mai",                                                                                     // 195
    "juin",                                                                                    // 196
    "juillet",                                                                                 // 197
    "août",                                                                                    // 198
    "septembre",                                                                               // 199
    "octobre",                                                                                 // 200
    "novembre",                                                                                // 201
    "décembre",                                                                                // 202
    "dd/mm/yyyy",                                                                              // 203
};

// Default text of each added message: entry i is the starting value of `addedMessage(kAddedFirst +
// i)`. Several patterns hold two placeholders, for example "feuille %s / %s". One `formatMessage`
// call fills only the first of them, so those need one call per value, in order. New texts go at
// the end, so the numbers already in use keep their meaning.
const std::array<const char*, Catalog::kAddedCount> kAddedDefaults = {
    "\r\nPrécision du cadran :\r\n",                                                          // 204
    " - Angle des deux directions du soleil : ",                                              // 205
    " - Précision du marquage : ± ",                                                          // 206
    " - Écart de déclinaison : ",                                                             // 207
    " - Écart d'inclinaison : ",                                                              // 208
    " - Écart d'heure : ",                                                                    // 209
    " - Écart des lignes horaires au bord du cadran : ",                                      // 210
    "Attention : cadran peu précis, l'écart au bord dépasse 2 % du plus petit côté.\r\n",     // 211
    "Attention : cadran inutilisable, l'écart au bord dépasse 10 % du plus petit côté.\r\n",  // 212
    "Précision du cadran...",                                                                 // 213
    "Les deux instants sont trop proches en direction du soleil : les lignes horaires peuvent être "
    "fausses de %s mm au bord du cadran.\r\nMarquez la seconde ombre plus tard dans la même journée, "
    "3 à 4 heures après la première.",                                         // 214
    "   ** Conseil de marquage **\r\n",                                        // 215
    "\r\nPremier point : ",                                                    // 216
    "\r\nÉcart prévu au bord du cadran selon le délai du second point :\r\n",  // 217
    " - %s h après : ",                                                        // 218
    "impossible (soleil couché, cadran non éclairé ou ombre hors du cadran)",  // 219
    "\r\nSecond point au plus tôt à ",                                         // 220
    " : écart au bord sous 2 % du plus petit côté.\r\n",                       // 221
    "\r\nAucun second point de cette journée ne garde l'écart au bord sous 2 % du plus petit "
    "côté.\r\n",  // 222
    "Orientation du plan inconnue : calculez d'abord le cadran, ou donnez les données de simulation "
    "et la localisation complète.",                                                      // 223
    "\xC2\xAB %s \xC2\xBB refusé ; exemple : ",                                          // 224
    "300,5",                                                                             // 225
    "43,6",                                                                              // 226
    "100 mm — vérifiez l'échelle",                                                       // 227
    "hauteur du gnomon : %s mm",                                                         // 228
    "Assemblage de %s feuilles : recouvrez-les de 10 mm, les repères l'un sur l'autre",  // 229
    " : n'est pas un fichier ordinaire (tube, périphérique, dossier ou boucle de liens), il n'est pas "
    "remplacé",  // 230
    " : enregistrement refusé, aucune copie de l'ancien contenu n'a pu être faite (%s). Le fichier est "
    "intact ; « Enregistrer Sous » reste possible.",                         // 231
    " : fichier trop grand : %s Mo, au plus %s Mo",                          // 232
    "le SVG ne peut pas être créé",                                          // 233
    "le PDF ne peut pas être créé",                                          // 234
    "l'impression a échoué",                                                 // 235
    " : lignes illisibles laissées de côté, le reste du cadran est lu :",    // 236
    " - Nombre de relevés : ",                                               // 237
    " - Résidu quadratique moyen : ",                                        // 238
    " - Plus grand résidu : point ",                                         // 239
    " - Plus grand angle entre les directions du soleil : ",                 // 240
    " - Erreur type de déclinaison : ",                                      // 241
    " - Erreur type d'inclinaison : ",                                       // 242
    " - Erreur type d'heure : ",                                             // 243
    " - Erreur type des lignes horaires au bord du cadran : ",               // 244
    " - Hauteur du gnomon ajustée : ",                                       // 245
    "point %s : ",                                                           // 246
    " mm, probablement mal relevé\r\n",                                      // 247
    "Ajustement sans le point %s :\r\n",                                     // 248
    "Attention : cadran peu précis, l'écart d'heure dépasse 5 min.\r\n",     // 249
    "Attention : cadran inutilisable, l'écart d'heure dépasse 15 min.\r\n",  // 250
    "Les deux instants sont trop proches en direction du soleil : l'heure lue sur le cadran peut être "
    "fausse de %s min.\r\nMarquez la seconde ombre plus tard dans la même journée, 3 à 4 heures après la "
    "première.",  // 251
    "Les relevés fixent mal le plan : leurs directions du soleil sont à %s° au plus l'une de l'autre. "
    "Relevez les ombres à des heures bien séparées de la journée, sur plusieurs jours si possible.",  // 252
    "Relevés, ligne %d : il faut quatre colonnes, date, heure, x et y",                               // 253
    "Relevés, ligne %d : date illisible",                                                             // 254
    "Relevés, ligne %d : heure illisible",                                                            // 255
    "Relevés, ligne %d : x ou y n'est pas un nombre",                                                 // 256
    "Relevés : au plus 30 points en tout, les points 1 et 2 compris",                                 // 257
    "Relevés : le point %d est incomplet, il lui faut une date, une heure, x et y",                   // 258
    "\r\nHeures italiques :\r\n",                                                                     // 259
    "\r\nHeures babyloniennes :\r\n",                                                                 // 260
    "\r\nHeures temporaires :\r\n",                                                                   // 261
    "\r\nLignes d'azimut :\r\n",                                                                      // 262
    "\r\nLignes de hauteur :\r\n",                                                                    // 263
    "\r\nDates choisies :\r\n",                                                                       // 264
    " - %s : de ",                                                                                    // 265
    "%s\xC2\xB0 E",                                                                                   // 266
    "%s\xC2\xB0 O",                                                                                   // 267
    " - %s : arc du ",                                                                                // 268
    "Table des coordonnées (*.csv)|*.csv",                                                            // 269
    "Cette heure n'existe pas dans le fuseau %s : ce jour-là, les horloges sautent l'heure du passage à "
    "l'heure d'été.",     // 270
    "heure d'été, %s",    // 271
    "heure d'hiver, %s",  // 272
    "Cette heure a lieu deux fois ce jour-là dans le fuseau %s, au retour à l'heure d'hiver.\r\n"
    "Oui : la première (heure d'été) ; Non : la seconde (heure d'hiver).",              // 273
    "Fuseau horaire inconnu du système : %s ; le décalage fixe du fichier est gardé.",  // 274
    "Heure répétée",                                                                    // 275
    "%s hab.",                                                                          // 276
    "Chercher une ville",                                                               // 277
    " Signes : longitude et déclinaison positives vers l'ouest, latitude positive vers le nord, "
    "fuseau positif à l'est de Greenwich ;\r\n déclinaison 0° plein sud, inclinaison 0° horizontal et "
    "90° vertical ;\r\n rotation positive dans le sens des aiguilles d'une montre vu de face (0° : axe X "
    "horizontal).\r\n",     // 278
    "Aide",                 // 279
    "Conseil de marquage",  // 280
    "Second point",         // 281
    "Écart prévu au bord",  // 282
    "Avertissement",        // 283
    "%s h après",           // 284
    "cadran peu précis",    // 285
    "cadran inutilisable",  // 286

    // The true-size drawings' sheets, the shadow-caster's template, the SVG's layers.
    "feuille %s / %s",                                                                    // 287
    " : rang %s, colonne %s",                                                             // 288
    "Gabarit du porte-ombre, à l'échelle 1",                                              // 289
    "Style polaire : triangle à découper, l'angle droit sous la pointe",                  // 290
    "angle du style avec le cadran : %s°",                                                // 291
    "sous-stylaire : %s mm",                                                              // 292
    "hauteur à la pointe : %s mm",                                                        // 293
    "longueur du style : %s mm",                                                          // 294
    "C, pied du style sur le cadran : %s",                                                // 295
    "G, sous la pointe T, sur le cadran : %s",                                            // 296
    "S, bord du cadran, en %s : le style y est à %s mm de hauteur",                       // 297
    "Style parallèle au cadran (cadran polaire), à %s mm au-dessus de la sous-stylaire",  // 298
    "Style perpendiculaire au cadran (cadran équatorial)",                                // 299
    "Le gabarit ne tient pas sur la page : cotes seulement",                              // 300
    "Gnomon droit, perpendiculaire au cadran",                                            // 301
    "longueur de la tige : %s mm",                                                        // 302
    "pied du gnomon : %s",                                                                // 303
    "angle à la pointe : %s°",                                                            // 304
    "Ombre",                                                                              // 305
    "Quadrillage et axes",                                                                // 306
    "Arcs",                                                                               // 307
    "Lignes horaires",                                                                    // 308
    "Textes",                                                                             // 309
    "Points relevés",                                                                     // 310
    "Cadre",                                                                              // 311
    "Porte-ombre",                                                                        // 312
    "Découpe",                                                                            // 313
    "le dessin de %s x %s mm dépasse la taille d'un SVG (%s mm)",                         // 314
    "le dessin n'a pas de taille",                                                        // 315
    "le dessin de %s x %s mm dépasse la plus grande page PDF (%s mm) : demandez des feuilles A4, A3 ou "
    "Letter",                                                      // 316
    "le dessin de %s x %s mm demanderait plus de %s feuilles %s",  // 317
    "le papier de %s x %s mm est trop petit",                      // 318
    "l'impression n'a pas pu commencer",                           // 319
    "une feuille n'a pas pu être ajoutée",                         // 320
    "le DXF ne peut pas être créé",                                // 321
    "Rele&vés",                                                    // 322
    "Points 3 et suivants : d'autres ombres relevées, lues comme les points 1 et 2. Après "
    "\xC2\xAB Calculer \xC2\xBB, chaque ligne donne son écart à l'ombre que prévoit le plan ajusté.",  // 323
    "Date",                                                                                            // 324
    "Heure",                                                                                           // 325
    "x (mm)",                                                                                          // 326
    "y (mm)",                                                                                          // 327
    "Résidu (mm)",                                                                                     // 328
    "A&jouter un point",                                                                               // 329
    "&Retirer le point",                                                                               // 330
    "ajuster la &hauteur du gnomon",                                                                   // 331
    "Point %d",                                                                                        // 332
    "Dates choisies",                                                                                  // 333
    "Date (jj/mm)",                                                                                    // 334
    "Nom (20 caractères au plus)",                                                                     // 335
    "Date choisie %s : « %s » n'est pas un jour et un mois ; tapez par exemple 14/07 (le 31/02 "
    "n'existe pas).",                                                                           // 336
    "Date choisie %s : le nom a plus de 20 caractères ou un caractère qui ne s'écrit pas.",     // 337
    "Date choisie %s : un nom sans date ; tapez aussi le jour et le mois, par exemple 14/07.",  // 338
};

// One empty string with static lifetime, returned for any out-of-range number. The getters can
// then return a const reference that never dangles. Because some table entries are empty too, an
// empty result does not show whether the number was valid.
const std::string kEmpty;
}  // namespace

// The dialog message is set here directly; it is in neither table, so neither `message` nor
// `addedMessage` can reach it.
Catalog::Catalog() : dialogMessage_("Le pied du gnomon doit être à l'intérieur du cadran") {
  // Each pointer is copied into a `std::string`, so the catalog owns its texts and the default
  // tables are never written to.
  for (int i = 0; i < kSize; ++i) texts_[i] = kDefaults[i];
  // Slot i of `added_` matches entry i of `kAddedDefaults`; the getter and setter apply the
  // `kAddedFirst` offset only when they are called.
  for (int i = 0; i < kAddedCount; ++i) added_[i] = kAddedDefaults[i];
}

// Maps a message number to its slot by subtracting `kAddedFirst`. For example, `kAddedFirst` gives
// slot 0 (the first entry of `kAddedDefaults`), and `kAddedFirst + 3` gives slot 3. The returned
// reference stays valid while the catalog lives, but after `setAddedMessage` on that number it
// shows the new text.
const std::string& Catalog::addedMessage(int n) const {
  // Both bounds are checked. A main-table number below `kAddedFirst` would otherwise give a
  // negative slot, and a number past the end would read beyond `added_`. Either one yields the
  // empty string instead.
  if (n < kAddedFirst || n >= kAddedFirst + kAddedCount) return kEmpty;
  // The offset is subtracted only after the range check, so the index is always within 0 to
  // kAddedCount - 1.
  return added_[n - kAddedFirst];
}

// Replaces one added text; the same range rule as `addedMessage` applies. The text is taken by
// value and moved in, so a caller passing a temporary pays for no copy.
void Catalog::setAddedMessage(int n, std::string text) {
  // A number outside the added range is dropped with no error or return value. A caller that loads
  // texts from elsewhere loses an unknown number without any sign of it.
  if (n < kAddedFirst || n >= kAddedFirst + kAddedCount) return;
  // The slot is overwritten. References already handed out by `addedMessage` for this number now
  // see the new text.
  added_[n - kAddedFirst] = std::move(text);
}

// Valid numbers run from 0 to kSize - 1; there is no offset, so the number is the index into
// `texts_`.
const std::string& Catalog::message(int n) const {
  // Negative or too large numbers give the shared empty string rather than reading outside
  // `texts_`.
  if (n < 0 || n >= kSize) return kEmpty;
  // Returns a reference into the catalog's own storage; a later `setMessage` on the same number
  // changes what it shows.
  return texts_[n];
}

// Replaces one main text. An out-of-range number is ignored silently, as in `setAddedMessage`.
void Catalog::setMessage(int n, std::string text) {
  // Same bounds as `message`, so a number accepted by one is accepted by the other.
  if (n < 0 || n >= kSize) return;
  // Moved in; earlier references to this entry now read the new text.
  texts_[n] = std::move(text);
}

// Builds the text in a single left-to-right pass over the pattern. The first `%d` or `%s` is
// replaced by `value` exactly as given, so `%d` does no number formatting of its own. Every `%%`
// becomes one `%`, and any other `%` is copied unchanged. The inserted value is never scanned
// again. For example, "Le point %d est à l'extérieur du cadran\r\n" with "3" gives "Le point 3 est
// à l'extérieur du cadran\r\n". A pattern with no placeholder comes back with only its `%%` pairs
// reduced.
std::string formatMessage(const std::string& pattern, const std::string& value) {
  // Result buffer.
  std::string out;
  // Each substitution only shrinks the pattern's own part: `%d` or `%s` gives up two characters
  // for the value, and `%%` gives up one. The result is therefore at most `pattern.size() +
  // value.size()` long, and this reserve covers it with no reallocation.
  out.reserve(pattern.size() + value.size());
  // Set once the value has been inserted. Later `%d` or `%s` then fall through and are copied as
  // written, so "feuille %s / %s" with "1" gives "feuille 1 / %s". A second call with "3" fills
  // the remaining one and gives "feuille 1 / 3".
  bool done = false;
  // Index-based loop, because a matched pair advances `i` by one extra step inside the body.
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    // The `i + 1 < pattern.size()` test keeps the look-ahead inside the string. A `%` as the
    // pattern's last character fails both tests and is copied by the last branch.
    if (!done && pattern[i] == '%' && i + 1 < pattern.size() &&
        (pattern[i + 1] == 'd' || pattern[i + 1] == 's')) {
      // The value goes in as is; a `%s` inside it is not treated as a placeholder in this call.
      out += value;
      // Skips the `d` or `s`, so the letter does not also reach the output.
      ++i;
      // From here on, only the `%%` rule still applies.
      done = true;
    } else if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] == '%') {
      // Only reached when the first branch did not match, so `%%` is read as an escape even before
      // the placeholder is filled. "%%s" therefore gives a literal "%s", not the value: the first
      // `%` pairs with the second, and the `s` is then copied on its own.
      out += '%';
      // Skips the second `%` so it cannot start another pair.
      ++i;
    } else {
      // Ordinary characters pass through byte by byte, so multi-byte UTF-8 letters in the pattern
      // stay intact.
      out += pattern[i];
    }
  }
  // Returned by value; the pattern and the value are left unchanged.
  return out;
}

// Same as the string form, after turning the number into decimal text with `std::to_string`. For
// example, " 'Jour %d" with 3 gives " 'Jour 3". A negative number keeps its minus sign, and an
// `%s` placeholder is filled just like `%d`.
std::string formatMessage(const std::string& pattern, int value) {
  // Delegating keeps the placeholder and `%%` rules in one place.
  return formatMessage(pattern, std::to_string(value));
}

}  // namespace helvor
