/*
 * Edits a working copy of the look and the comment while a second copy, taken at construction,
 * waits for Cancel. Changes of the check boxes, text fields and fader go the same way: Take reads
 * the controls into the working copy, then Apply sends it to the engine. The font and colour
 * buttons write their choice straight into the working copy between those two steps. The handlers
 * for these changes wait for m_initialised, because filling the controls raises the same
 * notifications as typing does.
 */
#include "engine/executor/CBitmapTextOptionsDlg.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "engine/core/CVideoEngine.h"
#include "platform/base/CRT.h"
#include "platform/mfc/CColorDialog.h"
#include "platform/user/CommonControls.h"
#include "platform/user/Controls.h"
#include "platform/gdi/Gdi.h"
#include "platform/user/FontDialog.h"
#include "platform/user/ResourceTable.h"
#include "platform/user/User.h"
#include "skin/controls/fader/CRV_Fader.h"
#include "skin/core/listeners/CRV_Sender.h"

namespace {

using lumira::user::ResourceTable;

struct NamedControl {
  const char* name;
  int id;
};
constexpr NamedControl kControls[] = {
    {"IDC_GRP_FONT", 6133},         {"IDC_TXT_FONT_NAME", 6134},         {"IDC_TXT_FONT_SIZE", 6135},
    {"IDC_FONT", CBitmapTextOptionsDlg::kFontName},   {"IDC_FONT_SIZE", CBitmapTextOptionsDlg::kFontSize},   {"IDC_SELECT_FONT", CBitmapTextOptionsDlg::kSelectFont},
    {"IDC_FONT_COLOR", CBitmapTextOptionsDlg::kFontColor}, {"IDC_GRP_SHADOW", 6136},       {"IDC_SHADOW", CBitmapTextOptionsDlg::kShadow},
    {"IDC_TXT_SHADOW_OFFSET", 6137}, {"IDC_SHADOW_OFFSET_X", CBitmapTextOptionsDlg::kShadowX}, {"IDC_SPIN_X", 1007},
    {"IDC_TXT_X", 6029},            {"IDC_SHADOW_OFFSET_Y", CBitmapTextOptionsDlg::kShadowY}, {"IDC_SPIN_Y", 1009},
    {"IDC_SHADOW_COLOR", CBitmapTextOptionsDlg::kShadowColor}, {"IDC_GRP_BACKGROUND", 6138}, {"IDC_DRAW_RECT", CBitmapTextOptionsDlg::kDrawRect},
    {"IDC_RECT_COLOR", CBitmapTextOptionsDlg::kRectColor}, {"IDC_TXT_BACK_TRANSPARENCY", 6139}, {"IDC_RECT_ALPHA", CBitmapTextOptionsDlg::kAlpha},
    {"IDC_ALPHA_PERCENT", CBitmapTextOptionsDlg::kAlphaPercent}, {"IDC_GRP_COMMENT", 6035}, {"IDC_COMMENT_TEXT", CBitmapTextOptionsDlg::kComment},
    {"IDC_APPLY", 5054},            {"IDC_FRAME_SCROLL", 6616},          {"IDC_SCROLLTEXT", CBitmapTextOptionsDlg::kScroll},
    {"IDOK", IDOK},                 {"IDCANCEL", IDCANCEL},
};

}  // namespace

// The opening comment is copied from the already shortened member, which relies on m_comment being
// declared before m_openingComment.
CBitmapTextOptionsDlg::CBitmapTextOptionsDlg(const BitmapTextRenderOptions& look, const std::string& comment,
                                             CVideoEngine* engine, CWnd* parent)
    : CTessoDlg(kTemplateId, parent),
      m_options(look),
      m_openingOptions(look),
      m_comment(comment.substr(0, kMaxComment)),
      m_openingComment(m_comment),
      m_engine(engine) {
  SetHelpName("BitmapTextOptions");
}

CBitmapTextOptionsDlg::~CBitmapTextOptionsDlg() {
  // Only a fader the dialog owns is touched: it lives until the members are destroyed, after this
  // body. The skin's fader belongs to others, and m_alpha cannot tell whether it still exists.
  if (m_alpha && m_ownFader.get() == m_alpha)
    m_alpha->CRV_FaderListenerAccu::UnregisterListener(static_cast<CRV_FaderListener*>(this));
}

