/*
 * Adapts two callbacks, one doing a portion and one telling whether the work is done, to
 * CPortionedTodo: the registered runner builds a job on the stack for each request and blocks
 * until its Run returns.
 */
#include "app/progress/CStopList.h"

#include "app/startup/IApplicationCalls.h"
#include "platform/base/CString.h"
#include "platform/user/User.h"

namespace {

class CStopListRunner : public IBkgStopListRunner {
 public:
  bool Run(const std::function<void()>& portion, const std::function<bool()>& isDone, DWORD budget,
           DWORD feedbackDelay) override {
    CStopList job(budget, feedbackDelay, portion, isDone);
    job.Run();
    // Asked afresh, since Run also returns after Cancel or a spent budget.
    return job.IsDone() != FALSE;
  }
};

}  // namespace

CStopList::CStopList(DWORD budget, DWORD feedbackDelay, std::function<void()> portion, std::function<bool()> isDone)
    : CPortionedTodo(budget, feedbackDelay), m_portion(std::move(portion)), m_isDone(std::move(isDone)) {}

CStopList::~CStopList() { Detach(); }

void CStopList::OnGiveUp() {
  CString text;
  if (!text.LoadString(kGiveUpWarning))
    text = "Several background activities could not be stopped. It is recommended that you restart the program "
           "before continuing.";
  ApplicationCalls().DoMessageBox(text, MB_OK | MB_ICONWARNING, IDOK);
}

void RegisterBackgroundStopList() {
  // Static, so that the registered address stays valid after this call.
  static CStopListRunner runner;
  RegisterBkgStopListRunner(&runner);
}
