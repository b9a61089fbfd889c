#pragma once
// The file model's questions and messages, asked through the program's
// information boxes and its multiple-choice box. The program's entry
// registers one for the run.

#include "files/manager/CQuestionBox.h"

class CProgramQuestionBox final : public IQuestionBox {
 public:
  int Ask(const char* text, UINT style) override;
  int AskRemembered(UINT messageId, const char* text, UINT style) override;
  bool IsTurnedOff(UINT messageId) override;
  void Inform(const char* text) override;
  // On the GUI thread only; -1 elsewhere, where no box can run.
  int AskChoice(const char* text, const std::vector<CString>& buttons) override;
};
