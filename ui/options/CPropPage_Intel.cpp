/*
 * Fills the controls of the Video page, moves values between them and the page's members, and
 * reacts to their messages. Two full-screen modes share one check box, one pair of texts and,
 * where a factory is registered, one display-mode object, so m_checkIndex and m_choiceIndex
 * remember whose values those hold. The order is therefore fixed: UpdateData(TRUE) first puts the
 * held values back into their modes, then RefreshModeTexts loads the mode the combo box names. The
 * priority and DV combo boxes stand outside DoDataExchange: they are selected by item data at the
 * start and read when their selection changes.
 */
#include "ui/options/CPropPage_Intel.h"

#include <cstdlib>

#include "platform/mfc/DataExchange.h"
#include "platform/user/CommonControls.h"
#include "platform/user/Controls.h"
#include "platform/user/User.h"
#include "ui/options/OptionsText.h"

namespace {


constexpr UINT kVideoText = 59599;
constexpr UINT kSlideshowText = 59600;
constexpr UINT kAutomaticText = 62177;
constexpr UINT kNoVideoInput = 59380;

}  // namespace

namespace {
// A static inside a function is built on first use, so a registration made during static
// initialisation finds it ready.
DisplayModeChoiceFactory& ChoiceFactory() {
  static DisplayModeChoiceFactory factory;
  return factory;
}
}  // namespace

void RegisterDisplayModeChoice(DisplayModeChoiceFactory factory) { ChoiceFactory() = std::move(factory); }

// An empty std::function tests false, so with nothing registered the caller gets null instead of a
// std::bad_function_call.
std::unique_ptr<IDisplayModeChoice> CreateDisplayModeChoice() {
  return ChoiceFactory() ? ChoiceFactory()() : nullptr;
}

// The object is asked for once, here: a factory registered later does not reach this page.
CPropPage_Intel::CPropPage_Intel() : CTessoPropertyPage(kTemplateId, 0), m_choice(CreateDisplayModeChoice()) {
  SetHelpName("PropertyPage_Intel");
}

CPropPage_Intel::~CPropPage_Intel() = default;

// Selects the first entry whose item data equals the value. Without a match found stays -1, which
// clears the selection: priority 3, for example, matches no entry.
void CPropPage_Intel::SelectByData(int combo, int value) {
  const int count = static_cast<int>(SendDlgItemMessage(combo, CB_GETCOUNT, 0, 0));
  int found = -1;
  for (int i = 0; i < count && found < 0; ++i)
    if (static_cast<int>(SendDlgItemMessage(combo, CB_GETITEMDATA, i, 0)) == value) found = i;
  SendDlgItemMessage(combo, CB_SETCURSEL, static_cast<WPARAM>(found), 0);
}

BOOL CPropPage_Intel::OnInitDialog() {
  // An entry's position is the index into m_modes (0 Video, 1 Slideshow). The entries go in first
  // because DDX_CBIndex can only select what the list already holds.
  for (const CString& text : {OptionsString(kVideoText, "Video"), OptionsString(kSlideshowText, "Slideshow")})
    SendDlgItemMessage(kFullscreenCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.GetString()));
  CTessoPropertyPage::OnInitDialog();
  RefreshModeTexts();
  for (int id : {kCameraGroup, kAdjustInputButton, kCaptureDriverText, kMultiMonitorCheck})
    if (CWnd* item = GetDlgItem(id)) item->ShowWindow(SW_HIDE);
  UpdateData(TRUE);
  RefreshReadBufferLabel();
  const struct {
    const char* text;
    int priority;
  } priorities[] = {{"lowest", -2},      {"below normal", -1}, {"normal", 0},
                    {"above normal", 1}, {"highest", 2},       {"time critical", 15}};
  for (const auto& entry : priorities) {
    const int item =
        static_cast<int>(SendDlgItemMessage(kPriorityCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.text)));
    // The data goes to the position CB_ADDSTRING returned, so it stays with its text even in a
    // sorted list.
    SendDlgItemMessage(kPriorityCombo, CB_SETITEMDATA, item, entry.priority);
  }
  SelectByData(kPriorityCombo, m_priority);
  UpdateData(FALSE);
  if (CWnd* optimisation = GetDlgItem(kOptimisationCheck)) optimisation->EnableWindow(FALSE);
  const struct {
    CString text;
    int data;
  } sizes[] = {{OptionsString(kAutomaticText, "<automatic>"), 0},
               {"1 x (PAL: 720x576)", 1},
               {"1/2 (PAL: 360x288)", 2},
               {"1/4 (PAL: 180x144)", 4},
               {"1/8 (PAL: 88x76)", 8}};
  for (const auto& entry : sizes) {
    const int item = static_cast<int>(
        SendDlgItemMessage(kDvCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.text.GetString())));
    SendDlgItemMessage(kDvCombo, CB_SETITEMDATA, item, entry.data);
  }
  SelectByData(kDvCombo, m_dvResolution);
  return TRUE;
}

