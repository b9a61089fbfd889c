/*
 * Adds ownership and growth to the row-major view of BaseMatrix. The inherited data pointer
 * mirrors the owned block, so every path that replaces the block also resets the pointer, and
 * views taken earlier dangle after growth. Capacity counts elements, not rows, and stays within 32
 * bits; shapes are multiplied in 64 bits before that limit is applied. The growing methods differ
 * in what survives: setSize drops the contents when it reallocates, while addRows and reserve
 * carry them over.
 */
#pragma once
// A matrix that owns its row-major block and keeps a capacity. It never
// over-allocates: every growth allocates exactly what is needed.
//
// readBuffer and writeBuffer are the byte form of a matrix ("MAT" buffer),
// for float, unsigned char and unsigned int elements.

#include <algorithm>
#include <cstddef>
#include <memory>

#include "libs/lentix/zorm/BaseMatrix.h"
#include "libs/lentix/zorm/ZORMException.h"

template <typename T>
class HeapMatrix : public BaseMatrix<T> {
 public:
  HeapMatrix() = default;
  HeapMatrix(uint32_t rows, uint32_t cols) { setSize(rows, cols); }
  HeapMatrix(const BaseMatrix<T>& other) : BaseMatrix<T>() { copyOf(other); }
  // The base starts empty and copyOf gives the copy its own block; copying the base would leave
  // two matrices pointing at one block. Declaring the copy operations also suppresses implicit
  // moves, so std::move on a matrix still copies.
  HeapMatrix(const HeapMatrix& other) : BaseMatrix<T>() { copyOf(other); }
  HeapMatrix& operator=(const HeapMatrix& other) {
    assign(other);
    return *this;
  }

  uint32_t capacity() const { return m_capacity; }

  // Contents are not kept when the block grows.
  void setSize(uint32_t rows, uint32_t cols) {
    const uint64_t needed = uint64_t{rows} * cols;
    // A smaller or equal shape reuses the block, whose old elements stay and are read under the
    // new column count; only a fresh block is zeroed.
    if (m_capacity < needed) {
      allocate(checkedCount(needed));
    }
    this->m_rows = rows;
    this->m_cols = cols;
  }

  void addRows(uint32_t n) {
    if (this->m_cols == 0) {
      throw ZORMException("column size is 0", "zorm/heap_matrix", 222);
    }
    // With at least one column, a total within the capacity also bounds the row count, so the
    // addition to m_rows below cannot wrap.
    const uint64_t needed = uint64_t{this->m_cols} * (uint64_t{this->m_rows} + n);
    if (m_capacity < needed) {
      // The new rows are left uninitialised; callers must fill them.
      std::unique_ptr<T[]> grown(new T[checkedCount(needed)]);
      std::copy_n(this->m_data, this->count(), grown.get());
      m_block = std::move(grown);
      m_capacity = static_cast<uint32_t>(needed);
      this->m_data = m_block.get();
    }
    this->m_rows += n;
  }

  void appendRow(const BaseVector<T>& v) {
    if (this->m_cols == 0) {
      // An empty matrix takes its width from the first row appended.
      this->m_cols = v.size();
    }
    if (this->m_cols != v.size()) {
      throw ZORMException("different column sizes", "zorm/heap_matrix", 253);
    }
    addRows(1);
    // The offset uses the row count already raised by addRows: appending to 4 x 3 writes at (5 -
    // 1) * 3 = 12.
    std::copy_n(v.data(), v.size(), this->m_data + (std::size_t{this->m_rows} - 1) * this->m_cols);
  }

  void appendMatrix(const BaseMatrix<T>& m) {
    if (this->m_cols == 0) {
      this->m_cols = m.cols();
    }
    if (this->m_cols != m.cols()) {
      throw ZORMException("different column sizes", "zorm/heap_matrix", 242);
    }
    // Must be taken before addRows, which changes the count; it marks where the appended elements
    // begin.
    const std::size_t before = this->count();
    // m may be this matrix: copy its elements before the block moves.
    HeapMatrix source(m);
    addRows(source.rows());
    std::copy_n(source.data(), source.count(), this->m_data + before);
  }

