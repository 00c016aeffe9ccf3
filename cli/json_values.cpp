/*
 * Turns dial accuracy values into JSON pieces: radians become degrees rounded to hundredths by
 * jsonNumber, and each accuracy warning becomes its lowercase name.
 */
#include "json_values.h"

#include "core/units.h"

namespace helvor::cli {

std::string jsonDegrees(double radians) {
  return jsonNumber(degrees(radians));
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
