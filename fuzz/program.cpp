/*
 * Runs one whole program per fuzz target, in its own subfolder of the scratch folder, with a
 * checking host and canvas. `start` must be called before the model is used. `check` verifies the
 * dial state and the report texts, and `checkDxf` also exports and checks the drawing. Text checks
 * are switched off when the input itself holds a "nan" or "inf" word, because the program may show
 * what it read.
 */
#include "program.h"

#include <filesystem>
#include <sstream>

#include "drawing/dxf_export.h"

namespace helvor::fuzz {

namespace {

std::string programFolder(const std::string& name) {
  const std::filesystem::path folder = std::filesystem::path(scratchFolder()) / name;
  // The subfolder is created here, since `writeScratchFile` expects it to exist.
  std::filesystem::create_directories(folder);
  return folder.string();
}

}  // namespace

FuzzProgram::FuzzProgram(const std::string& folderName, Bytes input)
    : folder_(programFolder(folderName)),
      checkTexts_(!hasNonFiniteNumber({reinterpret_cast<const char*>(input.data()), input.size()})),
      model_(host, canvas, folder_) {
  // The host follows the same choice as this program's own text checks.
  host.checkTexts = checkTexts_;
  model_.dialFile().shareWithOtherPrograms();
}

void FuzzProgram::start(const std::vector<std::string>& arguments) {
  // Start-up runs in this order: command line, start file, form shown, then the second timer.
  model_.start(arguments);
  model_.openStartFile();
  model_.FormShow();
  model_.Timer2Timer();
}

std::string FuzzProgram::path(const std::string& name) const {
  return (std::filesystem::path(folder_) / name).string();
}

void FuzzProgram::checkText(std::string_view text, std::string_view what) const {
  if (checkTexts_) requirePlainText(text, what);
}

void FuzzProgram::check() {
  const DialState& s = model_.state();
  requireFiniteState(s);
  for (const std::string& section : s.reportSection) checkText(section, "report section");
  checkText(model_.reportMemo(), "report memo");
}

void FuzzProgram::checkDxf() {
  check();
  const DialState& s = model_.state();
  // No DXF is exported without a valid solution or after command number 8.
  if (!s.solutionValid || s.lastCommand == 8) return;
  std::ostringstream dxf;
  writeDxf(model_.drawing(), model_.dial(), dxf);
  checkText(dxf.str(), "DXF drawing");
}

void FuzzProgram::traceWall() {
  DialogModel& d = model_.dialog();
  // Fixed entries that give a valid wall dial: latitude 45, east longitude 2, time zone 1,
  // declination 40, inclination 90 and rotation 0. "Caldir" then computes it.
  d.enterText("Cote", "200");
  d.enterText("Gnomon", "30");
  d.enterText("Lat", "45");
  d.click("Limite");
  d.click("Locc");
  d.enterText("Long", "2");  // east: the radio button "Est"
  d.enterText("FusHor", "1");
  d.enterText("DecEd", "40");
  d.enterText("IncEd", "90");
  d.enterText("RotEd", "0");
  d.CaldirClick();
}

}  // namespace helvor::fuzz
