#pragma once
// A model on a recording host, a recording drawing and (unless the core's computations
// are wanted) a scripted engine, started as the program starts it.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "support/recording_host.h"
#include "ui/model/model.h"

namespace helvor::test {

// Records what the driver and the handlers ask of the drawing; a shown drawing makes the
// solution valid, as the real drawing does.
class RecordingDrawing : public DrawingPort {
 public:
  struct Draw {
    bool text, show, highlight;
  };
  std::vector<Draw> draws;
  int clears = 0;
  int fits = 0;
  int mainWindowShown = 0;

  void drawDial(bool text, bool show, bool highlight) override { draws.push_back({text, show, highlight}); }
  void clearDrawing() override { ++clears; }
  void fitDrawing() override { ++fits; }
  void showMainWindow() override { ++mainWindowShown; }
};

// Counts the computations and answers as told.
class ScriptedEngine : public EnginePort {
 public:
  int solves = 0, simulations = 0, orientations = 0, ephemerides = 0, complementaries = 0;
  int testShadowRuns = 0, testDraws = 0;
  int testShadowsAnswer = 2;
  bool solveAnswer = true;
  bool simulateAnswer = true;
  std::string complementaryText = "   ** Calculs complémentaires **\r\n";

  bool solveFromShadows() override {
    ++solves;
    return solveAnswer;
  }
  bool simulateShadows() override {
    ++simulations;
    return simulateAnswer;
  }
  bool orientFromSimulation() override {
    ++orientations;
    return true;
  }
  void ephemerisBox() override { ++ephemerides; }
  std::string complementaryReport() override {
    ++complementaries;
    return complementaryText;
  }
  int testShadows() override {
    ++testShadowRuns;
    return testShadowsAnswer;
  }
  void testDraw() override { ++testDraws; }
};

// The program as it starts: the dialog created, the dial not modified.
struct StartedModel {
  explicit StartedModel(bool coreEngine = false)
      : model(coreEngine ? std::make_unique<Model>(host, drawing)
                         : std::make_unique<Model>(host, drawing, engine)) {
    model->dialog().FormCreate();
  }
  RecordingHost host;
  RecordingDrawing drawing;
  ScriptedEngine engine;
  std::unique_ptr<Model> model;

  DialogModel& dialog() { return model->dialog(); }
  DialState& state() { return model->state(); }
  void type(const std::string& field, const std::string& text) { dialog().enterText(field, text); }
};

// A test on the started model, with its dialog, dial state and host at hand.
class StartedModelTest : public ::testing::Test {
 protected:
  StartedModel m;
  DialogModel& dialog = m.dialog();
  DialState& s = m.state();
  RecordingHost& host = m.host;
};

}  // namespace helvor::test
