#pragma once
// The class library's doubly linked list, walked with POSITION handles. A
// POSITION stays valid until its own element is removed, so code may remove
// the element it just stepped over. Reading the head or tail of an empty
// list throws std::out_of_range.

#include <stdexcept>

#include "platform/base/CObject.h"
#include "platform/base/Position.h"

template <typename TYPE, typename ARG_TYPE = const TYPE&>
class CList : public CObject {
  struct Node {
    Node* next;
    Node* prev;
    TYPE data;
  };

 public:
  // The block size tuned allocation in the original; nodes are allocated one by one here.
  explicit CList(INT_PTR blockSize = 10) { (void)blockSize; }
  CList(const CList&) = delete;
  CList& operator=(const CList&) = delete;
  ~CList() override { RemoveAll(); }

  INT_PTR GetCount() const { return m_count; }
  INT_PTR GetSize() const { return m_count; }
  BOOL IsEmpty() const { return m_count == 0; }

  TYPE& GetHead() { return Checked(m_head)->data; }
  const TYPE& GetHead() const { return Checked(m_head)->data; }
  TYPE& GetTail() { return Checked(m_tail)->data; }
  const TYPE& GetTail() const { return Checked(m_tail)->data; }

  TYPE RemoveHead() {
    Node* node = Checked(m_head);
    TYPE value = node->data;
    Unlink(node);
    return value;
  }
  TYPE RemoveTail() {
    Node* node = Checked(m_tail);
    TYPE value = node->data;
    Unlink(node);
    return value;
  }

  POSITION AddHead(ARG_TYPE element) { return InsertBefore(GetHeadPosition(), element); }
  POSITION AddTail(ARG_TYPE element) { return InsertAfter(GetTailPosition(), element); }
  void AddHead(const CList* other) {
    // Walking backwards keeps the other list's order; a list added to itself
    // stops at its old head.
    if (!other) return;
    const INT_PTR count = other->m_count;
    Node* n = other->m_tail;
    for (INT_PTR i = 0; i < count; ++i, n = n->prev) AddHead(n->data);
  }
  void AddTail(const CList* other) {
    if (!other) return;
    const INT_PTR count = other->m_count;
    Node* n = other->m_head;
    for (INT_PTR i = 0; i < count; ++i, n = n->next) AddTail(n->data);
  }
  void RemoveAll() {
    while (m_head) Unlink(m_head);
  }

  POSITION GetHeadPosition() const { return ToPosition(m_head); }
  POSITION GetTailPosition() const { return ToPosition(m_tail); }
  TYPE& GetNext(POSITION& position) {
    Node* node = Checked(FromPosition(position));
    position = ToPosition(node->next);
    return node->data;
  }
  const TYPE& GetNext(POSITION& position) const { return const_cast<CList*>(this)->GetNext(position); }
  TYPE& GetPrev(POSITION& position) {
    Node* node = Checked(FromPosition(position));
    position = ToPosition(node->prev);
    return node->data;
  }
  const TYPE& GetPrev(POSITION& position) const { return const_cast<CList*>(this)->GetPrev(position); }
  TYPE& GetAt(POSITION position) { return Checked(FromPosition(position))->data; }
  const TYPE& GetAt(POSITION position) const { return Checked(FromPosition(position))->data; }
  void SetAt(POSITION position, ARG_TYPE element) { Checked(FromPosition(position))->data = element; }
  void RemoveAt(POSITION position) { Unlink(Checked(FromPosition(position))); }

  // A NULL position inserts at the head (InsertBefore) or the tail (InsertAfter).
  POSITION InsertBefore(POSITION position, ARG_TYPE element) {
    Node* before = FromPosition(position);
    if (!before) before = m_head;
    Node* node = new Node{before, before ? before->prev : nullptr, element};
    Link(node);
    return ToPosition(node);
  }
  POSITION InsertAfter(POSITION position, ARG_TYPE element) {
    Node* after = FromPosition(position);
    if (!after) after = m_tail;
    Node* node = new Node{after ? after->next : nullptr, after, element};
    Link(node);
    return ToPosition(node);
  }

  // The first element equal to `value` after `startAfter` (from the head
  // when NULL), or NULL.
  POSITION Find(ARG_TYPE value, POSITION startAfter = nullptr) const {
    Node* node = startAfter ? FromPosition(startAfter)->next : m_head;
    for (; node; node = node->next)
      if (node->data == value) return ToPosition(node);
    return nullptr;
  }
  POSITION FindIndex(INT_PTR index) const {
    if (index < 0 || index >= m_count) return nullptr;
    Node* node = m_head;
    while (index-- > 0) node = node->next;
    return ToPosition(node);
  }

 private:
  static POSITION ToPosition(Node* node) { return reinterpret_cast<POSITION>(node); }
  static Node* FromPosition(POSITION position) { return reinterpret_cast<Node*>(position); }
  static Node* Checked(Node* node) {
    if (!node) throw std::out_of_range("CList: no element at this position");
    return node;
  }

  void Link(Node* node) {
    (node->prev ? node->prev->next : m_head) = node;
    (node->next ? node->next->prev : m_tail) = node;
    ++m_count;
  }
  void Unlink(Node* node) {
    (node->prev ? node->prev->next : m_head) = node->next;
    (node->next ? node->next->prev : m_tail) = node->prev;
    --m_count;
    delete node;
  }

  Node* m_head = nullptr;
  Node* m_tail = nullptr;
  INT_PTR m_count = 0;
};

using CPtrList = CList<void*, void*>;
using CObList = CList<CObject*, CObject*>;
