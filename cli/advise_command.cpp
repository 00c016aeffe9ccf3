/*
 * Handles the advise command: it computes the marking advice for the session's dial and, when the
 * dial's plane is known, returns it either as a hand-built JSON object or as the report's text.
 * The JSON combines the dial's stored solution accuracy with the advice, and writes null for any
 * value that was not computed.
 */
#include "advise_command.h"

#include <cmath>

#include "core/accuracy.h"
#include "core/format.h"
#include "core/report.h"
#include "core/sun.h"
#include "core/units.h"
#include "json_values.h"

namespace helvor::cli {

namespace {

std::string adviceJson(const DialAccuracy& solved, const MarkingAdvice& advice, const Catalog& catalog) {
  // Every field taken from the solved accuracy is null unless that accuracy was computed, so an
  // unsolved dial still gives a complete object.
  const bool has = solved.computed;
  const auto field = [](const char* name, const std::string& value) {
    return std::string("  \"") + name + "\": " + value;
  };
  std::string out = "{\n";
  out += field("markingAccuracyMm", jsonNumber(advice.markingAccuracy)) + ",\n";
  out += field("markCount", has ? std::to_string(solved.residuals.size()) : "null") + ",\n";
  out += field("sunAngleDeg", has ? jsonDegrees(solved.sunAngle) : "null") + ",\n";
  out += field("edgeErrorMm", has ? jsonNumber(solved.edgeError) : "null") + ",\n";
  out += field("declinationErrorDeg", has ? jsonDegrees(solved.declinationError) : "null") + ",\n";
  out += field("inclinationErrorDeg", has ? jsonDegrees(solved.inclinationError) : "null") + ",\n";
  out += field("timeErrorMin", has ? jsonNumber(minutesOfTime(solved.timeError)) : "null") + ",\n";
  out += field("warning", has ? jsonString(warningName(solved.warning)) : "null") + ",\n";
  out += field("smallerSideMm", jsonNumber(advice.smallerSide)) + ",\n";
  out += field("firstMark",
               jsonString(formatDateTime("yyyy-mm-dd\"T\"hh:nn", advice.date + advice.firstTime, catalog))) +
         ",\n";
  out += field("firstMarkPossible", advice.firstPossible ? "true" : "false") + ",\n";
  out += "  \"advice\": [";
  for (std::size_t i = 0; i < advice.table.size(); ++i) {
    const SeparationAdvice& row = advice.table[i];
    // The first row opens on a new line and later rows are preceded by a comma, so no trailing
    // comma is left.
    out += i == 0 ? "\n" : ",\n";
    out += "    {\"separationHours\": " + jsonNumber(row.hours) +
           ", \"edgeErrorMm\": " + (row.possible ? jsonNumber(row.accuracy.edgeError) : "null") +
           ", \"warning\": " + (row.possible ? jsonString(warningName(row.accuracy.warning)) : "null") + "}";
  }
  // An empty table closes on the same line, giving "[]".
  out += advice.table.empty() ? "],\n" : "\n  ],\n";
  out += field("earliestSecondMark", advice.earliestFound
                                         ? jsonString(formatDateTime("hh:nn", advice.earliestTime, catalog))
                                         : "null") +
         ",\n";
  // The last field ends without a comma so the object stays valid JSON.
  out += field("earliestEdgeErrorMm", advice.earliestFound ? jsonNumber(advice.earliest.edgeError) : "null") +
         "\n";
  out += "}\n";
  return out;
}

}  // namespace

AdviseOutput advise(const Arguments& a, Session& session) {
  Dial& dial = session.dial();
  const MarkingAdvice advice = markingAdvice(dial);
  AdviseOutput result;
  // Without a known plane, refuseAdviceWithoutPlane is called and the result carries no text, only
  // the refused flag.
  if (!advice.planeKnown) {
    refuseAdviceWithoutPlane(dial);
    result.refused = true;
    return result;
  }
  const DialAccuracy& solved = dial.state.accuracy;
  if (a.json) {
    result.text = adviceJson(solved, advice, dial.catalog);
    return result;
  }
  std::string text = accuracySection(dial.catalog, solved);
  // The separator is added only when the accuracy section is non-empty, so the advice never starts
  // with a blank line; the joined CR LF text is then converted by toLineFeeds.
  if (!text.empty()) text += "\r\n";
  text += adviceText(dial.catalog, advice);
  result.text = toLineFeeds(text);
  return result;
}

}  // namespace helvor::cli
