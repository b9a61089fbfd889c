// The player's word that an entry started moves the explorer's selection to
// the entry's row: for songs of the explorer unless the user holds Ctrl or
// Shift, for songs of the database tree in the explorer that shows the
// tree's files; songs of other lists leave the explorer alone.
#include <gtest/gtest.h>

#include <string>

#include "app/events/MainWindowMessages.h"
#include "browser/explorer/CExplorerListBox.h"
#include "foundation/paths/CTessoPath.h"
#include "mainwnd/controller/CTessoMain.h"
#include "platform/files/PathConversion.h"
#include "platform/user/InputInjection.h"
#include "tests/mainwnd/window/ListsWindowFixture.h"

namespace mainwnd_test {
namespace {

class StartedEntryRow : public ListsWindow {
 protected:
  void SetUp() override {
    ListsWindow::SetUp();
    for (const char* name : {"a.mp3", "b.mp3", "c.mp3"}) dir_.write(std::string("Songs/") + name, "x");
    explorer_ = Add<CExplorerListBox>(CTessoMain::kExplorerList, RECT{10, 10, 600, 400});
    ASSERT_TRUE(explorer_->ChangeDirectory(CTessoPath((platform::ToDrivePath(dir_.file("Songs")) + "\\").c_str()),
                                           CExplorerListBox::kFolderListing, nullptr, nullptr));
  }
  std::string Song(const char* name) { return platform::ToDrivePath(dir_.file(std::string("Songs/") + name)); }
  void Select(const char* name) {
    ASSERT_NE(explorer_->SelectItemByPath(Song(name).c_str(), true, false, nullptr, true), nullptr) << name;
  }
  std::string Selected() {
    CRV_RVTLCViewItem* item = explorer_->GetFirstSelectedItem();
    return item ? item->text : std::string();
  }
  // As the player posts it; sent, so that the window has handled it.
  void Started(int list, const char* name) {
    window_->SendMessage(mainmsg::kPlayerEntryStarted, static_cast<WPARAM>(list),
                         reinterpret_cast<LPARAM>(mainmsg::NewMessageText(Song(name).c_str())));
  }

  CExplorerListBox* explorer_ = nullptr;
};

TEST_F(StartedEntryRow, TheStartedSongsRowIsSelectedUnlessTheUserHoldsAKey) {
  const struct {
    const char* what;
    int list;
    int key;  // held while the message comes, or 0
    const char* song;
    const char* selected;
  } cases[] = {
      {"the explorer's next song", CTessoMain::kExplorerList, 0, "b.mp3", "b.mp3"},
      {"Ctrl held: the user is selecting", CTessoMain::kExplorerList, VK_CONTROL, "c.mp3", "a.mp3"},
      {"Shift held: the user is selecting", CTessoMain::kExplorerList, VK_SHIFT, "c.mp3", "a.mp3"},
      {"the database tree's song shows in the explorer", CTessoMain::kDatabaseList, 0, "c.mp3", "c.mp3"},
      {"the database tree's song, Ctrl held", CTessoMain::kDatabaseList, VK_CONTROL, "b.mp3", "b.mp3"},
      {"an album's song", CTessoMain::kAlbumList, 0, "c.mp3", "a.mp3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Select("a.mp3");
    ASSERT_EQ(Selected(), "a.mp3");
    if (c.key) lumira::user::InjectKey(c.key, true);
    Started(c.list, c.song);
    if (c.key) lumira::user::InjectKey(c.key, false);
    EXPECT_EQ(Selected(), c.selected);
  }
}

TEST_F(StartedEntryRow, ASongTheExplorerDoesNotListChangesNothing) {
  Select("a.mp3");
  window_->SendMessage(mainmsg::kPlayerEntryStarted, CTessoMain::kExplorerList,
                       reinterpret_cast<LPARAM>(mainmsg::NewMessageText("C:\\elsewhere\\x.mp3")));
  EXPECT_EQ(Selected(), "a.mp3");
  // A message without its text is dropped.
  window_->SendMessage(mainmsg::kPlayerEntryStarted, CTessoMain::kExplorerList, 0);
  EXPECT_EQ(Selected(), "a.mp3");
}

}  // namespace
}  // namespace mainwnd_test
