/*
 * Tests the owner-drawn menu class together with the records it keeps beside the system's own menu
 * items. Menus are filled from resource templates, single items, other menus or a raw handle, and
 * then the items seen through the system's functions are compared with the records. Changes such
 * as dropping separators or renaming must keep the two in step, in submenus too. Sizes, images,
 * colours and the look that new menus start from are checked through the settings and the
 * measuring call. Two pieces of state reach beyond a single menu, the resource table and the
 * starting look, and the tests that change them put them back.
 */
#include "skin/core/menus/CRV_Menu.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "gfx/dib/CRV_DIB.h"
#include "platform/gdi/Gdi.h"
#include "platform/user/ResourceTable.h"
#include "skin/core/menus/CRV_MenuItem.h"
#include "skin/core/menus/tagsRVMenuSettings.h"
#include "skin/core/menus/RouteMeasureItem.h"

namespace {

// The command IDs of a menu's items in order (0 for separators, -1 for submenus).
std::vector<int> Ids(HMENU menu) {
  std::vector<int> ids;
  for (int i = 0; i < GetMenuItemCount(menu); ++i) ids.push_back(static_cast<int>(GetMenuItemID(menu, i)));
  return ids;
}

// Items given as text: "-" is a separator, anything else an item numbered from 1.
void Fill(CRV_Menu& menu, const std::vector<std::string>& items) {
  UINT id = 1;
  for (const std::string& item : items) menu.AppendItem(item == "-" ? 0 : id++, item == "-" ? "" : item.c_str(), 0);
}

// A menu resource in the standard template: items as (flags, id, text);
// a popup item carries no id; the end flag 0x80 closes a level.
struct TemplateItem {
  WORD flags;
  WORD id;
  std::u16string text;
};
// Writes two header words, the version and a zero, and then the items one after another, each word
// with its low byte first. A text is stored as UTF-16 units with a zero word behind it. The item
// {kEnd, 10, u"Open"} takes 14 bytes: 2 for the flags, 2 for the ID, 8 for the text and 2 for the
// zero.
std::vector<BYTE> MenuTemplate(const std::vector<TemplateItem>& items, WORD version = 0) {
  std::vector<BYTE> bytes;
  auto word = [&bytes](WORD w) {
    bytes.push_back(static_cast<BYTE>(w & 0xFF));
    bytes.push_back(static_cast<BYTE>(w >> 8));
  };
  word(version);
  word(0);
  for (const TemplateItem& item : items) {
    word(item.flags);
    if (!(item.flags & MF_POPUP)) word(item.id);
    for (char16_t c : item.text) word(static_cast<WORD>(c));
    word(0);
  }
  return bytes;
}

constexpr WORD kEnd = 0x80;
constexpr UINT kMenuResource = 41001;

TEST(CRV_Menu, ItemsComeFromTheFirstSubmenuOfAMenuResource) {
  // The end flag sits on the last item of a level: "a.jpg" closes Recent, "Close" closes File,
  // "Edit" closes the bar and "Undo" closes Edit. The item with ID 0 and no text has to come out
  // as a separator.
  lumira::user::ResourceTable::Instance().Register(
      lumira::user::ResourceTable::Kind::Menu, kMenuResource,
      MenuTemplate({{MF_POPUP, 0, u"File"},
                    {0, 10, u"\u00d6ffnen"},
                    {0, 0, u""},
                    {MF_POPUP, 0, u"Recent"},
                    {kEnd, 20, u"a.jpg"},
                    {MF_CHECKED | kEnd, 11, u"Close"},
                    {MF_POPUP | kEnd, 0, u"Edit"},
                    {kEnd, 30, u"Undo"}}));
  CRV_Menu menu;
  ASSERT_TRUE(menu.LoadFromResource(kMenuResource, 0, nullptr));
  EXPECT_EQ(Ids(menu.m_hMenu), (std::vector<int>{10, 0, -1, 11})) << "the first submenu only";
  char text[32] = {};
  ::GetMenuString(menu.m_hMenu, 0, text, sizeof text, MF_BYPOSITION);
  // The literal is split because a hex escape takes in every hex digit that follows: written in
  // one piece, the two f of "ffnen" would become part of \x96.
  EXPECT_STREQ(text, "\xc3\x96""ffnen") << "texts are read as UTF-16";
  EXPECT_TRUE(menu.GetMenuState(3, MF_BYPOSITION) & MF_CHECKED);
  HMENU recent = GetSubMenu(menu.m_hMenu, 2);
  ASSERT_NE(recent, nullptr) << "the submenu outlives the loaded resource";
  EXPECT_EQ(Ids(recent), std::vector<int>{20});

  // Damaged or missing resources load nothing.
  std::vector<BYTE> truncated = MenuTemplate({{MF_POPUP | kEnd, 0, u"File"}, {kEnd, 10, u"Open"}});
  // The last three bytes are the closing zero word and the upper half of the final "n". The text
  // therefore breaks off in the middle of a character and has no end.
  truncated.resize(truncated.size() - 3);
  std::vector<TemplateItem> deep;
  // Each entry opens another level and none carries an end flag, so a reader that recurses without
  // a limit would go forty levels down.
  for (int i = 0; i < 40; ++i) deep.push_back({MF_POPUP, 0, u"x"});
  const struct {
    const char* what;
    std::vector<BYTE> bytes;
  } damaged[] = {
      {"cut short inside a text", truncated},
      {"a level without its end", MenuTemplate({{MF_POPUP | kEnd, 0, u"File"}, {0, 10, u"Open"}})},
      {"another version", MenuTemplate({{MF_POPUP | kEnd, 0, u"File"}, {kEnd, 10, u"Open"}}, 1)},
      {"submenus forty deep", MenuTemplate(deep)},
      {"a bar without submenu", MenuTemplate({{kEnd, 10, u"Open"}})},
  };
  for (const auto& d : damaged) {
    lumira::user::ResourceTable::Instance().Register(lumira::user::ResourceTable::Kind::Menu, kMenuResource + 1,
                                                     d.bytes);
    // A new menu for each row makes the count meaningful: 0 items shows that a failed load leaves
    // no half-built menu behind.
    CRV_Menu loaded;
    EXPECT_FALSE(loaded.LoadFromResource(kMenuResource + 1, 0, nullptr)) << d.what;
    EXPECT_EQ(loaded.GetMenuItemCount(), 0u) << d.what;
  }
  CRV_Menu missing;
  EXPECT_FALSE(missing.LoadFromResource(kMenuResource + 2, 0, nullptr));
  // The table is reached through Instance() and outlives this test, so the entries are taken out
  // again for the tests that follow.
  lumira::user::ResourceTable::Instance().Forget(lumira::user::ResourceTable::Kind::Menu, kMenuResource);
  lumira::user::ResourceTable::Instance().Forget(lumira::user::ResourceTable::Kind::Menu, kMenuResource + 1);
}

TEST(CRV_Menu, RedundantSeparatorsGoHereAndInSubmenus) {
  const std::vector<std::string> items{"-", "A", "-", "-", "B", "-"};
  CRV_Menu flat;
  Fill(flat, items);
  flat.RemoveRedundantSeparators();
  // From 0, 1, 0, 0, 2, 0 the leading and the trailing separator go, and one of the two neighbours
  // in the middle, which leaves 1, 0, 2.
  EXPECT_EQ(Ids(flat.m_hMenu), (std::vector<int>{1, 0, 2}));
  EXPECT_EQ(flat.GetRecordCount(), 3u) << "the removed items' records go too";
  CString text;
  // Position 2 is "B" only after the removal. Reading its text by position shows that items and
  // records still line up.
  flat.GetMenuString(2, text, MF_BYPOSITION);
  EXPECT_EQ(text, CString("B"));

  CMenu source;
  source.CreatePopupMenu();
  source.AppendMenu(MF_SEPARATOR);
  source.AppendMenu(MF_STRING, 1, "A");
  source.AppendMenu(MF_SEPARATOR);
  source.AppendMenu(MF_SEPARATOR);
  source.AppendMenu(MF_STRING, 2, "B");
  source.AppendMenu(MF_SEPARATOR);
  CRV_Menu parent;
  parent.AppendItem(7, "Top", 0);
  parent.AppendSubmenu(&source, "Sub");
  // Called on the parent alone, yet the submenu has to lose its separators as well. Its handle
  // must stay the same, because the parent's item and the submenu object both refer to it.
  parent.RemoveRedundantSeparators();
  ASSERT_EQ(parent.GetSubmenus().size(), 1u);
  EXPECT_EQ(Ids(parent.GetSubmenus()[0]->m_hMenu), (std::vector<int>{1, 0, 2}));
  EXPECT_EQ(Ids(parent.m_hMenu), (std::vector<int>{7, -1}));
  EXPECT_EQ(GetSubMenu(parent.m_hMenu, 1), parent.GetSubmenus()[0]->m_hMenu);
}

// The record of the item that opens a submenu heads the submenu's records;
// the item itself keeps a record of its own in the parent.
TEST(CRV_Menu, ASubmenuHoldsTheRecordOfTheItemThatOpensIt) {
  // The menu is given plain pointers, while this vector owns the pictures. Both vectors are
  // declared before the menu and so are destroyed after it.
  std::vector<std::unique_ptr<CRV_DIB>> pictures;
  std::vector<const CRV_DIB*> images;
  // The differing widths tell which picture a record was given: "First" takes the one 1 wide, so
  // the opening item must report 2.
  for (int size : {1, 2, 3}) {
    pictures.push_back(std::make_unique<CRV_DIB>());
    ASSERT_TRUE(pictures.back()->Create(size, size + 10, 32, 0));
    images.push_back(pictures.back().get());
  }
  CRV_Menu parent;
  // Resource 0 stands for no resource here: the call only sets the flags and the images, and still
  // reports success.
  ASSERT_TRUE(parent.LoadFromResource(0, CRV_Menu::RVMENU_OWNERDRAW | CRV_Menu::RVMENU_IMAGES, &images));
  parent.AppendItem(1, "First", 0);
  CMenu source;
  source.CreatePopupMenu();
  source.AppendMenu(MF_STRING, 2, "A");
  source.AppendMenu(MF_STRING, 3, "B");
  ASSERT_TRUE(parent.AppendSubmenu(&source, "More", CRV_MenuItem::STYLE_TITLE));
  ASSERT_EQ(parent.GetSubmenus().size(), 1u);
  const CRV_Menu& child = *parent.GetSubmenus()[0];
  EXPECT_EQ(child.GetRecordCount(), 3u) << "the opening item's record and the two items";
  EXPECT_EQ(parent.GetRecordCount(), 2u);
  EXPECT_EQ(Ids(child.m_hMenu), (std::vector<int>{2, 3})) << "the heading record is no item of the submenu";
  // The heading record comes before the submenu's own, so using an item's position directly as an
  // index into the records would be one off.
  EXPECT_STREQ(child.GetItemRecord(2, MF_BYCOMMAND)->GetText().GetString(), "A");
  CRV_MenuItem* opener = parent.GetItemRecord(1, MF_BYPOSITION);
  ASSERT_NE(opener, nullptr);
  EXPECT_STREQ(opener->GetText().GetString(), "More");
  EXPECT_TRUE(opener->IsTitle()) << "the style asked for";
  EXPECT_EQ(opener->GetImageSize().cx, 2) << "the parent's second image";
}

TEST(CRV_Menu, ImagesAreHandedOutInTurn) {
  std::vector<std::unique_ptr<CRV_DIB>> pictures;
  std::vector<const CRV_DIB*> images;
  for (int size : {1, 2, 3}) {
    pictures.push_back(std::make_unique<CRV_DIB>());
    ASSERT_TRUE(pictures.back()->Create(size, size + 10, 32, 0));
    images.push_back(pictures.back().get());
  }
  CRV_Menu menu;
  EXPECT_TRUE(menu.LoadFromResource(0, CRV_Menu::RVMENU_OWNERDRAW | CRV_Menu::RVMENU_IMAGES, &images));
  for (UINT id = 1; id <= 4; ++id) menu.AppendItem(id, "item", 0);
  // Four items share three images, so the fourth starts again with the first one, 1 by 11.
  struct Case {
    UINT id;
    LONG cx, cy;
  } cases[] = {{1, 1, 11}, {2, 2, 12}, {3, 3, 13}, {4, 1, 11}};
  for (const Case& c : cases) {
    const SIZE size = menu.GetItemRecord(c.id, MF_BYCOMMAND)->GetImageSize();
    EXPECT_EQ(size.cx, c.cx) << c.id;
    EXPECT_EQ(size.cy, c.cy) << c.id;
    // With images an item measures as its image.
    MEASUREITEMSTRUCT measure{ODT_MENU, 0, c.id, 0, 20,
                              reinterpret_cast<ULONG_PTR>(menu.GetItemRecord(c.id, MF_BYCOMMAND))};
    menu.MeasureItem(&measure);
    EXPECT_EQ(measure.itemWidth, static_cast<UINT>(c.cx));
    EXPECT_EQ(measure.itemHeight, static_cast<UINT>(c.cy));
  }
}

TEST(CRV_Menu, ItemsShareTheWidestWidthAndSeparatorsAreTenHigh) {
  CRV_Menu menu;
  menu.AppendItem(1, "Short", 0);
  // The shared width is updated as items are appended, so it is read after each one to see which
  // of them widened it.
  const int narrow = menu.GetSettings().itemWidth;
  menu.AppendItem(2, "A considerably longer item", 0);
  const int wide = menu.GetSettings().itemWidth;
  menu.AppendItem(3, "Mid", 0);
  menu.AppendItem(0, "", 0);
  EXPECT_GT(wide, narrow);
  EXPECT_EQ(menu.GetSettings().itemWidth, wide) << "a narrower item leaves the width";

  HDC ic = CreateIC("DISPLAY", nullptr, nullptr, nullptr);
  HFONT font = CreateFontIndirect(&menu.GetSettings().font);
  HGDIOBJ old = SelectObject(ic, font);
  SIZE extent{};
  // Rebuilds the widest item's width outside the menu. The text is measured with five spaces
  // before it and two spaces and ">" after it, and the menu adds 3 to the width and 2 to the
  // height of that extent.
  const std::string measured = "     A considerably longer item  >";
  GetTextExtentPoint32(ic, measured.c_str(), static_cast<int>(measured.size()), &extent);
  // The font must be out of the device context before it can be deleted, and both are released
  // before the expectations run.
  SelectObject(ic, old);
  DeleteObject(font);
  DeleteDC(ic);
  EXPECT_EQ(wide, extent.cx + 3);
  EXPECT_EQ(menu.GetSettings().itemHeight, extent.cy + 2);

  struct Case {
    UINT id;
    UINT height;
  } cases[] = {{1, static_cast<UINT>(extent.cy + 2)}, {3, static_cast<UINT>(extent.cy + 2)}, {0, 10}};
  // Items 1 and 3 and the separator all report the width of item 2. Only the separator's height
  // differs, fixed at 10 whatever the font.
  for (const Case& c : cases) {
    MEASUREITEMSTRUCT measure{ODT_MENU, 0, c.id, 0, 20, 0};
    menu.MeasureItem(&measure);
    EXPECT_EQ(measure.itemWidth, static_cast<UINT>(wide)) << c.id;
    EXPECT_EQ(measure.itemHeight, c.height) << c.id;
  }
}

TEST(CRV_Menu, TextsComeFromTheRecords) {
  CRV_Menu menu;
  menu.AppendItem(1, "First", 0);
  menu.AppendItem(2, "Second", 0);
  // Four bytes leave room for three characters and the closing zero. "Second" is cut to "Sec", and
  // the returned length counts the characters copied, not the zero.
  char buffer[4];
  EXPECT_EQ(menu.GetMenuString(2, buffer, sizeof buffer, MF_BYCOMMAND), 3);
  EXPECT_STREQ(buffer, "Sec");
  EXPECT_EQ(menu.SetItemText(1, MF_BYCOMMAND, 1, "Renamed and much longer than before"), 0);
  CString text;
  EXPECT_EQ(menu.GetMenuString(0, text, MF_BYPOSITION), 35);
  EXPECT_EQ(text, CString("Renamed and much longer than before"));
  // The third argument switches the change on. With 0 the call must leave the record's text as it
  // was.
  menu.SetItemText(1, MF_BYCOMMAND, 0, "ignored while not enabled");
  menu.GetMenuString(1, text, MF_BYCOMMAND);
  EXPECT_EQ(text, CString("Renamed and much longer than before"));
  EXPECT_TRUE(menu.RemoveMenu(1, MF_BYCOMMAND));
  // Removing the item takes its record along. A record left behind would still answer for command
  // 1 below.
  EXPECT_EQ(menu.GetRecordCount(), 1u);
  EXPECT_EQ(menu.GetMenuString(1, text, MF_BYCOMMAND), 0) << "no item, no record";
  EXPECT_EQ(menu.GetMenuString(9, buffer, sizeof buffer, MF_BYCOMMAND), 0);
  menu.RemoveAllItems();
  EXPECT_EQ(GetMenuItemCount(menu.m_hMenu), 0);
  EXPECT_EQ(menu.GetRecordCount(), 0u);
}

TEST(CRV_Menu, FindMenuOfItemSearchesSubmenusWithMenuObjects) {
  CMenu innerSource, childSource;
  innerSource.CreatePopupMenu();
  innerSource.AppendMenu(MF_STRING, 4, "Four");
  childSource.CreatePopupMenu();
  childSource.AppendMenu(MF_STRING, 2, "Two");
  // Detach hands the inner popup to the menu it is appended to. Without it both innerSource and
  // that menu would destroy the same handle.
  childSource.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(innerSource.Detach()), "Inner");
  CRV_Menu parent;
  parent.AppendItem(1, "One", 0);
  parent.AppendSubmenu(&childSource, "Child");
  // A submenu without a menu object is not searched.
  HMENU foreign = CreatePopupMenu();
  AppendMenu(foreign, MF_STRING, 5, "Five");
  // Appended through the system function on the raw handle, so the parent gets the item but makes
  // no menu object for it.
  AppendMenu(parent.m_hMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(foreign), "Foreign");

