#include "audio/buffer/NodeList.h"

namespace {

// The pseudo-node after the last node (its prev is the head's last word).
ListNode* TailNode(NodeListHead* head) { return reinterpret_cast<ListNode*>(&head->last); }
// The pseudo-node before the first node (its next is the head's first word).
ListNode* FrontNode(NodeListHead* head) { return reinterpret_cast<ListNode*>(&head->zero); }

}  // namespace

void InitNodeList(NodeListHead* head, int* count) {
  head->last = FrontNode(head);
  head->zero = nullptr;
  head->first = TailNode(head);
  if (count) *count = 0;
}

void AppendNode(NodeListHead* head, ListNode* node, int* count) {
  node->next = TailNode(head);
  node->prev = head->last;
  head->last->next = node;
  head->last = node;
  if (count) ++*count;
}

void PrependNode(NodeListHead* head, ListNode* node, int* count) {
  node->prev = FrontNode(head);
  node->next = head->first;
  head->first->prev = node;
  head->first = node;
  if (count) ++*count;
}
