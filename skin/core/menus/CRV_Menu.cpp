/*
 * Builds popup menus that can measure and paint their own items. Each added item gets a
 * CRV_MenuItem record owned by m_items; with RVMENU_OWNERDRAW the native item carries the record's
 * address as its data, and MeasureItem, DrawItem and GetItemRecord find the record through it.
 * Submenus made here are child CRV_Menu objects in m_submenus, and changes of fonts and colours
 * are passed down to them. Adding a record also measures it, so the item size depends on the fonts
 * and margins in force at that moment.
 */
#include "skin/core/menus/CRV_Menu.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "gfx/dib/CRVDCLayer.h"
#include "gfx/dib/CRV_DIB.h"
#include "platform/gdi/Gdi.h"
#include "platform/mfc/CDC.h"
#include "platform/user/MenuMnemonics.h"
#include "platform/user/MenuResource.h"
#include "skin/controls/defaults/ToolkitDefaults.h"
#include "skin/core/listeners/CRV_Sender.h"
#include "skin/core/menus/CRV_MenuItem.h"

namespace {

constexpr UINT kByPosition = MF_BYPOSITION;
constexpr int kMaxTextLength = 256;
constexpr COLORREF kEngravedDark = 0x808080;
constexpr COLORREF kEngravedLight = 0xFFFFFF;

std::string ItemText(HMENU menu, int position) {
  // Longer texts are cut at 256 characters; the extra byte holds the terminator.
  char text[kMaxTextLength + 1] = {};
  ::GetMenuString(menu, static_cast<UINT>(position), text, sizeof text, kByPosition);
  return text;
}

// A font made from a description, selected into a device context for the
// life of the object.
class SelectedFont {
 public:
  SelectedFont(HDC dc, const LOGFONT& description) : m_dc(dc), m_font(CreateFontIndirect(&description)) {
    m_previous = SelectObject(dc, m_font);
  }
  ~SelectedFont() {
    // A font must not be deleted while it is selected, so the previous one goes back first.
    SelectObject(m_dc, m_previous);
    DeleteObject(m_font);
  }
  // A copy would delete the same font a second time.
  SelectedFont(const SelectedFont&) = delete;
  SelectedFont& operator=(const SelectedFont&) = delete;

 private:
  HDC m_dc;
  HFONT m_font;
  HGDIOBJ m_previous = nullptr;
};

void DrawLine(CDC& dc, int left, int right, int y, COLORREF colour) {
  // A narrow item can leave no room between the insets; nothing is drawn then.
  if (right > left) dc.FillSolidRect(left, y, right - left, 1, colour);
}

// The look given to each newly constructed menu. The bits in groups choose which settings apply,
// and 0 means that no look was set.
struct StartingLook {
  tagsRVMenuSettings settings;
  UINT groups = 0;
  bool triangleArrow = false;
};

// Menus are made and shown on the user-interface thread only.
StartingLook& Starting() {
  static StartingLook look;
  return look;
}

// The menu loop reads the letters the items underline from their records,
// the only owner-drawn items of the program.
std::string RecordText(ULONG_PTR data) {
  const auto* record = reinterpret_cast<const CRV_MenuItem*>(data);
  return record ? std::string(record->GetText().GetString()) : std::string();
}

}  // namespace

// Affects menus constructed afterwards, not existing ones. With groups 0 the constructor skips the
// whole look, triangleArrow included.
void CRV_Menu::SetStartingLook(const tagsRVMenuSettings& settings, UINT groups, bool triangleArrow) {
  Starting() = StartingLook{settings, groups, triangleArrow};
}

CRV_Menu::CRV_Menu(HMENU source, UINT flags) : m_flags(flags) {
  SetOwnerDrawMenuText(&RecordText);
  CreatePopupMenu();
  LOGFONT font{};
  GetDefaultLogFont(&font);
  // SetFont puts its own heights into the normal and selected fonts, so -11 lasts only in the
  // title font and in the default-item font copied from it.
  font.lfHeight = -11;
  SetFont(font);
  // Comes after CreatePopupMenu because the background brush needs the menu handle, and before the
  // items are built so that they are measured with these fonts.
  if (const StartingLook& look = Starting(); look.groups) {
    ApplySettings(look.settings, look.groups);
    m_arrowStyle = look.triangleArrow;
  }
  if (source) BuildFromHandle(source);
}

CRV_Menu::~CRV_Menu() {
  // The submenus' handles go with their objects; the parent's own handle
  // (and any submenu of another owner inside it) goes with the class library's menu.
  m_submenus.clear();
  // Points into m_items, so it is cleared before the records are destroyed.
  m_widest = nullptr;
  m_items.clear();
  m_images.clear();
  if (m_background) DeleteObject(m_background);
}

