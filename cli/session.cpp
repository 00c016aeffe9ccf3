/*
 * Sets up the model for a batch run, in this order: the layout for a given drawing area, the
 * language, file sharing, then start, with "MAP" as its argument when a map is asked for. open
 * reads a dial file through the model's file afterwards.
 */
#include "session.h"

namespace helvor::cli {

namespace {

std::vector<std::string> startArguments(bool map) {
  if (map) return {"MAP"};
  return {};
}

}  // namespace

Session::Session(Canvas& canvas, const std::string& programFolder, bool map,
                 const std::optional<DrawingArea>& area, const std::optional<std::string>& language)
    : model_(host_, canvas, programFolder) {
  if (area) model_.layout() = layoutForDrawingArea(area->width, area->height);
  if (language) model_.chooseLanguage(*language);
  model_.dialFile().shareWithOtherPrograms();
  model_.start(startArguments(map));
}

bool Session::open(const std::string& path) {
  return model_.dialFile().readDataFile(path);
}

}  // namespace helvor::cli
