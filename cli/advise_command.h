#pragma once
// helvor-cli advise FILE [--sigma MM] [--json]: how good the dial solved from the file's two
// shadow marks is, and when to mark the second shadow for its plane.

#include <string>

#include "arguments.h"
#include "session.h"

namespace helvor::cli {

struct AdviseOutput {
  bool refused = false;  // no plane to plan with: the reason went to standard error
  std::string text;      // line feeds, ending with one
};

// The dial of the session read with the marking accuracy already set.  Text: the accuracy
// section of the file's solution (when it was solved from two shadows) and the advice as
// the report memo shows it.  JSON: one object with the accuracy (null values without a
// solution from two shadows) and the advice table.
AdviseOutput advise(const Arguments& a, Session& session);

}  // namespace helvor::cli