void CBitmapTextOptionsDlg::RegisterControls() {
  for (const NamedControl& control : kControls) RegisterControl(control.name, control.id, nullptr, this);
}

// The transparency runs 0..255 over the skin's fader or, in a skin without
// one, over a fader made in the template's place.
void CBitmapTextOptionsDlg::PrepareFader() {
  // The fader counts transparency while RectAlpha counts the other way, so the value is mirrored:
  // RectAlpha 255 gives position 0 (0 %), RectAlpha 55 gives position 200 (78 %).
  const long position = 255 - std::max(0, std::min(255, m_options.RectAlpha));
  m_alpha = GetFaderItem(kAlpha);
  if (m_alpha) {
    m_alpha->SetRange(0, 255, 0);
  } else {
    m_ownFader = std::make_unique<CRV_Fader>();
    tagsRVFInit fader;
    fader.options = RVF_OPT_SUBCLASS | RVF_OPT_INIT | RVF_OPT_SETRANGE;
    fader.flags = RVF_HORIZONTAL;
    fader.rangeMinimum = 0;
    fader.rangeMaximum = 255;
    fader.maximum = 255;
    fader.defaultValue = 0;
    fader.value = position;
    // When this fails m_alpha stays null, and Fill and Take then leave RectAlpha as it came.
    if (!m_ownFader->Init(&fader, this, kAlpha)) {
      m_ownFader.reset();
      return;
    }
    m_alpha = m_ownFader.get();
  }
  m_alpha->SetStep(1);
  m_alpha->CRV_FaderListenerAccu::RegisterListener(static_cast<CRV_FaderListener*>(this), 0);
}

// Breaks are dropped without a space in their place, so "one\r\ntwo" becomes "onetwo". Apply uses
// this for the engine's text only; m_comment keeps its breaks.
std::string CBitmapTextOptionsDlg::OneLine(const std::string& text) {
  std::string out;
  for (char c : text)
    if (c != '\n' && c != '\r') out += c;
  return out;
}

BOOL CBitmapTextOptionsDlg::OnInitDialog() {
  CTessoDlg::OnInitDialog();
  ::SendDlgItemMessage(GetSafeHwnd(), kComment, EM_LIMITTEXT, kMaxComment, 0);
  PrepareFader();
  Fill();
  // Must follow Fill: writing the shadow offset there already raises EN_CHANGE, and a Take at that
  // moment would replace m_comment before its text has reached the control.
  m_initialised = true;
  // The comment is what is edited most: typing goes there at once.
  HWND comment = ::GetDlgItem(GetSafeHwnd(), kComment);
  ::SetFocus(comment);
  ::SendMessage(comment, EM_SETSEL, 0, -1);
  // FALSE tells the dialog manager that the focus is already set; TRUE would move it to the first
  // control.
  return FALSE;
}

void CBitmapTextOptionsDlg::ShowPercent(int position) {
  SetDlgItemText(kAlphaPercent, (std::to_string(TransparencyPercent(position)) + " %").c_str());
}

// Tries the output size, then the frame size, then the fixed width, so the result is above zero
// and can be divided by.
int CBitmapTextOptionsDlg::DisplayWidth() const {
  if (m_engine) {
    const SIZE output = m_engine->GetOutputSize();
    if (output.cx > 0 && output.cy > 0) return output.cx;
    const SIZE frame = m_engine->GetFrameSize();
    if (frame.cx > 0) return frame.cx;
  }
  return kNoEngineWidth;
}

// The product is formed in 64 bits and the division truncates: 100 units at a width of 1024 give
// 102400 / 3840 = 26 pixels.
int CBitmapTextOptionsDlg::PixelHeight(int twips, int displayWidth) {
  return static_cast<int>(static_cast<long long>(displayWidth) * twips / kFontUnitBase);
}

// Font heights may be negative (character height instead of cell height), so the sign is dropped:
// -40 pixels at a width of 1024 give 3840 * 40 / 1024 = 150. The value is widened before it is
// negated, as the smallest int has no positive counterpart.
int CBitmapTextOptionsDlg::TwipsOfPixels(int pixels, int displayWidth) {
  if (displayWidth <= 0) return 0;
  const long long height = pixels < 0 ? -static_cast<long long>(pixels) : pixels;
  return static_cast<int>(kFontUnitBase * height / displayWidth);
}

