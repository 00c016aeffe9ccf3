#pragma once
// The message catalog: the 204 numbered replaceable texts of the program (0 to 203) and
// the data-entry dialog's own message.  Built-in French texts; a language file may
// replace any of them at start.  Texts are read each time they are used.

#include <array>
#include <string>

namespace helvor {

class Catalog {
 public:
  static constexpr int kSize = 204;
  Catalog();

  // The current text of number n; an empty text for a number outside 0..203.
  const std::string& message(int n) const;
  const std::string& dialogMessage() const { return dialogMessage_; }

  // Replacement by the language file; numbers outside 0..203 are ignored.
  void setMessage(int n, std::string text);
  void setDialogMessage(std::string text) { dialogMessage_ = std::move(text); }

  // Long month name of month 1..12 (messages 191 to 202).
  const std::string& monthName(int month) const { return message(190 + month); }

 private:
  std::array<std::string, kSize> texts_;
  std::string dialogMessage_;
};

// Formats a catalog text with one "%d" or "%s" placeholder.
std::string formatMessage(const std::string& pattern, const std::string& value);
std::string formatMessage(const std::string& pattern, int value);

}  // namespace helvor
