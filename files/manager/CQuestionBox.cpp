/*
 * Sends each question to the registered box, which is held in one atomic pointer and loaded afresh
 * for each call. With none registered, plain questions and information go to the platform's
 * message box, and the rest return a neutral answer: not turned off, -1 or FALSE.
 */
#include "files/manager/CQuestionBox.h"

#include <atomic>
#include <string>
#include <thread>

#include "platform/base/ResourceStrings.h"
#include "platform/user/User.h"

namespace {

// Withdrawing the box does not wait for a call that has already loaded the pointer, so the box
// must outlive such calls.
std::atomic<IQuestionBox*> g_box{nullptr};

}  // namespace

void SetQuestionBox(IQuestionBox* box) { g_box.store(box); }

int AskQuestion(const char* text, UINT style) {
  if (IQuestionBox* box = g_box.load()) return box->Ask(text, style);
  return MessageBox(nullptr, text, nullptr, style);
}

int AskQuestion(const char* text, UINT style, UINT messageId) {
  if (IQuestionBox* box = g_box.load()) return box->AskRemembered(messageId, text, style);
  return MessageBox(nullptr, text, nullptr, style);
}

bool IsQuestionTurnedOff(UINT messageId) {
  IQuestionBox* box = g_box.load();
  return box && box->IsTurnedOff(messageId);
}

void PostInformation(const char* text) {
  if (IQuestionBox* box = g_box.load()) {
    box->Inform(text);
    return;
  }
  // A box of its own thread, so that the caller does not wait for it.
  std::thread([copy = std::string(text ? text : "")] {
    // Shows the thread's own copy, since the caller's text may be gone by now.
    MessageBox(nullptr, copy.c_str(), nullptr, MB_OK | MB_ICONINFORMATION);
  }).detach();
}

int AskChoice(const char* text, const std::vector<CString>& buttons) {
  IQuestionBox* box = g_box.load();
  return box ? box->AskChoice(text, buttons) : -1;
}

BOOL AskFileName(const char* prompt, CString& name) {
  IQuestionBox* box = g_box.load();
  return box ? box->AskFileName(prompt, name) : FALSE;
}

CString ResourceText(UINT id, const char* fallback) {
  const auto text = ResourceStrings::Instance().Find(id);
  return text ? CString(text->c_str()) : CString(fallback);
}