  // Borrowed pointers: the submenu objects stay owned by the parent's and the child's lists.
  CRV_Menu* child = parent.GetSubmenus()[0].get();
  CRV_Menu* inner = child->GetSubmenus()[0].get();
  struct Case {
    const char* what;
    UINT id;
    CMenu* expected;
  } cases[] = {
      {"own command", 1, &parent},
      {"command of a submenu", 2, child},
      {"command two levels down", 4, inner},
      {"a submenu's handle names its parent", static_cast<UINT>(reinterpret_cast<UINT_PTR>(child->m_hMenu)), &parent},
      {"inside a submenu without object", 5, nullptr},
      {"unknown", 99, nullptr},
  };
  for (const Case& c : cases) EXPECT_EQ(FindMenuOfItem(&parent, c.id), c.expected) << c.what;
  EXPECT_EQ(FindMenuOfItem(nullptr, 1), nullptr);
}

TEST(CRV_Menu, BackgroundBrushReachesTheWholeTree) {
  CMenu source;
  source.CreatePopupMenu();
  source.AppendMenu(MF_STRING, 2, "Two");
  CRV_Menu menu(nullptr, CRV_Menu::RVMENU_OWNERDRAW | CRV_Menu::RVMENU_BACKGROUND_TO_TREE);
  menu.AppendItem(1, "One", 0);
  menu.AppendSubmenu(&source, "Child");
  // The submenu already exists when the colours are set, so they have to be carried down to it
  // rather than picked up when it is made.
  menu.SetBackgroundColors(RGB(10, 20, 30), RGB(1, 2, 3));
  for (HMENU handle : {menu.m_hMenu, menu.GetSubmenus()[0]->m_hMenu}) {
    MENUINFO info{};
    info.cbSize = sizeof info;
    info.fMask = MIM_BACKGROUND;
    ASSERT_TRUE(GetMenuInfo(handle, &info));
    LOGBRUSH brush{};
    // Reading the brush back as a LOGBRUSH gives its colour, which allows two menus to use
    // different brush handles and still pass.
    ASSERT_EQ(GetObject(info.hbrBack, sizeof brush, &brush), static_cast<int>(sizeof brush));
    EXPECT_EQ(brush.lbColor, RGB(10, 20, 30));
  }
  EXPECT_EQ(menu.GetSubmenus()[0]->GetSettings().selectedBackgroundColor, RGB(1, 2, 3)) << "passed on";
  CRV_Menu plain;
  // Without the tree flag the handle keeps no background brush, but the colour still lands in the
  // settings.
  plain.SetBackgroundColors(RGB(10, 20, 30), RGB(1, 2, 3));
  MENUINFO info{};
  info.cbSize = sizeof info;
  info.fMask = MIM_BACKGROUND;
  GetMenuInfo(plain.m_hMenu, &info);
  EXPECT_EQ(info.hbrBack, nullptr) << "without the flag only the items take the colour";
  EXPECT_EQ(plain.GetSettings().backgroundColor, RGB(10, 20, 30));
}

