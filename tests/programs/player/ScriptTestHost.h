#pragma once
// The viewer of the script tests: a script host that notes every error,
// question and message, and answers as the test tells it.

#include <string>
#include <vector>

#include "programs/player/ScriptEngine.h"

namespace player_test {

// The viewer of the tests: notes every error and question and answers as
// told.
struct Viewer {
  std::vector<ScriptErrorReport> errors;
  std::vector<std::string> questions;
  std::vector<std::string> shown;
  bool continueAfterError = false;
  bool agree = false;
  std::string chosenFile;
};

class TestHost : public ScriptHost {
 public:
  explicit TestHost(Viewer* viewer) : viewer_(viewer) {}
  bool ContinueAfterError(Player*, const ScriptErrorReport& report) override {
    viewer_->errors.push_back(report);
    return viewer_->continueAfterError;
  }
  bool Agree(Player*, const std::string& question) override {
    viewer_->questions.push_back(question);
    return viewer_->agree;
  }
  void Show(Player*, const std::string&, const std::string& text) override { viewer_->shown.push_back(text); }
  std::string ChooseFile(Player*, const std::string& title) override {
    viewer_->questions.push_back(title);
    return viewer_->chosenFile;
  }

 private:
  Viewer* viewer_;
};

}  // namespace player_test