// ---- content -----------------------------------------------------------------

BOOL CRV_Menu::LoadFromResource(UINT menuId, UINT flags, const std::vector<const CRV_DIB*>* images) {
  m_flags = flags;
  m_images.clear();
  // The menu keeps its own copies. Null entries are dropped and later images move down: {A, null,
  // B} makes A number 0 and B number 1.
  if (images)
    for (const CRV_DIB* image : *images)
      if (image) m_images.push_back(std::make_unique<CRV_DIB>(*image));
  // With ID 0 only the flags and images are taken; AppendSubmenu prepares a child this way.
  if (menuId == 0) return TRUE;
  HMENU loaded = ::LoadMenu(nullptr, MAKEINTRESOURCE(menuId));
  if (!loaded) return FALSE;
  // A menu resource is a bar; its first submenu is the menu shown. Its
  // submenus are copied, since the loaded menu goes with their handles.
  HMENU first = ::GetSubMenu(loaded, 0);
  if (first) BuildFrom(CMenu::FromHandle(first), flags);
  ::DestroyMenu(loaded);
  // False when the first entry of the resource is not a popup.
  return first ? TRUE : FALSE;
}

// Appends copies of the source's items after whatever this menu already holds. A popup goes
// through AppendSubmenu, which calls BuildFrom on the new child, so the recursion copies the whole
// tree.
void CRV_Menu::BuildFrom(CMenu* source, UINT flags) {
  m_flags = flags;
  if (!source || !source->m_hMenu) return;
  const HMENU handle = source->m_hMenu;
  const int count = ::GetMenuItemCount(handle);
  for (int i = 0; i < count; ++i) {
    const std::string text = ItemText(handle, i);
    if (HMENU sub = ::GetSubMenu(handle, i)) {
      AppendSubmenu(CMenu::FromHandle(sub), text.c_str());
      continue;
    }
    // Only these state bits are carried over; AppendMenu adds MF_OWNERDRAW again according to this
    // menu's own flags.
    const UINT state = ::GetMenuState(handle, static_cast<UINT>(i), kByPosition) &
                       (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_SEPARATOR | MF_DEFAULT | MF_MENUBREAK |
                        MF_MENUBARBREAK);
    AppendMenu(state, ::GetMenuItemID(handle, i), text.c_str());
  }
}

// Unlike BuildFrom, this copies a popup only when a permanent CMenu object exists for its handle.
// Any other popup is attached by its handle, so both menus then show the same submenu.
void CRV_Menu::BuildFromHandle(HMENU source) {
  const int count = ::GetMenuItemCount(source);
  for (int i = 0; i < count; ++i) {
    const std::string text = ItemText(source, i);
    const UINT fullState = ::GetMenuState(source, static_cast<UINT>(i), kByPosition);
    const UINT state = fullState & (MF_GRAYED | MF_DISABLED | MF_CHECKED);
    // The popup test must come before the separator test: for a popup, GetMenuState returns the
    // item count in the high byte, and 8 items give 0x0800, the value of MF_SEPARATOR.
    if (HMENU sub = ::GetSubMenu(source, i)) {
      if (CMenu* object = CMenu::FromHandlePermanent(sub))
        AppendSubmenu(object, text.c_str());
      else
        AppendMenu(state | MF_POPUP, reinterpret_cast<UINT_PTR>(sub), text.c_str());
    } else if (fullState & MF_SEPARATOR) {
      AppendMenu(state | MF_SEPARATOR, 0, "");
    } else {
      AppendMenu(state, ::GetMenuItemID(source, i), text.c_str());
    }
  }
}

// Records are separate heap objects because native items hold their addresses, which must stay
// valid when m_items grows. Images are dealt out in turn: with 3 images the fourth record gets
// number (4 - 1) % 3 = 0, the first image again.
CRV_MenuItem* CRV_Menu::AddRecord(LPCSTR text, UINT style) {
  m_items.push_back(std::make_unique<CRV_MenuItem>(text, style));
  CRV_MenuItem* record = m_items.back().get();
  if ((m_flags & RVMENU_IMAGES) && !m_images.empty())
    record->SetImage(m_images[(m_items.size() - 1) % m_images.size()].get());
  Measure(record);
  return record;
}

// A null or empty text makes a separator; id and flags are ignored then.
BOOL CRV_Menu::AppendItem(UINT id, LPCSTR text, UINT flags) {
  if (!text || !*text) return AppendMenu(MF_SEPARATOR, 0, "");
  return AppendMenu(flags, id, text);
}

