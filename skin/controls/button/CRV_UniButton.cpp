#include "skin/controls/button/CRV_UniButton.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "gfx/dib/CRV_DIB.h"
#include "platform/mfc/CColorDialog.h"
#include "platform/mfc/CDC.h"
#include "platform/mfc/CFont.h"
#include "platform/user/User.h"
#include "skin/controls/defaults/ToolkitDefaults.h"
#include "skin/core/listeners/CRV_Sender.h"
#include "skin/core/listeners/IRVMemoryRCDrawingHandler.h"
#include "skin/render/CBlitAnimation.h"
#include "skin/render/CContourAnimation.h"
#include "skin/render/CFCAnimation.h"
#include "skin/render/CFisheyeAnimation.h"
#include "skin/render/CHueSatAnimation.h"
#include "skin/render/CLightHueAnimation.h"
#include "skin/render/CLightSatAnimation.h"
#include "skin/render/CRV_UniButtonGUIBase.h"
#include "skin/render/CSparkleAnimation.h"
#include "skin/render/CStarAnimation.h"
#include "skin/render/RendererDefaults.h"

UINT g_nDoDropMessage = 0;
UINT g_nQueryDropMessage = 0;

void RegisterButtonDropMessages() {
  if (!g_nDoDropMessage) g_nDoDropMessage = ::RegisterWindowMessage("MyListBox.DoDrop");
  if (!g_nQueryDropMessage) g_nQueryDropMessage = ::RegisterWindowMessage("MyListBox.QueryDrop");
}

namespace {

RGBAColor<short> Opaque(COLORREF colour) { return RGBAColor<short>::FromColorRef(colour); }

SmartPointer<LOGFONTA> UniButtonCopyOf(const LOGFONTA& font) { return SmartPointer<LOGFONTA>::Owning(new LOGFONTA(font)); }

bool HasSize(const CRV_DIB* dib) { return dib && dib->GetWidth() != 0 && dib->GetHeight() != 0; }

// |height| x stride of an image; 0 without pixels.
size_t ImageBytes(const CRV_DIB* dib) {
  if (!dib || dib->IsEmpty()) return 0;
  const long long stride = (static_cast<long long>(dib->GetBitCount()) * dib->GetWidth() + 31) / 32 * 4;
  const long long bytes = stride * std::llabs(dib->GetHeight());
  return bytes > 0 ? static_cast<size_t>(bytes) : 0;
}

std::unique_ptr<CGUIAnimation> MakeEffect(int type) {
  switch (type) {
    case 1: return std::make_unique<CFCAnimation>();
    case 3: return std::make_unique<CSparkleAnimation>(1);
    case 4: return std::make_unique<CSparkleAnimation>(2);
    case 5: return std::make_unique<CSparkleAnimation>(3);
    case 6: return std::make_unique<CContourAnimation>();
    case 7: return std::make_unique<CHueSatAnimation>();
    case 8: return std::make_unique<CStarAnimation>();
    case 9: return std::make_unique<CLightSatAnimation>();
    case 10: return std::make_unique<CLightHueAnimation>();
    case 11: return std::make_unique<CBlitAnimation>();
    default: return std::make_unique<CFisheyeAnimation>();
  }
}

}  // namespace

CRV_UniButton::CRV_UniButton() {
  RegisterButtonDropMessages();
  InitRenderer();
}

CRV_UniButton::~CRV_UniButton() {
  StopAutoRepeat();
  if (GetSafeHwnd()) {
    KillButtonTimer(m_nHoverTimer);
    KillButtonTimer(m_nEffectDelayTimer);
    KillButtonTimer(m_nEffectLoopTimer);
    KillButtonTimer(m_nEffectTimer);
  }
  m_pFont.reset();
  ReleaseRenderer();
  m_pEffect.reset();
  if (GetSafeHwnd()) DestroyWindow();
}

void CRV_UniButton::InitRenderer() {
  ReleaseRenderer();
  m_pRenderer = new CRV_UniButtonGUIBase;
  CRVPropertyChangedListener& rendererPart = *m_pRenderer;
  CRV_UniButtonGUIBaseListener& buttonPart = *this;
  CRV_ControlBase::RegisterListener(&rendererPart, 0);
  m_pRenderer->RegisterListener(&buttonPart, 0);
}

