#include "json_values.h"

#include <cmath>
#include <cstdio>

#include "core/format.h"
#include "core/units.h"

namespace helvor::cli {

namespace {
constexpr double kHundredths = 100;
constexpr unsigned char kFirstPrintable = 0x20;
}  // namespace

std::string jsonNumber(double value) {
  if (!std::isfinite(value)) return "null";
  return showRounded(value, kHundredths);
}

std::string jsonDegrees(double radians) {
  return jsonNumber(degrees(radians));
}

std::string jsonString(const std::string& text) {
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < kFirstPrintable) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(static_cast<unsigned char>(c)));
      out += escaped;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

const char* warningName(AccuracyWarning warning) {
  switch (warning) {
    case AccuracyWarning::Poor:
      return "poor";
    case AccuracyWarning::Useless:
      return "useless";
    case AccuracyWarning::None:
      break;
  }
  return "none";
}

}  // namespace helvor::cli
