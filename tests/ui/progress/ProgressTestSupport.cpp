/*
 * Lets a test run progress dialogs headless and read their state back through window handles. Both
 * readers resolve the control id to a handle, then to the permanent wrapper object, and check its
 * type, so a missing window, item or wrapper and a wrong control class end in the same fallback
 * value.
 */
#include "tests/ui/progress/ProgressTestSupport.h"

#include "platform/display/Display.h"
#include "platform/mfc/CWnd.h"
#include "platform/user/User.h"
#include "skin/controls/label/CRV_Static.h"
#include "skin/controls/peakmeter/CRV_PeakMeterCtrl.h"

namespace progress_test {

HeadlessDisplay::HeadlessDisplay() { lumira::display::StartDisplay(lumira::display::DisplayKind::Headless); }

HeadlessDisplay::~HeadlessDisplay() { lumira::display::StopDisplay(); }

float BarLevel(const CWnd& dialog, int id) {
  HWND item = dialog.GetSafeHwnd() ? ::GetDlgItem(dialog.GetSafeHwnd(), id) : nullptr;
  auto* meter = item ? dynamic_cast<CRV_PeakMeterCtrl*>(CWnd::FromHandlePermanent(item)) : nullptr;
  return meter ? meter->GetBars()[0].level : -1.0f;
}

std::string LineText(const CWnd& dialog, int id) {
  HWND item = dialog.GetSafeHwnd() ? ::GetDlgItem(dialog.GetSafeHwnd(), id) : nullptr;
  auto* label = item ? dynamic_cast<CRV_Static*>(CWnd::FromHandlePermanent(item)) : nullptr;
  return label ? std::string(label->GetText().GetString()) : "<none>";
}

void Pump() {
  MSG message{};
  // PM_REMOVE takes a message without waiting, so the loop ends as soon as the queue is empty.
  while (::PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) {
    ::TranslateMessage(&message);
    ::DispatchMessage(&message);
  }
}

}  // namespace progress_test
