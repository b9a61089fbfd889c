// The three ways a button comes to life (a template record, an old-style
// skin ini entry, images) and the common set-up they all end in.
#include <cstdlib>
#include <cstring>
#include <string>

#include "gfx/dib/CRV_DIB.h"
#include "platform/user/User.h"
#include "skin/controls/animicon/IRVAnimatedIcon.h"
#include "skin/controls/button/CRV_UniButton.h"
#include "skin/controls/defaults/ToolkitDefaults.h"
#include "skin/core/listeners/CRV_UniButtonListener.h"
#include "skin/core/templates/tagsRVBTemplate.h"
#include "skin/render/CIniFile.h"
#include "skin/render/CRV_UniButtonGUIBase.h"

namespace {

constexpr DWORD kIniButtonStyle = 0x10000120;  // WS_VISIBLE | SS_NOTIFY | 0x20

std::string Joined(const char* key, const char* suffix) { return std::string(key ? key : "") + suffix; }

}  // namespace

BOOL CRV_UniButton::CreateFromTemplate(CWnd* parent, UINT id, const tagsRVBTemplate* t) {
  if (!parent || !t) return FALSE;
  const DWORD o = t->options;
  if (o & RVB_OPT_SUBCLASS) {
    if (!parent->GetDlgItem(static_cast<int>(id)) || !SubclassDlgItem(id, parent)) return FALSE;
  }
  if (o & RVB_OPT_CREATE) {
    if (!CWnd::Create("Button", "", t->style, t->rect, parent, id)) return FALSE;
  }
  if ((o & RVB_OPT_STYLEEX) && GetSafeHwnd()) ModifyStyleEx(0, t->styleEx);
  if (o & RVB_OPT_MOVEWINDOW) {
    Position.Set(CRVPoint<int>{t->rect.left, t->rect.top});
    Size.Set(CRVSize<int>{t->rect.right - t->rect.left, t->rect.bottom - t->rect.top});
  }
  if (o & RVB_OPT_PREGENERIC) SetGenericOffset(t->genericOffset, static_cast<int>(t->genericType));
  if (o & RVB_OPT_PREGENERICSTRUCT) SetGenericOptions(&t->genericOptions);
  if (o & RVB_OPT_SETFONT) SetFont(&t->font, 0xF, FALSE);
  if (o & RVB_OPT_TEXTOFFSET) SetTextOffset(t->textOffset.left, t->textOffset.top, t->textOffset.right, t->textOffset.bottom);
  if (o & RVB_OPT_TEXTFORMAT) SetTextFormat(t->textFormat);
  if (o & RVB_OPT_MINTEXTEXT) SetMinTextExtent(t->minTextExtent);
  if (o & RVB_OPT_MAXTEXTEXT) SetMaxTextExtent(t->maxTextExtent);
  if (o & RVB_OPT_INIT) {
    char text[sizeof t->text];
    std::memcpy(text, t->text, sizeof text);
    text[sizeof text - 1] = '\0';
    InitFromDIBs(id, t->standardDib, t->pressedDib, text, t->flags, nullptr, nullptr, t->disabledDib, t->placement,
                 nullptr, nullptr, t->extendedFlags, FALSE);
  }
  if (o & RVB_OPT_TEXTCOLOR)
    SetStateColorsEx(t->textColors[0], t->textColors[1], t->textColors[2], t->textColors[3], t->disabledColor);
  if (o & RVB_OPT_MOUSEOVERSTATE) SetMouseOverDIB(t->hiliteDib, t->hilitePlacement);
  if (o & RVB_OPT_SETDISABLED) SetStateDIB(RVB_DIB_DISABLED, t->secondDisabledDib, &t->secondDisabledPlacement);
  if (o & RVB_OPT_SECONDDIB) SetStateDIB(RVB_DIB_SECOND, t->secondDib, &t->secondPlacement);
  if (o & RVB_OPT_THIRDDIB) SetStateDIB(RVB_DIB_THIRD, t->thirdDib, &t->thirdPlacement);
  if (o & RVB_OPT_MARKERDIB) SetStateDIB(RVB_DIB_MARKER, t->markerDib, &t->markerPlacement);
  if (o & RVB_OPT_SETMARKER) SetMarker(t->markerColor, t->markerRect, t->markerStyle);
  if (o & RVB_OPT_BORDERSTYLE) {
    const tagsRVBBorderStyle& b = t->borderFields;
    SetBorderStyle(b.style, b.insets, static_cast<short>(b.thickness), b.cornerWidth, b.cornerHeight, b.penColor,
                   b.penStyle);
  }
  if (o & RVB_OPT_BORDERSTYLESTRUCT) SetBorderStyle(&t->borderStyle);
  if (o & RVB_OPT_DISABLEDDIBS) SetDisabledDIBs(t->disabledDIBIndex, t->disabledCheckedDIBIndex);
  if (o & RVB_OPT_ANIMATIONDIBS) SetAnimationDIBs(t->animationDIBIndex, t->animationHighlightDIBIndex);
  if (o & RVB_OPT_SETANIMATION)
    SetAnimation(t->animationType[0], t->animationType[1], t->animationType[2], t->animationType[3], TRUE);
  if (o & RVB_OPT_HANDLEKEYS) SetHandledKeys(t->handledKeys);
  if (o & RVB_OPT_SETICONDIB)
    CRVAnimatedIconControl::SetBitmap(t->iconDib, &t->iconPlacement, static_cast<unsigned>(t->iconCount));
  if (o & RVB_OPT_SETICONINDEX) SetFrame(static_cast<unsigned>(t->iconIndex));
  if (o & RVB_OPT_SETICONOFFSET) SetMargins(t->iconOffset);
  if (o & RVB_OPT_SETICONANIMATION) {
    const tagsRVIconAnimation& a = t->iconAnimation;
    RVIconAnimation animation;
    animation.first = static_cast<unsigned>(a.values[0]);
    animation.last = static_cast<unsigned>(a.values[1]);
    animation.hold = static_cast<unsigned>(a.values[2]);
    animation.period = static_cast<unsigned>(a.values[3]);
    animation.cycles = static_cast<unsigned>(a.cycles);
    CRVAnimatedIconControl::SetAnimation(&animation);
  }
  if (o & RVB_OPT_STARTICONANIMATION) StartAnimation();
  Initialize();
  return TRUE;
}

