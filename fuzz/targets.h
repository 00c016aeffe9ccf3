#pragma once
// The fuzz targets: each takes any bytes, drives the program with them and raises
// `FuzzFault` when a non-finite number reaches the canvas, the dial state or a text the
// program writes.  A crash, a sanitizer report or any other exception is a fault too.

#include <array>

#include "harness.h"

namespace helvor::fuzz {

// A dial data file opened as "&Ouvrir" does, recomputed, drawn, reported, exported to DXF,
// its ephemerides printed, commands 1, 2, 3 and 8 run, and saved again.
void dialFile(Bytes data);
// A language file chosen by the configuration, through the start of the program and one
// computation.
void languageFile(Bytes data);
// A configuration file read, written (the chosen language) and read back.
void configurationFile(Bytes data);
// A desktop-dial file beside a drawn dial: entering desktop mode, resizing the window,
// the clock's tick and leaving it.
void desktopFile(Bytes data);
// The readers of the field formats: numbers, sexagesimal angles, dates, times, markers.
void fieldParsers(Bytes data);
// The data-entry dialog: any text in any field, any click on the options and the clock
// type, then each command.
void typedDialog(Bytes data);

// A file of further shadow marks read, and the plane fitted to them with the dial's own
// two marks: the fit, its error bars and its report.
void surveyMarks(Bytes data);

struct NamedTarget {
  const char* name;  // the folder of its seeds and regression inputs
  void (*run)(Bytes);
};

inline constexpr std::array<NamedTarget, 7> kTargets{{
    {"dial_file", dialFile},
    {"language_file", languageFile},
    {"configuration_file", configurationFile},
    {"desktop_file", desktopFile},
    {"field_parsers", fieldParsers},
    {"typed_dialog", typedDialog},
    {"survey_marks", surveyMarks},
}};

}  // namespace helvor::fuzz
