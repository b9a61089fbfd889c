/*
 * Passes the file model's questions on to the program's boxes. A question blocks until
 * InfoMessageBox returns the button; an information is only posted, so its caller goes on at once.
 */
#include "files/manager/CProgramQuestionBox.h"

#include "platform/kernel/Threads.h"
#include "platform/mfc/CWinApp.h"
#include "ui/dialogs/CMultipleChoiceDlg.h"
#include "ui/info/CNotToShowAgainStore.h"
#include "ui/info/InfoMessageBox.h"

int CProgramQuestionBox::Ask(const char* text, UINT style) {
  return InfoMessageBox(text, 0, style, -1, nullptr, nullptr);
}

int CProgramQuestionBox::AskRemembered(UINT messageId, const char* text, UINT style) {
  return InfoMessageBox(text, messageId, style, -1, nullptr, nullptr);
}

// The store's answer 0 marks the question as turned off. Without a store, or with message id 0, it
// counts as still on.
bool CProgramQuestionBox::IsTurnedOff(UINT messageId) {
  CNotToShowAgainStore* store = GetNotToShowAgainStore();
  UINT answer = 0;
  return store && messageId && store->Lookup(messageId, answer) == 0;
}

void CProgramQuestionBox::Inform(const char* text) {
  PostInfoMessageBox(text, 0, MB_OK | MB_ICONINFORMATION, nullptr, nullptr);
}

int CProgramQuestionBox::AskChoice(const char* text, const std::vector<CString>& buttons) {
  CWinApp* application = AfxGetApp();
  if (!application || GetCurrentThreadId() != application->m_nThreadID || buttons.empty()) return -1;
  CMultipleChoiceDlg box(nullptr, text, buttons, nullptr);
  const INT_PTR answer = box.DoModal();
  // Button ids count up from kFirstChoiceId: with three buttons, kFirstChoiceId + 2 gives index 2,
  // and a result outside that range gives -1.
  if (answer < static_cast<INT_PTR>(kFirstChoiceId) ||
      answer >= static_cast<INT_PTR>(kFirstChoiceId + buttons.size()))
    return -1;
  return static_cast<int>(answer - kFirstChoiceId);
}
