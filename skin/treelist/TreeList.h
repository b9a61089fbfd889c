#pragma once
// The intrusive doubly linked list under the tree-list pool: pools, free
// elements and every element's children. Each node begins with its two links;
// the header holds a head and a tail sentinel, so a walk from `head.next`
// ends at the node whose `next` is null (the tail sentinel) or after `count`
// nodes. Counters are passed explicitly where a caller keeps its own.

#include <cstdint>

struct TreeListNode {
  TreeListNode* next = nullptr;
  TreeListNode* prev = nullptr;
};

struct TreeList {
  TreeListNode head;  // head.next: first node; head.prev stays null
  TreeListNode tail;  // tail.prev: last node; tail.next stays null
  int32_t count = 0;

  TreeList() { NewList(this, nullptr); }
  TreeList(const TreeList&) = delete;
  TreeList& operator=(const TreeList&) = delete;

  bool IsEmpty() const { return head.next == &tail; }
  TreeListNode* First() const { return IsEmpty() ? nullptr : head.next; }
  TreeListNode* Last() const { return IsEmpty() ? nullptr : tail.prev; }
  // The node after `node` in its list, null at the end.
  static TreeListNode* Next(const TreeListNode* node) { return node->next && node->next->next ? node->next : nullptr; }
  // The node before `node`, null at the start.
  static TreeListNode* Prev(const TreeListNode* node) { return node->prev && node->prev->prev ? node->prev : nullptr; }

  static void NewList(TreeList* list, int32_t* counter);
  static void AddHead(TreeList* list, TreeListNode* node, int32_t* counter);
  static void AddTail(TreeList* list, TreeListNode* node, int32_t* counter);
  // Without a predecessor (or with the list's head sentinel) the node goes first.
  static void InsertAfter(TreeList* list, TreeListNode* node, TreeListNode* predecessor, int32_t* counter);
  // Unlinks from whatever list holds the node; changes only a given counter.
  static void Remove(TreeListNode* node, int32_t* counter);
  static TreeListNode* RemHead(TreeList* list, int32_t* counter);
};
