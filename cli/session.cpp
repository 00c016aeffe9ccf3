#include "session.h"

namespace helvor::cli {

void WindowDrawing::attach(Model& model) {
  model_ = &model;
  drawing_ = std::make_unique<DialDrawing>(model.dial(), canvas_, memo_);
}

void WindowDrawing::drawDial(bool text, bool show, bool highlight) {
  drawing_->drawDial(text, show, highlight);
  if (text) model_->workspace().setReportMemo(memo_);
}

void WindowDrawing::clearDrawing() {
  drawing_->clearBitmap();
}

void WindowDrawing::fitDrawing() {
  const int margin = drawing_->view().marginPx();
  if (!drawing_->fitBitmap(availableForDial(areaWidth_, margin), availableForDial(areaHeight_, margin)))
    return;
  const DialState& s = model_->state();
  if (s.solutionValid)
    drawing_->drawDial(false, true, s.drawingFocused);
  else
    drawing_->clearBitmap();
}

Session::Session(bool map, int areaWidth, int areaHeight)
    : window_(areaWidth, areaHeight), model_(host_, window_), file_(model_.dial(), model_.dialog()) {
  window_.attach(model_);
  if (map) model_.dialog().enableTestPages();
  model_.dialog().FormCreate();
  window_.fitDrawing();
}

bool Session::open(const std::string& path) {
  return file_.readDataFile(path);
}

}  // namespace helvor::cli
