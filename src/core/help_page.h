#pragma once
// The pages of the help, by the number a window, a menu or a message box asks for (its help
// context).  The number is what the host carries; the page's file is `helpPage` in the
// model's menus.

namespace helvor::help {

enum Page : int {
  Contents = 0,                // som.htm: the help's table of contents
  Preparation = 1,             // prepa.htm: preparing the dial (page "Cadran")
  ShadowMarks = 2,             // points.htm: marking two shadows (pages "Point 1", "Point 2")
  Place = 3,                   // limi.htm: the place (page "Lieu")
  WhatIsDrawn = 4,             // config.htm: the main window and the menus of what is drawn
  Simulation = 5,              // simul.htm: simulate or trace
  Ephemerides = 6,             // ephe.htm: the current instant and the ephemerides (page "Divers")
  FileMenu = 7,                // menfic.htm: the "&Fichier" menu and the files it writes
  FinalCaster = 8,             // style.htm: the final shadow caster
  Grid = 9,                    // corcad.htm: the grid squares
  Report = 10,                 // indic.htm: the report
  DataEntry = 11,              // calcul.htm: the data-entry window
  CasterType = 12,             // difsg.htm: style or gnomon (menu "&Type")
  ImpossibleComputation = 13,  // anomb.htm: when the computation is impossible
  DesktopDial = 14,            // cadbur.htm: the desktop dial
  DialFiles = 15,              // format.htm: the dial files
};

}  // namespace helvor::help