BOOL CRV_Menu::AppendMenu(UINT flags, UINT_PTR id, LPCSTR text, UINT style) {
  CRV_MenuItem* record = AddRecord(text, style);
  // The last argument is the record's address for an owner-drawn item and the text itself for any
  // other.
  if (m_flags & RVMENU_OWNERDRAW)
    return ::AppendMenu(m_hMenu, flags | MF_OWNERDRAW, id, reinterpret_cast<LPCSTR>(record));
  return ::AppendMenu(m_hMenu, flags, id, text);
}

BOOL CRV_Menu::InsertMenu(UINT position, UINT flags, UINT_PTR idOrPopup, LPCSTR text) {
  // The record goes to the end of m_items whatever the position, so the order of records can
  // differ from the order of items. PositionOfRecord therefore searches the native menu.
  CRV_MenuItem* record = AddRecord(text, flags);
  if (m_flags & RVMENU_OWNERDRAW)
    return ::InsertMenu(m_hMenu, position, flags | MF_OWNERDRAW, idOrPopup, reinterpret_cast<LPCSTR>(record));
  return ::InsertMenu(m_hMenu, position, flags, idOrPopup, text);
}

BOOL CRV_Menu::AppendSubmenu(CMenu* source, LPCSTR text, UINT style) {
  // Without a source handle the child starts empty; BuildFrom fills it below, once the heading
  // record is in place.
  auto child = std::make_unique<CRV_Menu>(nullptr, m_flags);
  child->LoadFromResource(0, m_flags, nullptr);
  // The submenu item's record heads the child's records, so that the
  // child's own items take their images from number 1 on. It takes its
  // image as this menu's next item would; the popup item here gets a
  // record of its own, with the style it was asked for.
  auto heading = std::make_unique<CRV_MenuItem>(text, style);
  // The index equals the one AddRecord uses for the popup item below: with 4 records and 3 images
  // it is 4 % 3 = 1 here, and (5 - 1) % 3 = 1 there.
  if ((m_flags & RVMENU_IMAGES) && !m_images.empty()) heading->SetImage(m_images[m_items.size() % m_images.size()].get());
  child->m_items.push_back(std::move(heading));
  child->Measure(child->m_items.back().get());
  child->BuildFrom(source, m_flags);
  CRV_MenuItem* record = AddRecord(text, style);
  const UINT flags = MF_BYPOSITION | MF_POPUP;
  const UINT_PTR popup = reinterpret_cast<UINT_PTR>(child->m_hMenu);
  // Position -1 together with MF_BYPOSITION appends at the end.
  const BOOL inserted =
      (m_flags & RVMENU_OWNERDRAW)
          ? ::InsertMenu(m_hMenu, static_cast<UINT>(-1), flags | MF_OWNERDRAW, popup, reinterpret_cast<LPCSTR>(record))
          : ::InsertMenu(m_hMenu, static_cast<UINT>(-1), flags, popup, text);
  // Runs after BuildFrom, so the fonts and colours also reach the deeper submenus created there.
  child->ApplySettings(m_settings, tagsRVMenuSettings::APPLY_ALL);
  m_submenus.push_back(std::move(child));
  return inserted;
}

// Changes the record alone, because DrawItemText takes the text from it at each paint. The owning
// menu does the measuring, since each menu has its own item size. An enable of 0 or an empty text
// changes nothing, and the result is 0 on every path.
int CRV_Menu::SetItemText(UINT item, UINT flags, int enable, LPCSTR text) {
  if (!text || !*text || !enable) return 0;
  CRV_MenuItem* record = GetItemRecord(item, flags & MF_BYPOSITION);
  if (!record) return 0;
  record->SetText(text);
  OwnerOf(record)->Measure(record);
  return 0;
}

BOOL CRV_Menu::RemoveMenu(UINT item, UINT flags) {
  // Looked up before the removal, since afterwards the same position would name the next item.
  CRV_MenuItem* record = GetItemRecord(item, flags & MF_BYPOSITION);
  const BOOL removed = ::RemoveMenu(m_hMenu, item, flags);
  if (!record) return removed;
  // An item given by command may sit in a submenu, whose object then owns the record.
  CRV_Menu* owner = OwnerOf(record);
  // Otherwise MeasureWidest would later measure a destroyed record.
  if (owner->m_widest == record) owner->m_widest = nullptr;
  std::erase_if(owner->m_items, [&](const std::unique_ptr<CRV_MenuItem>& r) { return r.get() == record; });
  return removed;
}

void CRV_Menu::RemoveAllItems() {
  while (::GetMenuItemCount(m_hMenu) > 0) {
    HMENU sub = ::GetSubMenu(m_hMenu, 0);
    const bool ours = sub && std::any_of(m_submenus.begin(), m_submenus.end(),
                                         [&](const std::unique_ptr<CRV_Menu>& m) { return m->m_hMenu == sub; });
    // Our own submenus keep their handles until their objects go.
    const BOOL done = ours ? ::RemoveMenu(m_hMenu, 0, MF_BYPOSITION) : ::DeleteMenu(m_hMenu, 0, MF_BYPOSITION);
    // A failed removal leaves the count unchanged, so going on would loop forever.
    if (!done) break;
  }
  m_widest = nullptr;
  m_items.clear();
}

