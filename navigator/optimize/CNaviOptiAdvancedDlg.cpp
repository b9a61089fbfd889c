/*
 * Turns clicks, slider moves and typed text into listener calls, and sets the controls from the
 * values that come back through the refresh methods. The text last sent or received is remembered,
 * and comparing with it keeps a text from being sent twice. The colour values from the refreshes
 * have no control on the panel: they are stored as the starting values for the colour dialog and
 * are sent out again if that dialog is cancelled. While the dialog is open it borrows the panel's
 * listeners, and they are taken back before it is destroyed.
 */
#include "navigator/optimize/CNaviOptiAdvancedDlg.h"

#include "platform/user/User.h"
#include "skin/controls/edit/CRV_Edit.h"

namespace {

struct NaviOptiAdvancedNamedControl {
  const char* name;
  UINT id;
};

using Panel = CNaviOptiAdvancedDlg;

// Ties the control names to the ids the code uses. RegisterControls walks through this table, so a
// new control needs a row here.
constexpr NaviOptiAdvancedNamedControl kNaviOptiAdvancedControls[] = {
    {"IDC_BTN_SEPIA", Panel::kSepia},
    {"IDC_BTN_WHITE_BALANCE", Panel::kWhiteBalance},
    {"IDC_BTN_BW", Panel::kBlackWhite},
    {"IDC_BTN_EXTENDED_COLOR", Panel::kExtendedColor},
    {"IDC_ICON_SATURATION", Panel::kSaturationIcon},
    {"IDC_ICON_TEMPERATURE", Panel::kTemperatureIcon},
    {"IDC_SLIDER_SATURATION", Panel::kSaturationSlider},
    {"IDC_SLIDER_TEMPERATURE", Panel::kTemperatureSlider},
    {"IDC_TXT_SATURATION", Panel::kSaturationText},
    {"IDC_TXT_TEMPERATURE", Panel::kTemperatureText},
    {"IDC_TXT_IMAGE_TEXT", Panel::kImageTextLabel},
    {"IDC_EDIT_IMAGE_TEXT", Panel::kImageTextEdit},
    {"IDC_CHK_SWITCH_TEXT", Panel::kImageTextSwitch},
    {"IDC_TXT_SWITCH_IMAGE_TEXT", Panel::kImageTextSwitchLabel},
    {"IDC_BTN_IMAGE_TEXT_OPTIONS", Panel::kImageTextOptions},
    {"IDC_CHK_PANORAMA", Panel::kPanorama},
};

// The style numbers RefreshColorPalette tells apart; any other style leaves both buttons off.
constexpr int kBlackAndWhiteStyle = 1, kSepiaStyle = 2;

}  // namespace

CNaviOptiAdvancedDlg::CNaviOptiAdvancedDlg(CWnd* parent) : COptimizationDlg(kDialogId, parent, "Optimize_Advanced") {}

// Done here, while m_listeners still exists, because closing the dialog walks through that list.
CNaviOptiAdvancedDlg::~CNaviOptiAdvancedDlg() { CloseExtendedColor(); }

void CNaviOptiAdvancedDlg::RegisterControls() {
  for (const NaviOptiAdvancedNamedControl& control : kNaviOptiAdvancedControls) RegisterControl(control.name, static_cast<int>(control.id), nullptr, this);
}

BOOL CNaviOptiAdvancedDlg::OnInitDialog() {
  COptimizationDlg::OnInitDialog();
  // The edit reports its changes and its loss of focus through this registration. A layout without
  // the edit is accepted.
  if (CRV_Edit* edit = GetEditItem(static_cast<int>(kImageTextEdit)))
    edit->CRV_EditListenerAccu::RegisterListener(static_cast<CRV_EditListener*>(this));
  // The icon labels show their pictures only.
  for (int id : {static_cast<int>(kSaturationIcon), static_cast<int>(kTemperatureIcon), 6095})
    if (CWnd* icon = GetDlgItem(id)) icon->SetWindowText("");
  for (UINT id : {kSaturationSlider, kTemperatureSlider}) PrepareSlider(id, this);
  return TRUE;
}

bool CNaviOptiAdvancedDlg::Checked(UINT id) const {
  // Without a window every button counts as unchecked.
  return GetSafeHwnd() && IsUniButtonItemChecked(static_cast<int>(id)) != 0;
}

std::string CNaviOptiAdvancedDlg::EditText() const {
  // Without an edit control the remembered text stands in for it, so ApplyImageText finds no
  // difference and sends nothing.
  CWnd* edit = GetSafeHwnd() ? GetDlgItem(static_cast<int>(kImageTextEdit)) : nullptr;
  if (!edit) return m_text;
  CString text;
  edit->GetWindowText(text);
  return text.GetString();
}

// ---- the user's moves --------------------------------------------------

BOOL CNaviOptiAdvancedDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  // The high word carries the notification code and the low word the control id. Notifications
  // other than a click go to the base unchanged.
  const UINT code = HIWORD(static_cast<DWORD>(wParam));
  if (code != 0 && code != BN_CLICKED) return COptimizationDlg::OnCommand(wParam, lParam);
  const UINT id = LOWORD(static_cast<DWORD>(wParam));
  // Read once for whichever control was clicked. The cases for the text options and the colour
  // dialog don't use it.
  const int state = Checked(id) ? 1 : 0;
  switch (id) {
    case kSepia: Notify([state](INaviOptiAdvancedDlgListener& l) { l.ToggleSepia(state); }); return TRUE;
    case kWhiteBalance: Notify([state](INaviOptiAdvancedDlgListener& l) { l.ToggleWhiteBalance(state); }); return TRUE;
    case kBlackWhite: Notify([state](INaviOptiAdvancedDlgListener& l) { l.ToggleBlackWhite(state); }); return TRUE;
    case kImageTextSwitch:
      Notify([state](INaviOptiAdvancedDlgListener& l) { l.SetCommentEditing(state); });
      return TRUE;
    case kImageTextOptions: Notify([](INaviOptiAdvancedDlgListener& l) { l.OpenTextOptions(); }); return TRUE;
    case kExtendedColor: OpenExtendedColor(); return TRUE;
    case kPanorama:
      Notify([state](INaviOptiAdvancedDlgListener& l) {
        if (auto* panorama = dynamic_cast<IPanoramaListener*>(&l)) panorama->SetPanoramaView(state);
      });
      return TRUE;
    default: return COptimizationDlg::OnCommand(wParam, lParam);
  }
}

void CNaviOptiAdvancedDlg::OnFaderPosChanged(const CRV_Sender& sender, long position, int) {
  // The sender tells which of the two sliders moved; for another sender nobody is notified.
  const int value = SliderValue(position);
  if (IsSender(sender, kSaturationSlider))
    Notify([value](INaviOptiAdvancedDlgListener& l) { l.SetSaturation(value); });
  else if (IsSender(sender, kTemperatureSlider))
    Notify([value](INaviOptiAdvancedDlgListener& l) { l.SetColorTemperature(value); });
}

void CNaviOptiAdvancedDlg::OnFaderMouseButton(const CRV_Sender&, int what, UINT) { CheckEditOnRelease(what); }

void CNaviOptiAdvancedDlg::OnEditChanged(const CRV_Sender& sender) {
  if (IsSender(sender, kImageTextEdit)) ApplyImageText();
}

void CNaviOptiAdvancedDlg::OnEditKillFocus(const CRV_Sender& sender) {
  // The text has often been sent by OnEditChanged already. ApplyImageText then sees no difference,
  // so losing the focus doesn't send it a second time.
  if (IsSender(sender, kImageTextEdit)) ApplyImageText();
}

void CNaviOptiAdvancedDlg::ApplyImageText() {
  const std::string text = EditText();
  if (text == m_text) return;
  // Stored before the listeners are called: if one of them causes ApplyImageText to run again, the
  // texts match and it returns at once.
  m_text = text;
  Notify([&text](INaviOptiAdvancedDlgListener& l) { l.SetComment(text.c_str()); });
}

void CNaviOptiAdvancedDlg::OpenExtendedColor() {
  // This snapshot serves twice, as the dialog's starting values and as the values to go back to on
  // cancel.
  CExtendedColorDlgData before;
  if (CWnd* button = GetSafeHwnd() ? GetDlgItem(static_cast<int>(kExtendedColor)) : nullptr)
    button->GetWindowRect(&before.position);
  before.colorAngle = m_colourise1;
  before.colorStrength = m_colourise2;
  before.hue = m_tone;
  before.replaceColor = m_replace;
  // An earlier dialog has to give back its listeners before the pointer is overwritten below.
  CloseExtendedColor();
  m_colorDialog = std::make_unique<CExtendedColorDlg>(before, this);
  // The listeners are attached before DoModal, which does not return until the dialog ends. They
  // therefore hear each change directly while the user is still choosing.
  m_listeners.ForEachLocked(
      [this](INaviOptiAdvancedDlgListener* listener) { m_colorDialog->GetListeners().AddListener(listener); });
  const INT_PTR result = m_colorDialog->DoModal();
  if (result == IDCANCEL && m_colorDialog) {
    const CExtendedColorDlgData after = m_colorDialog->GetData();
    // Values that differ are sent back, the others are left alone. If the hue went from 10 to 40
    // and nothing else changed, cancelling sends SetHue(10) and no more. Angle and strength share
    // one call, so a change to either restores both. Any result other than IDCANCEL keeps the new
    // values.
    if (after.hue != before.hue) Notify([&](INaviOptiAdvancedDlgListener& l) { l.SetHue(before.hue); });
    if (after.colorAngle != before.colorAngle || after.colorStrength != before.colorStrength)
      Notify([&](INaviOptiAdvancedDlgListener& l) { l.SetColorize(before.colorAngle, before.colorStrength); });
    if (after.replaceColor != before.replaceColor)
      Notify([&](INaviOptiAdvancedDlgListener& l) { l.SetReplaceColor(before.replaceColor); });
  }
  CloseExtendedColor();
  if (GetSafeHwnd()) Invalidate();
}

