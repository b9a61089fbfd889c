#pragma once
// A folder tree holding the symbolic links a recursive walk must not enter:
//   tree/a.jpg, tree/sub/b.jpg
//   tree/out -> ../outside          a folder outside the tree
//   tree/sub/up -> ..               the link's own parent: a loop
//   tree/alias.jpg -> ../outside/keep.jpg
//   outside/keep.jpg, outside/deep/keep2.jpg
// Walks over `tree` must leave `outside` as it was and end.

#include <string>

namespace lumira::test {

class LinkedTree {
 public:
  // Makes the tree and its outside in the Linux folder `base`.
  explicit LinkedTree(const std::string& base);

  // Linux paths.
  std::string tree() const { return tree_; }
  std::string outside() const { return outside_; }
  // Every entry below `outside` with the content of its files, sorted:
  // compared before and after a walk.
  std::string OutsideListing() const;

 private:
  std::string tree_;
  std::string outside_;
};

}  // namespace lumira::test