// Reduces each run of separators to one and strips those at both ends. The walk goes from the
// bottom up, so a removal does not shift positions still to be visited. For A, sep, sep, B the
// separator at 2 is kept and the one at 1 removed.
void CRV_Menu::RemoveRedundantSeparators() {
  bool previousIsSeparator = false;
  for (int i = ::GetMenuItemCount(m_hMenu) - 1; i >= 0; --i) {
    // GetMenuItemID returns -1 for a popup, so a popup does not count as a separator, while any
    // item with ID 0 does.
    const bool separator = ::GetMenuItemID(m_hMenu, i) == 0;
    if (separator && previousIsSeparator)
      RemoveMenu(static_cast<UINT>(i), MF_BYPOSITION);
    else
      previousIsSeparator = separator;
  }
  const int count = ::GetMenuItemCount(m_hMenu);
  if (count > 0 && ::GetMenuItemID(m_hMenu, count - 1) == 0) RemoveMenu(static_cast<UINT>(count - 1), MF_BYPOSITION);
  // The count is read again because the line above may have removed the last remaining item.
  if (::GetMenuItemCount(m_hMenu) > 0 && ::GetMenuItemID(m_hMenu, 0) == 0) RemoveMenu(0, MF_BYPOSITION);
  ForEachSubmenu([](CRV_Menu& sub) { sub.RemoveRedundantSeparators(); });
}

int CRV_Menu::GetMenuString(UINT item, CString& text, UINT flags) const {
  const CRV_MenuItem* record = GetItemRecord(item, flags & MF_BYPOSITION);
  text = record ? record->GetText() : CString();
  return text.GetLength();
}

int CRV_Menu::GetMenuString(UINT item, LPSTR buffer, int size, UINT flags) const {
  const CRV_MenuItem* record = GetItemRecord(item, flags & MF_BYPOSITION);
  if (!record || !buffer || size <= 0) return 0;
  // One byte is kept for the terminator: with size 5, "Hello" is returned as "Hell" and the length
  // is 4.
  const int length = std::min(record->GetText().GetLength(), size - 1);
  std::memcpy(buffer, record->GetText().GetString(), static_cast<size_t>(length));
  buffer[length] = '\0';
  return length;
}

// By command, GetMenuItemInfo also finds items in submenus, which is why ownership is checked over
// the whole tree. Items added without RVMENU_OWNERDRAW have no record in their data, and the
// result for them is null.
CRV_MenuItem* CRV_Menu::GetItemRecord(UINT item, UINT flags) const {
  MENUITEMINFO info{};
  info.cbSize = sizeof info;
  info.fMask = MIIM_DATA;
  if (!::GetMenuItemInfo(m_hMenu, item, (flags & MF_BYPOSITION) ? TRUE : FALSE, &info)) return nullptr;
  auto* record = reinterpret_cast<CRV_MenuItem*>(info.dwItemData);
  // Only records of this menu tree count: the data of a foreign item is no record of ours.
  return OwnerOf(record) ? record : nullptr;
}

// Searches depth first and returns the menu whose m_items holds the record, or null for a record
// of no menu in this tree.
CRV_Menu* CRV_Menu::OwnerOf(const CRV_MenuItem* record) const {
  if (!record) return nullptr;
  if (OwnsRecord(record)) return const_cast<CRV_Menu*>(this);
  for (const auto& sub : m_submenus)
    if (CRV_Menu* owner = sub->OwnerOf(record)) return owner;
  return nullptr;
}

// Compares addresses without reading through the pointer, so item data of unknown origin can be
// tested here before it is used as a record.
bool CRV_Menu::OwnsRecord(const CRV_MenuItem* record) const {
  return record && std::any_of(m_items.begin(), m_items.end(),
                               [&](const std::unique_ptr<CRV_MenuItem>& r) { return r.get() == record; });
}

// Looks at this menu's own items, not at those of submenus. The record must not be null, because
// items without data hold 0 and would match it.
int CRV_Menu::PositionOfRecord(const CRV_MenuItem* record) const {
  const int count = ::GetMenuItemCount(m_hMenu);
  for (int i = 0; i < count; ++i) {
    MENUITEMINFO info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_DATA;
    if (::GetMenuItemInfo(m_hMenu, static_cast<UINT>(i), TRUE, &info) &&
        info.dwItemData == reinterpret_cast<ULONG_PTR>(record))
      return i;
  }
  return -1;
}

