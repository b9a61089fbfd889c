#pragma once
// A vector that owns its block; the block is exactly as large as the size it
// was last reallocated for.

#include <memory>

#include "libs/lentix/zorm/BaseVector.h"

template <typename T>
class HeapVector : public BaseVector<T> {
 public:
  HeapVector() = default;
  explicit HeapVector(uint32_t size) { resize(size); }
  HeapVector(const HeapVector& other) : BaseVector<T>() { assign(other); }
  HeapVector& operator=(const HeapVector& other) {
    assign(other);
    return *this;
  }

  // Reallocates only when smaller; contents are not kept then.
  void resize(uint32_t n) {
    if (m_allocated < n) {
      m_block = std::make_unique<T[]>(n);
      m_allocated = n;
      this->m_data = m_block.get();
    }
    this->m_size = n;
  }
  void assign(const BaseVector<T>& other) {
    if (&other == this) {
      return;
    }
    resize(other.size());
    for (uint32_t i = 0; i < other.size(); ++i) {
      this->m_data[i] = other[i];
    }
  }
  void clear() {
    m_block.reset();
    m_allocated = 0;
    this->m_data = nullptr;
    this->m_size = 0;
  }

 private:
  std::unique_ptr<T[]> m_block;
  uint32_t m_allocated = 0;
};