TEST(CRV_Menu, CopiesTheItemsOfAHandle) {
  HMENU source = CreatePopupMenu();
  AppendMenu(source, MF_STRING | MF_CHECKED, 1, "Checked");
  AppendMenu(source, MF_SEPARATOR, 0, nullptr);
  AppendMenu(source, MF_STRING | MF_GRAYED, 2, "Grey");
  // The constructor copies the items into a menu of its own. The source handle stays with the
  // caller, which is why it is destroyed separately at the end.
  CRV_Menu menu(source);
  EXPECT_EQ(Ids(menu.m_hMenu), (std::vector<int>{1, 0, 2}));
  EXPECT_TRUE(GetMenuState(menu.m_hMenu, 0, MF_BYPOSITION) & MF_CHECKED);
  EXPECT_TRUE(GetMenuState(menu.m_hMenu, 2, MF_BYPOSITION) & MF_GRAYED);
  // The source items were plain strings; the copies are owner-drawn and still keep their checked
  // and grayed states.
  EXPECT_TRUE(GetMenuState(menu.m_hMenu, 0, MF_BYPOSITION) & MF_OWNERDRAW);
  CString text;
  menu.GetMenuString(2, text, MF_BYCOMMAND);
  EXPECT_EQ(text, CString("Grey"));
  // The permanent handle map must name this very object, so that a lookup by handle finds the menu
  // with its records and not a temporary wrapper.
  EXPECT_EQ(CMenu::FromHandlePermanent(menu.m_hMenu), &menu);
  DestroyMenu(source);
}

}  // namespace

