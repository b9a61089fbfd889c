#pragma once
// The folders a navigation tree shows, as plain data: one node per distinct
// value on each level, merged from the grouped rows of the tree's query.
// The list box mirrors these nodes as its folder items.

#include <memory>
#include <vector>

#include "platform/base/CString.h"

namespace rvdba {
class IRVDBDataSet;
}
class CDBTreeLevel;

class CDBTreeNode {
 public:
  // Flags of MergeRow.
  static constexpr int kFindOnly = 1;
  static constexpr int kCounting = 4;
  static constexpr int kHidden = 8;

  CDBTreeNode() = default;
  CDBTreeNode(CDBTreeNode* parent, const CString& caption, int level);
  CDBTreeNode(const CDBTreeNode&) = delete;
  CDBTreeNode& operator=(const CDBTreeNode&) = delete;

  // Merges one row below this node from `levels[level]` to the last
  // non-empty level of the six; returns the deepest node touched, or null
  // without a level or when `kFindOnly` finds nothing.
  CDBTreeNode* MergeRow(rvdba::IRVDBDataSet* row, CDBTreeLevel* levels, int level, int flags);
  // The mark and sweep of a refresh.
  void ClearSeenFlagsRecursive();
  void RemoveUnseenItems();

  // The child whose caption equals `caption` without regard to case (Unicode
  // simple folding: "ärzte" and "ÄRZTE" are one folder).
  CDBTreeNode* Find(const CString& caption) const;

  const CString& Caption() const { return m_caption; }
  CDBTreeNode* Parent() const { return m_parent; }
  // The level index of the node's value; -1 for a root.
  int Level() const { return m_level; }
  bool IsHidden() const { return m_hidden; }
  bool IsLastLevel() const { return m_lastLevel; }
  int Count() const { return m_count; }
  const std::vector<std::unique_ptr<CDBTreeNode>>& Children() const { return m_children; }

 private:
  CDBTreeNode* m_parent = nullptr;
  CString m_caption;
  int m_level = -1;
  bool m_seen = false;
  bool m_hidden = false;
  bool m_lastLevel = false;
  int m_count = 0;
  // Sorted by caption without regard to case, folded as in Find.
  std::vector<std::unique_ptr<CDBTreeNode>> m_children;
};
