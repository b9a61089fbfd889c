#pragma once
// Small intrusive lists of plain records whose first two words are the
// previous and the next pointer. A head is three words: the last node, a
// zero word and the first node. The head's second and third words form the
// pseudo-node before the first node, and the head itself is the pseudo-node
// after the last one, so a walk from the first node ends at a node whose
// next pointer is null, and neither insertion needs a special case.

struct ListNode {
  ListNode* prev;
  ListNode* next;
};

struct NodeListHead {
  ListNode* last;
  ListNode* zero;
  ListNode* first;
};

// The optional count is set to 0 or raised by one.
void InitNodeList(NodeListHead* head, int* count);
void AppendNode(NodeListHead* head, ListNode* node, int* count);
void PrependNode(NodeListHead* head, ListNode* node, int* count);