void CPropPage_Intel::DoDataExchange(CDataExchange* dx) {
  CTessoPropertyPage::DoDataExchange(dx);
  DDX_Control(dx, kReadBufferSpin, m_spin);
  if (!dx->m_bSaveAndValidate) m_spin.SetRange(0, 40);
  DDX_Check(dx, kFirstExtensionCheck, m_firstExtension);
  DDX_Check(dx, kSecondExtensionCheck, m_secondExtension);
  DDX_Check(dx, kMultiMonitorCheck, m_multiMonitor);
  DDX_Check(dx, kAutoResolutionCheck, m_autoResolution);
  DDX_Check(dx, kOptimisationCheck, m_playbackOptimisation);
  DDX_Check(dx, kForce320Check, m_force320);
  DDX_Check(dx, kReadBufferCheck, m_readBuffer);
  DDX_Text(dx, kReadBufferEdit, m_readBufferCount);
  DDX_Check(dx, kAvoidSeekingCheck, m_avoidSeeking);
  DDX_Check(dx, kAspectRatioCheck, m_aspectRatio);
  DDX_Check(dx, kDeinterlaceCheck, m_deinterlace);
  DDX_Text(dx, kCaptureDriverText, m_captureDriver);
  // The check box and the full-screen object each stand for the mode they
  // were last given, which the combo box may no longer name: reading back
  // takes their values into that mode.
  DDX_CBIndex(dx, kFullscreenCombo, m_fullscreenIndex);
  ExchangeShownMode(dx);
}

void CPropPage_Intel::ExchangeShownMode(CDataExchange* dx) {
  const auto isMode = [](int index) { return index == 0 || index == 1; };
  if (!dx->m_bSaveAndValidate) {
    // An index other than 0 or 1 names no mode; the box and m_checkIndex then stay as they were.
    if (!isMode(m_fullscreenIndex)) return;
    DDX_Check(dx, kWindowsResolutionCheck, m_modes[m_fullscreenIndex].useWindowsResolution);
    m_checkIndex = m_fullscreenIndex;
    return;
  }
  // After a switch from Video to Slideshow m_fullscreenIndex is already 1 while m_checkIndex is
  // still 0, so the tick goes to m_modes[0], where it belongs.
  if (isMode(m_checkIndex)) DDX_Check(dx, kWindowsResolutionCheck, m_modes[m_checkIndex].useWindowsResolution);
  if (m_choice && isMode(m_choiceIndex)) {
    TDisplayModeValues& mode = m_modes[m_choiceIndex];
    // The flag useWindowsResolution is not taken from the object: it belongs to the check box read
    // above.
    const TDisplayModeValues held = m_choice->GetMode();
    mode.width = held.width;
    mode.height = held.height;
    mode.bitsPerPixel = held.bitsPerPixel;
    mode.device = held.device;
  }
}

void CPropPage_Intel::RefreshReadBufferLabel() {
  CString text;
  // A count of "10" gives "1.92 MB"; text with no leading number counts as 0.
  text.Format("%.2f MB @ (320x200)", std::atoi(m_readBufferCount) * 0.192);
  SetDlgItemText(kReadBufferLabel, text);
}

