/*
 * Runs one helvor-cli command line on a dial. readCommandLine parses the words and answers help,
 * version and usage errors itself; runCommand builds a Session, applies the marking accuracy,
 * opens the file and hands the verb to runVerb, which sends it to its own routine. render sets the
 * place, reruns the command when asked or when options changed, saves if asked, then writes the
 * report and pictures. Commands that need a picture go through the Pictures half and stop with
 * noPictures when it is null. Each routine answers with kResult, kRefused or kUsageOrFile as the
 * exit status; placeCommand needs no Session at all.
 */
#include "commands.h"

#include <cstdio>
#include <utility>
#include <vector>

#include "advise_command.h"
#include "core/command.h"
#include "core/ephemerides.h"
#include "core/help_page.h"
#include "drawing/dxf_export.h"
#include "drawing/line_table.h"
#include "files/language.h"
#include "outputs.h"
#include "place_command.h"
#include "session.h"
#include "survey_command.h"
#include "test_command.h"

namespace helvor::cli {

namespace {

// A command that asks for a picture reached a tool without the picture program's half.
int noPictures() {
  std::fprintf(stderr, "helvor-cli: this command makes a picture: run it through helvor-cli\n");
  return kUsageOrFile;
}

// The place of the dial read, from a town of the gazetteer or a time zone, before it is
// computed again: 0, or the exit status of a refusal with its message.
int setPlace(const Arguments& a, Session& session) {
  DialogModel& dialog = session.model().dialog();
  if (a.place) {
    // Asks for one more town than may be listed, so too many matches show as a longer list without
    // fetching all of them.
    std::vector<Town> towns = session.host().places()->findTowns(*a.place, kMostTownsListed + 1);
    if (towns.empty()) {
      std::fprintf(stderr, "helvor-cli: no town of the gazetteer is named '%s'\n", a.place->c_str());
      return kRefused;
    }
    if (towns.size() > kMostTownsListed) {
      std::fprintf(stderr, "helvor-cli: more than %zu towns match '%s': name one (helvor-cli place)\n",
                   kMostTownsListed, a.place->c_str());
      return kRefused;
    }
    // Within the limit the first town found is taken, even when several match.
    dialog.chooseTown(towns.front());
  } else if (a.zone) {
    dialog.enterText("Zone", *a.zone);
    // The comparison is the only sign that the zone was taken: the state's zone name differs from
    // the text asked when the system did not know it.
    if (session.state().zoneName != *a.zone) {
      std::fprintf(stderr, "helvor-cli: the system knows no time zone '%s'\n", a.zone->c_str());
      return kRefused;
    }
  } else {
    // Neither option given: the dial stays as read and nothing is computed again.
    return kResult;
  }
  // The dial is computed again with its last command so its drawing and report follow the new
  // place; an unknown last command leaves it as read.
  if (isCommand(session.state().lastCommand))
    session.model().runCommand(static_cast<Command>(session.state().lastCommand));
  return kResult;
}

// The command asked, or the dial's own again when the options changed what it draws.
// False when the input checks refused it: the dial's previous drawing and report are not
// its result.
bool runAskedCommand(const Arguments& a, Session& session, bool optionsSet) {
  DialState& s = session.state();
  // A command other than the file's own is always run; asking for the file's own command falls to
  // the test on changed options.
  if (a.command != 0 && a.command != s.lastCommand)
    return session.model().runCommand(static_cast<Command>(a.command));
  if (optionsSet && isCommand(s.lastCommand))
    return session.model().runCommand(static_cast<Command>(s.lastCommand));
  return true;
}

int render(const Arguments& a, Session& session, Pictures* pictures) {
  DialState& s = session.state();
  if (const int refused = setPlace(a, session); refused != kResult) return refused;
  if (!runAskedCommand(a, session, applyLineOptions(a.lines, s))) return kRefused;
  if (a.save) {
    // Saving comes after the rerun, so the file holds the place and options set, and before the
    // command check below, so it is written even when that check refuses.
    const int saved = convert(session, *a.save, false);
    if (saved != kResult) return saved;
  }
  // The tool runs every command a dial file can hold: solve, simulate, trace and the
  // complementary computations.
  if (!isCommand(s.lastCommand)) {
    std::fprintf(
        stderr,
        "helvor-cli: the dial's last command, %d, is none of 1, 2, 3 or 8: choose one with --command\n",
        s.lastCommand);
    return kRefused;
  }
  // The complementary computations fill the report but draw nothing, so only the drawing commands
  // need a valid solution.
  const bool drawn = s.lastCommand != commandNumber(Command::Complementary);
  if (drawn && !s.solutionValid) return kRefused;

  const bool anyOutput = a.report || a.png || a.dxf || a.svg || a.pdf;
  const std::string report = memoText(session.model().reportMemo());
  // With no output named, the report goes to standard output.
  if (!anyOutput) return writeText(kStandardOutput, report) ? kResult : kUsageOrFile;
  if (a.report && !writeText(*a.report, report)) return kUsageOrFile;
  if (!a.png && !a.dxf && !a.svg && !a.pdf) return kResult;
  if (!drawn) {
    // As the program's "Enregistrer l'image" and "Export dxf" say it.
    session.dial().errorBox(session.dial().msg(a.png ? Msg::NoDrawingToSave : Msg::NothingToExport),
                            help::FileMenu);
    return kRefused;
  }
  // DXF is written here from the model's drawing; PNG and the true-scale SVG or PDF go through the
  // Pictures half.
  if (asksForPictures(a) && pictures == nullptr) return noPictures();
  if (a.png && !pictures->writePng(*a.png)) return kUsageOrFile;
  if (a.dxf && !writeOutput(*a.dxf, [&](std::ostream& out) {
        return writeDxf(session.model().drawing(), session.dial(), out);
      }))
    return kUsageOrFile;
  if ((a.svg || a.pdf) && !pictures->writeTrueScale(a, session)) return kUsageOrFile;
  return kResult;
}

int runVerb(const Arguments& a, Session& session, Pictures* pictures) {
  switch (a.verb) {
    case Verb::Render:
      return render(a, session, pictures);
    case Verb::Test:
      return testCommand(a, session, pictures);
    case Verb::Ephemerides:
      return writeText(kStandardOutput, memoText(ephemerisText(session.dial()))) ? kResult : kUsageOrFile;
    case Verb::Complementary:
      if (!session.model().runCommand(Command::Complementary)) return kRefused;
      return writeText(kStandardOutput, memoText(session.model().reportMemo())) ? kResult : kUsageOrFile;
    case Verb::Convert:
      return convert(session, a.out, a.extended);
    case Verb::Print:
      return pictures != nullptr ? pictures->print(a, session) : noPictures();
    case Verb::Template:
      return pictures != nullptr ? pictures->writeTemplate(a, session) : noPictures();
    case Verb::Advise: {
      const AdviseOutput advice = advise(a, session);
      if (advice.refused) return kRefused;
      return writeText(kStandardOutput, advice.text) ? kResult : kUsageOrFile;
    }
    case Verb::Lines: {
      // The lines are read from the drawing only when the state holds a valid solution after this
      // call.
      runAskedCommand(a, session, applyLineOptions(a.lines, session.state()));
      if (!session.state().solutionValid) {
        std::fprintf(stderr, "helvor-cli: the dial is not drawn, it has no lines\n");
        return kRefused;
      }
      // The parser has made sure exactly one of --json and --csv is set, so the test on json alone
      // chooses the format.
      return writeText(kStandardOutput,
                       linesTable(dialLines(session.model().drawing()),
                                  a.lines.json ? LineTableFormat::Json : LineTableFormat::Csv, a.lines.step))
                 ? kResult
                 : kUsageOrFile;
    }
    case Verb::Survey:
      return surveyCommand(a, session);
    case Verb::Place:
    // Place, Help and Version are not run on a dial; reaching them here gives the usage status.
    case Verb::Help:
    case Verb::Version:
      break;
  }
  return kUsageOrFile;
}

}  // namespace

int placeCommand(const Arguments& a) {
  BatchHost host;
  // A host of its own gives the gazetteer and the clock; no dial file is opened.
  const PlaceListing listing = listTowns(*host.places(), a.town, a.json, host.nowUtc());
  if (!listing.found) {
    std::fprintf(stderr, "helvor-cli: no town of the gazetteer is named '%s'\n", a.town.c_str());
    return kRefused;
  }
  // A list cut at the limit is still written and the status stays a success; only the warning goes
  // to standard error.
  if (listing.more)
    std::fprintf(stderr, "helvor-cli: more than %zu towns match '%s': type more of the name\n",
                 kMostTownsListed, a.town.c_str());
  return writeText(kStandardOutput, listing.text) ? kResult : kUsageOrFile;
}

CommandLine readCommandLine(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  Parsed parsed = parseArguments(args);
  if (!parsed.arguments) {
    // The reason comes first, then the whole usage text, both on standard error.
    std::fprintf(stderr, "helvor-cli: %s\n%s", parsed.error.c_str(), usageText().c_str());
    return {std::nullopt, kUsageOrFile};
  }
  if (parsed.arguments->verb == Verb::Help || parsed.arguments->verb == Verb::Version) {
    std::fputs((parsed.arguments->verb == Verb::Help ? usageText() : versionText()).c_str(), stdout);
    // The record holds no arguments, so there is no command left to run, and the status is a
    // success.
    return {std::nullopt, kResult};
  }
  return {std::move(parsed.arguments), kResult};
}

// The program folder of the tool is the folder of its executable; a configuration file
// there would choose the language and the hidden pages as it does for the program.
int runCommand(const Arguments& a, Canvas& canvas, const std::string& programFolder, Pictures* pictures) {
  Session session(canvas, programFolder, a.map, a.area, a.language);
  // A missing language file stops the run before the dial file is read.
  if (session.model().configuration().languageFileMissing) {
    std::fprintf(stderr, "helvor-cli: %s\n", missingLanguageText(*a.language).c_str());
    return kUsageOrFile;
  }
  // The accuracy from --sigma is set before the file is opened, so the dial is read with it
  // already set, as advise expects.
  if (a.sigma) session.state().markingAccuracy = *a.sigma;
  if (!session.open(a.file)) {
    const std::string& reason = session.model().dialFile().openFailure();
    // An empty reason prints nothing here; the status is the usage one either way.
    if (!reason.empty()) std::fprintf(stderr, "helvor-cli: %s: %s\n", a.file.c_str(), reason.c_str());
    return kUsageOrFile;
  }
  return runVerb(a, session, pictures);
}

}  // namespace helvor::cli
