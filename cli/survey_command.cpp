/*
 * Runs the survey command on an open session. Marks from an optional CSV are appended to the
 * dial's further marks. The model's Solve command then runs, and success needs three things: a
 * valid solution, Solve as the last command, and no new error box on the host. The result goes to
 * standard output either as hand-built JSON (through `field`, `marksJson` and `withoutJson`) or as
 * report sections 9 and 10 followed by one residual line per mark. With --save, the dial is then
 * converted to the named output.
 */
#include "survey_command.h"

#include <cstdio>

#include "batch_host.h"
#include "core/accuracy.h"
#include "core/command.h"
#include "core/report.h"
#include "files/text_file.h"
#include "json_values.h"
#include "outputs.h"
#include "ui/model/survey_marks.h"

namespace helvor::cli {

namespace {

// A file of marks larger than this is not a list of at most 28 marks.
constexpr std::size_t kMaxMarksFile = 1 << 20;
// Catalog texts of the residual lines.

// The text of the file of marks, or nothing with the reason on standard error.
std::optional<std::string> marksFileText(const std::string& path) {
  // The reader is opened with the size cap, so an oversized file is refused before any line is
  // read, and its message differs from other open errors.
  LineReader reader;
  if (!reader.open(path, kMaxMarksFile)) {
    std::fprintf(stderr, "helvor-cli: %s: %s\n", path.c_str(),
                 reader.tooLarge() ? "too large for a file of marks" : reader.errorText().c_str());
    return std::nullopt;
  }
  std::string text, line;
  // Any status other than a whole line, such as a line that is too long or a read error, drops the
  // entire file rather than keeping a prefix. Each kept line gets one '\n', so the text handed on
  // always uses line feeds.
  for (LineReader::Status status; (status = reader.next(line)) != LineReader::Status::End;) {
    if (status != LineReader::Status::Line) {
      std::fprintf(stderr, "helvor-cli: %s: a line too long or a read error\n", path.c_str());
      return std::nullopt;
    }
    text += line;
    text += '\n';
  }
  return text;
}

// The marks of the CSV after the file's own; false, with the reason on standard error,
// when the CSV cannot be read or is refused.
bool addCsvMarks(const std::string& path, Session& session) {
  const auto text = marksFileText(path);
  if (!text) return false;
  DialState& s = session.state();
  // The CSV may only fill the room the file's own marks leave. For example, with 5 further marks
  // already held, `readMarkText` is allowed `kMaxFurtherMarks - 5` more.
  const int room = kMaxFurtherMarks - static_cast<int>(s.furtherMarks.size());
  const MarkTextReading reading =
      readMarkText(*text, room, session.dial().catalog, session.host().nowLocal());
  if (!reading.ok()) {
    std::fprintf(stderr, "helvor-cli: %s: %s\n", path.c_str(), toLineFeeds(reading.error).c_str());
    return false;
  }
  // The marks are appended only when the whole reading succeeded, so a refused CSV leaves
  // `furtherMarks` as it was.
  s.furtherMarks.insert(s.furtherMarks.end(), reading.marks.begin(), reading.marks.end());
  return true;
}

// Writes one JSON member, indented two spaces. The value is inserted verbatim, so callers pass
// text that is already JSON: "null", "true", a `jsonNumber` or a `jsonString`.
std::string field(const char* name, const std::string& value) {
  return std::string("  \"") + name + "\": " + value;
}

// Point numbers are 1-based, and each residual's flag is read from `flagged` at the same index. No
// marks give `"marks": []` on one line. Two marks give each object on its own line and "  ]" on a
// line of its own.
std::string marksJson(const DialAccuracy& a) {
  std::string out = "  \"marks\": [";
  for (std::size_t i = 0; i < a.residuals.size(); ++i) {
    out += i == 0 ? "\n" : ",\n";
    out += "    {\"point\": " + std::to_string(i + 1) + ", \"residualMm\": " + jsonNumber(a.residuals[i]) +
           ", \"flagged\": " + (a.flagged[i] ? "true" : "false") + "}";
  }
  return out + (a.residuals.empty() ? "]" : "\n  ]");
}

// Gives null when no fit without a mark was offered. `w.mark` counts from 0 and is printed from 1.
std::string withoutJson(const DialAccuracy::WithoutMark& w) {
  if (!w.offered) return "null";
  return "{\"point\": " + std::to_string(w.mark + 1) + ", \"declinationDeg\": " + jsonDegrees(w.declination) +
         ", \"inclinationDeg\": " + jsonDegrees(w.inclination) +
         ", \"rmsResidualMm\": " + jsonNumber(w.rmsResidual) + "}";
}

// The gnomon height is the fitted one when `heightFitted`; otherwise it is the state's own height,
// and its standard error is null. `timeError` is printed in minutes through `minutesOfTime`. The
// reason is null when there is no warning; otherwise it is the catalog's warning text with line
// feeds.
std::string solvedJson(const Dial& dial) {
  const DialState& s = dial.state;
  const DialAccuracy& a = s.accuracy;
  std::string out = "{\n";
  out += field("solved", "true") + ",\n";
  out += field("markCount", std::to_string(a.residuals.size())) + ",\n";
  out += field("declinationDeg", jsonDegrees(a.declination)) + ",\n";
  out += field("inclinationDeg", jsonDegrees(a.inclination)) + ",\n";
  out += field("rotationDeg", jsonDegrees(a.rotation)) + ",\n";
  out += field("declinationStdDeg", jsonDegrees(a.declinationError)) + ",\n";
  out += field("inclinationStdDeg", jsonDegrees(a.inclinationError)) + ",\n";
  out += field("gnomonHeightMm", jsonNumber(a.heightFitted ? a.gnomonHeight : s.gnomonHeight)) + ",\n";
  out += field("gnomonHeightStdMm", a.heightFitted ? jsonNumber(a.heightError) : "null") + ",\n";
  out += field("timeStdMin", jsonNumber(minutesOfTime(a.timeError))) + ",\n";
  out += field("edgeStdMm", jsonNumber(a.edgeError)) + ",\n";
  out += field("sunAngleDeg", jsonDegrees(a.sunAngle)) + ",\n";
  out += field("markingAccuracyMm", jsonNumber(a.markingAccuracy)) + ",\n";
  out += field("rmsResidualMm", jsonNumber(a.rmsResidual)) + ",\n";
  out += field("warning", jsonString(warningName(a.warning))) + ",\n";
  out += field("reason", a.warning == AccuracyWarning::None
                             ? "null"
                             : jsonString(toLineFeeds(accuracyWarningText(dial.catalog, a)))) +
         ",\n";
  out += field("withoutFlagged", withoutJson(a.withoutFlagged)) + ",\n";
  out += marksJson(a) + "\n}\n";
  return out;
}

// The result of a refused fit: no plane, and why.
std::string refusedJson(const std::string& reason) {
  // A refused fit always reports the warning as "useless", whatever the host's error was.
  std::string out = "{\n";
  out += field("solved", "false") + ",\n";
  out += field("warning", jsonString("useless")) + ",\n";
  out += field("reason", jsonString(reason)) + "\n}\n";
  return out;
}

// The reduced parameters, the accuracy section and one residual line a mark.
std::string solvedText(const Dial& dial) {
  const DialState& s = dial.state;
  // The text is assembled with CR-LF ends, as the report sections and catalog messages carry, and
  // converted to line feeds only once at the end.
  std::string text = s.reportSection[9] + s.reportSection[10] + "\r\n";
  for (std::size_t i = 0; i < s.accuracy.residuals.size(); ++i) {
    text += formatMessage(dial.catalog.message(Msg::FlaggedPoint), std::to_string(i + 1)) +
            reportDecimal(s.accuracy.residuals[i]);
    // A flagged mark ends with the catalog's "probably misplaced" message instead of " mm\r\n".
    text += s.accuracy.flagged[i] ? dial.catalog.message(Msg::ProbablyMisplaced) : std::string(" mm\r\n");
  }
  return toLineFeeds(text);
}

}  // namespace

int surveyCommand(const Arguments& a, Session& session) {
  DialState& s = session.state();
  // An unreadable CSV stops the command before Solve runs, with status `kUsageOrFile` rather than
  // `kRefused`.
  if (a.marks && !addCsvMarks(*a.marks, session)) return kUsageOrFile;
  // --fit-height can only switch fitting on; without it, the setting read from the file is kept.
  if (a.fitHeight) s.fitGnomonHeight = true;
  // Counting error boxes before and after Solve lets an error raised during Solve count as a
  // refusal even if `solutionValid` is set.
  const int boxesBefore = session.host().errorBoxes();
  session.model().runCommand(Command::Solve);
  const bool solved = s.solutionValid && s.lastCommand == commandNumber(Command::Solve) &&
                      session.host().errorBoxes() == boxesBefore;
  if (!solved) {
    // Without --json, nothing is written to standard output on refusal; the error box has already
    // gone to standard error. The status is `kRefused` even when the JSON write fails.
    if (a.json) writeText(kStandardOutput, refusedJson(toLineFeeds(session.host().lastErrorText())));
    return kRefused;
  }
  // The dial is saved only after the result was written, and `convert`'s own status becomes the
  // exit status.
  if (!writeText(kStandardOutput, a.json ? solvedJson(session.dial()) : solvedText(session.dial())))
    return kUsageOrFile;
  if (a.save) return convert(session, *a.save, false);
  return kResult;
}

}  // namespace helvor::cli
