/*
 * Writes numbers and strings as JSON text: a number that is not finite becomes null, and a string
 * is quoted with its quotes, backslashes and control bytes escaped.
 */
#include "json.h"

#include <cmath>
#include <cstdio>

#include "core/format.h"

namespace helvor::cli {

namespace {
constexpr double kHundredths = 100;
}  // namespace

std::string jsonNumber(double value) {
  if (!std::isfinite(value)) return "null";
  // Without a count of decimals the value is rounded to hundredths through showRounded.
  return showRounded(value, kHundredths);
}

std::string jsonNumber(double value, int decimals) {
  if (!std::isfinite(value)) return "null";
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

std::string jsonString(const std::string& text) {
  std::string out = "\"";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
      out += escaped;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

}  // namespace helvor::cli
