#pragma once
// "helvor-cli template FILE (--svg OUT | --pdf OUT | --dxf OUT)... [--paper A4|A3|Letter]":
// the shadow-caster's template at true size, as the program's "Gabarit du porte-ombre"
// writes it.

#include "arguments.h"
#include "session.h"

namespace helvor::cli {

int templateCommand(const Arguments& a, Session& session);

}  // namespace helvor::cli