void CRV_UniButton::ReleaseRenderer() {
  if (!m_pRenderer) return;
  CRVPropertyChangedListener& rendererPart = *m_pRenderer;
  CRV_UniButtonGUIBaseListener& buttonPart = *this;
  CRV_ControlBase::UnregisterListener(&rendererPart);
  m_pRenderer->UnregisterListener(&buttonPart);
  delete m_pRenderer;
  m_pRenderer = nullptr;
}

CRV_Sender CRV_UniButton::Sender() const {
  return CRV_Sender(const_cast<CRV_UniButton*>(this), GetSafeHwnd() ? static_cast<UINT_PTR>(GetDlgCtrlID()) : 0);
}

HWND CRV_UniButton::ParentWindow() const { return ParentHwnd(); }

void CRV_UniButton::AddState(unsigned int bits) { SetState(GetState() | bits); }
void CRV_UniButton::RemoveState(unsigned int bits) { SetState(GetState() & ~bits); }

CRect CRV_UniButton::ClientRect() const {
  if (!GetSafeHwnd()) return CRect(m_client);
  RECT r;
  GetClientRect(&r);
  return CRect(r);
}

void CRV_UniButton::KillButtonTimer(UINT& id) {
  if (id && GetSafeHwnd()) KillTimer(id);
  id = 0;
}

// ---- flags, identifiers, keys ----------------------------------------------------------

BOOL CRV_UniButton::ModifyFlags(UINT add, UINT remove, BOOL extended) {
  const UINT before = extended ? GetExtendedFlags() : GetOptions();
  const UINT after = (before & ~remove) | add;
  if (extended) SetExtendedFlags(after);
  else SetOptions(after);
  return before != after;
}

UINT CRV_UniButton::GetButtonFlags(BOOL extended) const { return extended ? GetExtendedFlags() : GetOptions(); }

UINT CRV_UniButton::SetUserValue(UINT value) {
  const UINT previous = m_nUserValue;
  m_nUserValue = value;
  return previous;
}

BOOL CRV_UniButton::HandleKey(UINT virtualKey) {
  UINT bit = 0;
  switch (virtualKey) {
    case VK_RETURN: bit = RVB_HANDLE_RETURN; break;
    case VK_PRIOR: bit = RVB_HANDLE_PRIOR; break;
    case VK_NEXT: bit = RVB_HANDLE_NEXT; break;
    case VK_SPACE: bit = RVB_HANDLE_SPACE; break;
    default: return FALSE;
  }
  if (!(m_nHandledKeys & bit)) return FALSE;
  SimulateClick();
  return TRUE;
}

void CRV_UniButton::SimulateClick() {
  const CRect c = ClientRect();
  const CPoint centre((c.left + c.right) / 2, (c.top + c.bottom) / 2);
  RouteMouse(3, 1, 0, centre, false);
  RouteMouse(4, 1, 0, centre, false);
}

// ---- check state and caption ----------------------------------------------------------

void CRV_UniButton::SetCheck(BOOL check, BOOL redraw) {
  if (!GetSafeHwnd()) return;
  const bool wanted = check != 0;
  const bool changed = wanted != ((GetState() & RVB_STATE_CHECKED) != 0);
  if (changed) {
    if (g_bAnimatedControls && m_bEffectRunning) StopEffect(TRUE, TRUE);
    if (wanted) AddState(RVB_STATE_CHECKED);
    else RemoveState(RVB_STATE_CHECKED);
    UncheckRadioGroup();
  }
  if (redraw && changed) Update(FALSE);
}

int CRV_UniButton::GetCheck() const { return (GetState() & RVB_STATE_CHECKED) ? 1 : 0; }

void CRV_UniButton::SetText(const char* text) {
  if (!text) return;
  if (GetSafeHwnd()) SetWindowText(text);
  else CRV_SimpleControl::SetCaption(CString(text));
  Update(FALSE);
}

