/*
 * Translates progress calls with a range of their own into percentages for a CProgressMessageDlg.
 * Begin or the second constructor sets the range, PercentOf scales each value, and m_mainBar
 * decides which bar moves. The dialog is not owned: Close destroys its window but not the object.
 * SetPos, Step, Reset and Continue also pump messages, so window handlers can run inside these
 * calls.
 */
#include "ui/progress/CProgressMessageUI.h"

#include <cstdint>

#include "platform/user/User.h"
#include "ui/progress/CProgressMessageDlg.h"
#include "ui/progress/ProgressIds.h"

CProgressMessageUI::CProgressMessageUI(CProgressMessageDlg* dialog) : m_dialog(dialog) {}

CProgressMessageUI::CProgressMessageUI(CProgressMessageDlg* dialog, int from, int to) : m_dialog(dialog) {
  if (from == to) return;
  // Picks a range that makes PercentOf map 0..100 onto from..to. For 20 and 60 the span is -40,
  // the minimum -50 and the maximum 200; 0 then gives 50 * 100 / 250 = 20, and 100 gives 60.
  const int64_t span = static_cast<int64_t>(from) - to;
  m_minimum = static_cast<int>(static_cast<int64_t>(from) * 100 / span);
  m_maximum = static_cast<int>((static_cast<int64_t>(from) * 100 - 10000) / span);
}

CProgressMessageUI::~CProgressMessageUI() { m_dialog = nullptr; }

// Computed in 64 bits so the product cannot overflow. Values outside the range are not clamped and
// give less than 0 or more than 100.
int CProgressMessageUI::PercentOf(int value) const {
  const int64_t span = static_cast<int64_t>(m_maximum) - m_minimum;
  if (span == 0) return 0;
  return static_cast<int>((static_cast<int64_t>(value) - m_minimum) * 100 / span);
}

void CProgressMessageUI::SetBar(int percent) {
  if (m_mainBar)
    m_dialog->SetPos(percent);
  else
    m_dialog->SetSubPos(percent);
}

HRESULT CProgressMessageUI::SetText(LPCSTR text) {
  if (!m_dialog) return E_FAIL;
  m_dialog->SetSubText(text);
  return S_OK;
}

// Callers do not rely on the answer, which is E_FAIL in every case.
HRESULT CProgressMessageUI::Begin(LPCSTR text, int minimum, int maximum) {
  if (!m_dialog) return E_FAIL;
  if (!m_dialog->GetSafeHwnd()) m_dialog->Create(progress_ids::kMessage, nullptr);
  if (!m_dialog->GetSafeHwnd()) return E_FAIL;
  m_dialog->SetSubText(text);
  m_minimum = minimum;
  m_current = minimum;
  // An empty range is widened by one, which keeps the span from being zero.
  m_maximum = maximum == minimum ? minimum + 1 : maximum;
  m_dialog->EnableCancel(TRUE);
  SetBar(0);
  return E_FAIL;
}

HRESULT CProgressMessageUI::SetPos(int value) {
  if (!m_dialog) return E_FAIL;
  SetBar(PercentOf(value));
  m_dialog->PumpMessages();
  return E_FAIL;
}

HRESULT CProgressMessageUI::DisableCancel() {
  if (m_dialog) m_dialog->EnableCancel(FALSE);
  return E_FAIL;
}

HRESULT CProgressMessageUI::Close() {
  if (!m_dialog || !m_dialog->GetSafeHwnd()) return E_FAIL;
  m_dialog->DestroyWindow();
  return S_OK;
}

BOOL CProgressMessageUI::Continue() {
  if (!m_dialog) return TRUE;
  // Pumped first, so that a Cancel click still in the queue counts in this answer.
  m_dialog->PumpMessages();
  return !m_dialog->IsCancelled();
}

int CProgressMessageUI::MessageBox(LPCSTR text) {
  HWND owner = m_dialog ? m_dialog->GetSafeHwnd() : nullptr;
  return ::MessageBox(owner, text ? text : "", "", MB_OK);
}

HRESULT CProgressMessageUI::Step(int count) {
  if (!m_dialog) return E_FAIL;
  if (m_mainBar) {
    m_current += count;
    m_dialog->SetPos(PercentOf(m_current));
  } else {
    m_stepTotal += count;
    SetPos(m_stepTotal);
  }
  m_dialog->PumpMessages();
  return S_OK;
}

HRESULT CProgressMessageUI::Reset() {
  if (!m_dialog) return E_FAIL;
  m_current = m_minimum;
  m_dialog->SetPos(0);
  m_dialog->PumpMessages();
  return S_OK;
}
