#include "skin/treelist/TreeList.h"

namespace {
void Link(TreeListNode* node, TreeListNode* before, TreeListNode* after) {
  node->prev = before;
  node->next = after;
  before->next = node;
  after->prev = node;
}
}  // namespace

void TreeList::NewList(TreeList* list, int32_t* counter) {
  list->head.next = &list->tail;
  list->head.prev = nullptr;
  list->tail.prev = &list->head;
  list->tail.next = nullptr;
  list->count = 0;
  if (counter) *counter = 0;
}

void TreeList::AddHead(TreeList* list, TreeListNode* node, int32_t* counter) {
  Link(node, &list->head, list->head.next);
  ++*(counter ? counter : &list->count);
}

void TreeList::AddTail(TreeList* list, TreeListNode* node, int32_t* counter) {
  Link(node, list->tail.prev, &list->tail);
  ++*(counter ? counter : &list->count);
}

void TreeList::InsertAfter(TreeList* list, TreeListNode* node, TreeListNode* predecessor, int32_t* counter) {
  if (!predecessor || predecessor == &list->head) {
    AddHead(list, node, counter);
    return;
  }
  Link(node, predecessor, predecessor->next);
  ++*(counter ? counter : &list->count);
}

void TreeList::Remove(TreeListNode* node, int32_t* counter) {
  if (node->prev) node->prev->next = node->next;
  if (node->next) node->next->prev = node->prev;
  node->next = node->prev = nullptr;
  if (counter) --*counter;
}

TreeListNode* TreeList::RemHead(TreeList* list, int32_t* counter) {
  if (list->IsEmpty()) return nullptr;
  TreeListNode* node = list->head.next;
  Remove(node, nullptr);
  --*(counter ? counter : &list->count);
  return node;
}
