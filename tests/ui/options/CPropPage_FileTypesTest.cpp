#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/user/User.h"
#include "tests/ui/options/SheetDriver.h"
#include "ui/options/COptiPropSheet.h"
#include "ui/options/CPropPage_FileTypes.h"
#include "ui/options/IFileTypeRegistration.h"

namespace {

using F = CPropPage_FileTypes;

// The desktop integration of a system with many photo formats, as the
// camera formats make it.
class ManyFormats : public IFileTypeRegistration {
 public:
  explicit ManyFormats(int photos) {
    for (int i = 0; i < photos; ++i) choices.push_back({".p" + std::to_string(i), 27, "Photo " + std::to_string(i)});
    choices.push_back({".mp3", 4, "MP3"});
  }
  std::vector<TFileTypeChoice> GetChoices() override { return choices; }
  bool IsAssociated(const TFileTypeChoice&) override { return false; }
  BOOL GetRegisterQuickView() override { return FALSE; }
  bool Register(BOOL, const std::vector<std::pair<std::string, bool>>&) override { return true; }
  std::vector<TFileTypeChoice> choices;
};

// Every box of a group can be seen and ticked: the boxes shown lie inside
// the page, and a group taller than the page scrolls to each of them; a
// short group needs no scrolling.
TEST(CPropPage_FileTypes, EveryBoxOfALongGroupCanBeScrolledIntoThePage) {
  const struct {
    int photos;
    bool scrolls;
  } cases[] = {{6, false}, {61, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.photos);
    ManyFormats formats(c.photos);
    F page(&formats);
    COptiPropSheet sheet;
    sheet.AddPage(&page);
    std::set<std::string> seen;
    std::vector<std::string> outside;
    int shownAtFirst = 0;
    ui_test::RunSheet(sheet, [&] {
      ASSERT_EQ(page.GetBoxCount(), c.photos);
      RECT client{};
      page.GetClientRect(&client);
      auto look = [&] {
        int shown = 0;
        for (int i = 0; i < page.GetBoxCount(); ++i) {
          CButton* box = page.GetBox(i);
          if (!box->IsWindowVisible()) continue;
          ++shown;
          RECT r{};
          box->GetWindowRect(&r);
          page.ScreenToClient(&r);
          if (r.left < client.left || r.top < client.top || r.right > client.right || r.bottom > client.bottom)
            outside.push_back(page.GetBoxExtension(i));
          seen.insert(page.GetBoxExtension(i));
        }
        return shown;
      };
      shownAtFirst = look();
      // The wheel over a box (which has the focus once ticked) moves the
      // rows as far as they go.
      for (int step = 0; step < 30; ++step) {
        HWND focus = nullptr;
        for (int i = 0; i < page.GetBoxCount() && !focus; ++i)
          if (page.GetBox(i)->IsWindowVisible()) focus = page.GetBox(i)->m_hWnd;
        ::SendMessage(focus, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), 0);
        look();
      }
      ui_test::PressSheetButton(sheet, IDCANCEL);
    });
    EXPECT_TRUE(outside.empty()) << testing::PrintToString(outside);
    EXPECT_EQ(static_cast<int>(seen.size()), c.photos) << "every box came into the page";
    EXPECT_EQ(shownAtFirst < c.photos, c.scrolls) << shownAtFirst;
  }
}

}  // namespace
