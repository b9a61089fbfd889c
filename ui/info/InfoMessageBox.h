#pragma once
// Every message box and question of the program. Both calls may be made
// from any thread: on the GUI thread the information dialog runs; from
// another thread a CInfoRequest goes to the main window with
// WM_INFO_REQUEST (sent when the caller waits for the answer, posted
// otherwise), whose handler gives it to HandleInfoRequest. A box with a
// message id offers "do not show again"; a remembered answer is returned
// at once without a box.
//
// InfoMessageBox's answers besides the ID* of a button (see InfoBoxFlags.h):
//  0  the GUI thread was in the middle of creating a window: nothing asked;
// -1  called from another thread while no main window exists: nothing asked.
// Callers treat both as "not asked", never as an answer.

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

class CWnd;

// The message the main window answers with HandleInfoRequest.
constexpr UINT WM_INFO_REQUEST = 1375;

// What travels with WM_INFO_REQUEST; the receiving thread owns and frees it.
struct CInfoRequest {
  int wait = 0;
  CString text;
  int messageId = 0;
  int defaultAnswer = -1;
  UINT flags = 0;
  CWnd* parent = nullptr;
  CString caption;
};

int InfoMessageBox(const char* text, UINT messageId, UINT flags, int defaultAnswer, CWnd* parent,
                   const char* caption);
// Shows the box without waiting for it.
void PostInfoMessageBox(const char* text, UINT messageId, UINT flags, CWnd* parent, const char* caption);
// Runs a request on the GUI thread and frees it: the answer of a waiting
// request, 0 for a posted one.
int HandleInfoRequest(CInfoRequest* request);

// The GUI thread's bodies of the two calls.
int ShowInfoBoxModal(const char* text, UINT messageId, UINT flags, int defaultAnswer, CWnd* parent,
                     const char* caption);
void ShowInfoBoxModeless(const char* text, UINT messageId, UINT flags, CWnd* parent, const char* caption);

// The framework's message boxes: remembered under `promptId` only when the
// type carries INFO_REMEMBER_PROMPT. IDCANCEL without a box while neither a
// main window exists nor the application runs.
int DoInfoFrameworkMessageBox(const char* text, UINT type, UINT promptId);
