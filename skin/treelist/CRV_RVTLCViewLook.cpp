// The look of the tree-list view: template records, fonts, background
// parts and pictures, the scroll-bar template, expand-button and check-box
// icons.

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "gfx/dib/CRV_DIB.h"
#include "gfx/draw/tagsRVGUIGenericOptions.h"
#include "platform/gdi/Gdi.h"
#include "platform/mfc/CImageList.h"
#include "platform/mfc/CWnd.h"
#include "platform/user/User.h"
#include "skin/controls/scrollbar/CRV_ScrollBar.h"
#include "skin/core/templates/tagsRVTVTemplate.h"
#include "skin/treelist/CHeadCtrlBase.h"
#include "skin/treelist/CRVTreeListCtrl.h"
#include "skin/treelist/CRV_RVTLCView.h"

namespace {

// Bits of the control style. kExpandBits are set and cleared as a group, and include the 0x8 for
// which HitTestCheckBox adds one more indent.
constexpr DWORD kHeaderBit = 0x400;
constexpr DWORD kExpandBits = 0x838;

// Tests for a rectangle that was not given, not for one without area: only four zeros count, so 5,
// 5, 5, 5 is a given rectangle.
bool IsEmptyRect(const RECT& r) { return !r.left && !r.top && !r.right && !r.bottom; }

// A scroll-bar template record as the bar's set-up record.
ScrollBarSetup SetupFrom(const tagsRVSBTemplate& record) {
  ScrollBarSetup setup;
  setup.options = record.options;
  setup.barFlags = record.flags;
  for (int i = 0; i < tagsRVSBTemplate::kPartCount; ++i) {
    setup.parts[i].record = record.parts[i].record;
    setup.parts[i].style = record.parts[i].style;
    setup.parts[i].exStyle = record.parts[i].exStyle;
    setup.parts[i].offset = record.parts[i].offset;
  }
  return setup;
}

}  // namespace

CHeaderCtrl* CRV_RVTLCView::Header() const { return m_control ? m_control->GetHeader() : nullptr; }

COLORREF CRV_RVTLCView::Colour(DWORD bit) const { return GetColor(bit); }

// The parent is remembered even if the window doesn't exist yet. A null parent is stored but
// leaves an existing window where it is.
void CRV_RVTLCView::SetParent(CWnd* window) {
  m_parent = window;
  if (m_window && m_window->GetSafeHwnd() && window) m_window->CWnd::SetParent(window);
}

// Only the selected elements are redrawn on a change of focus; a call that changes nothing costs
// no drawing.
void CRV_RVTLCView::SetFocused(bool focused) {
  if (focused == m_focused) return;
  m_focused = focused;
  if (!m_control) return;
  for (TreeElement* e = m_control->GetFirstSelected(); e; e = m_control->GetNextSelected(e))
    m_control->RedrawElement(e);
}

void CRV_RVTLCView::SetMultipleSelection(bool on) {
  // Bit 0x1 is what SelectItem looks for in the control's style before it extends a selection;
  // without it each selection replaces the last one.
  if (!on) m_controlStyle &= ~static_cast<DWORD>(0x1 | 0x40000);
  SetViewStyle(m_viewStyle);
}

bool CRV_RVTLCView::SetFont(const LOGFONT* font) {
  if (!m_control || !font) return false;
  // The new font is created before the old one is destroyed, so a failure leaves the view with its
  // working font.
  HFONT made = ::CreateFontIndirect(font);
  if (!made) return false;
  if (m_itemFont) ::DeleteObject(m_itemFont);
  m_itemFont = made;
  m_itemLogFont = *font;
  // A LOGFONT height may be negative, which stands for the character height, so the sign is
  // dropped: -12 gives 12.
  m_lineHeight = std::abs(static_cast<int>(font->lfHeight));
  m_control->SetFontIndirect(font);
  return true;
}