// Converts at 72 points to the inch: 40 pixels on a 96 dpi screen are shown as 30.
int CBitmapTextOptionsDlg::ShownSize(int pixels) {
  if (m_screenPixelsPerInch == 0) {
    HDC screen = ::GetDC(nullptr);
    m_screenPixelsPerInch = screen ? ::GetDeviceCaps(screen, LOGPIXELSY) : -1;
    if (screen) ::ReleaseDC(nullptr, screen);
    // Zero means "not asked yet", so a zero answer is stored as -1; otherwise the division below
    // would be by zero.
    if (m_screenPixelsPerInch == 0) m_screenPixelsPerInch = -1;
  }
  if (m_screenPixelsPerInch < 0) return pixels;
  return static_cast<int>(static_cast<long long>(pixels) * 72 / m_screenPixelsPerInch);
}

void CBitmapTextOptionsDlg::ShowFont() {
  SetDlgItemText(kFontName, m_options.szFont);
  const int size = ShownSize(PixelHeight(m_options.nFontHeight_twips, DisplayWidth()));
  SetDlgItemText(kFontSize, (std::to_string(size) + " pt").c_str());
}

bool CBitmapTextOptionsDlg::PickFont() {
  // Read once, so that the height is converted to pixels and back with the same width even if the
  // engine's size changes while the font dialog is open.
  const int width = DisplayWidth();
  LOGFONT font{};
  lstrcpyn(font.lfFaceName, m_options.szFont, LF_FACESIZE);
  font.lfHeight = PixelHeight(m_options.nFontHeight_twips, width);
  // Bits of dwRichEditEffects as used here: 1 bold, 2 italic, 4 underline, 8 strikeout. The same
  // bits are put together again after the choice.
  font.lfWeight = (m_options.dwRichEditEffects & 1) ? FW_BOLD : FW_NORMAL;
  font.lfItalic = (m_options.dwRichEditEffects & 2) ? 1 : 0;
  font.lfUnderline = (m_options.dwRichEditEffects & 4) ? 1 : 0;
  font.lfStrikeOut = (m_options.dwRichEditEffects & 8) ? 1 : 0;
  font.lfCharSet = DEFAULT_CHARSET;
  CHOOSEFONT choose{};
  choose.lStructSize = sizeof choose;
  choose.hwndOwner = GetSafeHwnd();
  choose.lpLogFont = &font;
  choose.Flags = CF_SCREENFONTS | CF_EFFECTS | CF_INITTOLOGFONTSTRUCT;
  choose.rgbColors = m_options.crColor;
  // Zero means cancelled or failed; the look has not been written to yet and stays as it was.
  if (!::ChooseFont(&choose)) return false;
  std::strncpy(m_options.szFont, font.lfFaceName, sizeof m_options.szFont - 1);
  // strncpy adds no terminator when the name fills the space, so the last byte is set by hand.
  m_options.szFont[sizeof m_options.szFont - 1] = '\0';
  m_options.nFontHeight_twips = TwipsOfPixels(font.lfHeight, width);
  m_options.dwRichEditEffects = (font.lfWeight == FW_BOLD ? 1 : 0) | (font.lfItalic ? 2 : 0) |
                                (font.lfUnderline ? 4 : 0) | (font.lfStrikeOut ? 8 : 0);
  ShowFont();
  return true;
}

