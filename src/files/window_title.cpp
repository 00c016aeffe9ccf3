#include "files/window_title.h"

#include "files/text_file.h"

namespace helvor {

namespace {
constexpr int kModifiedTitle = 107;  // "Helvorf * "
constexpr int kSavedTitle = 108;     // "Helvor   "
}  // namespace

std::string windowTitle(const Catalog& catalog, bool modified, const std::string& fileName) {
  return catalog.message(modified ? kModifiedTitle : kSavedTitle) + fileNameOnly(fileName);
}

std::string desktopTitle(bool modified, const std::string& fileName) {
  return (modified ? "* " : "  ") + fileStemOnly(fileName);
}

}  // namespace helvor
