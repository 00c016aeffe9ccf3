#pragma once
// The text form of a chosen date, shared by the dial file, the batch tool and the dialog:
// "DD/MM" or "DD/MM=NAME" ("14/07=Fête nationale").

#include <optional>
#include <string>
#include <string_view>

#include "core/dial_state.h"

namespace helvor {

// Why a chosen date was refused.
enum class ChosenDateFault {
  None,
  Date,  // no day and month, or a day the month does not have (31/02)
  Name,  // a name longer than kChosenDateNameLength characters, not UTF-8, or with a control character
};

// The day exists in the month of some year (29 February included).
bool dayExistsInMonth(int day, int month);

// Characters of a name (UTF-8 sequences), none when it is not valid UTF-8 or holds a
// control character.
std::optional<std::size_t> nameLength(std::string_view name);

// Reads "DD/MM" or "DD/MM=NAME": one or two digits each, blanks around the date and the
// name dropped.  On refusal `fault` says why.
std::optional<ChosenDate> readChosenDate(std::string_view text, ChosenDateFault* fault = nullptr);

// The date as "DD/MM", with "=NAME" when it has a name.
std::string chosenDateText(const ChosenDate& date);

}  // namespace helvor