// Once a mode is loaded, UpdateData(TRUE) must come first: SetMode and the refill overwrite
// whatever the object and the check box still hold.
void CPropPage_Intel::RefreshModeTexts() {
  if (m_fullscreenIndex != 0 && m_fullscreenIndex != 1) return;
  const TDisplayModeValues& mode = m_modes[m_fullscreenIndex];
  int width = mode.width, height = mode.height, bitsPerPixel = mode.bitsPerPixel;
  CString monitor = mode.device;
  bool known = true;
  if (m_choice) {
    m_choice->SetMode(mode);
    m_choiceIndex = m_fullscreenIndex;
    known = m_choice->GetModeAndDeviceName(&width, &height, &bitsPerPixel, &monitor);
  }
  if (known) {
    CString text;
    text.Format("%i x %i x %i", width, height, bitsPerPixel);
    SetDlgItemText(kResolutionText, text);
    SetDlgItemText(kMonitorText, monitor);
  }
  UpdateData(FALSE);
  for (int id : {kResolutionText, kMonitorText, kAdjustModeButton})
    if (CWnd* item = GetDlgItem(id)) item->EnableWindow(mode.useWindowsResolution ? FALSE : TRUE);
}

BOOL CPropPage_Intel::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  const int code = HIWORD(wParam);
  switch (id) {
    case kFirstExtensionCheck:
    case kSecondExtensionCheck:
      if (code == BN_CLICKED) {
        UpdateData(TRUE);
        // A click cannot leave the second ticked without the first: clearing the first clears
        // both, ticking the second ticks both.
        if (id == kFirstExtensionCheck && !m_firstExtension) m_secondExtension = 0;
        if (id == kSecondExtensionCheck && m_secondExtension) m_firstExtension = 1;
        UpdateData(FALSE);
      }
      return TRUE;
    case kOptimisationCheck:
    case kAvoidSeekingCheck:
      if (code == BN_CLICKED) UpdateData(TRUE);
      return TRUE;
    case kFullscreenCombo:
    case kWindowsResolutionCheck:
      if (code == CBN_SELCHANGE || code == BN_CLICKED) {
        UpdateData(TRUE);
        RefreshModeTexts();
      }
      return TRUE;
    case kAdjustModeButton:
      if (code == BN_CLICKED && m_choice) {
        UpdateData(TRUE);
        RefreshModeTexts();
        // The refresh before this gave the object the shown mode to start from. The read-back
        // after it takes the object's mode in either case, so the result is not needed.
        m_choice->ChooseDeviceAndMode(this);
        UpdateData(TRUE);
        RefreshModeTexts();
      }
      return TRUE;
    case kAdjustInputButton:
      if (code == BN_CLICKED)
        ::MessageBox(m_hWnd, OptionsString(kNoVideoInput, "This product does not support video input."), "", MB_OK);
      return TRUE;
    case kReadBufferEdit:
      // Until the first transfer has attached m_spin, changes of the edit are passed over.
      if (code == EN_CHANGE && m_spin.m_hWnd) {
        UpdateData(TRUE);
        RefreshReadBufferLabel();
      }
      return TRUE;
    case kPriorityCombo:
      if (code == CBN_SELCHANGE) {
        const int item = static_cast<int>(SendDlgItemMessage(kPriorityCombo, CB_GETCURSEL, 0, 0));
        // With nothing selected CB_GETCURSEL gives -1 and the old priority stays.
        if (item >= 0) m_priority = static_cast<int>(SendDlgItemMessage(kPriorityCombo, CB_GETITEMDATA, item, 0));
      }
      return TRUE;
    case kDvCombo:
      // DV is always decoded here, so the choice is taken as it stands.
      if (code == CBN_SELCHANGE) {
        const int item = static_cast<int>(SendDlgItemMessage(kDvCombo, CB_GETCURSEL, 0, 0));
        if (item >= 0) m_dvResolution = static_cast<int>(SendDlgItemMessage(kDvCombo, CB_GETITEMDATA, item, 0));
      }
      return TRUE;
    default:
      return CTessoPropertyPage::OnCommand(wParam, lParam);
  }
}
