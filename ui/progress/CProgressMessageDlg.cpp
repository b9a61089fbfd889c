/*
 * Runs the progress window: picks a layout by dialog id, skins its controls, passes texts and
 * percentages to them and pumps messages for the working code. OnInitDialog registers the control
 * names, loads the layout file and then lets SkinPlainControls fill the gaps; the setters find
 * their control again by id on each call. PumpMessages disables the owner windows, empties the
 * queue and enables them again. Cancel just sets m_bCancelled, which the working code reads
 * between its steps. The free functions at the end do the same kind of text setting on any window
 * with the encoder fields.
 */
#include "ui/progress/CProgressMessageDlg.h"

#include <string>

#include "platform/base/ProgramFile.h"
#include "platform/files/PathConversion.h"
#include "platform/mfc/CWinThread.h"
#include "platform/user/User.h"
#include "skin/controls/button/CRV_UniButton.h"
#include "skin/controls/button/UniButtonFlags.h"
#include "skin/controls/label/CRV_Static.h"
#include "skin/controls/peakmeter/CRV_PeakMeterCtrl.h"
#include "skin/core/templates/tagsRVBTemplate.h"
#include "ui/progress/IMainWindowPresence.h"
#include "ui/progress/ProgressIds.h"

namespace {

namespace ids = progress_ids;

struct Layout {
  UINT id;
  const char* file;
};

const Layout kLayouts[] = {
    {ids::kSearch, "Dialogs\\Progress1Bar2TxtSearch.ini"},
    {ids::kSimplest, "Dialogs\\ProgressMessageSimplestDlg.ini"},
    {ids::kConvert, "Dialogs\\ProgressMessageConvertDlg.ini"},
    {ids::kSimple, "Dialogs\\ProgressMessageSimpleDlg.ini"},
    {ids::kMessage, "Dialogs\\ProgressMessage.ini"},
    {ids::kTwoBars, "Dialogs\\ProgressMessage2Bars.ini"},
    {ids::kOneBarTwoTexts, "Dialogs\\Progress1Bar2Txt.ini"},
    {ids::kTwoBarsPicture, "Dialogs\\Progress2BarVqrl.ini"},
    {ids::kPortable, "Dialogs\\ProgressMessagePortable.ini"},
    {ids::kTwoBarsTwoTexts, "Dialogs\\Progress2Bar2Txt.ini"},
};

struct ControlName {
  const char* name;
  int id;
};

constexpr ControlName kText1{"IDC_Text1", ids::kText1};
constexpr ControlName kText2{"IDC_Text2", ids::kText2};
constexpr ControlName kTotal{"IDC_TOTAL_PROGRESS", ids::kTotalProgress};
constexpr ControlName kSingle{"IDC_SINGLE_PROGRESS", ids::kSingleProgress};
constexpr ControlName kCancel{"IDCANCEL", ids::kCancel};
constexpr ControlName kCloseButton{"IDC_CLOSE", ids::kClose};
constexpr ControlName kFrame{"IDC_FRAME", ids::kFrame};
constexpr ControlName kPicture{"IDC_STC_PIC", ids::kPicture};
constexpr ControlName kStaticRemain{"IDC_STATIC_REMAIN", ids::kStaticRemain};
constexpr ControlName kStaticSpeed{"IDC_STATIC_SPEED", ids::kStaticSpeed};
constexpr ControlName kTimeRemain{"IDC_TIME_REMAIN", ids::kTimeRemain};
constexpr ControlName kEncoderSpeed{"IDC_ENCODER_SPEED", ids::kEncoderSpeed};
constexpr ControlName kStaticUsed{"IDC_STATIC_USED", ids::kStaticUsed};
constexpr ControlName kTimeUsed{"IDC_TIME_USED", ids::kTimeUsed};

// The controls each layout has. RegisterControls and SkinPlainControls both walk this list, so a
// control missing here is neither registered nor skinned; an unknown id gives an empty list and
// both do nothing.
std::vector<ControlName> NamesOf(UINT dialogId) {
  switch (dialogId) {
    case ids::kSearch:
    case ids::kOneBarTwoTexts:
      return {kText1, kText2, kTotal, kCancel, kFrame};
    case ids::kSimplest:
      return {kText1, kFrame};
    case ids::kConvert:
      return {kCancel,      kText1, kStaticRemain, kStaticSpeed, kTimeRemain, kEncoderSpeed, kCloseButton,
              kTotal,       kSingle, kText2,       kStaticUsed,  kTimeUsed,   kFrame};
    case ids::kSimple:
    case ids::kPortable:
      return {kText1, kText2, kFrame};
    case ids::kMessage:
      return {kText1, kTotal, kCancel, kFrame};
    case ids::kTwoBars:
      return {kCancel, kText1, kCloseButton, kTotal, kSingle, kFrame};
    case ids::kTwoBarsPicture:
      return {kPicture, kText2, kCancel, kText1, kCloseButton, kTotal, kSingle, kFrame};
    case ids::kTwoBarsTwoTexts:
      return {kCancel, kText1, kText2, kCloseButton, kTotal, kSingle, kFrame};
    default:
      return {};
  }
}

bool IsLabelId(int id) {
  return id == ids::kText1 || id == ids::kText2 || id == ids::kStaticRemain || id == ids::kStaticSpeed ||
         id == ids::kTimeRemain || id == ids::kEncoderSpeed || id == ids::kStaticUsed || id == ids::kTimeUsed;
}

// Looks in the permanent handle map, which knows only controls with a lasting C++ object. A
// missing control, a plain one or one of another class gives null, and the callers then do
// nothing.
template <typename T>
T* SkinnedItem(const CWnd* window, int id) {
  if (!window || !window->GetSafeHwnd()) return nullptr;
  HWND item = ::GetDlgItem(window->GetSafeHwnd(), id);
  return item ? dynamic_cast<T*>(CWnd::FromHandlePermanent(item)) : nullptr;
}

// An id that does not load gives an empty text, which clears the line it is meant for.
CString LoadText(UINT id) {
  CString text;
  if (!text.LoadString(id)) text.Empty();
  return text;
}

// A field of the encoder layout: the skinned label's text, else the plain
// control's.
void SetFieldText(CWnd* window, int id, LPCTSTR text) {
  if (!window || !window->GetSafeHwnd()) return;
  HWND item = ::GetDlgItem(window->GetSafeHwnd(), id);
  if (!item) return;
  const char* value = text ? text : "";
  if (auto* label = dynamic_cast<CRV_Static*>(CWnd::FromHandlePermanent(item)))
    label->SetText(CString(value));
  else
    ::SetWindowText(item, value);
}

}  // namespace

