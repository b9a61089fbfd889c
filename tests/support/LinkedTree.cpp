/*
 * Lays out two sibling folders under `base`, with links leading from one to the other, and turns
 * the outside one into a text that can be compared.
 */
#include "tests/support/LinkedTree.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

#include "tests/support/TempDir.h"

namespace lumira::test {

namespace fs = std::filesystem;

LinkedTree::LinkedTree(const std::string& base) : tree_(base + "/tree"), outside_(base + "/outside") {
  const auto write = [](const std::string& path, const std::string& content) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << content;
  };
  write(tree_ + "/a.jpg", "photo a");
  write(tree_ + "/sub/b.jpg", "photo b");
  write(outside_ + "/keep.jpg", "kept");
  write(outside_ + "/deep/keep2.jpg", "kept too");
  // Relative targets are resolved from the folder holding the link, not the working directory:
  // "../outside" in `tree` is `base`/outside.
  fs::create_directory_symlink("../outside", tree_ + "/out");
  fs::create_directory_symlink("..", tree_ + "/sub/up");
  fs::create_symlink("../outside/keep.jpg", tree_ + "/alias.jpg");
}

// A folder gives its relative path, a file also its content, as in "deep/keep2.jpg=kept too", so a
// changed file shows as well as a missing one.
std::string LinkedTree::OutsideListing() const {
  std::vector<std::string> entries;
  for (const auto& entry : fs::recursive_directory_iterator(outside_)) {
    std::string line = fs::relative(entry.path(), outside_).string();
    if (entry.is_regular_file()) line += "=" + TempDir::read(entry.path().string());
    entries.push_back(std::move(line));
  }
  // Directory iteration has no fixed order.
  std::sort(entries.begin(), entries.end());
  std::string listing;
  for (const std::string& line : entries) listing += line + "\n";
  return listing;
}

}  // namespace lumira::test