namespace {

// A menu made after the program set its skin's look starts from that look
// in the groups given; one made before keeps its own, and a menu made
// once the look is cleared starts from the toolkit's defaults again.
TEST(CRV_Menu, NewMenusStartFromTheLookSetForThem) {
  CRV_Menu before;
  tagsRVMenuSettings skin;
  skin.backgroundColor = RGB(34, 37, 43);
  skin.selectedBackgroundColor = RGB(36, 101, 158);
  skin.textColor = RGB(230, 233, 239);
  skin.selectedTextColor = RGB(255, 255, 255);
  // Set to an unusual value although its group is not among the flags below. If it turned up in a
  // new menu, the flags would have been ignored.
  skin.disabledTextColor = RGB(1, 2, 3);
  skin.textHeight = 13;
  skin.selectedTextHeight = 14;
  std::strcpy(skin.font.lfFaceName, "Liberation Sans");
  // The look is set for the class, not for one menu, and is read when a menu is made. The flags
  // choose which groups of settings carry over, and the last argument is the arrow style.
  CRV_Menu::SetStartingLook(skin, tagsRVMenuSettings::APPLY_COLORS | tagsRVMenuSettings::APPLY_FONT |
                                      tagsRVMenuSettings::APPLY_HEIGHTS,
                            true);
  CRV_Menu after;
  // With no groups and no arrow style new menus get the defaults back, and later tests do not
  // inherit this look. The menu made just before keeps what it started with.
  CRV_Menu::SetStartingLook(tagsRVMenuSettings{}, 0, false);
  CRV_Menu cleared;
  const tagsRVMenuSettings defaults;
  const struct {
    const char* what;
    // A reference, so each row reads the menu made above at its own point in the sequence instead
    // of a copy made now.
    const CRV_Menu& menu;
    COLORREF background, selected, text, disabled;
    int height;
    const char* face;
    bool arrow;
  } rows[] = {
      {"made before", before, defaults.backgroundColor, defaults.selectedBackgroundColor, defaults.textColor,
       defaults.disabledTextColor, defaults.textHeight, nullptr, false},
      {"made after", after, RGB(34, 37, 43), RGB(36, 101, 158), RGB(230, 233, 239), defaults.disabledTextColor, 13,
       "Liberation Sans", true},
      {"made once cleared", cleared, defaults.backgroundColor, defaults.selectedBackgroundColor, defaults.textColor,
       defaults.disabledTextColor, defaults.textHeight, nullptr, false},
  };
  for (const auto& row : rows) {
    const tagsRVMenuSettings& s = row.menu.GetSettings();
    EXPECT_EQ(s.backgroundColor, row.background) << row.what;
    EXPECT_EQ(s.selectedBackgroundColor, row.selected) << row.what;
    EXPECT_EQ(s.textColor, row.text) << row.what;
    EXPECT_EQ(s.disabledTextColor, row.disabled) << row.what << ": a group not given stays";
    EXPECT_EQ(s.textHeight, row.height) << row.what;
    // The font's height follows the text height with its sign reversed, 13 becoming -13; GDI takes
    // a negative value as the height of the characters without internal leading.
    EXPECT_EQ(s.font.lfHeight, -row.height) << row.what;
    // The rows with the default look have no face name and leave it unchecked.
    if (row.face) EXPECT_STREQ(s.font.lfFaceName, row.face) << row.what;
    EXPECT_EQ(row.menu.GetArrowStyle(), row.arrow) << row.what;
  }
}

}  // namespace