// A record not yet in the native menu has position -1 and counts as not default. AddRecord
// measures in that state, so a new item is measured with the normal font unless it is a title.
bool CRV_Menu::IsDefaultItem(const CRV_MenuItem* record) const {
  const int position = PositionOfRecord(record);
  return position >= 0 && (::GetMenuState(m_hMenu, static_cast<UINT>(position), MF_BYPOSITION) & MF_DEFAULT);
}

// ---- measuring ---------------------------------------------------------------

// Item width and height are shared by all items: an item wider than the
// widest so far widens them all and sets the height from its text.
void CRV_Menu::Measure(CRV_MenuItem* record) {
  if (!record) return;
  // An information context is enough for measuring text. If none can be made, the item size stays
  // as it is.
  HDC ic = CreateIC("DISPLAY", nullptr, nullptr, nullptr);
  if (!ic) return;
  const LOGFONT& description = record->IsTitle()         ? m_settings.titleFont
                               : IsDefaultItem(record) ? m_settings.defaultFont
                                                       : m_settings.font;
  SIZE extent{0, 0};
  {
    // The enclosing scope puts the old font back before DeleteDC ends the context.
    SelectedFont font(ic, description);
    // The five leading spaces are the ones DrawItemText puts before the text; the tail reserves
    // room for a submenu arrow.
    const std::string text = "     " + std::string(record->GetText().GetString()) + "  >";
    GetTextExtentPoint32(ic, text.c_str(), static_cast<int>(text.size()), &extent);
  }
  DeleteDC(ic);
  const RECT& margins = m_settings.margins;
  const int needed = margins.left + margins.right + extent.cx;
  // With margins of 2 left and right and a text 100 wide, needed is 104 and the width becomes 107.
  // Another text of 100 then changes nothing, while one of 101 widens the items to 108.
  if (m_settings.itemWidth < needed + 3) {
    m_settings.itemWidth = needed + 3;
    m_settings.itemHeight = extent.cy + margins.top + margins.bottom + 2;
    m_widest = record;
  }
}

// Called after font changes. Because Measure only ever raises the width, a smaller font leaves the
// item size as it was.
void CRV_Menu::MeasureWidest() {
  if (m_widest) Measure(m_widest);
}

void CRV_Menu::MeasureItem(LPMEASUREITEMSTRUCT measure) {
  if (!measure) return;
  // Without images all items share one size, apart from those with ID 0, which get the separator
  // height. With images each item takes the size of its own image.
  if (!(m_flags & RVMENU_IMAGES)) {
    measure->itemWidth = static_cast<UINT>(std::max(0, m_settings.itemWidth));
    measure->itemHeight = measure->itemID ? static_cast<UINT>(std::max(0, m_settings.itemHeight)) : kSeparatorHeight;
    return;
  }
  auto* record = reinterpret_cast<CRV_MenuItem*>(measure->itemData);
  if (!OwnsRecord(record)) return;
  const SIZE size = record->GetImageSize();
  // A negative dimension means there is none to use, and the value already in the structure stays.
  if (size.cx >= 0) measure->itemWidth = static_cast<UINT>(size.cx);
  if (size.cy >= 0) measure->itemHeight = static_cast<UINT>(size.cy);
}

// ---- look --------------------------------------------------------------------

void CRV_Menu::SetFont(const LOGFONT& font) {
  // The given height is used only for the title and default-item fonts; the other two take theirs
  // from the stored text heights. The default-item font is copied after the weight is set, so it
  // is bold too, and an earlier SetDefaultItemStyle font is lost.
  m_settings.font = font;
  m_settings.font.lfHeight = -m_settings.textHeight;
  m_settings.selectedFont = font;
  m_settings.selectedFont.lfHeight = -m_settings.selectedTextHeight;
  m_settings.titleFont = font;
  m_settings.titleFont.lfWeight = FW_BOLD;
  m_settings.defaultFont = m_settings.titleFont;
  MeasureWidest();
  ForEachSubmenu([&](CRV_Menu& sub) { sub.SetFont(font); });
}

void CRV_Menu::SetTextHeights(int height, int selectedHeight) {
  m_settings.textHeight = height;
  m_settings.selectedTextHeight = selectedHeight;
  // GDI reads a negative lfHeight as the character height, and a positive one as the cell height
  // with its internal leading.
  m_settings.font.lfHeight = -height;
  m_settings.selectedFont.lfHeight = -selectedHeight;
  MeasureWidest();
  ForEachSubmenu([&](CRV_Menu& sub) { sub.SetTextHeights(height, selectedHeight); });
}

