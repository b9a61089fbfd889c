#pragma once
// The skinned popup menu: a platform popup menu whose items are owner-drawn
// in the skin's fonts and colours, with optional title items, item images,
// its own check mark and submenu arrow, and a background brush for the whole
// menu tree. Each item keeps a CRV_MenuItem record as its owner-draw data;
// submenus are CRV_Menu objects owned by their parent. The menu's listeners
// hear of every item drawn.
//
// The window that tracks the menu receives the drawing and measuring
// requests; it hands drawing to the menu object of the handle
// (CMenu::FromHandlePermanent) and measuring to RouteMeasureItem.

#include <memory>
#include <vector>

#include "platform/mfc/CMenu.h"
#include "skin/core/menus/CRV_MenuListenerAccu.h"
#include "skin/core/menus/tagsRVMenuSettings.h"

class CDC;
class CRV_DIB;
class CRV_MenuItem;

class CRV_Menu : public CMenu, public CRV_MenuListenerAccu {
 public:
  // Menu flags.
  static constexpr UINT RVMENU_OWNERDRAW = 0x01;
  static constexpr UINT RVMENU_ENGRAVED_SEPARATORS = 0x08;
  static constexpr UINT RVMENU_BACKGROUND_TO_TREE = 0x10;
  static constexpr UINT RVMENU_IMAGES = 0x20;
  // Every separator is this high.
  static constexpr int kSeparatorHeight = 10;

  // An empty popup menu with the default look in the toolkit's font;
  // with a handle, its items are copied in.
  explicit CRV_Menu(HMENU source = nullptr, UINT flags = RVMENU_OWNERDRAW);
  ~CRV_Menu() override;

  // ---- content ----------------------------------------------------------------
  // Sets the flags and the images (copies); a non-zero ID names a menu
  // resource whose first submenu is copied in. False when that resource is
  // missing, damaged or has no submenu.
  BOOL LoadFromResource(UINT menuId, UINT flags, const std::vector<const CRV_DIB*>* images);
  void BuildFrom(CMenu* source, UINT flags);
  void BuildFromHandle(HMENU source);
  // An empty text appends a separator.
  BOOL AppendItem(UINT id, LPCSTR text, UINT flags);
  BOOL AppendMenu(UINT flags, UINT_PTR id, LPCSTR text, UINT style = 0);
  BOOL InsertMenu(UINT position, UINT flags, UINT_PTR idOrPopup, LPCSTR text);
  // The child copies the source's items and the parent's whole look.
  BOOL AppendSubmenu(CMenu* source, LPCSTR text, UINT style = 0);
  int SetItemText(UINT item, UINT flags, int enable, LPCSTR text);
  BOOL RemoveMenu(UINT item, UINT flags);
  void RemoveAllItems();
  // No separator first, last or next to another, here and in every submenu.
  void RemoveRedundantSeparators();

  virtual int GetMenuString(UINT item, CString& text, UINT flags) const;
  virtual int GetMenuString(UINT item, LPSTR buffer, int size, UINT flags) const;

  // ---- look (passed on to every submenu except arrow style and margins) ------
  void SetFont(const LOGFONT& font);
  void SetTextHeights(int height, int selectedHeight);
  void SetTextColors(COLORREF colour, COLORREF selectedColour);
  void SetDisabledColor(COLORREF colour);
  void SetBackgroundColors(COLORREF colour, COLORREF selectedColour);
  void SetTitleColors(COLORREF background, COLORREF text, COLORREF underline);
  void SetDefaultItemStyle(const LOGFONT& font, COLORREF colour, COLORREF selectedColour);
  void SetArrowStyle(bool triangle) { m_arrowStyle = triangle; }
  void SetMargins(const RECT& margins);
  void ApplySettings(const tagsRVMenuSettings& settings, UINT groups);
  // The look that every menu made afterwards starts from, in the groups
  // given, with its arrow style: the program sets its skin's menu look
  // here, so that the lists' context menus match the menu bar. Before it
  // is set, menus start from the toolkit's defaults.
  static void SetStartingLook(const tagsRVMenuSettings& settings, UINT groups, bool triangleArrow);

  // ---- owner drawing ----------------------------------------------------------
  void DrawItem(LPDRAWITEMSTRUCT draw) override;
  void MeasureItem(LPMEASUREITEMSTRUCT measure) override;

  // ---- queries ---------------------------------------------------------------
  UINT GetFlags() const { return m_flags; }
  bool GetArrowStyle() const { return m_arrowStyle; }
  const tagsRVMenuSettings& GetSettings() const { return m_settings; }
  // The record of an item (by command, or by position with MF_BYPOSITION).
  CRV_MenuItem* GetItemRecord(UINT item, UINT flags) const;
  size_t GetRecordCount() const { return m_items.size(); }
  const std::vector<std::unique_ptr<CRV_Menu>>& GetSubmenus() const { return m_submenus; }
  // The item images: item n shows image n modulo their count while
  // RVMENU_IMAGES is set.
  bool UsesItemImages() const { return (m_flags & RVMENU_IMAGES) != 0; }
  const std::vector<std::unique_ptr<CRV_DIB>>& GetItemImages() const { return m_images; }

 private:
  CRV_MenuItem* AddRecord(LPCSTR text, UINT style);
  bool OwnsRecord(const CRV_MenuItem* record) const;
  // The menu of this tree whose record it is, or null.
  CRV_Menu* OwnerOf(const CRV_MenuItem* record) const;
  int PositionOfRecord(const CRV_MenuItem* record) const;
  void Measure(CRV_MenuItem* record);
  void MeasureWidest();
  bool IsDefaultItem(const CRV_MenuItem* record) const;
  void ApplyMenuBackground(COLORREF colour);
  void DrawTitle(CDC& dc, const DRAWITEMSTRUCT& draw, CRV_MenuItem& record, UINT menuState);
  void DrawSeparator(CDC& dc, const DRAWITEMSTRUCT& draw);
  void DrawNormal(CDC& dc, const DRAWITEMSTRUCT& draw, CRV_MenuItem& record, UINT menuState);
  void DrawItemText(CDC& dc, const DRAWITEMSTRUCT& draw, CRV_MenuItem& record, UINT menuState, bool selected,
                    COLORREF colour);
  template <typename F>
  void ForEachSubmenu(F&& call) {
    for (auto& submenu : m_submenus) call(*submenu);
  }

  UINT m_flags;
  bool m_arrowStyle = false;
  std::vector<std::unique_ptr<CRV_MenuItem>> m_items;
  std::vector<std::unique_ptr<CRV_Menu>> m_submenus;
  CRV_MenuItem* m_widest = nullptr;
  tagsRVMenuSettings m_settings;
  HBRUSH m_background = nullptr;
  std::vector<std::unique_ptr<CRV_DIB>> m_images;
};
