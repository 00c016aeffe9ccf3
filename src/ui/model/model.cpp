#include "ui/model/model.h"

namespace helvor {

Model::Model(Host& host, DrawingPort& drawing) : Model(host, drawing, nullptr) {}

Model::Model(Host& host, DrawingPort& drawing, EnginePort& engine) : Model(host, drawing, &engine) {}

Model::Model(Host& host, DrawingPort& drawing, EnginePort* engine)
    : dial_(host),
      coreEngine_(engine ? nullptr : std::make_unique<CoreEngine>(dial_)),
      workspace_(dial_, drawing, engine ? *engine : *coreEngine_),
      dialog_(workspace_),
      driver_(workspace_, dialog_) {
  dialog_.attachDriver(driver_);
  // Simulated shadow positions go through the dialog's fields and their handlers.
  dial_.shadowFields = &dialog_;
}

Model::~Model() {
  dial_.shadowFields = &dial_.directShadowFields;
}

}  // namespace helvor