CProgressMessageDlg::CProgressMessageDlg(UINT dialogId, CWnd* parent)
    : CRVTessoDialog(dialogId, parent), m_parentGiven(parent), m_dialogId(dialogId) {
  SetHelpName("ProgressMessage");
}

CProgressMessageDlg::~CProgressMessageDlg() {
  // Destroyed while the object is still of this class; in a base destructor the virtual calls
  // would no longer reach this WindowProc and PostNcDestroy.
  if (GetSafeHwnd()) DestroyWindow();
  m_madeControls.clear();
}

const char* CProgressMessageDlg::LayoutFileOf(UINT dialogId) {
  for (const Layout& layout : kLayouts)
    if (layout.id == dialogId) return layout.file;
  return nullptr;
}

const char* CProgressMessageDlg::GetIniFileName() const { return LayoutFileOf(m_dialogId); }

void CProgressMessageDlg::RegisterControls() {
  for (const ControlName& control : NamesOf(m_dialogId)) RegisterControl(control.name, control.id, nullptr, nullptr);
}

std::string CProgressMessageDlg::GetSkinFolder() const {
  const std::string folder = platform::ProgramDataLinuxFolder();
  // An unknown folder stays empty instead of turning into a path below the root.
  if (folder.empty()) return {};
  return platform::ToDrivePath(folder + "/RVGUI") + "\\";
}

