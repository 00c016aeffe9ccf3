// Files of any content are either read or refused with their message: never a crash, a
// hang, or a dial half changed and presented as read.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <random>

#include "files/data_file.h"
#include "files/desktop_file.h"
#include "files/fake_dialog.h"
#include "files/language.h"
#include "support/recording_host.h"

namespace helvor::test {
namespace {

// The same seed always gives the same bytes, so a failing case can be repeated. Each byte is the
// low eight bits of one Mersenne Twister draw.
std::string randomBytes(std::size_t count, unsigned seed) {
  std::mt19937 generator(seed);
  std::string bytes(count, '\0');
  for (char& c : bytes) c = static_cast<char>(generator() & 0xFF);
  return bytes;
}

// Replaces only the first occurrence. `from` must be present: find would return npos, and
// std::string::replace throws out_of_range for a position past the end.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
  text.replace(text.find(from), from.size(), to);
  return text;
}

enum class Outcome { Read, Refused };

// One data-file case. `outcome` is the only result checked per case; the checks that go with it
// are shared by every case in the loop below.
struct DataCase {
  const char* name;
  std::string content;  // written to a file, unless `path` names an existing entry
  Outcome outcome;
  std::string path = {};
};

// A read must leave no message box, end the dialog's log with a recompute and take the file's
// name. A refusal must show exactly one box, log nothing in the dialog and leave the name empty.
TEST(BadInput, DataFilesAreReadOrRefusedWhole) {
  TempFolder folder;
  const std::string v4 = readFile(fixture("v4_instant.hvd"));
  const std::string v6 = readFile(fixture("v6_reduced_expected.hvd"));
  std::string fifo = folder.path("fifo.hvd");
  // Under POSIX, opening a FIFO for reading blocks while no writer has it open, so this case shows
  // the reader refuses it without waiting.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // Keeps v6 up to and including its first "---\n" separator, so every added line falls among the
  // comments.
  std::string manyComments = v6.substr(0, v6.find("---\n") + 4);
  // 100,000 lines, 1.7 MB: within the largest dial file read.
  for (int i = 0; i < 100000; ++i) manyComments += "commentaire " + std::to_string(i) + "\n";

  // Version 3 with noise after its header is read while version 6 with the same noise is refused.
  // Out-of-range hour divisions and sign arcs are read, yet an out-of-range clock type is refused.
  // 3 << 20 is 3,145,728 bytes. The UTF-16 text has its length of 18 given, because it holds NUL
  // bytes that would end a C string.
  const std::vector<DataCase> cases = {
      {"empty", "", Outcome::Refused},
      {"header alone without line end", "Helvor3", Outcome::Read},
      {"version 6 cut before its integer lines", v6.substr(0, 200), Outcome::Refused},
      {"binary after a version 3 header", "Helvor3\n" + randomBytes(5000, 1), Outcome::Read},
      {"binary after a version 6 header", "Helvor6\n" + randomBytes(5000, 2), Outcome::Refused},
      {"binary", randomBytes(5000, 3), Outcome::Refused},
      {"huge value line", "Helvor6\n" + std::string(3 << 20, '7') + v6.substr(8), Outcome::Refused},
      {"huge comment line", replaced(v6, "comment 1", std::string(3 << 20, 'c')), Outcome::Refused},
      {"invalid UTF-8 values",
       replaced(replaced(v4, "90 'Cot", "\xFF\xFE\xC3 'Cot"), "14/07/2012", "\xC3\x28"), Outcome::Read},
      {"hour divisions and signs out of range",
       replaced(replaced(v4, "4 'Trac", "99999999999999999999 'Trac"), "3 'Trac", "-99999999999 'Trac"),
       Outcome::Read},
      {"clock type out of range", replaced(v4, "2 'Heures", "99999999999 'Heures"), Outcome::Refused},
      {"last command at the end of the int range", replaced(v6, "1 'Derni", "2147483647 'Derni"),
       Outcome::Read},
      {"impossible dates",
       replaced(replaced(v4, "14/07/2012", "31/02/2020"), " 'Jour 1", "99/99/99999 'Jour 1"), Outcome::Read},
      {"field markers", replaced(replaced(v6, "21/03/2024", "**"), "09:15:00", "*"), Outcome::Read},
      {"UTF-16",
       std::string("\xFF\xFEH\0e\0l\0v\0o\0r\0"
                   "6\0\n\0",
                   18),
       Outcome::Refused},
      {"NUL bytes", "Helvor3\n" + std::string(100, '\0') + "\n\0\0'\0\n", Outcome::Read},
      {"carriage returns alone", "Helvor6\r100 'x\r---\r", Outcome::Refused},
      {"byte-order mark", "\xEF\xBB\xBF" + v6, Outcome::Read},
      {"many comment lines", manyComments, Outcome::Read},
      {"a folder", "", Outcome::Refused, folder.folder()},
      {"a named pipe", "", Outcome::Refused, fifo},
      {"a device", "", Outcome::Refused, "/dev/zero"},
  };
  // A fresh host, dial, dialog and file for each case, so nothing read or refused before can
  // colour the next result.
  for (const auto& c : cases) {
    RecordingHost host;
    Dial dial{host};
    FakeDialog dialog{dial};
    DialFile file{dial, dialog};
    std::string path = c.path;
    if (path.empty()) {
      path = folder.path("case.hvd");
      // The same file name is rewritten for every case that carries content.
      writeFile(path, c.content);
    }
    const bool read = file.readDataFile(path);
    EXPECT_EQ(read, c.outcome == Outcome::Read) << c.name;
    if (read) {
      EXPECT_TRUE(host.boxes.empty()) << c.name;
      ASSERT_FALSE(dialog.log.empty()) << c.name;
      EXPECT_EQ(dialog.log.back(), "recompute") << c.name;
      EXPECT_EQ(dial.state.currentFileName, path) << c.name;
      // The subdivisions and sign arcs always end in values the drawing knows.
      const int divisions = dial.state.display.hourDivisions;
      EXPECT_TRUE(divisions == 1 || divisions == 2 || divisions == 4 || divisions == 6) << c.name;
      const int arcs = dial.state.display.signArcs;
      EXPECT_TRUE(arcs == 0 || arcs == 1 || arcs == 2 || arcs == 3 || arcs == 7) << c.name;
    } else {
      // Exactly one box: a refusal names its reason once and does not stack messages.
      EXPECT_EQ(host.boxes.size(), 1u) << c.name;
      EXPECT_TRUE(dialog.log.empty()) << c.name;
      EXPECT_TRUE(dial.state.currentFileName.empty()) << c.name;
    }
  }
}

// An unreadable line is skipped and later lines still apply. Message 42 is either the entry read
// or its built-in text "Erreur...". A number past the int range, or a key with a space before '=',
// is not taken as entry 42. Invalid UTF-8 and embedded NULs are kept byte for byte; the NUL case
// gives its lengths, 14 and 3, so the NUL stays inside.
TEST(BadInput, LanguageFilesApplyWhatTheyCanRead) {
  struct Case {
    const char* name;
    std::string content;
    std::string message42;
  };
  const std::vector<Case> cases = {
      {"empty", "", "Erreur..."},
      {"binary then an entry", randomBytes(20000, 4) + "\nMUn1_42='Ok'\n", "Ok"},
      {"huge line then an entry", "MUn1_41='" + std::string(3 << 20, 'x') + "'\nMUn1_42='Ok'\n", "Ok"},
      {"number out of range", "MUn1_99999999999999999999='x'\nMUn1_42 0='y'\n", "Erreur..."},
      {"invalid UTF-8", "MUn1_42='\xFF\xFE\xC3'\n", "\xFF\xFE\xC3"},
      {"many pieces", "OUn1_0='" + std::string(100000, '|') + "'\nOUn1_3=_\n", "Erreur..."},
      {"NUL bytes", std::string("MUn1_42='a\0b'\n", 14), std::string("a\0b", 3)},
  };
  for (const auto& c : cases) {
    TempFolder folder;
    RecordingHost host;
    Dial dial{host};
    // Menu lists and captions are dropped, since only the catalog's messages are checked.
    struct Targets : LanguageTargets {
      void applyMenuList(int, const std::vector<MenuPiece>&) override {}
      void applyMainCaption(int, const std::string&) override {}
      void applyDialogCaption(int, const std::string&) override {}
    } targets;
    const std::string path = folder.path("Langage.lng");
    writeFile(path, c.content);
    // All three passes must report success on every content, even unreadable ones.
    for (int pass = 0; pass <= 2; ++pass) EXPECT_TRUE(applyLanguageFile(path, pass, dial.catalog, targets));
    EXPECT_EQ(dial.msg(42), c.message42) << c.name;
  }
}

// Whatever the damage, the result has no language names, no suffix and map mode off.
TEST(BadInput, ConfigurationFilesGiveDefaultsForWhatTheyLack) {
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"binary", randomBytes(20000, 5)},
      {"huge line", "[LANG]\nNb_lng=" + std::string(3 << 20, '1') + "\nExt1=_en\n"},
      {"count out of range", "[LANG]\nNb_lng=99999999999999999\nLng_ind=-5\n"},
      {"unclosed section", "[LANG\nNb_lng=1\n"},
      {"empty names", "=\n[]\n=1\n[LANG]\n=2\n"},
  };
  for (const auto& [name, content] : cases) {
    TempFolder folder;
    writeFile(folder.path("Helvor.ini"), content);
    const Configuration config = readConfiguration(folder.folder());
    EXPECT_TRUE(config.languageNames.empty()) << name;
    EXPECT_TRUE(config.languageSuffix.empty()) << name;
    EXPECT_FALSE(config.mapMode) << name;
  }

  // A configuration that cannot be read whole is not rewritten.
  TempFolder folder;
  // One Lng1 line of 3 MiB makes the file larger than the 1 Mo limit. The reported 4 Mo for a size
  // just over three megabytes shows the size is rounded up.
  const std::string content = "[LANG]\nLng1=" + std::string(3 << 20, 'L') + "\nLng_ind=1\n";
  writeFile(folder.path("Helvor.ini"), content);
  RecordingHost host;
  Dial dial{host};
  // changeLanguage refuses and leaves the file byte for byte.
  EXPECT_FALSE(changeLanguage(dial, folder.folder(), 1));
  EXPECT_EQ(readFile(folder.path("Helvor.ini")), content);
  // It is larger than any configuration: its size is told.
  EXPECT_EQ(host.boxTexts().back(), folder.path("Helvor.ini") + " : fichier trop grand : 4 Mo, au plus 1 Mo");
}

// Each case is refused with one box, and the geometry passed in is left equal to a default-built
// one.
TEST(BadInput, DesktopFilesAreReadWholeOrRefused) {
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"binary", randomBytes(5000, 6)},
      {"binary after the header", "HelvorBur1\n" + randomBytes(5000, 7)},
      {"truncated", "HelvorBur1\n1 'Left normal\n2 'Top normal\n"},
      {"huge line", "HelvorBur1\n" + std::string(3 << 20, '1') + "\n"},
      {"out of range", "HelvorBur1\n" + std::string(12 * 12, '9')},
      {"empty", ""},
  };
  for (const auto& [name, content] : cases) {
    TempFolder folder;
    RecordingHost host;
    Dial dial{host};
    writeFile(folder.path("x.hvb"), content);
    WindowGeometry geometry;
    EXPECT_EQ(readGeometryFile(dial, folder.path("x.hvb"), geometry), DesktopFileStatus::Refused) << name;
    EXPECT_EQ(geometry, WindowGeometry{}) << name;
    EXPECT_EQ(host.boxes.size(), 1u) << name;
  }
}

}  // namespace
}  // namespace helvor::test
