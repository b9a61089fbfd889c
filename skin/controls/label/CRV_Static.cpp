/*
 * Implements a label whose looks live in a renderer object and whose messages arrive in
 * WindowProc. Setters store a value in the renderer and mostly end in Redraw; the WM_PAINT that
 * follows runs Paint, where the renderer draws into m_rc and calls back through the listener
 * methods for icon and text, and the result is copied to the window. Paint does nothing until the
 * label is initialized, which Init does as its last step and InitText on request. UpdateScrolling
 * measures the text and starts a window timer when it is too wide, and OnScrollTick then moves the
 * offset kept in the renderer.
 */
#include "skin/controls/label/CRV_Static.h"

#include <cstring>
#include <string>

#include "gfx/dib/CRV_DIB.h"
#include "platform/kernel/Time.h"
#include "platform/mfc/CDC.h"
#include "platform/mfc/CFont.h"
#include "platform/mfc/CPaintDC.h"
#include "platform/user/User.h"
#include "skin/controls/defaults/ToolkitDefaults.h"
#include "skin/core/listeners/CRV_Sender.h"
#include "skin/render/CIniFile.h"
#include "skin/render/CRV_StaticGUIBase.h"
#include "skin/render/RendererDefaults.h"

namespace {

// Both scroll times are in milliseconds: the first is the timer period, the second is compared
// with summed timeGetTime differences.
constexpr UINT kScrollPeriod = 30;
constexpr int kScrollPause = 2000;
constexpr UINT kStaticMouseMoveReport = 0x901A;

// Alpha is left out, so SetForegroundColor ignores a colour that differs from the current one in
// alpha alone.
bool SameRgb(const RGBAColor<short>& a, const RGBAColor<short>& b) {
  return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

// Gives the renderer a record of its own, so the caller's LOGFONTA may be a local variable, as it
// is in InitText.
SmartPointer<LOGFONTA> CopyOf(const LOGFONTA& font) { return SmartPointer<LOGFONTA>::Owning(new LOGFONTA(font)); }

}  // namespace

CRV_Static::CRV_Static() : m_renderer(std::make_unique<CRV_StaticGUIBase>()) {
  // The class has several listener bases, so the cast names the one meant. The destructor uses the
  // same cast in order to unregister the same pointer.
  m_renderer->RegisterListener(static_cast<CRV_StaticGUIBaseListener*>(this), 0);
  m_renderer->SetDisabledTextColor(RGBAColor<short>{255, 255, 255, 255});
  m_renderer->SetTextFormat(0xFFFFFFFF);
}

CRV_Static::~CRV_Static() {
  // The timer is killed while the window still exists, and the listener leaves before the renderer
  // is deleted. DestroyWindow comes last and sends WM_DESTROY back into WindowProc, where
  // StopScrolling and DetachCaption find the renderer and the caption parent already null and
  // check for that.
  DetachCaption();
  if (GetSafeHwnd() && m_scrollTimer) KillTimer(m_scrollTimer);
  if (m_renderer) m_renderer->UnregisterListener(static_cast<CRV_StaticGUIBaseListener*>(this));
  m_renderer.reset();
  if (GetSafeHwnd()) DestroyWindow();
}

CRV_Sender CRV_Static::Sender() const {
  // The id is 0 while there is no window to ask.
  return CRV_Sender(const_cast<CRV_Static*>(this), GetSafeHwnd() ? static_cast<UINT_PTR>(GetDlgCtrlID()) : 0);
}

// ---- set-up ---------------------------------------------------------------------

bool CRV_Static::Init(CWnd* parent, int id, const tagsRVStaticInit* init) {
  // The order of the steps matters: InitText sets a background colour, a bold font and the active
  // colour, so the options that override these must follow it.
  if (!parent || !init) return false;
  const DWORD o = init->options;
  if (!SubclassOrCreate(parent, id, (o & RVS_OPT_SUBCLASS) != 0, (o & RVS_OPT_CREATE) != 0, init->style, init->rect))
    return false;
  // Nothing is removed: the record's extended style bits are added to those the window has.
  if ((o & RVS_OPT_EXSTYLE) && GetSafeHwnd()) ModifyStyleEx(0, init->exStyle);
  if (o & RVS_OPT_MOVEWINDOW) {
    Position.Set(CRVPoint<int>{init->rect.left, init->rect.top});
    Size.Set(CRVSize<int>{init->rect.right - init->rect.left, init->rect.bottom - init->rect.top});
  }
  if (o & RVS_OPT_PREGENERIC)
    SetGenericRect(init->generic[0], init->generic[1], init->generic[2], init->generic[3], init->genericType);
  // Replaces the whole record, so with both generic options set the values from SetGenericRect are
  // lost.
  if (o & RVS_OPT_PREGENERICSTRUCT) SetGenericOptions(init->genericOptions);
  if (o & RVS_OPT_INIT) {
    // The copy forces a terminator into the last byte, so a record whose 2048 bytes are all filled
    // still yields a valid string of 2047 characters.
    char text[sizeof init->text];
    std::memcpy(text, init->text, sizeof text);
    text[sizeof text - 1] = '\0';
    // The last argument is false because Initialize runs at the end of Init, once the remaining
    // options are in place.
    InitText(id, text, init->fontHeight, init->textColor, init->flags, init->background, init->backgroundPart, false);
  }
  if (o & RVS_OPT_BKGCOLOR) SetBackgroundColorRef(init->backgroundColor);
  if (o & RVS_OPT_SETFONT) SetFonts(&init->font, 7);
  if (o & RVS_OPT_SETTEXTOFFSET) SetTextMarginsRect(init->textMargins);
  if (o & RVS_OPT_DISABLEDCOLOR) SetTextColors(init->disabledColor, RVS_DISABLED);
  if (o & RVS_OPT_ACTIVECOLOR) SetTextColors(init->activeColor, RVS_ACTIVE);
  if (o & RVS_OPT_SETACTIVE) SetActive(true);
  if (o & RVS_OPT_MINTEXTEXT) SetMinTextExtent(init->minTextExtent.cx, init->minTextExtent.cy);
  if (o & RVS_OPT_MAXTEXTEXT) SetMaxTextExtent(init->maxTextExtent.cx, init->maxTextExtent.cy);
  // Comes after the fonts, margins and extents, so the renderer already holds them when it
  // measures the text.
  if (o & RVS_OPT_CENTERTOMINEXT) SizeToText(true);
  if (o & RVS_OPT_SETICONDIB)
    CRVAnimatedIconControl::SetBitmap(init->iconStrip, &init->iconPart, static_cast<unsigned>(init->iconFrameCount));
  if (o & RVS_OPT_SETICONINDEX) SetFrame(static_cast<unsigned>(init->iconFrame));
  if (o & RVS_OPT_SETICONOFFSET) SetMargins(init->iconMargins);
  if (o & RVS_OPT_SETICONANIMATION) SetAnimation(&init->iconAnimation);
  if (o & RVS_OPT_STARTICONANIMATION) StartAnimation();
  if (o & RVS_OPT_SETDRAWTEXTFLAGS) SetDrawTextFlagsEx(init->drawTextFlags, false);
  // Sets the enabled bit that Paint tests; the record has no option for starting disabled.
  SetDisabled(false);
  Initialize();
  return true;
}

void CRV_Static::InitText(int id, const char* text, int fontHeight, COLORREF colour, unsigned int flags,
                          const CRV_DIB* background, RECT part, bool initDone) {
  // The flags and the id go in first because later steps read them back: AttachCaption,
  // SetBackgroundImage and UpdateScrolling test the options, and the scroll timer uses the control
  // id.
  SetOptions(flags);
  SetControlId(static_cast<unsigned int>(id));
  m_fontHeight = fontHeight;
  // The disabled colour is left alone and has to be set separately.
  SetTextColors(colour, RVS_NORMAL | RVS_ACTIVE);
  CString caption;
  // A non-empty text wins over RVS_GETTEXT; with neither, the caption becomes empty.
  if (text && *text) caption = text;
  else if ((flags & RVS_GETTEXT) && GetSafeHwnd()) caption = GetCaption();
  Text.Set(caption);
  // Must follow Text.Set, since it replaces the text with the parent's title.
  if (flags & RVS_CAPTIONSTATIC) AttachCaption();
  if (background && !::IsRectEmpty(&part)) SetBackgroundImage(background, part);
  if (m_renderer) {
    // Hands the renderer the icon the window itself already holds, for example one from a dialog
    // template.
    if (GetSafeHwnd()) m_renderer->SetIcon(reinterpret_cast<HICON>(SendMessage(STM_GETICON)));
    m_renderer->SetBackgroundColor(RGBAColor<short>{212, 208, 200, 255});
  }
  LOGFONTA font;
  GetDefaultLogFont(&font);
  font.lfHeight = fontHeight;
  font.lfWeight = FW_BOLD;
  // 7 addresses the normal, active and disabled looks together. The fonts must be set before
  // UpdateScrolling, which measures with one of them.
  SetFonts(&font, 7);
  UpdateScrolling();
  if (flags & RVS_NO_BACKGRND) m_rc.SetMode(m_rc.GetMode() | CRVControlRC::MODE_DIRECT);
  if (initDone) Initialize();
}

void CRV_Static::InitFromIniFile(const char* section, const char* prefix, int id, unsigned int flags, int height,
                                 const char* fallbackPrefix, const CIniFile* ini, const CRV_DIB* dialogBackground,
                                 CWnd* parent) {
  // Stored before the checks, so the flags are kept even when no window is created.
  SetOptions(flags);
  if (!ini || !section || !prefix || !parent) return;
  int quad[4] = {0, 0, 0, 0};
  // Black is used when the file gives no colour.
  COLORREF colour = 0;
  if (ini->GetStaticQuad(section, prefix, "Color", fallbackPrefix, quad)) colour = RGB(quad[0], quad[1], quad[2]);
  if (ini->GetStaticQuad(section, prefix, "Height", fallbackPrefix, quad)) height = quad[0];
  if (height <= 0) return;
  if (!ini->GetStaticQuad(section, prefix, "", fallbackPrefix, quad)) return;
  const RECT rect{quad[0], quad[1], quad[2], quad[3]};
  if (rect.left == 0 && rect.top == 0 && rect.right == 1 && rect.bottom == 1) return;
  // The window has to exist before InitText, which skips the icon, the caption and the scrolling
  // without a handle.
  if (!Create("", WS_CHILD | WS_VISIBLE | SS_NOTIFY, rect, parent, static_cast<UINT>(id))) return;
  MoveInParent(&rect, false);
  // Here initDone is true, because no later step would initialize the label.
  InitText(id, "", height, colour, flags, dialogBackground, rect, true);
}

void CRV_Static::AttachCaption() {
  if (!(GetOptions() & RVS_CAPTIONSTATIC) || !GetSafeHwnd()) return;
  CWnd* parent = GetParentWindow();
  if (!parent) return;
  CString title;
  parent->GetWindowText(title);
  Text.Set(title);
  SetActive(true);
  // A parent that is no caption host still supplies the title once, but the label is not
  // registered. m_captionParent then stays null and DetachCaption has nothing to do.
  if (auto* host = dynamic_cast<IRVCaptionHost*>(parent)) {
    host->AttachCaptionLabel(this);
    m_captionParent = parent->GetSafeHwnd();
  }
}

void CRV_Static::DetachCaption() {
  if (!m_captionParent) return;
  // The dialog is looked up again: it may have gone before the label.
  if (auto* host = dynamic_cast<IRVCaptionHost*>(CWnd::FromHandlePermanent(m_captionParent)))
    host->DetachCaptionLabel(this);
  m_captionParent = nullptr;
}

void CRV_Static::OnDialogTextChanged(CWnd* dialog) {
  if (!(GetOptions() & RVS_CAPTIONSTATIC) || !dialog || !dialog->GetSafeHwnd()) return;
  CString title;
  dialog->GetWindowText(title);
  Text.Set(title);
}

void CRV_Static::OnDialogActivate(UINT state) {
  if (!(GetOptions() & RVS_CAPTIONSTATIC)) return;
  // WA_INACTIVE is the remaining state and clears the active bit.
  SetActive(state == WA_ACTIVE || state == WA_CLICKACTIVE);
}

void CRV_Static::Initialize() {
  CRV_SimpleControl::Initialize();
  // Paint copies an area of GetSize(), so the drawing context is given the same size before the
  // first paint.
  m_rc.SetSize(GetSize());
}

// ---- looks ------------------------------------------------------------------------

void CRV_Static::SetText(const char* text, bool restartScrolling) {
  // Null counts as an empty text.
  Text.Set(CString(text ? text : ""));
  if (restartScrolling) UpdateScrolling();
}

// The looks are handled in the order active, normal, disabled. With RVS_NORMAL | RVS_ACTIVE the
// answer is therefore the old normal colour; with no known bit it is -1 and nothing is redrawn.
COLORREF CRV_Static::SetTextColors(COLORREF colour, unsigned int which) {
  if (!m_renderer) return static_cast<COLORREF>(-1);
  const RGBAColor<short> value = RGBAColor<short>::FromColorRef(colour);
  COLORREF previous = static_cast<COLORREF>(-1);
  if (which & RVS_ACTIVE) {
    previous = skin_render::ToColorRef(m_renderer->GetActiveTextColor());
    m_renderer->SetActiveTextColor(value);
  }
  if (which & RVS_NORMAL) {
    previous = skin_render::ToColorRef(m_renderer->GetTextColor());
    m_renderer->SetTextColor(value);
  }
  if (which & RVS_DISABLED) {
    previous = skin_render::ToColorRef(m_renderer->GetDisabledTextColor());
    m_renderer->SetDisabledTextColor(value);
  }
  if (which & (RVS_ACTIVE | RVS_NORMAL | RVS_DISABLED)) Redraw(false);
  return previous;
}

void CRV_Static::SetBackgroundColorRef(COLORREF colour) {
  if (!m_renderer) return;
  m_renderer->SetBackgroundColor(RGBAColor<short>::FromColorRef(colour));
  Redraw(false);
}

COLORREF CRV_Static::GetBackgroundColorRef() const {
  // The fallback is the same colour InitText gives the renderer.
  return m_renderer ? skin_render::ToColorRef(m_renderer->GetBackgroundColor()) : RGB(212, 208, 200);
}

void CRV_Static::SetFonts(const LOGFONTA* font, unsigned int which) {
  if (!m_renderer || !font) return;
  // Only the low 16 bits count: 0x10007 is taken as 7, while a pair such as 3 is refused. The
  // method does not redraw or measure for scrolling, so a caller changing fonts later must do that
  // itself.
  which &= 0xFFFF;
  if (which != RVS_NORMAL && which != RVS_ACTIVE && which != RVS_DISABLED && which != 7) return;
  if (which & RVS_NORMAL) m_renderer->SetNormalLogFont(CopyOf(*font));
  if (which & RVS_ACTIVE) m_renderer->SetActiveLogFont(CopyOf(*font));
  if (which & RVS_DISABLED) m_renderer->SetDisabledLogFont(CopyOf(*font));
}

void CRV_Static::GetFontLog(LOGFONTA* out, unsigned int which) const {
  // The record is written for RVS_NORMAL or RVS_ACTIVE when the renderer has that font. In other
  // cases it keeps its contents, so callers should fill it beforehand.
  if (!m_renderer || !out) return;
  SmartPointer<LOGFONTA> font;
  if (which == RVS_NORMAL) font = m_renderer->GetNormalLogFont();
  else if (which == RVS_ACTIVE) font = m_renderer->GetActiveLogFont();
  if (font) *out = *font;
}

RECT CRV_Static::SetTextMarginsRect(RECT margins) {
  if (!m_renderer) return RECT{0, 0, 0, 0};
  const CRVRect<int> previous = m_renderer->GetTextMargins();
  m_renderer->SetTextMargins(CRVRect<int>{margins.left, margins.top, margins.right, margins.bottom});
  Redraw(false);
  return RECT{previous.left, previous.top, previous.right, previous.bottom};
}

unsigned int CRV_Static::SetDrawTextFlagsEx(unsigned int flags, bool redraw) {
  if (!m_renderer) return static_cast<unsigned int>(-1);
  const unsigned int previous = m_renderer->GetTextFormat();
  m_renderer->SetTextFormat(flags);
  if (redraw) Redraw(true);
  return previous;
}

SIZE CRV_Static::SetMinTextExtent(int cx, int cy) {
  if (!m_renderer) return SIZE{0, 0};
  const CRVSize<int> previous = m_renderer->GetMinTextExtent();
  m_renderer->SetMinTextExtent(CRVSize<int>{cx, cy});
  return SIZE{previous.cx, previous.cy};
}

SIZE CRV_Static::SetMaxTextExtent(int cx, int cy) {
  if (!m_renderer) return SIZE{0, 0};
  const CRVSize<int> previous = m_renderer->GetMaxTextExtent();
  m_renderer->SetMaxTextExtent(CRVSize<int>{cx, cy});
  return SIZE{previous.cx, previous.cy};
}

SIZE CRV_Static::MeasureText() {
  if (!m_renderer || !GetSafeHwnd()) {
    // Without a window the rectangle stays zero and so does the answer.
    RECT client{0, 0, 0, 0};
    if (GetSafeHwnd()) GetClientRect(&client);
    return SIZE{client.right - client.left, client.bottom - client.top};
  }
  CDC* dc = GetDC();
  const CRVSize<int> extent = m_renderer->CalcTextSize(dc, this);
  if (dc) ReleaseDC(dc);
  return SIZE{extent.cx, extent.cy};
}

void CRV_Static::SizeToText(bool centre) {
  if (!m_renderer) return;
  const SIZE text = MeasureText();
  const CRVSize<int> old = GetSize();
  if (centre) {
    const CRVPoint<int> at = GetPosition();
    // Half the size difference is added to the position. A 100x20 label at (10, 10) with a 60x14
    // text moves to (30, 13), and its centre stays at (60, 20). A text larger than the label gives
    // a negative shift, up and to the left.
    Position.Set(CRVPoint<int>{at.x + (old.cx - text.cx) / 2, at.y + (old.cy - text.cy) / 2});
  }
  Size.Set(CRVSize<int>{text.cx, text.cy});
}

void CRV_Static::SetGenericRect(int left, int top, int right, int bottom, unsigned int type) {
  if (!m_renderer) return;
  // Starts from the current record so that its other fields survive, then hands over a new one
  // instead of changing the shared record in place.
  SmartPointer<tagsRVGUIGenericOptions> current = m_renderer->GetGenericOptions();
  tagsRVGUIGenericOptions options = current ? *current : tagsRVGUIGenericOptions{};
  options.left = static_cast<DWORD>(left);
  options.top = static_cast<DWORD>(top);
  options.right = static_cast<DWORD>(right);
  options.bottom = static_cast<DWORD>(bottom);
  if (type != 0) options.type = static_cast<WORD>(type);
  m_renderer->SetGenericOptions(SmartPointer<tagsRVGUIGenericOptions>::Owning(new tagsRVGUIGenericOptions(options)));
}

void CRV_Static::SetGenericOptions(const tagsRVGUIGenericOptions& options) {
  if (!m_renderer) return;
  m_renderer->SetGenericOptions(SmartPointer<tagsRVGUIGenericOptions>::Owning(new tagsRVGUIGenericOptions(options)));
}

void CRV_Static::SetActive(bool active) {
  // Changes one bit and keeps the other state bits, such as the enabled one.
  SetState(active ? (GetState() | RVS_STATE_ACTIVE) : (GetState() & ~RVS_STATE_ACTIVE));
  Redraw(true);
}

void CRV_Static::SetDisabled(bool disabled) {
  // Disabled is stored as the absence of the enabled bit, hence the reversed branches.
  SetState(disabled ? (GetState() & ~RVS_STATE_ENABLED) : (GetState() | RVS_STATE_ENABLED));
  Redraw(true);
}

bool CRV_Static::SetBackgroundImage(const CRV_DIB* source, RECT part) {
  if (!source || !m_renderer) return false;
  auto image = SmartPointer<CRV_DIB>::Owning(new CRV_DIB);
  // Returning before SetBackgroundDIB keeps the former background when the part yields no image.
  if (!image->CopyFrom(*source, part) || image->IsEmpty()) return false;
  m_renderer->SetBackgroundDIB(image);
  const int width = image->GetWidth();
  // A top-down DIB has a negative height.
  const int height = std::abs(image->GetHeight());
  const CRVSize<int> size = GetSize();
  // Centring uses the size read before any resizing: a 60x20 image in a 100x40 label at (0, 0)
  // gives (20, 10). This flag alone moves the label without resizing it; RVS_BITMAP_SIZE does the
  // resizing.
  if (GetOptions() & RVS_BITMAP_SIZE_CENTERED) {
    const CRVPoint<int> at = GetPosition();
    Position.Set(CRVPoint<int>{at.x + (size.cx - width) / 2, at.y + (size.cy - height) / 2});
  }
  if (GetOptions() & RVS_BITMAP_SIZE) Size.Set(CRVSize<int>{width, height});
  return true;
}

void CRV_Static::Redraw(bool erase) {
  // While suspended the window is not invalidated, but the renderer is still told its picture is
  // out of date. UpdateWindow must come last, because it paints at once only if some area is
  // already invalid.
  if (!(GetState() & RVS_STATE_SUSPENDED) && GetSafeHwnd()) InvalidateRect(nullptr, erase ? TRUE : FALSE);
  if (m_renderer) m_renderer->Invalidate(this);
  if ((GetOptions() & RVS_UPDATE_WINDOW) && GetSafeHwnd()) UpdateWindow();
}

// ---- control base ---------------------------------------------------------------

unsigned char CRV_Static::GetAlpha() const { return m_renderer ? m_renderer->GetAlpha() : 255; }

void CRV_Static::SetAlpha(unsigned char alpha) {
  if (m_renderer) m_renderer->SetAlpha(alpha);
}

RGBAColor<short> CRV_Static::GetForegroundColor() const {
  return m_renderer ? m_renderer->GetTextColor() : RGBAColor<short>{0, 0, 0, 255};
}

void CRV_Static::SetForegroundColor(RGBAColor<short> colour) {
  if (!m_renderer || SameRgb(colour, m_renderer->GetTextColor())) return;
  m_renderer->SetTextColor(colour);
  Redraw(false);
}

RGBAColor<short> CRV_Static::GetBackgroundColor() const {
  return m_renderer ? m_renderer->GetBackgroundColor() : RGBAColor<short>{255, 0, 0, 255};
}

void CRV_Static::SetBackgroundColor(RGBAColor<short> colour) {
  if (!m_renderer) return;
  m_renderer->SetBackgroundColor(colour);
  Redraw(false);
}

unsigned int CRV_Static::GetControlStyle() const { return GetSafeHwnd() ? GetStyle() : 0; }

void CRV_Static::SetControlStyle(unsigned int style) {
  // Bits are added and none cleared, so this cannot take a style away.
  if (GetSafeHwnd()) ModifyStyle(0, style);
}

bool CRV_Static::InvalidateIcon() {
  CRVAnimatedIconControl::InvalidateIcon();
  // The icon is drawn from the renderer's callback as part of the label, so a new frame needs the
  // whole label repainted.
  Redraw(true);
  return true;
}

long CRV_Static::GetScrollOffset() const { return m_renderer ? m_renderer->GetScrollOffset() : 0; }

// ---- painting and scrolling ---------------------------------------------------

void CRV_Static::Paint(CDC* dc) {
  if (!m_renderer || !GetInitialized() || !dc) return;
  m_rc.BeginDraw(dc);
  // The enabled bit alone chooses between the two drawing calls.
  if (GetState() & RVS_STATE_ENABLED) m_renderer->DrawNormal(&m_rc, this);
  else m_renderer->DrawDisabled(&m_rc, this);
  m_rc.EndDraw();
  const CRVSize<int> size = GetSize();
  RECT rect{0, 0, size.cx, size.cy};
  m_rc.Blit(dc, &rect, m_rc.IsMaskEnabled() ? 3 : 1);
}

void CRV_Static::StopScrolling() {
  if (m_scrollTimer && GetSafeHwnd()) KillTimer(m_scrollTimer);
  m_scrollTimer = 0;
  // 0 also serves UpdateScrolling as the sign that the text fits.
  m_textWidth = 0;
  if (m_renderer) m_renderer->SetScrollOffset(0);
}

void CRV_Static::UpdateScrolling() {
  if (!GetSafeHwnd()) return;
  // Every path that ends without scrolling leaves no timer behind: a text
  // cleared or made to fit would otherwise keep a 30 ms timer for the run.
  StopScrolling();
  const CString caption = GetCaption();
  if (!(GetOptions() & RVS_SCROLL_STRING) || caption.IsEmpty() || GetSize().cx <= 2) {
    Redraw(false);
    return;
  }
  SmartPointer<LOGFONTA> log;
  if (m_renderer) {
    // Measures with the font of the current look; the active bit is tested first and so wins over
    // disabled.
    if (GetState() & RVS_STATE_ACTIVE) log = m_renderer->GetActiveLogFont();
    else if (!(GetState() & RVS_STATE_ENABLED)) log = m_renderer->GetDisabledLogFont();
    else log = m_renderer->GetNormalLogFont();
  }
  if (!log) return;
  CDC* dc = GetDC();
  if (dc) {
    CFont font;
    font.CreateFontIndirect(log.Get());
    // The previous font is selected back before the block ends, because GDI should not delete a
    // font that is still selected into a DC.
    HGDIOBJ previous = ::SelectObject(dc->GetSafeHdc(), static_cast<HFONT>(font));
    SIZE extent{0, 0};
    ::GetTextExtentPoint32(dc->GetSafeHdc(), caption.GetString(), caption.GetLength(), &extent);
    ::SelectObject(dc->GetSafeHdc(), previous);
    // Strictly wider: a text of 150 in a label of 100 is stored and scrolls, while one of exactly
    // 100 leaves 0 and starts no timer.
    if (GetSize().cx < extent.cx) m_textWidth = extent.cx;
    ReleaseDC(dc);
  }
  if (m_textWidth) {
    // Set just before the timer starts, so the first tick counts only the time since this moment.
    m_lastTick = timeGetTime();
    // The timer carries the control's id, by which WM_TIMER recognises a scroll tick.
    m_scrollTimer = static_cast<unsigned int>(SetTimer(GetControlId(), kScrollPeriod));
  } else {
    Redraw(false);
  }
}

void CRV_Static::OnScrollTick() {
  const DWORD now = timeGetTime();
  // The subtraction is unsigned and survives the wrap of timeGetTime: from 0xFFFFFFF0 to
  // 0x0000000E it gives 30.
  m_scrollSum += static_cast<int>(now - m_lastTick);
  m_lastTick = now;
  // Counting from 0 with ticks of exactly 30 ms, the sum is 1980 after 66 ticks and 2010 after 67,
  // when the text first moves.
  if (m_scrollSum <= kScrollPause || !m_renderer) return;
  // One pixel per tick whatever time has passed, so late ticks slow the text down but do not make
  // it jump.
  long offset = m_renderer->GetScrollOffset() + 1;
  m_renderer->SetScrollOffset(offset);
  Redraw(false);
  // With a label of 100 and a text of 150 the offset reaches 150, restarts at -100 and needs 250
  // ticks for the next round, about 7.5 seconds.
  if (offset >= m_textWidth) {
    // The text enters again from the right edge, without a new pause.
    m_renderer->SetScrollOffset(-GetSize().cx);
    // The next tick adds its milliseconds to 2000 and so passes the pause test at once.
    m_scrollSum = kScrollPause;
  }
}

HFONT CRV_Static::FontHandle() {
  // The renderer's font comes first, then one made here from its normal LOGFONT; null sends
  // WM_GETFONT to the base class. The handle still belongs to its CFont: callers must not delete
  // it, and a changed normal LOGFONT replaces the font made here.
  if (m_renderer) {
    if (SmartPointer<CFont> font = m_renderer->GetFont(); font && font->GetSafeHandle())
      return static_cast<HFONT>(*font);
    if (SmartPointer<LOGFONTA> log = m_renderer->GetNormalLogFont()) {
      // Made once per LOGFONT and kept while the label lives.
      if (!m_ownFont || std::memcmp(&m_ownFontLog, log.Get(), sizeof m_ownFontLog) != 0) {
        // Built in a local first, so a failure leaves the kept font and its record as a matching
        // pair. The comparison covers every byte of the record, even those after the face name's
        // terminator; a difference there merely makes the font again.
        auto font = std::make_unique<CFont>();
        if (!font->CreateFontIndirect(log.Get())) return nullptr;
        m_ownFont = std::move(font);
        m_ownFontLog = *log;
      }
      return static_cast<HFONT>(*m_ownFont);
    }
  }
  return nullptr;
}

LRESULT CRV_Static::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: {
      // Constructing the paint DC validates the window, so WM_PAINT does not keep coming back even
      // when Paint returns without drawing.
      CPaintDC dc(this);
      Paint(&dc);
      return 0;
    }
    case WM_TIMER:
      // A text cleared through the window text or without a restart, or a
      // label whose scroll flag was taken, no longer scrolls: its timer
      // would otherwise tick for the rest of the run.
      if (m_scrollTimer && wParam == m_scrollTimer &&
          (!(GetOptions() & RVS_SCROLL_STRING) || GetCaption().IsEmpty())) {
        StopScrolling();
        Redraw(false);
      } else if ((GetOptions() & RVS_SCROLL_STRING) && wParam == GetControlId())
        OnScrollTick();
      // The animated icon gets to see each tick, including those of the scroll timer.
      OnIconTimer(static_cast<unsigned>(wParam));
      return CRV_SimpleControl::WindowProc(message, wParam, lParam);
    case WM_DESTROY:
      // Also covers a window destroyed by its parent while this object lives on: the timer and the
      // host's registration are released while the handle is still valid.
      StopScrolling();
      DetachCaption();
      return CRV_SimpleControl::WindowProc(message, wParam, lParam);
    case WM_SIZE: {
      const LRESULT result = CRV_SimpleControl::WindowProc(message, wParam, lParam);
      if (m_renderer) {
        m_rc.SetSize(GetSize());
        m_renderer->Invalidate(this);
      }
      // The decision depends on the width: a label with a text of 150 that grows from 100 to 160
      // stops scrolling here, and one that shrinks below its text starts.
      UpdateScrolling();
      return result;
    }
    case WM_MOUSEMOVE:
      if (g_bTooltips && !(GetState() & RVS_STATE_SUSPENDED))
        if (HWND parent = ParentHwnd()) {
          const int x = static_cast<short>(LOWORD(lParam));
          const int y = static_cast<short>(HIWORD(lParam));
          ::PostMessage(parent, kStaticMouseMoveReport, GetControlId(), MAKELPARAM(y, x));
        }
      return CRV_SimpleControl::WindowProc(message, wParam, lParam);
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP: {
      const LRESULT result = CRV_SimpleControl::WindowProc(message, wParam, lParam);
      // The casts to short keep the sign: with the mouse captured a position left of the label
      // arrives as 0xFFFB, which must read as -5 and not 65531.
      POINT point{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
      // Listeners are told after the base class has handled the click. The point is a local
      // variable, valid only during the call.
      if (message == WM_LBUTTONDOWN) FireLButtonDown(Sender(), static_cast<UINT>(wParam), &point);
      else FireLButtonUp(Sender(), static_cast<UINT>(wParam), &point);
      return result;
    }
    case WM_ENABLE: {
      const LRESULT result = CRV_SimpleControl::WindowProc(message, wParam, lParam);
      // wParam is 0 when the window is being disabled, so EnableWindow also switches the drawn
      // look.
      SetDisabled(wParam == 0);
      return result;
    }
    case WM_SETTEXT:
      if (m_renderer) m_renderer->Invalidate(this);
      return CRV_SimpleControl::WindowProc(message, wParam, lParam);
    case WM_GETFONT:
      if (HFONT font = FontHandle()) return reinterpret_cast<LRESULT>(font);
      return CRV_SimpleControl::WindowProc(message, wParam, lParam);
    case STM_SETICON: {
      if (!m_renderer) return 0;
      // Answers the previous icon, as STM_SETICON is defined to. The base class does not see the
      // message, so the new icon is held by the renderer alone.
      const HICON previous = m_renderer->GetIcon();
      m_renderer->SetIcon(reinterpret_cast<HICON>(wParam));
      return reinterpret_cast<LRESULT>(previous);
    }
    default:
      return CRV_SimpleControl::WindowProc(message, wParam, lParam);
  }
}

// ---- the renderer's events -------------------------------------------------------

void CRV_Static::OnPainted(const CRV_Sender&, CDC* dc) { FirePainted(Sender(), dc); }

bool CRV_Static::OnDrawIcon(const CRV_Sender&, CDC* dc, HICON, RECT*) {
  // The renderer's icon handle and rectangle are not used; the animated icon is drawn with the DC
  // alone.
  DrawIcon(dc);
  return false;
}

bool CRV_Static::OnDrawText(const CRV_Sender&, CDC* dc, const char* text, RECT* rect, unsigned int format,
                            int reserved) {
  // The event goes on with the label as sender in place of the renderer, and the listeners' answer
  // returns to the renderer unchanged.
  return FireDrawText(Sender(), dc, text, rect, format, reserved);
}
