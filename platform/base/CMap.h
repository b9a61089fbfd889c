#pragma once
// The class library's hash map, walked with GetStartPosition/GetNextAssoc.
// The walk order is the bucket order, not the insertion order. Removing the
// entry just returned by GetNextAssoc keeps the position valid.
//
// Keys are hashed with HashKey<ARG_KEY>; integers, enums, pointers and text
// (anything that converts to LPCTSTR) have one; other key types specialise it.

#include <cstring>
#include <stdexcept>
#include <type_traits>
#include <vector>

#include "platform/base/CObject.h"
#include "platform/base/CString.h"
#include "platform/base/Position.h"

UINT HashText(LPCTSTR key);

template <typename ARG_KEY>
UINT HashKey(ARG_KEY key) {
  using Key = std::remove_cvref_t<ARG_KEY>;
  if constexpr (std::is_integral_v<Key> || std::is_enum_v<Key>) {
    const auto v = static_cast<uint64_t>(key);
    return static_cast<UINT>((v * 0x9E3779B97F4A7C15ull) >> 32);
  } else if constexpr (std::is_convertible_v<ARG_KEY, LPCTSTR>) {
    return HashText(static_cast<LPCTSTR>(key));
  } else if constexpr (std::is_pointer_v<Key>) {
    return HashKey<uintptr_t>(reinterpret_cast<uintptr_t>(key));
  } else {
    static_assert(sizeof(Key) == 0, "specialise HashKey for this key type");
  }
}

template <typename KEY, typename ARG_KEY, typename VALUE, typename ARG_VALUE>
class CMap : public CObject {
  struct Node {
    Node* next;
    UINT hash;
    KEY key;
    VALUE value;
  };

 public:
  // The block size tuned allocation in the original; nodes are allocated one by one here.
  explicit CMap(INT_PTR blockSize = 10) { (void)blockSize; }
  CMap(const CMap&) = delete;
  CMap& operator=(const CMap&) = delete;
  ~CMap() override { RemoveAll(); }

  INT_PTR GetCount() const { return m_count; }
  INT_PTR GetSize() const { return m_count; }
  BOOL IsEmpty() const { return m_count == 0; }
  UINT GetHashTableSize() const { return static_cast<UINT>(m_buckets.size()); }

  // Sets the number of buckets of an empty map.
  void InitHashTable(UINT hashSize, BOOL allocNow = TRUE) {
    (void)allocNow;
    if (m_count == 0 && hashSize > 0) m_buckets.assign(hashSize, nullptr);
  }

  BOOL Lookup(ARG_KEY key, VALUE& value) const {
    const Node* node = FindNode(key);
    if (!node) return FALSE;
    value = node->value;
    return TRUE;
  }
  // The value of `key`, made with a default value when absent.
  VALUE& operator[](ARG_KEY key) {
    if (Node* node = FindNode(key)) return node->value;
    if (static_cast<size_t>(m_count) >= 2 * m_buckets.size()) Rehash(2 * m_buckets.size() + 1);
    const UINT hash = HashKey<ARG_KEY>(key);
    Node*& head = m_buckets[hash % m_buckets.size()];
    head = new Node{head, hash, KEY(key), VALUE()};
    ++m_count;
    return head->value;
  }
  void SetAt(ARG_KEY key, ARG_VALUE value) { (*this)[key] = value; }

  BOOL RemoveKey(ARG_KEY key) {
    const UINT hash = HashKey<ARG_KEY>(key);
    for (Node** link = &m_buckets[hash % m_buckets.size()]; *link; link = &(*link)->next) {
      Node* node = *link;
      if (node->hash != hash || !(node->key == key)) continue;
      *link = node->next;
      delete node;
      --m_count;
      return TRUE;
    }
    return FALSE;
  }
  void RemoveAll() {
    for (Node*& head : m_buckets) {
      while (head) {
        Node* next = head->next;
        delete head;
        head = next;
      }
    }
    m_count = 0;
  }

  POSITION GetStartPosition() const { return ToPosition(FirstFrom(0)); }
  void GetNextAssoc(POSITION& position, KEY& key, VALUE& value) const {
    const Node* node = reinterpret_cast<const Node*>(position);
    if (!node) throw std::out_of_range("CMap::GetNextAssoc past the end");
    position = ToPosition(node->next ? node->next : FirstFrom(node->hash % m_buckets.size() + 1));
    key = node->key;
    value = node->value;
  }

 private:
  static POSITION ToPosition(const Node* node) { return reinterpret_cast<POSITION>(const_cast<Node*>(node)); }

  Node* FirstFrom(size_t bucket) const {
    for (; bucket < m_buckets.size(); ++bucket)
      if (m_buckets[bucket]) return m_buckets[bucket];
    return nullptr;
  }
  Node* FindNode(ARG_KEY key) const {
    const UINT hash = HashKey<ARG_KEY>(key);
    for (Node* node = m_buckets[hash % m_buckets.size()]; node; node = node->next)
      if (node->hash == hash && node->key == key) return node;
    return nullptr;
  }
  void Rehash(size_t size) {
    std::vector<Node*> buckets(size, nullptr);
    for (Node* head : m_buckets) {
      while (head) {
        Node* next = head->next;
        Node*& slot = buckets[head->hash % size];
        head->next = slot;
        slot = head;
        head = next;
      }
    }
    m_buckets.swap(buckets);
  }

  std::vector<Node*> m_buckets = std::vector<Node*>(17, nullptr);
  INT_PTR m_count = 0;
};

// The class library's ready-made maps; text keys are case-sensitive.
using CMapStringToPtr = CMap<CString, LPCTSTR, void*, void*>;
using CMapStringToString = CMap<CString, LPCTSTR, CString, LPCTSTR>;
using CMapStringToOb = CMap<CString, LPCTSTR, CObject*, CObject*>;
using CMapPtrToPtr = CMap<void*, void*, void*, void*>;
using CMapWordToPtr = CMap<WORD, WORD, void*, void*>;
