#pragma once
// Holds the one reference that a database library factory hands out
// through an out-parameter and releases it at the end of the scope.

#include <cstdint>
#include <utility>

// A status code of the database library that means failure.
inline bool DbFailed(uint32_t code) { return (code & 0x80000000u) != 0; }

template <typename T>
class DbRef {
 public:
  DbRef() = default;
  explicit DbRef(T* adopted) : m_p(adopted) {}
  ~DbRef() { Reset(); }
  DbRef(const DbRef&) = delete;
  DbRef& operator=(const DbRef&) = delete;
  DbRef(DbRef&& other) noexcept : m_p(std::exchange(other.m_p, nullptr)) {}
  DbRef& operator=(DbRef&& other) noexcept {
    if (this != &other) {
      Reset();
      m_p = std::exchange(other.m_p, nullptr);
    }
    return *this;
  }

  // For the factory's out-parameter; drops what was held.
  T** Put() {
    Reset();
    return &m_p;
  }
  T* operator->() const { return m_p; }
  T* get() const { return m_p; }
  explicit operator bool() const { return m_p != nullptr; }
  // Gives the reference to the caller.
  T* Detach() { return std::exchange(m_p, nullptr); }
  void Reset() {
    if (m_p) std::exchange(m_p, nullptr)->Release();
  }

 private:
  T* m_p = nullptr;
};
