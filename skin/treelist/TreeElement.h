#pragma once
// One node of a tree-list control, handed out by the element pool. The
// first two words are the sibling links of the parent's child list.

#include <cstdint>

#include "platform/base/WinTypes.h"
#include "skin/treelist/TreeList.h"

struct TreeElement : TreeListNode {
  static constexpr int kTextSize = 68;  // at most 67 bytes and the terminator

  TreeList children;  // children.count is the child count
  TreeElement* parent = nullptr;
  uint32_t state = 0;
  RECT layoutRect{0, 0, 0, 0};
  int32_t data = 0;
  int32_t image = -1;
  int32_t selectedImage = -1;
  int32_t measuredWidth = -1;
  int32_t measuredHeight = -1;
  char text[kTextSize] = {};
  RECT margins{0, 0, 0, 0};
  // Set while the element lies on the pool's free list, so that a second
  // free is caught instead of corrupting the counts.
  bool freed = false;

  int32_t ChildCount() const { return children.count; }
  TreeElement* FirstChild() const { return static_cast<TreeElement*>(children.First()); }
  TreeElement* LastChild() const { return static_cast<TreeElement*>(children.Last()); }
  TreeElement* NextSibling() const { return static_cast<TreeElement*>(TreeList::Next(this)); }
  TreeElement* PrevSibling() const { return static_cast<TreeElement*>(TreeList::Prev(this)); }
  // Copies at most 67 bytes, never cutting a UTF-8 character.
  void SetText(const char* value);
};
