/*
 * Builds the two window titles: a catalog message or a two-character marker, followed by the
 * file's name or its stem.
 */
#include "files/window_title.h"

#include "files/text_file.h"

namespace helvor {

namespace {}  // namespace

std::string windowTitle(const Catalog& catalog, bool modified, const std::string& fileName) {
  return catalog.message(modified ? Msg::ModifiedTitle : Msg::ProgramTitle) + fileNameOnly(fileName);
}

std::string desktopTitle(bool modified, const std::string& fileName) {
  return (modified ? "* " : "  ") + fileStemOnly(fileName);
}

}  // namespace helvor