void CRV_Menu::SetTextColors(COLORREF colour, COLORREF selectedColour) {
  // Also resets the colours of the default item, so SetDefaultItemStyle has to be called after
  // this to have an effect.
  m_settings.textColor = m_settings.defaultTextColor = colour;
  m_settings.selectedTextColor = m_settings.defaultSelectedTextColor = selectedColour;
  ForEachSubmenu([&](CRV_Menu& sub) { sub.SetTextColors(colour, selectedColour); });
}

void CRV_Menu::SetDisabledColor(COLORREF colour) {
  m_settings.disabledTextColor = colour;
  ForEachSubmenu([&](CRV_Menu& sub) { sub.SetDisabledColor(colour); });
}

void CRV_Menu::SetBackgroundColors(COLORREF colour, COLORREF selectedColour) {
  m_settings.backgroundColor = colour;
  m_settings.selectedBackgroundColor = selectedColour;
  // Only with this flag does the colour also become the native menu's brush; otherwise it is used
  // just for painting the items.
  if (m_flags & RVMENU_BACKGROUND_TO_TREE) ApplyMenuBackground(colour);
  ForEachSubmenu([&](CRV_Menu& sub) { sub.SetBackgroundColors(colour, selectedColour); });
}

void CRV_Menu::SetTitleColors(COLORREF background, COLORREF text, COLORREF underline) {
  m_settings.titleBackgroundColor = background;
  m_settings.titleTextColor = text;
  m_settings.titleUnderlineColor = underline;
  ForEachSubmenu([&](CRV_Menu& sub) { sub.SetTitleColors(background, text, underline); });
}

void CRV_Menu::SetDefaultItemStyle(const LOGFONT& font, COLORREF colour, COLORREF selectedColour) {
  m_settings.defaultFont = font;
  m_settings.defaultTextColor = colour;
  m_settings.defaultSelectedTextColor = selectedColour;
  ForEachSubmenu([&](CRV_Menu& sub) { sub.SetDefaultItemStyle(font, colour, selectedColour); });
}

// Unlike the other setters, this one stays in this menu. A child receives the margins when
// AppendSubmenu hands it the full settings.
void CRV_Menu::SetMargins(const RECT& margins) { m_settings.margins = margins; }

// The order matters where groups overlap. SetTextColors and SetFont overwrite the default item's
// colours and font, so that group comes last. The title font is not taken from the settings;
// SetFont derives it from the normal font.
void CRV_Menu::ApplySettings(const tagsRVMenuSettings& s, UINT groups) {
  if (groups & tagsRVMenuSettings::APPLY_MARGINS) SetMargins(s.margins);
  if (groups & tagsRVMenuSettings::APPLY_COLORS) {
    SetTextColors(s.textColor, s.selectedTextColor);
    SetBackgroundColors(s.backgroundColor, s.selectedBackgroundColor);
  }
  if (groups & tagsRVMenuSettings::APPLY_DISABLED) SetDisabledColor(s.disabledTextColor);
  if (groups & tagsRVMenuSettings::APPLY_FONT) SetFont(s.font);
  if (groups & tagsRVMenuSettings::APPLY_HEIGHTS) SetTextHeights(s.textHeight, s.selectedTextHeight);
  if (groups & tagsRVMenuSettings::APPLY_TITLE)
    SetTitleColors(s.titleBackgroundColor, s.titleTextColor, s.titleUnderlineColor);
  if (groups & tagsRVMenuSettings::APPLY_DEFAULTITEM)
    SetDefaultItemStyle(s.defaultFont, s.defaultTextColor, s.defaultSelectedTextColor);
}

// The platform's menu functions always exist here, so the brush reaches the
// whole tree directly.
void CRV_Menu::ApplyMenuBackground(COLORREF colour) {
  HBRUSH brush = CreateSolidBrush(colour);
  MENUINFO info{};
  info.cbSize = sizeof info;
  info.fMask = MIM_BACKGROUND | MIM_APPLYTOSUBMENUS;
  info.hbrBack = brush;
  ::SetMenuInfo(m_hMenu, &info);
  // The menu already uses the new brush here, so the old one is no longer needed by it. The
  // current brush remains owned by this object until the next change or the destructor.
  if (m_background) DeleteObject(m_background);
  m_background = brush;
}

// ---- drawing -----------------------------------------------------------------

