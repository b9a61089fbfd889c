#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "browser/items/CMediaBrowserServices.h"
#include "files/arrays/CFileInfoArray.h"
#include "files/model/CFileInfo.h"
#include "files/ops/DeletePath.h"
#include "platform/files/PathConversion.h"
#include "tests/files/support/FakeMachine.h"
#include "tests/support/LinkedTree.h"

namespace fs = std::filesystem;
using lumira::test::LinkedTree;

namespace {

std::string SortedNames(const CFileInfoArray& array) {
  std::vector<std::string> names;
  for (int i = 0; i < array.GetCount(); ++i) names.push_back(array.GetAt(i)->GetDisplayName());
  std::sort(names.begin(), names.end());
  std::string text;
  for (const std::string& name : names) text += (text.empty() ? "" : " ") + name;
  return text;
}

// The walks of the file model over a tree holding a link to a folder outside
// it and a link to its own parent: each ends, leaves the outside as it was,
// and takes a link as a link.
TEST(FolderLinkWalks, NoWalkEntersALink) {
  struct Case {
    const char* what;
    std::function<std::string(const std::string& tree)> walk;  // answers what the walk found
    const char* found;
    const char* gone;  // in the tree afterwards, or null
  } cases[] = {
      {"delete for good",
       [](const std::string& tree) { return std::to_string(DeletePath((tree + "\\").c_str(), nullptr)); }, "1",
       ""},
      {"delete the folder link alone",
       [](const std::string& tree) { return std::to_string(DeletePath((tree + "\\out\\").c_str(), nullptr)); },
       "1", "out"},
      {"fill with every folder below",
       [](const std::string& tree) {
         CFileInfoArray array;
         array.FillFromFolder(tree.c_str(), TRUE, nullptr);
         return SortedNames(array);
       },
       "a.jpg alias.jpg b.jpg", nullptr},
      {"expand the folders of a listing",
       [](const std::string& tree) {
         CFileInfoArray array;
         array.FillFromFolder(tree.c_str(), FALSE, nullptr);
         array.ExpandFolders(nullptr);
         return SortedNames(array);
       },
       "a.jpg alias.jpg b.jpg", nullptr},
  };
  for (const auto& c : cases) {
    lumira::test::FakeMachine machine;
    CMediaBrowserServices::Register();
    LinkedTree links(machine.dir.path().string());
    const std::string before = links.OutsideListing();
    EXPECT_EQ(c.walk(platform::ToDrivePath(links.tree())), c.found) << c.what;
    EXPECT_EQ(links.OutsideListing(), before) << c.what;
    if (c.gone) {
      EXPECT_FALSE(fs::exists(fs::symlink_status(links.tree() + "/" + c.gone))) << c.what;
    }
    SetMediaBrowserServices(nullptr);
  }
}

}  // namespace