void CBitmapTextOptionsDlg::Fill() {
  ShowFont();
  CheckDlgButton(kShadow, m_options.bUseShadow ? BST_CHECKED : BST_UNCHECKED);
  SetDlgItemText(kShadowX, std::to_string(m_options.sShadowOffset.cx).c_str());
  SetDlgItemText(kShadowY, std::to_string(m_options.sShadowOffset.cy).c_str());
  CheckDlgButton(kDrawRect, m_options.bDrawRect ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(kScroll, m_options.bScrollText ? BST_CHECKED : BST_UNCHECKED);
  const int position = 255 - std::max(0, std::min(255, m_options.RectAlpha));
  if (m_alpha) {
    m_alpha->SetValue(position, false, true);
    ShowPercent(position);
  }
  SetDlgItemText(kComment, m_comment.c_str());
}

// Reads the controls into the working copy; the font and the colours are not read here, as their
// pickers store them directly.
void CBitmapTextOptionsDlg::Take() {
  m_options.bUseShadow = IsDlgButtonChecked(kShadow) == BST_CHECKED;
  m_options.bDrawRect = IsDlgButtonChecked(kDrawRect) == BST_CHECKED;
  m_options.bScrollText = IsDlgButtonChecked(kScroll) == BST_CHECKED;
  char text[kMaxComment + 1] = {};
  ::GetDlgItemText(GetSafeHwnd(), kShadowX, text, sizeof text);
  // An empty field or a lone minus sign counts as 0. Values are limited to -100..100 in the look
  // only: with 500 typed, the field keeps showing 500 while 100 is used.
  m_options.sShadowOffset.cx = std::max(-100, std::min(100, std::atoi(text)));
  ::GetDlgItemText(GetSafeHwnd(), kShadowY, text, sizeof text);
  m_options.sShadowOffset.cy = std::max(-100, std::min(100, std::atoi(text)));
  if (m_alpha) {
    const int position = static_cast<int>(std::max(0L, std::min(255L, m_alpha->GetPos())));
    m_options.RectAlpha = 255 - position;
    ShowPercent(position);
  }
  ::GetDlgItemText(GetSafeHwnd(), kComment, text, sizeof text);
  m_comment = text;
}

// Sends the whole look and comment, not just what changed, which is what lets OnCancel restore
// everything with one call.
void CBitmapTextOptionsDlg::Apply() {
  if (!m_engine) return;
  m_engine->PostRequestBlob(CVideoEngine::kTextOptions, &m_options, sizeof m_options);
  m_engine->SetCommentText(OneLine(m_comment).c_str());
  m_engine->SetRedraw();
}

// Also serves OnCommand as the test for a colour button, so a further one needs a case here
// besides its entry in kControls.
COLORREF* CBitmapTextOptionsDlg::ColourOf(int button) {
  switch (button) {
    case kFontColor: return &m_options.crColor;
    case kShadowColor: return &m_options.crShadowColor;
    case kRectColor: return &m_options.crRectColor;
    default: return nullptr;
  }
}

bool CBitmapTextOptionsDlg::PickColour(int button) {
  COLORREF* colour = ColourOf(button);
  if (!colour) return false;
  CColorDialog dialog(*colour, CC_FULLOPEN, this);
  if (dialog.DoModal() != IDOK) return false;
  *colour = dialog.GetColor();
  return true;
}

BOOL CBitmapTextOptionsDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam), code = HIWORD(wParam);
  if (m_initialised && code == BN_CLICKED && id == kSelectFont) {
    // Taken first so that Apply sends the other controls' current state along with the new font.
    Take();
    if (PickFont()) Apply();
    return TRUE;
  }
  if (m_initialised && code == BN_CLICKED && ColourOf(id)) {
    // The other controls are taken first, so that the picture keeps what
    // they show beside the new colour.
    Take();
    if (PickColour(id)) Apply();
    return TRUE;
  }
  const bool edited = (id == kShadow || id == kDrawRect || id == kScroll) && code == BN_CLICKED;
  const bool typed = (id == kComment || id == kShadowX || id == kShadowY) && code == EN_CHANGE;
  if (m_initialised && (edited || typed)) {
    Take();
    Apply();
    return TRUE;
  }
  return CTessoDlg::OnCommand(wParam, lParam);
}

LRESULT CBitmapTextOptionsDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // Any horizontal scroll message counts as a change, whichever control sent it, and still goes on
  // to the base class.
  if (message == WM_HSCROLL && m_initialised) {
    Take();
    Apply();
  }
  return CTessoDlg::WindowProc(message, wParam, lParam);
}

void CBitmapTextOptionsDlg::OnFaderPosChanged(const CRV_Sender& sender, long, int) {
  // The position passed in is ignored, since Take reads it from the fader itself.
  if (!m_initialised || !m_alpha || sender.GetSender() != static_cast<void*>(m_alpha)) return;
  Take();
  Apply();
}

void CBitmapTextOptionsDlg::OnOK() {
  // The controls are read while they still exist, before the base class closes the dialog.
  Take();
  Apply();
  CTessoDlg::OnOK();
}

void CBitmapTextOptionsDlg::OnCancel() {
  // There is no Take here: it would read the edited controls back over the restored values.
  m_options = m_openingOptions;
  m_comment = m_openingComment;
  Apply();
  CTessoDlg::OnCancel();
}
