#pragma once
// The main window's title, which names the current dial file and tells whether the dial
// has changed since it was read or written.

#include <string>

#include "core/catalog.h"

namespace helvor {

// The normal window: message 108 ("Helvor   "), or message 107 ("Helvorf * ") for a
// modified dial, followed by the file name without its folder (nothing for a dial that
// has no file).
std::string windowTitle(const Catalog& catalog, bool modified, const std::string& fileName);

// The compact window of the desktop dial: two spaces, or "* " for a modified dial,
// followed by the file name without its folder and extension.
std::string desktopTitle(bool modified, const std::string& fileName);

}  // namespace helvor
