/*
 * Copies elements between two views of equal length; the target is never resized, because a view
 * owns no storage it could grow.
 */
#include "libs/lentix/zorm/BaseVector.h"

#include <algorithm>

#include "libs/lentix/zorm/ZORMException.h"

template <typename T>
void BaseVector<T>::copyFrom(const BaseVector& other) {
  if (&other == this) {
    return;
  }
  if (other.m_size != m_size) {
    throw ZORMException("unequal vector size", "zorm/base_vector", 393);
  }
  std::copy_n(other.m_data, m_size, m_data);
}

template class BaseVector<float>;
template class BaseVector<char>;
template class BaseVector<unsigned char>;
