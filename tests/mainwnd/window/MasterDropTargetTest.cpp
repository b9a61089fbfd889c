// Files dragged from another program onto the main window outside its
// lists, through the window's registered drop target: only files of
// no known type are refused and change nothing; a folder shows in the
// explorer; of two files from two folders the first one's folder shows
// with that file selected.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "browser/explorer/CExplorerListBox.h"
#include "browser/items/CYVTessoItem.h"
#include "files/model/CFileInfo.h"
#include "foundation/paths/CTessoPath.h"
#include "platform/com/DragDrop.h"
#include "tests/mainwnd/window/ListsWindowFixture.h"

namespace mainwnd_test {
namespace {

namespace fs = std::filesystem;

class MasterDropTarget : public ListsWindow {
 protected:
  std::string Drive(const char* relative) { return platform::ToDrivePath(dir_.file(relative)); }
  DWORD DropOnWindow(const std::vector<std::string>& files) {
    IDataObject* data = lumira::com::MakeDropDataObject(files, "");
    // Client coordinates near the top left corner, clear of the explorer that the first test
    // places from x 300, y 10. They are converted because the drop is given a screen position.
    POINT corner{5, 5};
    window_->ClientToScreen(&corner);
    const DWORD effect =
        lumira::com::InjectDrop(window_->GetSafeHwnd(), data, corner, MK_LBUTTON, DROPEFFECT_COPY | DROPEFFECT_LINK);
    data->Release();
    return effect;
  }
  static std::string Shown(CExplorerListBox& explorer) {
    // The explorer's path may end in a backslash while Drive() is given names without one, so the
    // ending is cut before the two are compared.
    std::string path = explorer.GetCurrentPathText();
    while (!path.empty() && path.back() == '\\') path.pop_back();
    return path;
  }
  static std::string Selected(CExplorerListBox& explorer) {
    // With no selection, or a row of another kind, the cast gives null and the result is an empty
    // string. The path is tested for null as well, since a std::string can't be built from a null
    // pointer.
    auto* row = dynamic_cast<CYVTessoItem*>(explorer.GetFirstSelectedItem());
    CFileInfo* record = row ? row->GetFileInfo(TRUE) : nullptr;
    return record && record->GetPath() ? record->GetPath() : "";
  }
};

TEST_F(MasterDropTarget, TheFirstDroppedPathDecidesWhatTheExplorerShows) {
  for (const char* folder : {"start", "trip", "home", "notes"}) fs::create_directories(dir_.path() / folder);
  dir_.write("trip/sea.jpg", "x");
  dir_.write("home/cat.jpg", "x");
  dir_.write("notes/a.qqq", "x");
  dir_.write("notes/b.qqq", "x");
  auto* explorer = Add<CExplorerListBox>(2950, RECT{300, 10, 650, 400});
  // Opening a known folder first gives the refused drop something to leave unchanged.
  ASSERT_TRUE(explorer->ChangeDirectory(CTessoPath(Drive("start").c_str()), CExplorerListBox::kFolderListing, nullptr,
                                        nullptr));
  // The cases share one explorer and run in order. The refused files must come first, because they
  // expect the folder "start" that the next drop replaces.
  const struct {
    const char* what;
    std::vector<std::string> dropped;
    std::string shown;
    std::string selected;
  } cases[] = {
      {"files of no known type", {Drive("notes/a.qqq"), Drive("notes/b.qqq")}, Drive("start"), ""},
      {"a folder with a photo", {Drive("trip"), Drive("home/cat.jpg")}, Drive("trip"), ""},
      {"two photos of two folders", {Drive("home/cat.jpg"), Drive("trip/sea.jpg")}, Drive("home"),
       Drive("home/cat.jpg")},
  };
  for (const auto& c : cases) {
    DropOnWindow(c.dropped);
    EXPECT_EQ(Shown(*explorer), c.shown) << c.what;
    // An empty name means the selection is not checked, not that nothing may be selected.
    if (!c.selected.empty()) EXPECT_EQ(Selected(*explorer), c.selected) << c.what;
  }
}

TEST_F(MasterDropTarget, OnlyAMediaFileOfAKnownTypeIsTaken) {
  dir_.write("a.qqq", "x");
  dir_.write("p.jpg", "x");
  Add<CExplorerListBox>(2950, RECT{300, 10, 650, 400});
  IDropTarget* target = lumira::com::FindDropTarget(window_->GetSafeHwnd());
  ASSERT_NE(target, nullptr);
  const struct {
    std::vector<std::string> files;
    DWORD effect;
  } cases[] = {{{Drive("a.qqq")}, DROPEFFECT_NONE}, {{Drive("a.qqq"), Drive("p.jpg")}, DROPEFFECT_LINK}};
  for (const auto& c : cases) {
    IDataObject* data = lumira::com::MakeDropDataObject(c.files, "");
    // The effect goes in as what the source allows and comes back as the target's answer. COPY is
    // neither expected answer, so a target that leaves the value untouched fails both cases.
    DWORD effect = DROPEFFECT_COPY;
    target->DragEnter(data, MK_LBUTTON, POINTL{0, 0}, &effect);
    EXPECT_EQ(effect, c.effect) << c.files.size();
    // DragEnter has overwritten the value, so it is set again to make DragOver give its own
    // answer.
    effect = DROPEFFECT_COPY;
    target->DragOver(MK_LBUTTON, POINTL{0, 0}, &effect);
    EXPECT_EQ(effect, c.effect) << c.files.size();
    // Leaving ends this drag without a drop, before the data is released and the next case enters
    // the same target.
    target->DragLeave();
    data->Release();
  }
  target->Release();
}

}  // namespace
}  // namespace mainwnd_test
