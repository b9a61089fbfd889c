// The folder tree of a device: folders only, each name once, and the path
// of the chosen folder below "ROOT".
#include "export/handy/CHandyExplorerDlg.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "plugins/IRvP_WmDevice/CRvWMDevice.h"
#include "platform/user/Controls.h"
#include "platform/user/User.h"
#include "tests/export/devices/WmDeviceTree.h"
#include "tests/ui/dialogs/ScriptedDialog.h"

namespace {

using lumira::test::ListedPlayers;
using lumira::test::WmDeviceTree;

// The tree's items, depth first, as "name/name/...".
void Collect(CTreeCtrl& tree, HTREEITEM item, const std::string& above, std::vector<std::string>& out) {
  // Siblings are walked by the loop and children by recursion, so a parent is listed before what
  // lies below it. A null item, as in an empty tree or below a leaf, ends the walk at once.
  for (; item; item = tree.GetNextSiblingItem(item)) {
    // With "ROOT/" above it, the item Music becomes "ROOT/Music", and its own children then get
    // "ROOT/Music/" as their prefix.
    const std::string path = above + tree.GetItemText(item).GetString();
    out.push_back(path);
    Collect(tree, tree.GetChildItem(item), path + "/", out);
  }
}

// Depth first, on the exact name: an item's children are searched before its next sibling, and
// null means that no item has the name.
HTREEITEM Find(CTreeCtrl& tree, HTREEITEM item, const std::string& name) {
  for (; item; item = tree.GetNextSiblingItem(item)) {
    if (name == tree.GetItemText(item).GetString()) return item;
    if (HTREEITEM below = Find(tree, tree.GetChildItem(item), name)) return below;
  }
  return nullptr;
}

TEST(CHandyExplorerDlg, FoldersOnlyEachOnceAndThePathOfTheChoice) {
  auto tree = std::make_shared<WmDeviceTree>();
  const uint32_t storage = tree->AddStorage("Internal storage");
  // The second argument is the id of the parent, 0 at the top of the storage. The last one tells
  // folders from files, so song.mp3 and notes.txt must not appear in the tree.
  const uint32_t music = tree->Add(storage, 0, "Music", true);
  tree->Add(storage, music, "Albums", true);
  tree->Add(storage, music, "song.mp3", false);
  tree->Add(storage, 0, "Pictures", true);
  tree->Add(storage, 0, "pictures", true);  // the same name again
  tree->Add(storage, 0, "notes.txt", false);
  ListedPlayers players;
  players.trees["Player"] = tree;
  const struct {
    const char* select;  // empty: nothing chosen
    const char* path;
  } rows[] = {
      {"", "ROOT"},
      {"ROOT", "ROOT\\"},
      {"Albums", "ROOT\\Music\\Albums\\"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.select);
    CRvWMDevice device({"Player", ""}, players);
    device.MarkAlive();
    ui_test::ScriptedBox<CHandyExplorerDlg> dialog(&device, nullptr);
    std::vector<std::string> items;
    std::string shown;
    // This runs while DoModal below is still open. What the checks need is copied into items and
    // shown, because the controls are gone once the box has closed.
    dialog.onShown = [&](CHandyExplorerDlg& self) {
      auto* view = dynamic_cast<CTreeCtrl*>(self.GetDlgItem(CHandyExplorerDlg::kTree));
      ASSERT_NE(view, nullptr);
      Collect(*view, view->GetRootItem(), "", items);
      // With an empty name the first choice stays untouched and the path is "ROOT". Selecting ROOT
      // itself gives "ROOT\", with the backslash.
      if (*row.select) view->SelectItem(Find(*view, view->GetRootItem(), row.select));
      CString text;
      self.GetDlgItemText(CHandyExplorerDlg::kPathText, text);
      shown = text.str();
      // OK ends the modal loop, so the path text has to be read before it.
      self.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    };
    EXPECT_EQ(dialog.DoModal(), IDOK);
    // "pictures" differs from "Pictures" only in case and adds no item; the spelling added first
    // is the one shown.
    EXPECT_EQ(items, (std::vector<std::string>{"ROOT", "ROOT/Music", "ROOT/Music/Albums", "ROOT/Pictures"}));
    EXPECT_EQ(shown, row.path);
    EXPECT_EQ(dialog.GetPath(), row.path);
    // The device is back where it was.
    const char* folder = nullptr;
    device.GetCurrentFolder(&folder);
    EXPECT_STREQ(folder, "Internal storage");
  }
}

}  // namespace
