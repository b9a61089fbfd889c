#include "tests/support/LinkedTree.h"

#include <algorithm>
#include <filesystem>
#include <vector>

namespace lumira::test {

namespace fs = std::filesystem;

LinkedTree::LinkedTree(const TempDir& dir) : tree_(dir.file("tree")), outside_(dir.file("outside")) {
  dir.write("tree/a.jpg", "photo a");
  dir.write("tree/sub/b.jpg", "photo b");
  dir.write("outside/keep.jpg", "kept");
  dir.write("outside/deep/keep2.jpg", "kept too");
  fs::create_directory_symlink("../outside", tree_ + "/out");
  fs::create_directory_symlink("..", tree_ + "/sub/up");
  fs::create_symlink("../outside/keep.jpg", tree_ + "/alias.jpg");
}

std::string LinkedTree::OutsideListing() const {
  std::vector<std::string> entries;
  for (const auto& entry : fs::recursive_directory_iterator(outside_)) {
    std::string line = fs::relative(entry.path(), outside_).string();
    if (entry.is_regular_file()) line += "=" + TempDir::read(entry.path().string());
    entries.push_back(std::move(line));
  }
  std::sort(entries.begin(), entries.end());
  std::string listing;
  for (const std::string& line : entries) listing += line + "\n";
  return listing;
}

}  // namespace lumira::test