void CRV_UniButton::CreateFromIniRecord(CWnd* parent, UINT id, const RVBIniCreateParams* p) {
  if (!p || !p->ini) return;
  CreateFromIni(p->section, p->key, id, p->flags, p->text, p->defaultPrefix, p->ini, p->standard, p->pressed,
                p->mouseOver, p->region, parent, p->extendedFlags, p->disabled);
}

BOOL CRV_UniButton::ReadIniButtonEntry(const char* section, const char* key, RVBIniEntry* out, CIniFile* ini) {
  if (!out) return FALSE;
  *out = RVBIniEntry{};
  int q[4] = {0, 0, 1, 1};
  if (!ini || !section || !key || !ini->GetQuad(section, key, q)) {
    out->position = RECT{0, 0, 1, 1};
    return FALSE;
  }
  out->position = RECT{q[0], q[1], q[2], q[3]};
  if (ini->GetQuad(section, Joined(key, "_BTNTYPE").c_str(), q)) {
    out->typeFlag = q[0] != 0;
    if (out->typeFlag) {
      out->typeValues[0] = q[1];
      out->typeValues[1] = q[2];
    }
  }
  if (ini->GetQuad(section, Joined(key, "_ANIMATION").c_str(), q)) {
    out->animationType = q[0];
    out->animationDuration = q[1] > 10 ? q[1] : 0;
    out->animationParams[0] = q[2];
    out->animationParams[1] = q[3];
  }
  if (ini->GetQuad(section, Joined(key, "_MOUSEOVER").c_str(), q)) out->mouseOver = q[0] != 0;
  return TRUE;
}

void CRV_UniButton::CreateFromIni(const char* section, const char* key, UINT id, UINT flags, const char* text,
                                  const char* defaultPrefix, CIniFile* ini, CRV_DIB* standard, CRV_DIB* pressed,
                                  CRV_DIB* mouseOver, CRV_DIB* region, CWnd* parent, UINT extendedFlags,
                                  CRV_DIB* disabled) {
  RVBIniEntry e;
  const BOOL found = ReadIniButtonEntry(section, key, &e, ini);
  if (!Create("", kIniButtonStyle | WS_CHILD, e.position, parent, id)) return;
  MoveInParent(&e.position, false);
  const bool masked = g_bShapedControls && region && e.typeFlag;
  const POINT origin{e.typeValues[0], e.typeValues[1]};
  InitFromDIBs(id, standard, pressed, text, masked ? (flags | RVB_MASKED_BUTTON) : flags, nullptr, nullptr, disabled,
               e.position, masked ? region : nullptr, masked ? &origin : nullptr, extendedFlags, FALSE);
  if (found && ini) {
    int q[4] = {0, 0, 0, 0};
    const char* prefix = defaultPrefix && *defaultPrefix ? defaultPrefix : nullptr;
    if (ini->GetButtonQuad(section, key, "TextEnable", prefix, q) && q[0] == 0) {
      SetText("");
    } else {
      if (ini->GetButtonQuad(section, key, "Height", prefix, q)) {
        LOGFONTA font{};
        GetFont(&font, RVB_FONT_NORMAL);
        font.lfHeight = -q[0];
        SetFont(&font, 0xF, FALSE);
      }
      COLORREF colours[3] = {RGB(0, 0, 0), RGB(255, 255, 255), RGB(0xC4, 0xC4, 0xC4)};
      const char* const names[3] = {"Color", "ColorP", "ColorMO"};
      for (int i = 0; i < 3; ++i)
        if (ini->GetButtonQuad(section, key, names[i], prefix, q)) colours[i] = RGB(q[0], q[1], q[2]);
      SetStateColors(colours[0], colours[1], colours[2]);
      if (ini->GetButtonQuad(section, key, "TextOffset", prefix, q)) SetTextOffset(q[0], q[1], 0, 0);
    }
    if (g_bAnimatedControls && e.animationType > 0) SetAnimationFromIni(e);
    if (e.mouseOver && mouseOver) SetMouseOverDIB(mouseOver, e.position);
  }
  Initialize();
}