void CNaviOptiAdvancedDlg::CloseExtendedColor() {
  if (!m_colorDialog) return;
  // Moved into a local first, so m_colorDialog is already null while the window is being destroyed
  // and a nested call returns at the top.
  std::unique_ptr<CExtendedColorDlg> dialog = std::move(m_colorDialog);
  m_listeners.ForEachLocked(
      [&dialog](INaviOptiAdvancedDlgListener* listener) { dialog->GetListeners().RemoveListener(listener); });
  if (dialog->GetSafeHwnd()) dialog->DestroyWindow();
}

LRESULT CNaviOptiAdvancedDlg::HandleKeyMessage(const MSG& message) {
  if (message.message == WM_KEYDOWN && IsEditFocused()) {
    if (message.wParam == VK_ESCAPE) {
      // Escape in the text ends here and doesn't reach the base handler, whereas the arrow keys go
      // on to it after the text has been sent.
      GetEscapeListeners().ForEachLocked([](IOptimizationDlg* listener) { listener->OnEscapePressed(); });
      return 1;
    }
    // Leaving the text by the arrows keeps what was typed.
    if (message.wParam == VK_UP || message.wParam == VK_DOWN) ApplyImageText();
  }
  return COptimizationDlg::HandleKeyMessage(message);
}

// ---- the hub's refreshes ----------------------------------------------

void CNaviOptiAdvancedDlg::RefreshColorPalette(int on, int style) {
  // The two buttons exclude each other. With on = 1 and style 2, sepia is lit and black and white
  // is not; with on = 0 both go out whatever the style.
  SetCheckQuietly(kBlackWhite, on != 0 && style == kBlackAndWhiteStyle);
  SetCheckQuietly(kSepia, on != 0 && style == kSepiaStyle);
}

void CNaviOptiAdvancedDlg::RefreshColorTemperature(int value) {
  SetFaderValue(static_cast<int>(kTemperatureSlider), value, false, false);
}

void CNaviOptiAdvancedDlg::RefreshSaturation(int value) {
  SetFaderValue(static_cast<int>(kSaturationSlider), value, false, false);
}

void CNaviOptiAdvancedDlg::RefreshWhiteBalance(int on, COLORREF) { SetCheckQuietly(kWhiteBalance, on != 0); }

void CNaviOptiAdvancedDlg::RefreshGamma(int, int, int, int colourAngle1, int colourAngle2, int, int, int) {
  // No control shows these two, they wait for the next OpenExtendedColor. The first becomes the
  // dialog's colour angle, and the second, despite its name here, its colour strength.
  m_colourise1 = colourAngle1;
  m_colourise2 = colourAngle2;
}

void CNaviOptiAdvancedDlg::RefreshBitmapText(const char* text, BitmapTextRenderOptions, int shown) {
  // A null text counts as empty. The comparison is with what the edit shows now, so an identical
  // text isn't written again and the caret stays where the user is typing.
  const std::string received = text ? text : "";
  if (received != EditText()) {
    // Remembered first: the edit's change report then finds nothing new.
    m_text = received;
    if (CWnd* edit = GetSafeHwnd() ? GetDlgItem(static_cast<int>(kImageTextEdit)) : nullptr)
      edit->SetWindowText(received.c_str());
  }
  SetCheckQuietly(kImageTextSwitch, shown != 0);
}

// Exactly 1 counts as on, unlike the other switches here, which take any value but 0. The two
// methods below test their argument the same way.
void CNaviOptiAdvancedDlg::RefreshPanoramaView(int on) { SetCheckQuietly(kPanorama, on == 1); }

void CNaviOptiAdvancedDlg::RefreshPanoramaAvailable(int available) {
  // Availability shows or hides the button, while RefreshPanoramaEnabled greys it; neither touches
  // the other's setting.
  if (CWnd* button = GetSafeHwnd() ? GetDlgItem(static_cast<int>(kPanorama)) : nullptr)
    button->ShowWindow(available == 1 ? SW_SHOW : SW_HIDE);
}

void CNaviOptiAdvancedDlg::RefreshPanoramaEnabled(int enabled) {
  if (CWnd* button = GetSafeHwnd() ? GetDlgItem(static_cast<int>(kPanorama)) : nullptr)
    button->EnableWindow(enabled == 1 ? TRUE : FALSE);
}