BOOL CProgressMessageDlg::Create(UINT dialogId, CWnd* parent) {
  // Set before the window is made, because OnInitDialog chooses the layout and its controls by
  // this id.
  m_dialogId = dialogId;
  // With a null parent the constructor's parent stays the one that DisableOwner disables.
  if (parent) m_parentGiven = parent;
  return CRV_BeautyDialog::Create(dialogId, parent);
}

BOOL CProgressMessageDlg::OnInitDialog() {
  // Taken before the dialog can move the focus; OnDestroyed may give it back to this window.
  m_hPreviousFocus = ::GetFocus();
  // A window created again from the same object must not start out cancelled.
  m_bCancelled = 0;
  CRVTessoDialog::OnInitDialog();
  RegisterControls();
  if (const char* layout = GetIniFileName()) LoadDesign(GetSkinFolder().c_str(), layout, this);
  // Has to follow LoadDesign: it skips controls that already have an object, so running first it
  // would take the places meant for the layout's own controls.
  SkinPlainControls();
  // SetPos and SetSubPos pass percentages, so full scale is 100. A layout without one of the bars
  // is skipped.
  for (int id : {ids::kSingleProgress, ids::kTotalProgress})
    if (auto* meter = SkinnedItem<CRV_PeakMeterCtrl>(this, id)) meter->SetMaximum(100.0f);
  // The controls' first paint comes before the skinned background's; once
  // the window shows, all of it is painted again so the controls stand on top.
  PostMessage(kRepaintMessage, 0, 0);
  return TRUE;
}

// Whatever the layout file did not make skinned is skinned here, so that
// the window works the same with any skin, or none.
void CProgressMessageDlg::SkinPlainControls() {
  for (const ControlName& control : NamesOf(m_dialogId)) {
    HWND item = ::GetDlgItem(GetSafeHwnd(), control.id);
    if (!item) continue;
    // A window can belong to one permanent object at a time, so a control that has one is left
    // alone, whatever its class. Frame and picture match no branch below and stay as they are.
    CWnd* existing = CWnd::FromHandlePermanent(item);
    if (control.id == ids::kSingleProgress || control.id == ids::kTotalProgress) {
      if (dynamic_cast<CRV_PeakMeterCtrl*>(existing)) continue;
      if (existing) continue;
      if (auto meter = CRV_PeakMeterCtrl::MakePlain(this, control.id, 100.0f)) m_madeControls.push_back(std::move(meter));
    } else if (IsLabelId(control.id)) {
      if (existing) continue;
      auto label = std::make_unique<CRV_Static>();
      tagsRVStaticInit init;
      init.options = RVS_OPT_SUBCLASS;
      // The object is kept only when it took hold of the control; otherwise it is freed here and
      // the control stays plain.
      if (label->Init(this, control.id, &init)) m_madeControls.push_back(std::move(label));
    } else if (control.id == ids::kCancel || control.id == ids::kClose) {
      if (existing) continue;
      auto button = std::make_unique<CRV_UniButton>();
      tagsRVBTemplate record;
      record.options = RVB_OPT_SUBCLASS;
      if (button->CreateFromTemplate(this, static_cast<UINT>(control.id), &record))
        m_madeControls.push_back(std::move(button));
    }
  }
}

// Shared by both text lines, so m_strText holds whichever was set last, even when the layout has
// no such label. Null counts as an empty text.
void CProgressMessageDlg::SetLine(int id, LPCTSTR text) {
  if (!GetSafeHwnd()) return;
  m_strText = text ? text : "";
  if (auto* label = SkinnedItem<CRV_Static>(this, id)) label->SetText(m_strText);
}

void CProgressMessageDlg::SetText(LPCTSTR text) { SetLine(ids::kText1, text); }

void CProgressMessageDlg::SetSubText(LPCTSTR text) { SetLine(ids::kText2, text); }