void CRV_UniButton::InitFromDIBs(UINT id, CRV_DIB* standard, CRV_DIB* pressed, const char* text, UINT flags,
                                 CRV_DIB* second, CRV_DIB* third, CRV_DIB* disabled, RECT placement, CRV_DIB* region,
                                 const POINT* regionOrigin, UINT extendedFlags, BOOL initialize) {
  InitCommon(id, text, flags, extendedFlags);
  if (!m_pRenderer) return;
  if (standard) SetStateDIB(RVB_DIB_STANDARD, standard, &placement);
  if (second) SetStateDIB(RVB_DIB_SECOND, second, &placement);
  if (third) SetStateDIB(RVB_DIB_THIRD, third, &placement);
  if (pressed) SetStateDIB(RVB_DIB_PRESSED, pressed, &placement);
  if (disabled) SetStateDIB(RVB_DIB_DISABLED, disabled, &placement);
  if (g_bShapedControls) {
    bool built = false;
    if ((GetOptions() & RVB_MASKED_BUTTON) && region && regionOrigin) {
      CRV_DIB part;
      if (part.CopyFrom(*region, placement)) {
        auto mask = SmartPointer<CVisibilityMask>::Owning(new CVisibilityMask);
        const POINT at{regionOrigin->x - placement.left, regionOrigin->y - placement.top};
        if (mask->BuildFromColorKey(part, at)) {
          GetMemoryRC().SetVisibilityMask(mask);
          // Every system this runs on copies through a mask; what remains
          // is whether its bitmap could be made.
          m_bMaskUsable = mask->CreateMaskBitmap() ? 1 : 0;
          built = true;
        }
      }
    }
    if (!built) ModifyFlags(0, RVB_MASKED_BUTTON, FALSE);
  }
  if (initialize) Initialize();
}

void CRV_UniButton::InitCommon(UINT id, const char* text, UINT flags, UINT extendedFlags) {
  if (!m_pRenderer) return;
  m_nCommandId = m_nUserValue = id;
  if (GetSafeHwnd()) AttachToWindow();
  SetOptions(flags);
  SetExtendedFlags(extendedFlags);
  if (GetSafeHwnd()) {
    if (IsWindowEnabled()) AddState(RVB_STATE_ENABLED);
    else RemoveState(RVB_STATE_ENABLED);
    if (ParentHwnd() && ::GetFocus() == GetSafeHwnd()) AddState(RVB_STATE_FOCUSED);
  }
  if (text && *text) {
    SetText(text);
  } else if (flags & RVB_GETTEXT) {
    if (GetSafeHwnd()) {
      char window[257] = {};
      ::GetWindowText(GetSafeHwnd(), window, 256);
      SetText(window);
    }
  } else {
    RemoveState(RVB_STATE_CAPTION);
  }
  m_pRenderer->SetFlags(flags & 0xF00000);
  UINT format = GetTextFormat();
  if (!m_bTextFormatSet) {
    if (flags & RVB_MULTIPLE_FONTS) format = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS;
    if (flags & RVB_MULTILINE) format = DT_WORDBREAK;
    if (flags & (RVB_MULTIPLE_FONTS | RVB_MULTILINE)) {
      UINT align = DT_CENTER;
      if (flags & RVB_TEXT_LEFT) align = DT_LEFT;
      if (flags & RVB_TEXT_RIGHT) align = DT_RIGHT;
      format |= align;
    }
  }
  SetTextFormat(format);
  if (extendedFlags & RVB_XFLG_MINEXTENDSIZE) SizeToContent();
  if ((extendedFlags & RVB_XFLG_OWNERDRAWSTYLE) && GetSafeHwnd()) ModifyStyle(0, BS_OWNERDRAW);
  if (extendedFlags & RVB_XFLG_CLOSEBUTTON) AttachCloseListener();
  if (GetSafeHwnd()) GetClientRect(&m_client);
}

BOOL CRV_UniButton::AttachCloseListener() {
  if (!(GetExtendedFlags() & RVB_XFLG_CLOSEBUTTON) || !GetSafeHwnd()) return FALSE;
  CWnd* parent = GetParentWindow();
  auto* listener = dynamic_cast<CRV_UniButtonListener*>(parent);
  if (!listener) return FALSE;
  CRV_UniButtonListenerAccu::RegisterListener(listener, 0);
  return TRUE;
}