void CRV_Menu::DrawItem(LPDRAWITEMSTRUCT draw) {
  if (!draw || draw->CtlType != ODT_MENU) return;
  CDC* dc = CDC::FromHandle(draw->hDC);
  auto* record = reinterpret_cast<CRV_MenuItem*>(draw->itemData);
  // Item data of another owner is rejected before anything is read from it.
  if (!dc || !OwnsRecord(record)) return;
  const int position = PositionOfRecord(record);
  // Read from the native menu at each paint; it supplies the default, checked and popup bits used
  // below. Without a position it is 0, a plain enabled item.
  const UINT menuState = position >= 0 ? ::GetMenuState(m_hMenu, static_cast<UINT>(position), MF_BYPOSITION) : 0;
  const int saved = dc->SaveDC();
  dc->SetBkMode(TRANSPARENT);
  // Tested before the ID, so a title with ID 0 is still painted as a title and not as a separator.
  if (record->IsTitle())
    DrawTitle(*dc, *draw, *record, menuState);
  else if (draw->itemID != 0)
    DrawNormal(*dc, *draw, *record, menuState);
  else
    DrawSeparator(*dc, *draw);
  // Listeners are told after the restore, so they get the context without the colours and modes
  // set for this item.
  dc->RestoreDC(saved);
  FireItemDrawn(CRV_Sender(this, reinterpret_cast<UINT_PTR>(m_hMenu)), dc, draw, record);
}

void CRV_Menu::DrawTitle(CDC& dc, const DRAWITEMSTRUCT& draw, CRV_MenuItem& record, UINT menuState) {
  dc.FillSolidRect(&draw.rcItem, m_settings.titleBackgroundColor);
  // Selection is passed as false, so a title looks the same under the cursor.
  DrawItemText(dc, draw, record, menuState, false, m_settings.titleTextColor);
  if (record.GetStyle() & CRV_MenuItem::STYLE_TITLE_UNDERLINED)
    DrawLine(dc, 5, draw.rcItem.right - 5, draw.rcItem.bottom - 2, m_settings.titleUnderlineColor);
}

void CRV_Menu::DrawSeparator(CDC& dc, const DRAWITEMSTRUCT& draw) {
  const RECT& r = draw.rcItem;
  dc.FillSolidRect(&r, m_settings.backgroundColor);
  const int middle = (r.top + r.bottom) / 2;
  // The dark line lies directly above the light one: an item from 40 to 48 gets them at 44 and 45.
  // The plain style draws one line in the text colour.
  if (m_flags & RVMENU_ENGRAVED_SEPARATORS) {
    DrawLine(dc, 4, r.right - 4, middle, kEngravedDark);
    DrawLine(dc, 4, r.right - 4, middle + 1, kEngravedLight);
  } else {
    DrawLine(dc, r.left + 5, r.right - 5, middle, m_settings.textColor);
  }
}

// itemAction says why the item is painted, itemState how it should look. A full paint draws the
// normal look and, if the item is selected, the selected look over it. A mere selection change
// draws only the new look, and any other action, such as a focus change, draws nothing.
void CRV_Menu::DrawNormal(CDC& dc, const DRAWITEMSTRUCT& draw, CRV_MenuItem& record, UINT menuState) {
  const bool isDefault = (menuState & MF_DEFAULT) != 0;
  const bool whole = (draw.itemAction & ODA_DRAWENTIRE) != 0;
  const bool selectionChanged = (draw.itemAction & ODA_SELECT) != 0;
  const bool selected = (draw.itemState & ODS_SELECTED) != 0;
  auto drawUnselected = [&] {
    dc.FillSolidRect(&draw.rcItem, m_settings.backgroundColor);
    DrawItemText(dc, draw, record, menuState, false, isDefault ? m_settings.defaultTextColor : m_settings.textColor);
  };
  if (whole) drawUnselected();
  if (selected && (whole || selectionChanged)) {
    dc.FillSolidRect(&draw.rcItem, m_settings.selectedBackgroundColor);
    DrawItemText(dc, draw, record, menuState, true,
                 isDefault ? m_settings.defaultSelectedTextColor : m_settings.selectedTextColor);
    return;
  }
  // Covers the item that has just lost the selection; a full paint already drew this look above.
  if (selectionChanged && !whole && !selected) drawUnselected();
}

