#pragma once
// A view of a row-major block of rows x cols elements owned elsewhere.

#include <cstdint>

#include "libs/lentix/zorm/BaseVector.h"

template <typename T>
class BaseMatrix {
 public:
  BaseMatrix() = default;
  BaseMatrix(T* data, uint32_t rows, uint32_t cols) : m_data(data), m_rows(rows), m_cols(cols) {}
  BaseMatrix(const BaseMatrix&) = default;
  BaseMatrix& operator=(const BaseMatrix&) = default;
  virtual ~BaseMatrix() = default;

  T* data() { return m_data; }
  const T* data() const { return m_data; }
  uint32_t rows() const { return m_rows; }
  uint32_t cols() const { return m_cols; }
  // rows x cols, in 64 bits so that no shape read from a file wraps.
  uint64_t count() const { return uint64_t{m_rows} * m_cols; }
  bool isEmpty() const { return count() == 0; }
  T& operator()(uint32_t r, uint32_t c) { return m_data[std::size_t{r} * m_cols + c]; }
  const T& operator()(uint32_t r, uint32_t c) const { return m_data[std::size_t{r} * m_cols + c]; }

  // No bounds check.
  BaseVector<T> row(uint32_t i) const { return BaseVector<T>(m_data + std::size_t{i} * m_cols, m_cols); }
  // Throws "Index exceeds matrix dimension" when the block runs past the rows.
  BaseMatrix rowBlock(uint32_t first, uint32_t count) const;

 protected:
  T* m_data = nullptr;
  uint32_t m_rows = 0;
  uint32_t m_cols = 0;
};

extern template class BaseMatrix<float>;
extern template class BaseMatrix<char>;
extern template class BaseMatrix<unsigned char>;
extern template class BaseMatrix<unsigned int>;
