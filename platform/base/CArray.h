#pragma once
// The class library's growable array. Indexes are checked: reading or
// writing outside the array throws std::out_of_range instead of touching
// memory that is not the array's.

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "platform/base/CObject.h"

template <typename TYPE, typename ARG_TYPE = const TYPE&>
class CArray : public CObject {
 public:
  CArray() = default;
  CArray(const CArray&) = default;
  CArray& operator=(const CArray&) = default;

  INT_PTR GetSize() const { return static_cast<INT_PTR>(m_data.size()); }
  INT_PTR GetCount() const { return GetSize(); }
  INT_PTR GetUpperBound() const { return GetSize() - 1; }
  BOOL IsEmpty() const { return m_data.empty(); }

  // `growBy` is accepted for compatibility; the vector grows geometrically.
  void SetSize(INT_PTR newSize, INT_PTR growBy = -1) {
    (void)growBy;
    m_data.resize(static_cast<size_t>(std::max<INT_PTR>(newSize, 0)));
  }
  void FreeExtra() { m_data.shrink_to_fit(); }
  void RemoveAll() { m_data.clear(); }

  const TYPE& GetAt(INT_PTR index) const { return m_data.at(Index(index)); }
  TYPE& GetAt(INT_PTR index) { return m_data.at(Index(index)); }
  void SetAt(INT_PTR index, ARG_TYPE element) { m_data.at(Index(index)) = element; }
  TYPE& ElementAt(INT_PTR index) { return m_data.at(Index(index)); }
  const TYPE& operator[](INT_PTR index) const { return GetAt(index); }
  TYPE& operator[](INT_PTR index) { return GetAt(index); }
  const TYPE* GetData() const { return m_data.data(); }
  TYPE* GetData() { return m_data.data(); }

  // Grows the array as needed to hold `index`.
  void SetAtGrow(INT_PTR index, ARG_TYPE element) {
    if (index < 0) throw std::out_of_range("CArray::SetAtGrow");
    if (index >= GetSize()) SetSize(index + 1);
    m_data[static_cast<size_t>(index)] = element;
  }
  INT_PTR Add(ARG_TYPE element) {
    m_data.push_back(element);
    return GetUpperBound();
  }
  // Returns the index of the first appended element.
  INT_PTR Append(const CArray& other) {
    const INT_PTR first = GetSize();
    m_data.insert(m_data.end(), other.m_data.begin(), other.m_data.end());
    return first;
  }
  void Copy(const CArray& other) { m_data = other.m_data; }

  // Inserting past the end grows the array with default elements first.
  void InsertAt(INT_PTR index, ARG_TYPE element, INT_PTR count = 1) {
    if (index < 0 || count < 0) throw std::out_of_range("CArray::InsertAt");
    if (index > GetSize()) SetSize(index);
    m_data.insert(m_data.begin() + index, static_cast<size_t>(count), element);
  }
  void InsertAt(INT_PTR startIndex, const CArray* other) {
    if (startIndex < 0 || !other) throw std::out_of_range("CArray::InsertAt");
    if (startIndex > GetSize()) SetSize(startIndex);
    const std::vector<TYPE> copy = other->m_data;  // `other` may be this array
    m_data.insert(m_data.begin() + startIndex, copy.begin(), copy.end());
  }
  void RemoveAt(INT_PTR index, INT_PTR count = 1) {
    if (index < 0 || count < 0 || index + count > GetSize()) throw std::out_of_range("CArray::RemoveAt");
    m_data.erase(m_data.begin() + index, m_data.begin() + index + count);
  }

  // Range-for over the elements.
  auto begin() { return m_data.begin(); }
  auto end() { return m_data.end(); }
  auto begin() const { return m_data.begin(); }
  auto end() const { return m_data.end(); }

 private:
  static size_t Index(INT_PTR index) {
    return index < 0 ? static_cast<size_t>(-1) : static_cast<size_t>(index);
  }

  std::vector<TYPE> m_data;
};

// The class library's ready-made arrays.
using CPtrArray = CArray<void*, void*>;
using CDWordArray = CArray<DWORD, DWORD>;
using CUIntArray = CArray<UINT, UINT>;
using CWordArray = CArray<WORD, WORD>;
using CByteArray = CArray<BYTE, BYTE>;
