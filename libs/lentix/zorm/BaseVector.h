#pragma once
// A view of size consecutive elements owned elsewhere.

#include <cstdint>

template <typename T>
class BaseVector {
 public:
  BaseVector() = default;
  BaseVector(T* data, uint32_t size) : m_data(data), m_size(size) {}
  BaseVector(const BaseVector&) = default;
  BaseVector& operator=(const BaseVector&) = default;
  virtual ~BaseVector() = default;

  T* data() { return m_data; }
  const T* data() const { return m_data; }
  uint32_t size() const { return m_size; }
  T& operator[](uint32_t i) { return m_data[i]; }
  const T& operator[](uint32_t i) const { return m_data[i]; }

  // No bounds check: the callers cut inside the vector.
  BaseVector sub(uint32_t offset, uint32_t count) const { return BaseVector(m_data + offset, count); }
  // Throws "unequal vector size" when the sizes differ.
  void copyFrom(const BaseVector& other);

 protected:
  T* m_data = nullptr;
  uint32_t m_size = 0;
};

extern template class BaseVector<float>;
extern template class BaseVector<char>;
extern template class BaseVector<unsigned char>;