void CProgressMessageDlg::SetTextById(UINT stringId) {
  // Zero and ids that are negative as an int leave the line unchanged; a positive id that does not
  // load clears it.
  if (static_cast<int>(stringId) <= 0 || !GetSafeHwnd()) return;
  SetText(LoadText(stringId));
}

// Any id, so that one that does not load clears the line.
void CProgressMessageDlg::SetSubTextById(UINT stringId) {
  if (!GetSafeHwnd()) return;
  SetSubText(LoadText(stringId));
}

void CProgressMessageDlg::SetMeter(int id, int percent) {
  if (auto* meter = SkinnedItem<CRV_PeakMeterCtrl>(this, id)) {
    meter->SetLevel(static_cast<float>(percent), false, 0, true);
    // Paints at once, since the working code occupies the GUI thread and may not pump messages for
    // a while.
    meter->UpdateWindow();
  }
}

// kOneBarTwoTexts has no single bar, so there its total bar shows the main progress, and SetPos
// and SetSubPos move the same meter.
void CProgressMessageDlg::SetPos(int percent) {
  SetMeter(m_dialogId == ids::kOneBarTwoTexts ? ids::kTotalProgress : ids::kSingleProgress, percent);
}

void CProgressMessageDlg::SetSubPos(int percent) { SetMeter(ids::kTotalProgress, percent); }

void CProgressMessageDlg::EnableCancel(BOOL enable) {
  if (CWnd* button = GetSafeHwnd() ? GetDlgItem(ids::kCancel) : nullptr) button->EnableWindow(enable);
}

void CProgressMessageDlg::ShowCancel(int showCommand) {
  if (CWnd* button = GetSafeHwnd() ? GetDlgItem(ids::kCancel) : nullptr) button->ShowWindow(showCommand);
}

void CProgressMessageDlg::Close() {
  if (GetSafeHwnd()) DestroyWindow();
}

void CProgressMessageDlg::CloseIfCancelled() {
  // Tests the flag first, so an operation that was not cancelled keeps its window.
  if (m_bCancelled.load() && GetSafeHwnd()) DestroyWindow();
}

void CProgressMessageDlg::OnCancel() {
  // One press is enough. Enabling the button again does not clear the flag; OnInitDialog does
  // that.
  EnableCancel(FALSE);
  m_bCancelled = 1;
}

// Disables up to two windows and remembers only those that were enabled, so EnableOwner does not
// enable one that something else had disabled. Example: for a parent that is a child pane in a
// dialog owned by the main window, the first loop climbs to the dialog, the second to the main
// window, and both are disabled.
void CProgressMessageDlg::DisableOwner() {
  if (m_bOwnerDisabled) return;
  CWnd* owner = m_parentGiven;
  if (!owner && GetSafeHwnd()) owner = GetParent();
  if (!owner || !owner->GetSafeHwnd()) return;
  HWND window = owner->GetSafeHwnd();
  while (::GetParent(window) && (::GetWindowLong(window, GWL_STYLE) & WS_CHILD)) window = ::GetParent(window);
  if (::IsWindowEnabled(window)) {
    ::EnableWindow(window, FALSE);
    m_bOwnerDisabled = 1;
    m_hDisabledOwner = window;
  }
  // The owner's own top-level window takes no input either while we pump.
  HWND topLevel = window;
  while (HWND up = ::GetParent(topLevel)) topLevel = up;
  // Cleared so that EnableOwner cannot act on a handle from an earlier round.
  m_hTopLevelOwner = nullptr;
  if (topLevel != window && ::IsWindowEnabled(topLevel)) {
    ::EnableWindow(topLevel, FALSE);
    m_hTopLevelOwner = topLevel;
  }
}