bool CRV_RVTLCView::GetItemFont(LOGFONT* font) const {
  if (!m_itemFont || !font) return false;
  *font = m_itemLogFont;
  return true;
}

void CRV_RVTLCView::SetHeaderFont(const LOGFONT* font) {
  if (!font) return;
  m_headerInfo.headerFont = *font;
  m_headerInfo.flags |= 0x100;
  // The font is stored in any case, but passed on only if the control has its header bit set. The
  // whole m_headerInfo goes along, including colours entered before.
  if (m_control && (m_control->GetStyle() & kHeaderBit)) m_control->SetHeaderInfo(&m_headerInfo);
}

bool CRV_RVTLCView::SetBackgroundBitmaps(DWORD mask, const CRV_DIB* source, const RECT* rect,
                                         const tagsRVGUIGenericOptions* options) {
  if (options) m_backgroundOptions = std::make_unique<tagsRVGUIGenericOptions>(*options);
  for (int i = 0; i < 3; ++i) {
    // Bit i of the mask selects slot i, so a mask of 5 fills slots 0 and 2. A failed copy ends the
    // call, and slots filled before it keep their new picture.
    if (!(mask & (1u << i))) continue;
    if (!source || !rect) return false;
    if (!m_backgroundBitmaps[i]) m_backgroundBitmaps[i] = std::make_unique<CRV_DIB>();
    if (!m_backgroundBitmaps[i]->CopyFrom(*source, *rect)) return false;
  }
  return true;
}

// Stores the bare pointers. The caller keeps ownership, and the pictures and options must stay
// alive as long as ApplyBackgroundPictures may be called.
void CRV_RVTLCView::SetPictureSources(const CRV_DIB* first, const CRV_DIB* second, const CRV_DIB* overlay,
                                      const tagsRVGUIGenericOptions* overlayOptions) {
  m_pictureSources[0] = first;
  m_pictureSources[1] = second;
  m_pictureOverlay = overlay;
  m_pictureOptions = overlayOptions;
}

void CRV_RVTLCView::ApplyBackgroundPictures() {
  if (!m_control) return;
  RECT part = m_viewRect;
  ::OffsetRect(&part, 1, 1);
  // A missing source, or one whose part can't be copied, skips its slot without affecting the
  // other.
  for (int i = 0; i < 2; ++i) {
    if (!m_pictureSources[i]) continue;
    CRV_DIB picture;
    if (!picture.CopyFrom(*m_pictureSources[i], part) || picture.IsEmpty()) continue;
    // The overlay goes onto the first picture only and is centred: on a picture 300 wide, an
    // overlay of 100 starts at x = 100. Heights are taken without sign, since a DIB's sign only
    // tells its row order.
    if (i == 0 && m_pictureOverlay && !m_pictureOverlay->IsEmpty()) {
      const int x = (picture.GetWidth() - m_pictureOverlay->GetWidth()) / 2;
      const int y = std::max(0, (std::abs(picture.GetHeight()) - std::abs(m_pictureOverlay->GetHeight())) / 2);
      // Without options the overlay is pasted with colour 0xFF00FF left out. With options, their
      // flag decides whether a colour is keyed at all.
      const bool keyed = !m_pictureOptions || (m_pictureOptions->flags & RVDIB_IMG_FLAG_TRANSPARENT);
      const COLORREF key = m_pictureOptions ? m_pictureOptions->transparency : 0xFF00FF;
      if (keyed)
        m_pictureOverlay->PasteKeyedInto(picture, x, y, key, 0);
      else
        m_pictureOverlay->PasteInto(picture, x, y);
    }
    m_control->SetBackgroundBitmap(picture.GetHeader(), picture.GetBits(), i);
  }
}