void CRV_Menu::DrawItemText(CDC& dc, const DRAWITEMSTRUCT& draw, CRV_MenuItem& record, UINT menuState, bool selected,
                            COLORREF colour) {
  const RECT& item = draw.rcItem;
  const RECT& margins = m_settings.margins;
  const RECT r{item.left + margins.left, item.top + margins.top, item.right - margins.right,
               item.bottom - margins.bottom};
  const bool title = record.IsTitle();
  const bool isDefault = (menuState & MF_DEFAULT) != 0;
  // Either source can mark the item as disabled: the state sent with the paint request or the one
  // read from the menu.
  const bool disabled = (draw.itemState & (ODS_GRAYED | ODS_DISABLED)) != 0 || (menuState & (MF_GRAYED | MF_DISABLED));
  const bool submenu = (menuState & MF_POPUP) != 0;

  // A disabled item keeps the normal font even when selected. Titles and default items have one
  // font for both states.
  const LOGFONT& description = title                    ? m_settings.titleFont
                               : isDefault              ? m_settings.defaultFont
                               : (!selected || disabled) ? m_settings.font
                                                         : m_settings.selectedFont;
  std::string text = "     " + std::string(record.GetText().GetString());
  // The tab sends the arrow through the same split as a shortcut text below, which aligns it to
  // the right.
  if (!m_arrowStyle && submenu) text += "\t>>";

  if (menuState & MF_CHECKED) {
    COLORREF mark = disabled ? m_settings.disabledTextColor : selected ? m_settings.selectedTextColor : m_settings.textColor;
    if (record.GetStyle() & CRV_MenuItem::STYLE_TITLE) mark = m_settings.titleTextColor;
    const int m = (item.top + item.bottom) / 2;
    // Tops of seven columns, each 3 pixels high, that form a tick. For m = 10 they are 9, 10, 11,
    // 10, 9, 8, 7: down to the third column, then up to the right.
    const int tops[7] = {m - 1, m, m + 1, m, m - 1, m - 2, m - 3};
    for (int i = 0; i < 7; ++i) dc.FillSolidRect(item.left + 4 + i, tops[i], 1, 3, mark);
  }
  const COLORREF textColour = disabled && !title ? m_settings.disabledTextColor : colour;

  SelectedFont font(dc.GetSafeHdc(), description);
  dc.SetTextColor(textColour);
  RECT textRect = r;
  // Everything after the first tab is aligned right: "Open\tCtrl+O" draws "Ctrl+O" there, with two
  // spaces keeping it off the margin, and "Open" on the left.
  const size_t tab = text.find('\t');
  if (tab != std::string::npos) {
    const std::string after = text.substr(tab + 1) + "  ";
    ::DrawText(dc.GetSafeHdc(), after.c_str(), static_cast<int>(after.size()), &textRect,
               DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
    text.resize(tab);
  }

  int imageWidth = 0;
  if (m_flags & RVMENU_IMAGES) {
    const SIZE size = record.GetImageSize();
    // A negative width means the record has no image; imageWidth then stays 0 and the text is not
    // moved.
    if (size.cx >= 0) {
      imageWidth = size.cx;
      // Centred between the margins: from 4 to 104, an image 16 wide starts at 4 + (100 - 16) / 2
      // = 46.
      const POINT at{r.left + (r.right - r.left - size.cx) / 2, r.top};
      if (selected) {
        // The image is inverted against the selection colour behind it.
        CRVDCLayer layer(dc.GetSafeHdc(), item, true);
        record.DrawImage(at, layer.GetSafeHdc());
        // A selected image wider than the space between the margins is not copied to the item.
        if (r.right - r.left >= size.cx)
          ::BitBlt(dc.GetSafeHdc(), item.left, item.top, item.right - item.left, item.bottom - item.top,
                   layer.GetSafeHdc(), item.left, item.top, SRCINVERT);
      } else {
        record.DrawImage(at, dc.GetSafeHdc());
      }
    }
  }
  textRect = r;
  // The text starts 3 pixels after the margin plus the image width, so at 23 for a margin edge of
  // 4 and an image 16 wide.
  textRect.left += 3 + imageWidth;
  ::DrawText(dc.GetSafeHdc(), text.c_str(), static_cast<int>(text.size()), &textRect,
             DT_LEFT | DT_VCENTER | DT_SINGLELINE);

  if (m_arrowStyle && submenu && !selected) {
    const int d = std::abs(r.bottom - r.top);
    const int e = d / 4;
    // A triangle pointing right, sized by the inner height. For r.right 100, top 0 and bottom 16,
    // d is 16 and e is 4, which gives the corners (89, 11), (89, 1) and (95, 6).
    POINT corners[3] = {{r.right - d + e + 1, r.bottom - e - 1},
                        {r.right - d + e + 1, r.top + e - 3},
                        {r.right - e - 1, r.bottom - d / 2 - 2}};
    HBRUSH brush = CreateSolidBrush(m_settings.textColor);
    HPEN pen = CreatePen(PS_SOLID, 1, m_settings.textColor);
    HGDIOBJ oldBrush = SelectObject(dc.GetSafeHdc(), brush);
    HGDIOBJ oldPen = SelectObject(dc.GetSafeHdc(), pen);
    Polygon(dc.GetSafeHdc(), corners, 3);
    // The old objects go back first, because a brush or pen must not be deleted while it is
    // selected.
    SelectObject(dc.GetSafeHdc(), oldBrush);
    SelectObject(dc.GetSafeHdc(), oldPen);
    DeleteObject(brush);
    DeleteObject(pen);
  }
}
