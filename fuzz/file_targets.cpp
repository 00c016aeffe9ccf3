// The files a user can hand the program: dial data files, language and configuration
// files, desktop-dial files.

#include <cstdint>

#include "core/command.h"
#include "core/ephemerides.h"
#include "files/ini_file.h"
#include "files/language.h"
#include "files/setting_lines.h"
#include "program.h"
#include "targets.h"

namespace helvor::fuzz {

namespace {

void requireOnScreen(const WindowBounds& b, std::string_view what) {
  const std::int64_t right = std::int64_t{b.left} + b.width, bottom = std::int64_t{b.top} + b.height;
  if (b.width < 0 || b.height < 0 || b.width > kDefaultScreenWidth || b.height > kDefaultScreenHeight ||
      right <= 0 || b.left >= kDefaultScreenWidth || bottom <= 0 || b.top >= kDefaultScreenHeight)
    throw FuzzFault(std::string(what) + ": the window is not on the screen");
}

}  // namespace

void dialFile(Bytes data) {
  // Odd sizes open the file in the hidden-pages mode, which reads the extended form.
  const bool map = data.size() % 2 == 1;
  FuzzProgram p("dial_file", data);
  p.start(map ? std::vector<std::string>{"MAP"} : std::vector<std::string>{});
  const std::string path = writeScratchFile("dial_file/cadran.hvd", data);
  const bool opened = p.model().dialFile().readDataFile(path);
  p.checkDxf();
  if (!opened) return;
  p.checkText(ephemerisText(p.model().dial()), "ephemerides");
  for (const Command command : {Command::Solve, Command::Simulate, Command::Trace, Command::Complementary}) {
    p.model().runCommand(command);
    p.check();
  }
  // What the program saves it reads back, the labelled lines of version 7 included.
  if (!p.model().dialFile().writeDataFile(map && p.state().testComputed)) return;
  p.checkText(readWholeFile(path), "saved dial");
  const std::vector<std::string> settings = settingLineTexts(p.model().dial(), p.model().dialog());
  if (!p.model().dialFile().readDataFile(path)) throw FuzzFault("a saved dial cannot be read back");
  p.checkDxf();
  if (settingLineTexts(p.model().dial(), p.model().dialog()) != settings)
    throw FuzzFault("the settings of version 7 read back differ from those saved");
}

void languageFile(Bytes data) {
  FuzzProgram p("language_file", data);
  writeScratchFile(
      "language_file/Helvor.ini",
      std::string_view("[LANG]\nNb_lng=2\nLng1=Fuzz\nExt1=Fz\nLng2=Autre\nExt2=Au\nLng_ind=1\n"));
  writeScratchFile("language_file/LangageFz.lng", data);
  p.start();
  p.traceWall();
  p.checkDxf();
  p.checkText(ephemerisText(p.model().dial()), "ephemerides");
  p.model().runCommand(Command::Complementary);
  p.check();
}

void configurationFile(Bytes data) {
  const std::string_view text(reinterpret_cast<const char*>(data.data()), data.size());
  FuzzProgram p("configuration_file", data);
  writeScratchFile("configuration_file/Helvor.ini", data);
  const Configuration read = readConfiguration(p.folder());
  if (read.checkedLanguage < 0 || read.checkedLanguage > static_cast<int>(read.languageNames.size()))
    throw FuzzFault("configuration: the checked language is not one of the menu");
  // A key written is read back, and the rest of the file is kept.
  IniFile ini = IniFile::parse(std::string(text));
  ini.writeString("LANG", "Lng_ind", "2");
  const IniFile again = IniFile::parse(ini.text());
  if (ini.complete() && again.value("LANG", "Lng_ind") != "2")
    throw FuzzFault("configuration: a written key does not read back");
  // The program starts with it and records a language choice.
  p.start();
  p.traceWall();
  p.checkDxf();
  const auto languages = static_cast<int>(p.model().configuration().languageNames.size());
  if (languages > 0) {
    p.model().ChangeLng(languages - 1);
    const Configuration changed = readConfiguration(p.folder());
    if (changed.languageNames != read.languageNames)
      throw FuzzFault("configuration: recording the language changed the menu");
  }
}

void desktopFile(Bytes data) {
  FuzzProgram p("desktop_file", data);
  p.start();
  p.traceWall();
  if (!p.state().solutionValid)
    throw FuzzFault("desktop file: the wall dial was not drawn: " + p.host.lastMessage);
  p.state().currentFileName = p.path("mur.hvd");
  writeScratchFile("desktop_file/mur.hvb", data);
  Model& m = p.model();
  m.CadBur1Click();
  p.checkDxf();
  if (!p.state().desktopMode) return;  // refused: another kind of file
  requireOnScreen(m.frame().bounds, "entering the desktop dial");
  const WindowBounds entered = m.frame().bounds;
  for (const auto& [width, height] : {std::pair{entered.width, entered.height}, std::pair{1, 1},
                                      std::pair{entered.height, entered.width}}) {
    m.FormResize(width, height);
    p.check();
  }
  m.Timer1Timer();
  p.check();
  m.RetHelvor1Click();
  p.check();
  // The file written on leaving brings the desktop dial back where it was.
  m.CadBur1Click();
  requireOnScreen(m.frame().bounds, "entering the desktop dial again");
  if (m.frame().bounds != entered) throw FuzzFault("desktop file: the desktop dial moved");
  m.RetHelvor1Click();
  p.check();
}

}  // namespace helvor::fuzz
