/*
 * Cuts ranges of rows out of a matrix as views that share its elements, and instantiates the
 * template for the element types the header declares extern.
 */
#include "libs/lentix/zorm/BaseMatrix.h"

#include "libs/lentix/zorm/ZORMException.h"

template <typename T>
BaseMatrix<T> BaseMatrix<T>::rowBlock(uint32_t first, uint32_t count) const {
  // Adding in 64 bits keeps first = 4294967295 with count = 1 from wrapping to 0 and passing.
  if (uint64_t{m_rows} < uint64_t{first} + count) {
    throw ZORMException("Index exceeds matrix dimension", "zorm/base_matrix", 254);
  }
  return BaseMatrix(m_data + std::size_t{first} * m_cols, count, m_cols);
}

template class BaseMatrix<float>;
template class BaseMatrix<char>;
template class BaseMatrix<unsigned char>;
template class BaseMatrix<unsigned int>;