// Undoes DisableOwner. The flag and the top-level handle are cleared, so a second call, as when
// OnDestroyed and PumpMessages both get here, changes nothing.
void CProgressMessageDlg::EnableOwner() {
  if (m_bOwnerDisabled && m_hDisabledOwner) {
    ::EnableWindow(m_hDisabledOwner, TRUE);
    m_bOwnerDisabled = 0;
  }
  // The pumped messages may have destroyed this window in the meantime.
  if (m_hTopLevelOwner && ::IsWindow(m_hTopLevelOwner)) ::EnableWindow(m_hTopLevelOwner, TRUE);
  m_hTopLevelOwner = nullptr;
}

void CProgressMessageDlg::PumpMessages() {
  DisableOwner();
  if (IsProgressMainWindowInitialized() && GetSafeHwnd()) PostMessage(WM_PAINT, 0, 0);
  MSG peek{};
  // The peek leaves the message in the queue for the pump below to fetch. The loop ends when the
  // queue is empty, so GetMessage does not block here.
  while (::PeekMessage(&peek, nullptr, 0, 0, PM_NOREMOVE)) {
    bool quit = false;
    if (CWinThread* thread = AfxGetThread()) {
      quit = !thread->PumpMessage();
    } else {
      MSG message{};
      if (!::GetMessage(&message, nullptr, 0, 0)) {
        // IsDialogMessage handles Tab, Enter and Escape for the dialog. The handle is read afresh
        // for each message, because the one before may have closed the window.
        quit = true;
      } else if (!GetSafeHwnd() || !::IsDialogMessage(GetSafeHwnd(), &message)) {
        ::TranslateMessage(&message);
        ::DispatchMessage(&message);
      }
    }
    if (quit) {
      // The caller's own loop must still see it; the owner must not stay
      // disabled behind a program that is ending.
      ::PostQuitMessage(0);
      EnableOwner();
      return;
    }
  }
  EnableOwner();
}

void CProgressMessageDlg::OnDestroyed() {
  // While some window is in the foreground, activation has already passed on and nothing needs
  // restoring.
  if (::GetForegroundWindow()) return;
  // Comes before SetFocus, as a disabled window cannot take the focus.
  EnableOwner();
  if (!::GetFocus() && m_hPreviousFocus && ::IsWindow(m_hPreviousFocus)) ::SetFocus(m_hPreviousFocus);
}

LRESULT CProgressMessageDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // Lets a posted message cancel just as the button does.
  if (message == ids::kCancelMessage) {
    OnCancel();
    return 0;
  }
  if (message == kRepaintMessage) {
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    return 0;
  }
  if (message == WM_COMMAND && LOWORD(wParam) == ids::kClose && HIWORD(wParam) == BN_CLICKED) {
    DestroyWindow();
    return 0;
  }
  const LRESULT result = CRVTessoDialog::WindowProc(message, wParam, lParam);
  // The base class goes first. PostNcDestroy follows only with WM_NCDESTROY, so the object and its
  // made controls still exist here.
  if (message == WM_DESTROY) OnDestroyed();
  return result;
}

void CProgressMessageDlg::PostNcDestroy() {
  // The children are gone; their objects may go too.
  m_madeControls.clear();
  CRVTessoDialog::PostNcDestroy();
}

void SetEncoderSpeedText(CWnd* window, LPCTSTR text) { SetFieldText(window, progress_ids::kEncoderSpeed, text); }

void SetRemainingTimeText(CWnd* window, LPCTSTR text) { SetFieldText(window, progress_ids::kTimeRemain, text); }

void SetUsedTimeText(CWnd* window, LPCTSTR text) { SetFieldText(window, progress_ids::kTimeUsed, text); }

// Each control is looked up on its own, so a dialog lacking one still gets the other changes. If
// the string does not load, the label is cleared.
void ShowEncoderFinished(CWnd* window) {
  if (!window || !window->GetSafeHwnd()) return;
  if (CWnd* cancel = window->GetDlgItem(progress_ids::kCancel)) cancel->ShowWindow(SW_HIDE);
  if (CWnd* close = window->GetDlgItem(progress_ids::kClose)) close->ShowWindow(SW_SHOW);
  SetFieldText(window, progress_ids::kStaticRemain, LoadText(progress_ids::kLastSongTimeText));
}