void CRV_UniButton::UncheckRadioGroup() {
  if (!(GetOptions() & RVB_RADIO) || !(GetState() & RVB_STATE_CHECKED) || !GetSafeHwnd()) return;
  const HWND self = GetSafeHwnd();
  HWND first = nullptr;
  for (HWND w = self; w; w = ::GetWindow(w, GW_HWNDPREV)) {
    if (::GetWindowLong(w, GWL_STYLE) & WS_GROUP) {
      first = w;
      break;
    }
  }
  if (!first) return;
  for (HWND w = first; w; w = ::GetWindow(w, GW_HWNDNEXT)) {
    if (w != first && (::GetWindowLong(w, GWL_STYLE) & WS_GROUP)) break;
    if (w == self) continue;
    if (::SendMessage(w, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) ::SendMessage(w, BM_SETCHECK, BST_UNCHECKED, 0);
  }
}

// ---- colours, fonts, text placement --------------------------------------------------------

BOOL CRV_UniButton::SetStateColor(COLORREF colour, UINT kind, BOOL redraw) {
  if (!m_pRenderer) return FALSE;
  const RGBAColor<short> c = Opaque(colour);
  switch (kind) {
    case RVB_COLOR_TEXT: m_pRenderer->SetTextColor(c); break;
    case RVB_COLOR_HILITE: m_pRenderer->SetHilitePressedTextColor(c); break;
    case RVB_COLOR_DISABLED: m_pRenderer->SetDisabledTextColor(c); break;
    case RVB_COLOR_PRESSED: m_pRenderer->SetPressedTextColor(c); break;
    case RVB_COLOR_MOUSEOVER: m_pRenderer->SetHighlightedTextColor(c); break;
    case RVB_COLOR_EXTRA: m_pRenderer->SetExtraColor(c); break;
    case RVB_COLOR_MARKER: m_pRenderer->SetMarkerColor(c); break;
    default: break;
  }
  if (redraw) Update(FALSE);
  return TRUE;
}

COLORREF CRV_UniButton::GetStateColor(UINT kind) const {
  if (!m_pRenderer) return static_cast<COLORREF>(-1);
  switch (kind) {
    case RVB_COLOR_TEXT: return skin_render::ToColorRef(m_pRenderer->GetTextColor());
    case RVB_COLOR_HILITE: return skin_render::ToColorRef(m_pRenderer->GetHilitePressedTextColor());
    case RVB_COLOR_DISABLED: return skin_render::ToColorRef(m_pRenderer->GetDisabledTextColor());
    case RVB_COLOR_PRESSED: return skin_render::ToColorRef(m_pRenderer->GetPressedTextColor());
    case RVB_COLOR_MOUSEOVER: return skin_render::ToColorRef(m_pRenderer->GetHighlightedTextColor());
    case RVB_COLOR_EXTRA: return skin_render::ToColorRef(m_pRenderer->GetExtraColor());
    case RVB_COLOR_MARKER: return skin_render::ToColorRef(m_pRenderer->GetMarkerColor());
    default: return static_cast<COLORREF>(-1);
  }
}

COLORREF CRV_UniButton::SetAllStateColors(COLORREF colour) {
  if (!m_pRenderer) return static_cast<COLORREF>(-1);
  const COLORREF previous = GetStateColor(RVB_COLOR_TEXT);
  for (UINT kind : {RVB_COLOR_TEXT, RVB_COLOR_HILITE, RVB_COLOR_DISABLED, RVB_COLOR_PRESSED, RVB_COLOR_MOUSEOVER})
    SetStateColor(colour, kind, FALSE);
  if (GetState() & RVB_STATE_CAPTION) Update(FALSE);
  return previous;
}

void CRV_UniButton::SetStateColors(COLORREF text, COLORREF pressed, COLORREF mouseOver) {
  SetStateColor(text, RVB_COLOR_TEXT, FALSE);
  SetStateColor(pressed, RVB_COLOR_PRESSED, FALSE);
  SetStateColor(mouseOver, RVB_COLOR_MOUSEOVER, FALSE);
  if (GetState() & RVB_STATE_CAPTION) Update(FALSE);
}

void CRV_UniButton::SetStateColorsEx(COLORREF text, COLORREF pressed, COLORREF mouseOver, COLORREF hilite,
                                     COLORREF disabled) {
  if (hilite != static_cast<COLORREF>(-1)) SetStateColor(hilite, RVB_COLOR_HILITE, FALSE);
  if (disabled != static_cast<COLORREF>(-1)) SetStateColor(disabled, RVB_COLOR_DISABLED, FALSE);
  SetStateColors(text, pressed, mouseOver);
}

BOOL CRV_UniButton::SetFont(const LOGFONTA* font, UINT kind, BOOL redraw) {
  if (!font || !m_pRenderer) return FALSE;
  const bool all = kind != RVB_FONT_NORMAL && kind != RVB_FONT_PRESSED && kind != RVB_FONT_DISABLED &&
                   kind != RVB_FONT_MOUSEOVER;
  if (all || kind == RVB_FONT_NORMAL) m_pRenderer->SetNormalFont(UniButtonCopyOf(*font));
  if (all || kind == RVB_FONT_PRESSED) m_pRenderer->SetPressedFont(UniButtonCopyOf(*font));
  if (all || kind == RVB_FONT_DISABLED) m_pRenderer->SetDisabledFont(UniButtonCopyOf(*font));
  if (all || kind == RVB_FONT_MOUSEOVER) m_pRenderer->SetHighlightedFont(UniButtonCopyOf(*font));
  if (redraw) Update(FALSE);
  return TRUE;
}

void CRV_UniButton::GetFont(LOGFONTA* out, UINT kind) const {
  if (!out || !m_pRenderer) return;
  SmartPointer<LOGFONTA> font;
  switch (kind) {
    case RVB_FONT_PRESSED: font = m_pRenderer->GetPressedFont(); break;
    case RVB_FONT_DISABLED: font = m_pRenderer->GetDisabledFont(); break;
    case RVB_FONT_MOUSEOVER: font = m_pRenderer->GetHighlightedFont(); break;
    default: font = m_pRenderer->GetNormalFont(); break;
  }
  if (font) *out = *font;
}

void CRV_UniButton::SetTextPlacement(const RECT* offsets, int format) {
  if (!m_pRenderer || !offsets) return;
  m_pRenderer->SetTextMargins(CRVRect<int>{offsets->left, offsets->top, offsets->right, offsets->bottom});
  if (format >= 0) SetTextFormat(static_cast<UINT>(format));
  if (GetState() & RVB_STATE_CAPTION) Update(FALSE);
}

void CRV_UniButton::SetTextOffset(int left, int top, int right, int bottom) {
  const RECT offsets{left, top, right, bottom};
  SetTextPlacement(&offsets, -1);
}

UINT CRV_UniButton::SetTextFormat(UINT format) {
  m_bTextFormatSet = 1;
  if (!m_pRenderer) return 0;
  const UINT previous = m_pRenderer->GetTextFormat();
  m_pRenderer->SetTextFormat(format);
  return previous;
}

UINT CRV_UniButton::GetTextFormat() const { return m_pRenderer ? m_pRenderer->GetTextFormat() : 0; }

SIZE CRV_UniButton::SetMinTextExtent(SIZE extent) {
  if (!m_pRenderer) return SIZE{0, 0};
  const CRVSize<int> previous = m_pRenderer->GetMinTextExtent();
  m_pRenderer->SetMinTextExtent(CRVSize<int>{extent.cx, extent.cy});
  return SIZE{previous.cx, previous.cy};
}

SIZE CRV_UniButton::SetMaxTextExtent(SIZE extent) {
  if (!m_pRenderer) return SIZE{0, 0};
  const CRVSize<int> previous = m_pRenderer->GetMaxTextExtent();
  m_pRenderer->SetMaxTextExtent(CRVSize<int>{extent.cx, extent.cy});
  return SIZE{previous.cx, previous.cy};
}

SIZE CRV_UniButton::GetContentSize() {
  if (!m_pRenderer) return SIZE{0, 0};
  const CRVSize<int> size = m_pRenderer->GetTextExtent(this);
  return SIZE{size.cx, size.cy};
}

void CRV_UniButton::SizeToContent() {
  const SIZE content = GetContentSize();
  int cy = content.cy;
  const UINT x = GetExtendedFlags();
  if ((x & RVB_XFLG_DYNAMICHRESIZE) && !(x & RVB_XFLG_DYNAMICVRESIZE)) cy = GetSize().cy;
  Size.Set(CRVSize<int>{content.cx, cy});
}

// ---- images and looks ----------------------------------------------------------------

BOOL CRV_UniButton::SetStateDIB(int index, CRV_DIB* dib, const RECT* placement) {
  if (!m_pRenderer) return FALSE;
  const BOOL done = m_pRenderer->SetDibFromSource(index, dib, placement, this) != 0;
  if (done && index == RVB_DIB_STANDARD && (GetOptions() & RVB_BITMAP_SIZE)) {
    const CRV_DIB* standard = m_pRenderer->GetDib(RVB_DIB_STANDARD, 0, this);
    if (standard && !standard->IsEmpty())
      Size.Set(CRVSize<int>{standard->GetWidth(), std::abs(standard->GetHeight())});
  }
  return done;
}

CRV_DIB* CRV_UniButton::GetStateDIB(short index) const {
  return m_pRenderer ? m_pRenderer->GetDib(index, 0, const_cast<CRV_UniButton*>(this)) : nullptr;
}

void CRV_UniButton::SetMouseOverDIB(CRV_DIB* dib, RECT placement) {
  if (m_pRenderer) SetStateDIB(RVB_DIB_MOUSEOVER, dib, &placement);
}

void CRV_UniButton::SetFaceDIB(int index) {
  if (!m_pRenderer) return;
  m_pRenderer->SetStandardDibIndex(index);
  Update(TRUE);
}

BOOL CRV_UniButton::SetDisabledDIBs(short disabled, short disabledChecked) {
  if (!m_pRenderer) return FALSE;
  if ((disabled != -1 && !GetStateDIB(disabled)) || (disabledChecked != -1 && !GetStateDIB(disabledChecked)))
    return FALSE;
  m_pRenderer->SetDisabledDibIndex(disabled);
  m_pRenderer->SetDisabledCheckedDibIndex(disabledChecked);
  return TRUE;
}

BOOL CRV_UniButton::SetAnimationDIBs(short animation, short animationHilite) {
  if ((animation != -1 && !GetStateDIB(animation)) || (animationHilite != -1 && !GetStateDIB(animationHilite)))
    return FALSE;
  m_nAnimDIB = animation;
  m_nAnimHiliteDIB = animationHilite;
  return TRUE;
}

void CRV_UniButton::SetMarker(COLORREF colour, RECT rc, UINT style) {
  if (!m_pRenderer) return;
  if (style != 0) m_pRenderer->SetMarkerStyle(style);
  const bool zero = rc.left == 0 && rc.top == 0 && rc.right == 0 && rc.bottom == 0;
  if (!zero) {
    const CRect client = ClientRect();
    const UINT markerStyle = m_pRenderer->GetMarkerStyle();
    RECT r = rc;
    if (markerStyle & RVB_MST_CENTERED) {
      int w = rc.right - rc.left;
      int h = rc.bottom - rc.top;
      if (const CRV_DIB* marker = GetStateDIB(RVB_DIB_MARKER)) {
        w = marker->GetWidth();
        h = std::abs(marker->GetHeight());
      }
      r.left = client.left + (client.Width() - w) / 2;
      r.top = client.top + (client.Height() - h) / 2;
      r.right = r.left + w;
      r.bottom = r.top + h;
    } else if (markerStyle & RVB_MST_MARGINS) {
      r = RECT{client.left + rc.left, client.top + rc.top, client.right - rc.right, client.bottom - rc.bottom};
    }
    m_pRenderer->SetMarkerRect(CRVRect<int>{r.left, r.top, r.right, r.bottom});
  }
  m_pRenderer->SetMarkerColor(Opaque(colour));
  if (zero) {
    const RECT empty{0, 0, 0, 0};
    UpdateRect(&empty, FALSE);
  } else {
    const CRect client = ClientRect();
    UpdateRect(&client, FALSE);
  }
}

void CRV_UniButton::SetBorderStyle(const tagsRVBBorderStyle* style) {
  if (m_pRenderer && style) m_pRenderer->SetBorderStyle(*style);
}

void CRV_UniButton::SetBorderStyle(int style, RECT borderRect, short count, int a, int b, COLORREF colour, int c) {
  if (!m_pRenderer) return;
  tagsRVBBorderStyle s = m_pRenderer->GetBorderStyle();
  s.style = static_cast<unsigned short>(style);
  s.insets = borderRect;
  s.thickness = static_cast<unsigned short>(count);
  s.cornerWidth = a;
  s.cornerHeight = b;
  s.penColor = colour;
  s.penStyle = c;
  m_pRenderer->SetBorderStyle(s);
}

void CRV_UniButton::SetGenericOptions(const tagsRVGUIGenericOptions* options) {
  if (m_pRenderer && options)
    m_pRenderer->SetGenericOptions(SmartPointer<tagsRVGUIGenericOptions>::Owning(new tagsRVGUIGenericOptions(*options)));
}

void CRV_UniButton::SetGenericOffset(RECT offset, int type) {
  if (!m_pRenderer) return;
  SmartPointer<tagsRVGUIGenericOptions> current = m_pRenderer->GetGenericOptions();
  if (!current) return;
  tagsRVGUIGenericOptions options = *current;
  if (type != 0) options.type = static_cast<decltype(options.type)>(type);
  // The offsets are the widths of the fixed borders, as the combo box's
  // button gives its cap and its arrow.
  options.borders = offset;
  SetGenericOptions(&options);
}

COLORREF CRV_UniButton::ChooseColor(CWnd* owner) {
  if (!owner) owner = GetParentWindow();
  CColorDialog dialog(GetStateColor(RVB_COLOR_MARKER), CC_FULLOPEN | CC_ANYCOLOR, owner);
  if (dialog.DoModal() != IDOK) return static_cast<COLORREF>(-1);
  const COLORREF chosen = dialog.GetColor();
  SetStateColor(chosen, RVB_COLOR_MARKER, FALSE);
  if (GetSafeHwnd()) Update(FALSE);
  return chosen;
}

// ---- control base -------------------------------------------------------------------

void CRV_UniButton::FirePropertyChanged(const CRV_Sender& sender, int property) {
  CRV_SimpleControl::FirePropertyChanged(sender, property);
  if (property != PROPERTY_TEXT) return;
  AddState(RVB_STATE_CAPTION);
  if (GetExtendedFlags() & (RVB_XFLG_DYNAMICHRESIZE | RVB_XFLG_DYNAMICVRESIZE)) SizeToContent();
  if (m_pRenderer) m_pRenderer->Invalidate(this);
}

void CRV_UniButton::Initialize() {
  CRV_SimpleControl::Initialize();
  if (CWnd* parent = GetParentWindow()) {
    if (auto* handler = dynamic_cast<IRVMemoryRCDrawingHandler*>(parent))
      if (handler->HasManager()) handler->AddDrawer(static_cast<IRVMemoryRCDrawer*>(this));
  }
  GetMemoryRC().SetSize(GetSize());
  Repaint(nullptr);
}

bool CRV_UniButton::GetDrawable() const { return m_pRenderer && m_pRenderer->IsValid(); }

unsigned char CRV_UniButton::GetAlpha() const { return m_pRenderer ? m_pRenderer->GetAlpha() : 255; }

void CRV_UniButton::SetAlpha(unsigned char alpha) {
  if (!m_pRenderer) return;
  m_pRenderer->SetAlpha(alpha);
  Update(TRUE);
}

unsigned int CRV_UniButton::GetContentFormat() const { return GetTextFormat(); }

void CRV_UniButton::SetContentFormat(unsigned int format) {
  if (m_pRenderer) m_pRenderer->SetTextFormat(format);
}

bool CRV_UniButton::InvalidateIcon() {
  CRVAnimatedIconControl::InvalidateIcon();
  Update(TRUE);
  return true;
}

// ---- renderer events ------------------------------------------------------------------

void CRV_UniButton::OnPaintBackground(const CRV_Sender&, CDC* dc) {
  const CRect client = ClientRect();
  CRV_UniButtonListenerAccu::OnButtonDraw(Sender(), dc, client);
}

void CRV_UniButton::OnPaintText(const CRV_Sender&, CDC*, RECT*) {}

void CRV_UniButton::OnPaintIcon(const CRV_Sender&, CDC* dc, HICON, RECT*) { DrawIcon(dc); }

// ---- drawing ------------------------------------------------------------------------

void CRV_UniButton::Draw(CDC* target, const RECT* rc) {
  if (!g_bDrawControls || !rc || !m_pRenderer || !GetInitialized()) return;
  if (rc->right - rc->left < 2 && rc->bottom - rc->top < 2) return;
  CRVControlRC& context = GetMemoryRC();
  context.BeginDraw(target);
  const unsigned int s = GetState();
  const CRV_DIB* over = GetStateDIB(RVB_DIB_MOUSEOVER);
  if (!(s & RVB_STATE_ENABLED)) {
    m_pRenderer->DrawDisabled(&context, this);
  } else if (s & (RVB_STATE_PRESSED | RVB_STATE_CHECKED)) {
    m_pRenderer->DrawPressed(&context, this);
  } else if ((GetExtendedFlags() & RVB_XFLG_MOUSEOVERFOCUS) && GetSafeHwnd() && ::GetFocus() == GetSafeHwnd()) {
    m_pRenderer->DrawHighlighted(&context, this);
  } else if ((s & RVB_STATE_MOUSEOVER) && HasSize(over)) {
    const bool keepFace = (GetExtendedFlags() & RVB_XFLG_USESTATEDIBS) && m_pRenderer->GetStandardDibIndex() != 0 &&
                          HasSize(GetStateDIB(RVB_DIB_STANDARD));
    if (keepFace) m_pRenderer->DrawNormal(&context, this);
    else m_pRenderer->DrawHighlighted(&context, this);
  } else {
    m_pRenderer->DrawNormal(&context, this);
  }
  context.EndDraw();
}

void CRV_UniButton::Update(BOOL erase) {
  if (!GetInitialized()) return;
  if (!(GetState() & RVB_STATE_SUSPENDED) && GetSafeHwnd()) CWnd::Invalidate(erase);
  if (m_pRenderer) m_pRenderer->Invalidate(this);
  if (IsComposed()) {
    CRVMemoryRCDrawer::Invalidate(true);
    return;
  }
  if ((GetExtendedFlags() & RVB_XFLG_UPDATEWINDOW) && GetSafeHwnd()) UpdateWindow();
}

void CRV_UniButton::UpdateRect(const RECT* rc, BOOL erase) {
  if (GetSafeHwnd()) CWnd::InvalidateRect(rc, erase);
  if (m_pRenderer) m_pRenderer->Invalidate(this);
  if (IsComposed()) {
    CRVMemoryRCDrawer::Invalidate(true);
    return;
  }
  if ((GetExtendedFlags() & RVB_XFLG_UPDATEWINDOW) && GetSafeHwnd()) UpdateWindow();
}

// ---- hover effect -------------------------------------------------------------------

void CRV_UniButton::SetAnimation(int type, int duration, int param1, int param2, BOOL onDIBs) {
  m_nEffectDuration = duration < 10 ? 500 : duration;
  m_nEffectType = type;
  ModifyFlags(type != 0 ? RVB_ANIMATION_CTRL : 0, type != 0 ? 0 : RVB_ANIMATION_CTRL, FALSE);
  m_nEffectParam1 = param1;
  m_nEffectParam2 = param2;
  if (!m_bEffectCreated) CreateEffect();
  m_bEffectOnDIBs = onDIBs ? 1 : 0;
}

void CRV_UniButton::SetAnimationFromIni(const RVBIniEntry& entry) {
  m_nEffectDuration = entry.animationDuration < 10 ? 500 : entry.animationDuration;
  m_nEffectType = entry.animationType;
  ModifyFlags(entry.animationType != 0 ? RVB_ANIMATION_CTRL : 0, entry.animationType != 0 ? 0 : RVB_ANIMATION_CTRL,
              FALSE);
  m_nEffectParam1 = entry.animationParams[0];
  m_nEffectParam2 = entry.animationParams[1];
  if (!m_bEffectCreated) CreateEffect();
}

size_t CRV_UniButton::StandardImageBytes() const { return ImageBytes(GetStateDIB(RVB_DIB_STANDARD)); }

void CRV_UniButton::CreateEffect() {
  m_pEffect.reset();
  if (!m_pRenderer || !GetStateDIB(RVB_DIB_STANDARD) || !(GetOptions() & RVB_ANIMATION_CTRL)) return;
  m_effectBytes = StandardImageBytes();
  m_effectWork.assign(m_effectBytes, 0);
  m_effectBackup.assign(m_effectBytes, 0);
  m_bEffectRunning = 0;
  m_nEffectTimer = 0;
  m_pEffect = MakeEffect(m_nEffectType);
  m_bEffectCreated = 1;
}

void CRV_UniButton::StartEffect(BOOL run, CRV_DIB* from, CRV_DIB* to) {
  if (!g_bAnimatedControls || !m_pRenderer || !m_pEffect) return;
  SmartPointer<CRV_DIB> current = m_pRenderer->GetCurrentDib();
  if (!current) return;
  if (!run) {
    StopEffect(FALSE, FALSE);
    return;
  }
  CRV_DIB* source = current.Get();
  CRV_DIB* target = GetStateDIB(RVB_DIB_PRESSED);
  const unsigned int s = GetState();
  if (!(s & RVB_STATE_ENABLED)) {
    source = GetStateDIB(RVB_DIB_DISABLED);
    if (!HasSize(source)) {
      source = GetStateDIB(RVB_DIB_PRESSED);
      target = current.Get();
    }
  } else if (s & RVB_STATE_PRESSED) {
    source = GetStateDIB(RVB_DIB_PRESSED);
    target = current.Get();
  }
  if (from) source = from;
  if (to) target = to;
  if (!HasSize(source) || !HasSize(target)) return;
  if (m_bEffectRunning && m_pEffectDIB != source) StopEffect(FALSE, TRUE);
  // The buffers were sized for the standard image; an image of another
  // size cannot be animated through them.
  if (ImageBytes(source) > m_effectBytes || m_effectBytes == 0) return;
  m_pEffectDIB = source;
  if (m_nEffectType == 11)
    std::memcpy(m_effectWork.data(), target->GetBits(),
                std::min({ImageBytes(current.Get()), ImageBytes(target), m_effectBytes}));
  m_pEffect->Start(source->GetBits(), m_effectWork.data(), m_effectBackup.data(), source->GetWidth(),
                   std::abs(source->GetHeight()), static_cast<unsigned>(m_nEffectDuration), m_nEffectParam1,
                   m_nEffectParam2, source->GetHeader() ? source->GetBitCount() : 24);
  m_bFadeRequested = 0;
  if (GetSafeHwnd()) {
    KillButtonTimer(m_nEffectTimer);
    const UINT id = m_nCommandId == 1 ? RVB_TIMER_EFFECT_ALT : RVB_TIMER_EFFECT;
    m_nEffectTimer = static_cast<UINT>(SetTimer(id, 25));
  } else {
    m_nEffectTimer = m_nCommandId == 1 ? RVB_TIMER_EFFECT_ALT : RVB_TIMER_EFFECT;
  }
  m_bEffectRunning = 1;
}

void CRV_UniButton::StopEffect(BOOL reset, BOOL stopLoopTimer) {
  KillButtonTimer(m_nEffectTimer);
  if (reset && m_pEffect) m_pEffect->Reset();
  if (m_pEffectDIB && !m_effectBackup.empty() && m_pRenderer && m_pEffectDIB->GetBits()) {
    // Never past either end: the image may have changed size since the
    // buffers were made.
    const size_t bytes = std::min({StandardImageBytes(), ImageBytes(m_pEffectDIB), m_effectBackup.size()});
    std::memcpy(m_pEffectDIB->GetBits(), m_effectBackup.data(), bytes);
  }
  m_pEffectDIB = nullptr;
  m_bEffectRunning = 0;
  if (stopLoopTimer && m_nEffectLoopTimer) {
    m_bHoverEffect = 0;
    KillButtonTimer(m_nEffectLoopTimer);
  }
}

void CRV_UniButton::StopRunningEffect() {
  if (g_bAnimatedControls && !m_bEffectOnDIBs && m_bEffectRunning) StopEffect(TRUE, TRUE);
}

void CRV_UniButton::FreezeEffect(BOOL freeze) {
  if (freeze) {
    if (!m_bEffectFrozen && m_bEffectRunning && m_bEffectOnDIBs) {
      StartEffect(FALSE, nullptr, nullptr);
      m_bEffectFrozen = 1;
    }
  } else if (m_bEffectFrozen && !m_bEffectRunning && m_bEffectOnDIBs) {
    m_bEffectFrozen = 0;
    StartEffect(TRUE, GetStateDIB(m_nAnimDIB), GetStateDIB(m_nAnimHiliteDIB));
  }
}

void CRV_UniButton::ResizeEffectBuffers() {
  m_effectBytes = StandardImageBytes();
  m_effectWork.assign(m_effectBytes, 0);
  m_effectBackup.assign(m_effectBytes, 0);
}