  void eraseFirstRows(uint32_t n) {
    if (n > this->m_rows) {
      throw ZORMException("excerpt is too long", "zorm/heap_matrix", 656);
    }
    const std::size_t from = std::size_t{n} * this->m_cols;
    // The target lies before the source, so a front-to-back copy handles the overlap. Erasing 2
    // rows of 5 x 3 moves elements 6 to 14 down to 0 to 8; the capacity is kept.
    std::copy(this->m_data + from, this->m_data + this->count(), this->m_data);
    this->m_rows -= n;
  }

  void assign(const BaseMatrix<T>& m) {
    if (&m == this) {
      return;
    }
    // Compares for inequality, not for too small, so assigning a smaller matrix also shrinks the
    // block to an exact fit.
    if (m.count() != m_capacity) {
      allocate(checkedCount(m.count()));
    }
    this->m_rows = m.rows();
    this->m_cols = m.cols();
    std::copy_n(m.data(), m.count(), this->m_data);
  }

  // No range check: the callers pass blocks inside m.
  void assignBlock(const BaseMatrix<T>& m, uint32_t firstRow, uint32_t rowCount, uint32_t firstCol,
                   uint32_t colCount) {
    // The copy lets m be this matrix, since setSize may free or reshape the block being read.
    HeapMatrix source(m);
    setSize(rowCount, colCount);
    for (uint32_t r = 0; r < rowCount; ++r) {
      std::copy_n(&source(firstRow + r, firstCol), colCount, &(*this)(r, 0));
    }
  }

  // Makes room for at least `elements`, keeping the contents and the shape.
  void reserve(uint64_t elements) {
    if (m_capacity < elements) {
      std::unique_ptr<T[]> grown(new T[checkedCount(elements)]);
      std::copy_n(this->m_data, this->count(), grown.get());
      m_block = std::move(grown);
      m_capacity = static_cast<uint32_t>(elements);
      this->m_data = m_block.get();
    }
  }

  // Frees the block: 0 x 0 without capacity.
  void release() {
    m_block.reset();
    m_capacity = 0;
    this->m_data = nullptr;
    this->m_rows = 0;
    this->m_cols = 0;
  }

  std::size_t readBuffer(const unsigned char* bytes, std::size_t length);
  std::size_t writeBuffer(unsigned char* out, std::size_t capacity, const char* mode) const;
  // 20 + rows x cols x element size.
  std::size_t bufferSize() const { return 20 + static_cast<std::size_t>(this->count()) * sizeof(T); }

 private:
  // Keeps capacities representable in 32 bits: 65536 x 65535 elements pass, 65536 x 65536 throw.
  static uint32_t checkedCount(uint64_t count) {
    if (count > UINT32_MAX) {
      throw std::bad_alloc();
    }
    return static_cast<uint32_t>(count);
  }
  void allocate(uint32_t count) {
    m_block.reset(count ? new T[count]() : nullptr);
    m_capacity = count;
    this->m_data = m_block.get();
  }
  void copyOf(const BaseMatrix<T>& other) {
    allocate(checkedCount(other.count()));
    this->m_rows = other.rows();
    this->m_cols = other.cols();
    std::copy_n(other.data(), other.count(), this->m_data);
  }

  std::unique_ptr<T[]> m_block;
  uint32_t m_capacity = 0;
};

// Declared before use so that callers bind to these specialisations; the general template has no
// definition here.
template <>
std::size_t HeapMatrix<float>::readBuffer(const unsigned char* bytes, std::size_t length);
template <>
std::size_t HeapMatrix<unsigned char>::readBuffer(const unsigned char* bytes, std::size_t length);
template <>
std::size_t HeapMatrix<unsigned int>::readBuffer(const unsigned char* bytes, std::size_t length);
template <>
std::size_t HeapMatrix<float>::writeBuffer(unsigned char* out, std::size_t capacity, const char* mode) const;
template <>
std::size_t HeapMatrix<unsigned char>::writeBuffer(unsigned char* out, std::size_t capacity, const char* mode) const;
template <>
std::size_t HeapMatrix<unsigned int>::writeBuffer(unsigned char* out, std::size_t capacity, const char* mode) const;
