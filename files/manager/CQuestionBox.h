#pragma once
// The one way the file model asks the user something or tells them. The
// program's information box registers itself once it exists; until then
// the platform's message box asks. Tests register an answerer.

#include <vector>

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

class IQuestionBox {
 public:
  virtual ~IQuestionBox() = default;
  // The button pressed (IDOK, IDCANCEL, IDYES, IDNO, ...).
  virtual int Ask(const char* text, UINT style) = 0;
  // A question the user may turn off with "do not show again": a box that
  // offers the choice keeps the answer under `messageId` and gives it back
  // from then on without asking.
  virtual int AskRemembered(UINT messageId, const char* text, UINT style) {
    (void)messageId;
    return Ask(text, style);
  }
  // Whether the user turned that question off with "do not show again".
  virtual bool IsTurnedOff(UINT messageId) {
    (void)messageId;
    return false;
  }
  // Shows an information without waiting for it to be read.
  virtual void Inform(const char* text) = 0;
  // The multiple-choice box: the index of the button pressed, -1 when the
  // box was closed otherwise. None until the program's box registers.
  virtual int AskChoice(const char* text, const std::vector<CString>& buttons) {
    (void)text;
    (void)buttons;
    return -1;
  }
  // The file-name box: FALSE when cancelled, else the entered name.
  virtual BOOL AskFileName(const char* prompt, CString& name) {
    (void)prompt;
    (void)name;
    return FALSE;
  }
};

// Registers (or, with null, withdraws) the question box; not owned.
void SetQuestionBox(IQuestionBox* box);
int AskQuestion(const char* text, UINT style);
int AskQuestion(const char* text, UINT style, UINT messageId);
bool IsQuestionTurnedOff(UINT messageId);
void PostInformation(const char* text);
int AskChoice(const char* text, const std::vector<CString>& buttons);
BOOL AskFileName(const char* prompt, CString& name);

// The resource string of `id`, or `fallback` when the table has none.
CString ResourceText(UINT id, const char* fallback);
