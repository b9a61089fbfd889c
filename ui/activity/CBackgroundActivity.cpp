/*
 * Ties a record to an indicator: construction finds one and registers, destruction unregisters,
 * and m_lock guards the text and the pointer in between. Attaching and destroying take m_lock
 * first and the indicator's list lock second. The indicator calls GetText and TryDetach with its
 * list lock already held, the opposite order, so those two must not wait for m_lock without limit.
 */
#include "ui/activity/CBackgroundActivity.h"

#include <atomic>
#include <chrono>

#include "platform/mfc/CWinThread.h"
#include "platform/mfc/CWnd.h"
#include "ui/activity/CActivityCtrl.h"
#include "ui/activity/IActivityCtrlFactory.h"

namespace {

constexpr auto kTextWait = std::chrono::milliseconds(500);

std::atomic<IActivityCtrlFactory*> g_mainFactory{nullptr};

}  // namespace

IActivityCtrlFactory* GetMainActivityCtrlFactory() { return g_mainFactory.load(); }

void SetMainActivityCtrlFactory(IActivityCtrlFactory* factory) { g_mainFactory = factory; }

CBackgroundActivity::CBackgroundActivity(const char* text, CWnd* window) {
  if (text) m_text = text;
  AttachFromWindow(window);
}

CBackgroundActivity::CBackgroundActivity(UINT stringId, CWnd* window) {
  m_text.LoadString(stringId);
  AttachFromWindow(window);
}

CBackgroundActivity::CBackgroundActivity(CActivityCtrl* control) { AttachTo(control); }

CBackgroundActivity::~CBackgroundActivity() {
  std::lock_guard guard(m_lock);
  // While m_lock is held, the indicator's TryDetach fails and its destructor keeps waiting, so the
  // control outlives this call until the record is off its list.
  if (m_control) m_control->Unregister(this);
  m_control = nullptr;
}

void CBackgroundActivity::AttachFromWindow(CWnd* window) {
  if (!window) window = AfxGetMainWnd();
  // Worker threads have no main window of their own.
  if (!window) {
    if (IActivityCtrlFactory* main = GetMainActivityCtrlFactory()) AttachTo(main->GetActivityCtrl());
    return;
  }
  for (CWnd* current = window; current; current = current->GetParent()) {
    if (auto* factory = dynamic_cast<IActivityCtrlFactory*>(current)) {
      // The nearest factory ends the search even when it returns null; the record then stays
      // detached.
      AttachTo(factory->GetActivityCtrl());
      return;
    }
  }
}

void CBackgroundActivity::AttachTo(CActivityCtrl* control) {
  if (!control) return;
  std::lock_guard guard(m_lock);
  // The record is on the list before m_control is set; the lock across both steps keeps a
  // TryDetach from clearing the pointer in between, which would leave it pointing to a dead
  // control.
  control->Register(this);
  m_control = control;
}

void CBackgroundActivity::SetText(const char* text) {
  std::lock_guard guard(m_lock);
  m_text = text ? text : "";
}

void CBackgroundActivity::GetText(CString& out) {
  std::unique_lock guard(m_lock, kTextWait);
  if (guard.owns_lock()) out = m_text;
}

void CBackgroundActivity::Detach() {
  std::lock_guard guard(m_lock);
  m_control = nullptr;
}

bool CBackgroundActivity::TryDetach() {
  std::unique_lock guard(m_lock, std::try_to_lock);
  if (!guard.owns_lock()) return false;
  m_control = nullptr;
  return true;
}

CActivityCtrl* CBackgroundActivity::GetControl() {
  std::lock_guard guard(m_lock);
  return m_control;
}