bool CRV_RVTLCView::ApplyScrollBarTemplate(int which, const ScrollBarSetup* setup) {
  if (!m_control || !setup) return false;
  CRV_ScrollBar* bar = m_control->GetScrollBar(which);
  if (!bar || !bar->GetSafeHwnd()) return false;
  // The bar is set up again with the parent and control id it already has, so it keeps its
  // identity for its parent. It must exist as a window.
  CWnd* parent = bar->CWnd::GetParent();
  return bar->Setup(parent, static_cast<UINT>(bar->GetDlgCtrlID()), setup);
}

// Switching on with a null list uses the icons loaded earlier, if both are there. A list with at
// least two images replaces them, collapsed first, and a shorter list switches the buttons off.
void CRV_RVTLCView::SetExpandButtonIcons(bool on, CImageList* list) {
  if (!on) {
    m_controlStyle &= ~kExpandBits;
  } else if (!list) {
    if (m_expandIcons[0] && m_expandIcons[1]) m_controlStyle |= kExpandBits;
  } else if (list->GetImageCount() >= 2) {
    for (int i = 0; i < 2; ++i) {
      // ImageList_GetIcon creates icons that the caller owns, so the old one has to be destroyed
      // before its handle is overwritten.
      if (m_expandIcons[i]) ::DestroyIcon(m_expandIcons[i]);
      m_expandIcons[i] = ::ImageList_GetIcon(list->GetSafeHandle(), i, ILD_TRANSPARENT);
    }
    m_controlStyle |= kExpandBits;
    int w = 0, h = 0;
    ::ImageList_GetIconSize(list->GetSafeHandle(), &w, &h);
    // The indent only grows, to leave a pixel on each side of the button. A 16 pixel icon raises
    // an indent of 10 to 18 and then sits at 1 to 17.
    if (m_indent < w + 2) m_indent = w + 2;
    const int left = (m_indent - w) / 2;
    m_expandRect = RECT{left, 0, left + w, h};
  } else {
    m_controlStyle &= ~kExpandBits;
  }
  SetViewStyle(m_viewStyle);
  RedrawControl();
}

void CRV_RVTLCView::SetExpandButtonBitmap(bool on, const CRV_DIB* source, const RECT& collapsed,
                                          const RECT& expanded) {
  // Without a usable source or size the call falls back to the icons already loaded, if there are
  // any.
  if (!source || source->IsEmpty()) {
    SetExpandButtonIcons(on, nullptr);
    return;
  }
  const int w = collapsed.right - collapsed.left, h = collapsed.bottom - collapsed.top;
  if (w <= 0 || h <= 0) {
    SetExpandButtonIcons(on, nullptr);
    return;
  }
  // Both parts side by side, collapsed first, as one 24-bit strip.
  CRV_DIB strip;
  if (!strip.Create(2 * w, h, 24, 0)) return;
  // Black is the colour masked out below, so a part that can't be copied stays transparent instead
  // of showing random pixels.
  strip.Fill(0);
  // Both images of an image list have the same size, so the expanded part takes the collapsed
  // part's width and height. Only its left and top are read.
  const RECT parts[2] = {collapsed, RECT{expanded.left, expanded.top, expanded.left + w, expanded.top + h}};
  for (int i = 0; i < 2; ++i) {
    CRV_DIB part;
    if (part.CopyFrom(*source, parts[i])) part.PasteInto(strip, i * w, 0);
  }
  HBITMAP bitmap = nullptr;
  if (!strip.WriteToBitmapHandle(bitmap, 2 * w, h, 0)) return;
  // The image list copies the pixels and SetExpandButtonIcons takes its own icons from the list,
  // so both the list and the bitmap can go at the end of this method.
  CImageList list;
  if (list.Create(w, h, ILC_COLOR24 | ILC_MASK, 2, 0)) {
    ::ImageList_AddMasked(list.GetSafeHandle(), bitmap, RGB(0, 0, 0));
    SetExpandButtonIcons(on, &list);
  }
  ::DeleteObject(bitmap);
}

