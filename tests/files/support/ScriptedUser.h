#pragma once
// The user as a test scripts them: answers the file model's questions in a
// given order (the last answer again once they run out) or through a
// function, and keeps what it was asked and told.

#include <functional>
#include <string>
#include <vector>

#include "files/manager/CQuestionBox.h"
#include "platform/user/UserTypes.h"

namespace lumira::test {

class ScriptedUser : public IQuestionBox {
 public:
  ScriptedUser() { SetQuestionBox(this); }
  ~ScriptedUser() override { SetQuestionBox(nullptr); }
  ScriptedUser(const ScriptedUser&) = delete;
  ScriptedUser& operator=(const ScriptedUser&) = delete;

  int Ask(const char* text, UINT) override {
    asked.emplace_back(text);
    if (answer) return answer();
    if (answers.empty()) return IDCANCEL;
    return answers[std::min(asked.size(), answers.size()) - 1];
  }
  void Inform(const char* text) override { told.emplace_back(text); }

  std::function<int()> answer;
  std::vector<int> answers;
  std::vector<std::string> asked;
  std::vector<std::string> told;
};

}  // namespace lumira::test
