#pragma once
// The message catalog: the 204 numbered replaceable texts of the program (0 to 203), the
// texts added after them (204 on) and the data-entry dialog's own message.  Built-in
// French texts; a language file may replace any of them at start.  Texts are read each
// time they are used.

#include <array>
#include <string>

#include "core/messages.h"

namespace helvor {

class Catalog {
 public:
  static constexpr int kSize = 204;
  // Texts added after the first table, numbered from 204 on: the accuracy of a dial
  // solved from two shadows, the advice on when to mark them, what a field says when it
  // refuses a text, the refusals of saves and of files too large to read, the failures of
  // the true-scale drawings and of printing, the lines of a dial file left out, the report
  // of the older hour systems, the sun's direction and height and the chosen dates, the
  // survey of many shadow marks and the warnings in minutes, the town and the time zone, the signs
  // of the reduced parameters, the help button and the advice window, the captions of the
  // sheets of a true-size drawing, the shadow-caster's template, the names of the SVG's
  // layers, the true-size drawings' refusals, the page of further shadow marks and the dialog
  // of the chosen dates.
  static constexpr int kAddedFirst = kSize;
  static constexpr int kAddedCount = 135;
  Catalog();

  // The current text of number n; an empty text for a number outside 0..203.
  const std::string& message(int n) const;
  const std::string& dialogMessage() const { return dialogMessage_; }
  // The current text of an added number (204 on); an empty text for any other number.
  // The first table keeps its own range, so that `message` reads as it always did.
  const std::string& addedMessage(int n) const;
  // The current text of a named message, of either range.
  const std::string& message(Msg m) const {
    const int n = static_cast<int>(m);
    return n < kAddedFirst ? message(n) : addedMessage(n);
  }

  // Replacement by the language file; numbers outside 0..203 are ignored.
  void setMessage(int n, std::string text);
  // Replacement of an added text; other numbers are ignored.
  void setAddedMessage(int n, std::string text);
  void setDialogMessage(std::string text) { dialogMessage_ = std::move(text); }

  // Long month name of month 1..12 (messages 191 to 202).
  const std::string& monthName(int month) const {
    return message(static_cast<int>(Msg::January) - 1 + month);
  }

 private:
  std::array<std::string, kSize> texts_;
  std::array<std::string, kAddedCount> added_;
  std::string dialogMessage_;
};

// Formats a catalog text with one "%d" or "%s" placeholder.
std::string formatMessage(const std::string& pattern, const std::string& value);
std::string formatMessage(const std::string& pattern, int value);

}  // namespace helvor