void CRV_RVTLCView::ResetCheckBoxSets() {
  for (CheckBoxSet& set : m_checkBoxSets) {
    for (HICON* icon : {&set.checked, &set.unchecked, &set.greyed}) {
      if (*icon) ::DestroyIcon(*icon);
      *icon = nullptr;
    }
    set.place = RECT{0, 0, 0, 0};
    set.alignment = 6;
  }
}

// Loads the icons from the list in the order checked, unchecked and, if there is a third image,
// greyed. Mode 0, no list or fewer than two images turns the check boxes off and destroys all
// loaded icons.
void CRV_RVTLCView::SetCheckBoxIcons(int mode, CImageList* list, int style, int x, int y, int alignment) {
  if (mode == 0 || !list || list->GetImageCount() < 2) {
    m_checkBoxMode = 0;
    ResetCheckBoxSets();
    RedrawControl();
    return;
  }
  int w = 0, h = 0;
  ::ImageList_GetIconSize(list->GetSafeHandle(), &w, &h);
  RECT place{x, y, x + w, y + h};
  // Shifts the box so that the chosen point of the icon lies on the anchor that HitTestCheckBox
  // derives from the row. Alignment 5, for example, moves it left and up by its full size, since
  // the anchor is the row's bottom right corner.
  switch (alignment) {
    case 1: ::OffsetRect(&place, 0, -h / 2); break;
    case 2: ::OffsetRect(&place, 0, -h); break;
    case 3: ::OffsetRect(&place, -w, 0); break;
    case 4: ::OffsetRect(&place, -w, -h / 2); break;
    case 5: ::OffsetRect(&place, -w, -h); break;
    case 6: ::OffsetRect(&place, -w / 2, -h / 2); break;
    default: break;
  }
  auto load = [&](CheckBoxSet& set) {
    for (HICON* icon : {&set.checked, &set.unchecked, &set.greyed}) {
      if (*icon) ::DestroyIcon(*icon);
      *icon = nullptr;
    }
    set.checked = ::ImageList_GetIcon(list->GetSafeHandle(), 0, ILD_TRANSPARENT);
    set.unchecked = ::ImageList_GetIcon(list->GetSafeHandle(), 1, ILD_TRANSPARENT);
    if (list->GetImageCount() > 2) set.greyed = ::ImageList_GetIcon(list->GetSafeHandle(), 2, ILD_TRANSPARENT);
    set.place = place;
    set.alignment = alignment;
  };
  // The first call gives every view style the same icons; later calls replace only the set of the
  // given style. The mode is therefore stored after this test, not before.
  if (m_checkBoxMode == 0) {
    for (CheckBoxSet& set : m_checkBoxSets) load(set);
  } else if (style >= 0 && style < static_cast<int>(m_checkBoxSets.size())) {
    load(m_checkBoxSets[static_cast<size_t>(style)]);
  }
  m_checkBoxMode = mode;
  RedrawControl();
}

void CRV_RVTLCView::ApplyHeaderLook() {
  // The cast gives null both without a header and for a header of another class; the look is then
  // not applied but stays in m_headerLook.
  auto* header = dynamic_cast<CHeadCtrlBase*>(Header());
  if (!header) return;
  const HeaderLook& look = m_headerLook;
  if (look.bitmap && !look.bitmap->IsEmpty())
    header->SetBackgroundBitmap(look.bitmap->GetHeader(), look.bitmap->GetBits(), look.leftEdge, look.rightEdge,
                                look.states);
  else
    header->SetBackgroundBitmap(nullptr, nullptr, 0, 3, 3);
  header->SetShadow(FALSE);
  header->SetFillRest(TRUE);
  header->SetTextFormat(look.format);
  // A negative state means not specified and leaves the header's own value in place.
  if (look.hotState >= 0) header->SetHotState(look.hotState);
  if (look.pressedState >= 0) header->SetPressedState(look.pressedState);
}

