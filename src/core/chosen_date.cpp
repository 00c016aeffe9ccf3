/*
 * Reads and writes the "DD/MM" or "DD/MM=NAME" text of a chosen date. readChosenDate splits at the
 * first '=', trims blanks, checks the day against the longest month and measures the name with
 * nameLength, which walks UTF-8 sequences through sequenceLength. chosenDateText writes the
 * zero-padded form back, which readChosenDate accepts again.
 */
#include "core/chosen_date.h"

#include <array>

#include "core/numbers.h"

namespace helvor {

namespace {

std::string_view trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  // An empty or all-blank text gives an empty view.
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

// One or two decimal digits.
std::optional<int> smallNumber(std::string_view text) {
  // Three digits or more are refused before reading, so "007" is not taken as 7.
  if (text.empty() || text.size() > 2) return std::nullopt;
  for (char c : text)
    if (c < '0' || c > '9') return std::nullopt;
  return readWholeNumber(text);
}

// Length of the UTF-8 sequence that starts with this byte, 0 when none does.
std::size_t sequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

}  // namespace

bool dayExistsInMonth(int day, int month) {
  // February gets 29 days because the year is not known here, so 29/02 passes.
  static constexpr std::array<int, 12> kLongest = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month >= 1 && month <= 12 && day >= 1 && day <= kLongest[month - 1];
}

std::optional<std::size_t> nameLength(std::string_view name) {
  std::size_t characters = 0;
  for (std::size_t i = 0; i < name.size(); ++characters) {
    const auto lead = static_cast<unsigned char>(name[i]);
    // Control bytes are refused before decoding; bytes from 0x80 up go on to sequenceLength.
    if (lead < 0x20 || lead == 0x7F) return std::nullopt;
    const std::size_t n = sequenceLength(lead);
    // A sequence cut off at the end of the text, such as a lone 0xC3, is refused.
    if (n == 0 || i + n > name.size()) return std::nullopt;
    for (std::size_t k = 1; k < n; ++k)
      if ((static_cast<unsigned char>(name[i + k]) & 0xC0) != 0x80) return std::nullopt;
    // Overlong three- and four-byte forms, surrogates and code points beyond U+10FFFF.
    const auto second = static_cast<unsigned char>(name[i + 1 < name.size() ? i + 1 : i]);
    if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F) ||
        (lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second > 0x8F))
      return std::nullopt;
    i += n;
  }
  return characters;
}

std::optional<ChosenDate> readChosenDate(std::string_view text, ChosenDateFault* fault) {
  auto refuse = [&](ChosenDateFault why) -> std::optional<ChosenDate> {
    if (fault) *fault = why;
    return std::nullopt;
  };
  const auto equals = text.find('=');
  // Without '=', substr(0, npos) keeps the whole text as the date and the name stays empty.
  const std::string_view datePart = trimmed(text.substr(0, equals));
  const std::string_view namePart =
      equals == std::string_view::npos ? std::string_view{} : trimmed(text.substr(equals + 1));
  const auto slash = datePart.find('/');
  if (slash == std::string_view::npos) return refuse(ChosenDateFault::Date);
  const auto day = smallNumber(datePart.substr(0, slash));
  // In "1/2/3" the month part is "2/3", which is not all digits, so the date is refused.
  const auto month = smallNumber(datePart.substr(slash + 1));
  if (!day || !month || !dayExistsInMonth(*day, *month)) return refuse(ChosenDateFault::Date);
  const auto length = nameLength(namePart);
  // The limit counts characters, not bytes: "Fête" counts 4 although it takes 5 bytes.
  if (!length || *length > kChosenDateNameLength) return refuse(ChosenDateFault::Name);
  if (fault) *fault = ChosenDateFault::None;
  return ChosenDate{*day, *month, std::string(namePart)};
}

std::string chosenDateText(const ChosenDate& date) {
  // Pads 7 to "07", so 7/3 is written as "07/03".
  auto twoDigits = [](int n) { return (n >= 0 && n < 10 ? "0" : "") + std::to_string(n); };
  std::string text = twoDigits(date.day) + "/" + twoDigits(date.month);
  // An empty name writes no '=', and reading the text back gives the same date.
  if (!date.name.empty()) text += "=" + date.name;
  return text;
}

}  // namespace helvor
