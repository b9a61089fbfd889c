#pragma once
// One round of the background activity controller's notification as a
// time-sliced job: each portion asks one listener, and a round that ends
// undone after its progress window was shown warns the user that the
// program should be restarted.

#include <functional>

#include "app/progress/CPortionedTodo.h"
#include "foundation/threads/IBkgStopListRunner.h"

class CStopList : public CPortionedTodo {
 public:
  static constexpr UINT kGiveUpWarning = 64635;

  CStopList(DWORD budget, DWORD feedbackDelay, std::function<void()> portion, std::function<bool()> isDone);
  ~CStopList() override;

  void DoPortion() override { m_portion(); }
  BOOL IsDone() override { return m_isDone(); }
  void OnGiveUp() override;

 private:
  std::function<void()> m_portion;
  std::function<bool()> m_isDone;
};

// Makes the controller run its rounds as stop lists.
void RegisterBackgroundStopList();
