/*
 * Keeps the folder tree in step with the query's rows. Each row walks down one level per column,
 * finding or inserting a node in the sorted children, and the seen marks then decide which nodes
 * survive a refresh.
 */
#include "mediadb/navigation/CDBTreeNode.h"

#include <algorithm>

#include "mediadb/navigation/CDBTreeLevel.h"

namespace {

constexpr int kLevels = 6;

}  // namespace

CDBTreeNode::CDBTreeNode(CDBTreeNode* parent, const CString& caption, int level)
    : m_parent(parent), m_caption(caption), m_level(level) {}

CDBTreeNode* CDBTreeNode::Find(const CString& caption) const {
  for (const auto& child : m_children)
    if (child->m_caption.CompareNoCase(caption) == 0) return child.get();
  return nullptr;
}

CDBTreeNode* CDBTreeNode::MergeRow(rvdba::IRVDBDataSet* row, CDBTreeLevel* levels, int level, int flags) {
  CDBTreeNode* parent = this;
  CDBTreeNode* item = nullptr;
  for (; level < kLevels && levels && !levels[level].IsEmpty(); ++level) {
    const CString& text = levels[level].GetValueText(row);
    auto& children = parent->m_children;
    // The first child not below the text is either the match or the place to insert, which keeps
    // the list sorted.
    const auto at = std::find_if(children.begin(), children.end(),
                                 [&](const auto& child) { return child->m_caption.CompareNoCase(text) >= 0; });
    if (at != children.end() && (*at)->m_caption.CompareNoCase(text) == 0) {
      item = at->get();
    } else {
      if (flags & kFindOnly) return nullptr;
      item = children.insert(at, std::make_unique<CDBTreeNode>(parent, text, level))->get();
      item->m_lastLevel = level + 1 >= kLevels || levels[level + 1].IsEmpty();
    }
    // Only the first row since the marks were cleared sets the hidden state; later rows leave it
    // alone.
    if (!item->m_seen) item->m_hidden = (flags & kHidden) != 0;
    item->m_seen = true;
    if (!(flags & kFindOnly)) ++item->m_count;
    parent = item;
  }
  return item;
}

void CDBTreeNode::ClearSeenFlagsRecursive() {
  for (auto& child : m_children) {
    child->m_seen = false;
    child->m_count = 0;
    child->ClearSeenFlagsRecursive();
  }
}

void CDBTreeNode::RemoveUnseenItems() {
  // Removing a node also destroys everything below it.
  std::erase_if(m_children, [](const auto& child) { return !child->m_seen; });
  for (auto& child : m_children) child->RemoveUnseenItems();
}
