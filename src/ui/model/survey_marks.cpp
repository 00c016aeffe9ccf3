/*
 * Pasted mark text is read line by line. Each line is trimmed and split into columns, and each
 * column is read with the readers of the point fields, giving a FurtherMark whose four set flags
 * are all true. The first refused line, or one mark beyond `room`, ends the reading with a catalog
 * message and an empty list.
 */
#include "ui/model/survey_marks.h"

#include <optional>

#include "core/catalog.h"
#include "ui/model/fields.h"

namespace helvor {

namespace {

constexpr std::size_t kColumnCount = 4;

std::string_view trimmed(std::string_view s) {
  const auto first = s.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const auto last = s.find_last_not_of(" \t\r");
  return s.substr(first, last - first + 1);
}

// The columns of a line: split at ";" when it has one, else at ",".
std::vector<std::string_view> columnsOf(std::string_view line) {
  // Any ";" in a line makes ";" the only separator, so "12/03;10:00;1,5;2,5" gives four columns
  // and keeps its decimal commas.
  const char separator = line.find(';') != std::string_view::npos ? ';' : ',';
  std::vector<std::string_view> columns;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = line.find(separator, start);
    // When no separator follows, substr(start, npos) takes the rest of the line as the last
    // column.
    columns.push_back(trimmed(line.substr(start, end == std::string_view::npos ? end : end - start)));
    // Splitting stops at five columns, which is already enough for the column-count refusal.
    if (end == std::string_view::npos || columns.size() > kColumnCount) break;
    start = end + 1;
  }
  return columns;
}

// One mark line: the mark, or the catalog text of its refusal.
struct LineReading {
  FurtherMark mark;
  std::optional<Msg> refusal;
};

LineReading readMarkLine(std::string_view line, const Catalog& catalog, double now) {
  LineReading r;
  const std::vector<std::string_view> c = columnsOf(line);
  if (c.size() != kColumnCount) {
    r.refusal = Msg::MarksColumns;
    return r;
  }
  const auto date = readDate(c[0], catalog, now);
  const auto time = readTime(c[1]);
  const NumberReading x = readPlainNumber(c[2]);
  const NumberReading y = readPlainNumber(c[3]);
  // Only the first failing column is reported, in the order date, time, then the numbers.
  if (!date)
    r.refusal = Msg::MarksBadDate;
  else if (!time)
    r.refusal = Msg::MarksBadTime;
  else if (!x.ok || !y.ok)
    r.refusal = Msg::MarksBadNumber;
  if (!r.refusal) r.mark = {*date, *time, x.value, y.value, true, true, true, true};
  return r;
}

}  // namespace

MarkTextReading readMarkText(std::string_view text, int room, const Catalog& catalog, double now) {
  MarkTextReading result;
  int number = 0;
  std::size_t start = 0;
  // Using `<=` lets the text after the last newline be read. Once no newline is left, `start`
  // moves past the end, so "a\n" gives the lines "a" and "".
  while (start <= text.size()) {
    const std::size_t end = text.find('\n', start);
    const std::string_view line =
        trimmed(text.substr(start, end == std::string_view::npos ? end : end - start));
    start = end == std::string_view::npos ? text.size() + 1 : end + 1;
    // Blank lines are counted too, so the number in a refusal matches the line's place in the
    // text.
    ++number;
    if (line.empty()) continue;
    const LineReading r = readMarkLine(line, catalog, now);
    if (r.refusal) {
      // Only a refused first line is taken as the header; a first line that reads as a mark is
      // kept.
      if (number == 1) continue;  // the header
      result.error = formatMessage(catalog.message(*r.refusal), number);
      result.marks.clear();
      return result;
    }
    // The room check comes before the push, so with a room of 0 any mark is refused.
    if (static_cast<int>(result.marks.size()) >= room) {
      result.error = catalog.message(Msg::MarksTooMany);
      result.marks.clear();
      return result;
    }
    result.marks.push_back(r.mark);
  }
  return result;
}

}  // namespace helvor
