#pragma once
// The shared-ownership pointer of the GUI: the object plus a separately
// allocated count. A pointer that holds an object but no count does not own
// it; the first copy creates the count, and the last release deletes the
// object through its destructor. One thread only: the count is a plain int.

#include <type_traits>
#include <utility>

template <typename T>
struct Deleter {
  void operator()(T* object) const { delete object; }
};

template <typename T, typename D = Deleter<T>>
class SmartPointer {
 public:
  SmartPointer() = default;
  // Holds `object` without owning it until the first copy is made.
  explicit SmartPointer(T* object) : m_object(object) {}
  // Takes ownership: the count starts at 1.
  static SmartPointer Owning(T* object) {
    SmartPointer p(object);
    if (object) p.m_count = new int(1);
    return p;
  }
  SmartPointer(const SmartPointer& other) : m_object(other.m_object), m_count(other.m_count) { AddRef(other); }
  // A pointer to a derived class shares its count with a pointer to a base
  // (whose destructor must then be virtual).
  template <typename U, typename E>
    requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>)
  SmartPointer(const SmartPointer<U, E>& other)  // NOLINT: converts like a plain pointer
      : m_object(other.m_object), m_count(other.m_count) {
    if (!m_object) return;
    if (!m_count) {
      m_count = new int(1);
      const_cast<SmartPointer<U, E>&>(other).m_count = m_count;
    }
    ++*m_count;
  }
  SmartPointer(SmartPointer&& other) noexcept
      : m_object(std::exchange(other.m_object, nullptr)), m_count(std::exchange(other.m_count, nullptr)) {}
  SmartPointer& operator=(SmartPointer other) noexcept {
    std::swap(m_object, other.m_object);
    std::swap(m_count, other.m_count);
    return *this;
  }
  ~SmartPointer() { Release(); }

  void Release() {
    if (m_count && --*m_count == 0) {
      if (m_object) D()(m_object);
      delete m_count;
    }
    m_count = nullptr;
    m_object = nullptr;
  }

  T* Get() const { return m_object; }
  T* operator->() const { return m_object; }
  T& operator*() const { return *m_object; }
  explicit operator bool() const { return m_object != nullptr; }
  int UseCount() const { return m_count ? *m_count : 0; }

 private:
  template <typename U, typename E>
  friend class SmartPointer;

  // Copying an object without a count makes the count, shared by both.
  void AddRef(const SmartPointer& other) {
    if (!m_object) return;
    if (!m_count) {
      m_count = new int(1);
      const_cast<SmartPointer&>(other).m_count = m_count;
    }
    ++*m_count;
  }

  T* m_object = nullptr;
  int* m_count = nullptr;
};