// Applies the parts of a template that appliedMask names and leaves the others as they are. It
// returns 1 without a record or control and otherwise 0, even if a single step fails.
int CRV_RVTLCView::ApplyLook(const tagsRVTVTemplate* record) {
  if (!record || !m_control) return 1;
  const DWORD flags = record->appliedMask;
  m_headerInfo.flags = 0;
  if (flags & RVTVT_STYLEFLAGS) {
    // Adding comes before removing, so a bit named in both masks ends up cleared.
    m_controlStyle = (m_controlStyle | record->flagsToAdd) & ~record->flagsToRemove;
    m_control->SetStyle(m_controlStyle);
  }
  if (flags & RVTVT_EXTENDEDFLAGS)
    m_control->SetExStyle((m_control->GetExStyle() | record->extendedFlagsToAdd) & ~record->extendedFlagsToRemove);
  if (flags & RVTVT_FADERFLAGS) {
    // Pairs of add and remove masks: horizontal extra, horizontal, vertical
    // extra, vertical.
    const int address[4][2] = {{1, 1}, {1, 0}, {0, 1}, {0, 0}};
    // Entry i uses the masks at 2i and 2i + 1: the third entry, for the vertical extra bar, adds
    // faderFlags[4] and removes faderFlags[5].
    for (int i = 0; i < 4; ++i)
      m_control->ModifyScrollBarStyle(address[i][0], address[i][1], record->faderFlags[2 * i],
                                      record->faderFlags[2 * i + 1]);
  }
  if (flags & RVTVT_COLORS) {
    const COLORREF colours[] = {record->textColor,           record->backgroundColor,      record->cmtColor,
                                record->selectedBkgColor,    record->selectedTextColor,    record->selectedPassiveColor,
                                record->alternativeTextColor, record->alternativeBkgColor, record->lineColor,
                                record->frameColor,          record->frameShadowColor,     record->selectedTextBkgColor,
                                record->dotFrameColor,       record->inactiveTextColor};
    // Runs parallel to the colour list above, entry by entry, and is not in ascending order: the
    // seventh colour, alternativeTextColor, belongs to 0x800. A new colour has to be added at the
    // same place in both.
    const DWORD masks[] = {0x1, 0x2, 0x4, 0x8, 0x10, 0x20, 0x800, 0x1000, 0x40, 0x80, 0x100, 0x200, 0x400, 0x2000};
    for (size_t i = 0; i < std::size(masks); ++i)
      if (colours[i] != kNoTemplateColor) SetColor(masks[i], colours[i]);
  }
  if (flags & RVTVT_FONT) SetFont(&record->font);
  if (flags & RVTVT_PLACEMENT) {
    const CRV_DIB* sources[3] = {record->standardDib, record->pressedDib, record->hiliteDib};
    for (int i = 0; i < 3; ++i)
      if (sources[i]) SetBackgroundBitmaps(1u << i, sources[i], &record->placement, record->background);
  }
  if (flags & RVTVT_MINIMUMSIZE) SetMinSize(record->minimumMainSize.cx, record->minimumMainSize.cy);
  if ((flags & RVTVT_GEOMETRY) && m_window && m_window->GetSafeHwnd()) {
    RECT window{};
    m_window->CWnd::GetWindowRect(&window);
    // GetWindowRect gives screen coordinates, while the areas are kept relative to the parent
    // window, so the rectangle is converted if there is a parent.
    if (CWnd* parent = m_window->CWnd::GetParent()) parent->ScreenToClient(&window);
    const RECT* given[] = {&record->mainRect, &record->treeList, &record->headCtrl, &record->vScroll, &record->hScroll,
                           &record->faderUp,  &record->faderDown, &record->faderLeft, &record->faderRight,
                           &record->foregroundClip};
    RECT* areas[] = {&m_viewRect,        &m_listRect,        &m_headerRect,      &m_vScrollRect, &m_hScrollRect,
                     &m_vScrollUpperRect, &m_vScrollLowerRect, &m_hScrollLeftRect, &m_hScrollRightRect,
                     &m_extraRect};
    // Both arrays must stay in the same order. A window at (10, 50) turns a template area of 0,
    // 20, 200, 300 into 10, 70, 210, 350; an area of four zeros keeps the present one.
    for (size_t i = 0; i < std::size(areas); ++i) {
      if (IsEmptyRect(*given[i])) continue;
      *areas[i] = *given[i];
      ::OffsetRect(areas[i], window.left, window.top);
    }
    // Resizing to the new size and back makes the control lay out the new
    // areas through its size notification.
    m_window->SetWindowPos(nullptr, 0, 0, m_viewRect.right - m_viewRect.left, m_viewRect.bottom - m_viewRect.top,
                           SWP_NOMOVE | SWP_NOZORDER | SWP_NOREDRAW);
    m_window->SetWindowPos(nullptr, 0, 0, window.right - window.left, window.bottom - window.top,
                           SWP_NOMOVE | SWP_NOZORDER | SWP_NOREDRAW);
  }
  if (flags & RVTVT_PARENTPLACEMENTS)
    SetExpandButtonBitmap(true, record->parentButtonsDib, record->placementParentClosed,
                          record->placementParentOpened);
  if (flags & RVTVT_HEADER) {
    if (record->headerDib && !record->headerDib->IsEmpty()) {
      // The header picture is copied into a new bitmap and swapped in only if that worked. The old
      // look survives a failure, and the template's bitmap isn't needed afterwards.
      auto part = std::make_unique<CRV_DIB>();
      if (part->CopyFrom(*record->headerDib, record->headerPlacement)) {
        m_headerLook.bitmap = std::move(part);
        m_headerLook.leftEdge = record->headerBorders.left;
        m_headerLook.rightEdge = record->headerBorders.right;
        m_headerLook.states = record->headerStates;
      }
    }
    m_headerLook.format = record->headerTextFlags;
    if (record->headerMouseOverState >= 0) m_headerLook.hotState = record->headerMouseOverState;
    if (record->headerPressedState >= 0) m_headerLook.pressedState = record->headerPressedState;
    ApplyHeaderLook();
  }
  // The colours must be in m_headerInfo before SetHeaderFont runs below, because that call hands
  // over the whole record. The flag bits mark which of its fields are valid.
  if (flags & RVTVT_HEADERCOLORS) {
    if (record->headerTextColor != kNoTemplateColor) {
      m_headerInfo.headerTextColor = record->headerTextColor;
      m_headerInfo.flags |= 0x2;
    }
    if (record->headerDividerColor != kNoTemplateColor) {
      m_headerInfo.headerLineColor = record->headerDividerColor;
      m_headerInfo.flags |= 0x1;
    }
  }
  if (flags & RVTVT_HEADERFONT) SetHeaderFont(&record->headerFont);
  if (flags & RVTVT_DYNAMICSCROLL) {
    for (int which = 0; which < 2; ++which) {
      // Index 0 is the horizontal bar and 1 the vertical one. A null template, or one of another
      // type, makes the cast give null, and that bar stays as it is.
      const auto* bar = dynamic_cast<const tagsRVSBTemplate*>(which == 0 ? record->dynamicHScroll
                                                                          : record->dynamicVScroll);
      if (!bar) continue;
      const ScrollBarSetup setup = SetupFrom(*bar);
      ApplyScrollBarTemplate(which, &setup);
    }
  }
  if (flags & RVTVT_FOREGROUNDCORNERS)
    m_control->SetRegionCorners(SIZE{record->foregroundCorners.x, record->foregroundCorners.y});
  if (flags & RVTVT_BIGICONSIZE) SetTileSize(record->bigIconSize.cx, record->bigIconSize.cy);
  if (flags & RVTVT_ITEMHEIGHT) SetRowHeight(record->itemHeight);
  // Comes after the expand buttons, whose set-up may have widened m_indent to fit their icons.
  if (flags & RVTVT_CHILDINDENT) SetIndent(record->childIndent);
  return 0;
}
