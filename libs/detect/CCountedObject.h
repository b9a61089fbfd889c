#pragma once
// The detector's objects start at a count of 0 and are deleted by the
// Release that takes the count to 0 or below, which returns 0 in every
// case. The count is the only state guarded for other threads; deletion
// happens after the lock is left.

#include <mutex>

template <typename Interface>
class CCountedObject : public Interface {
 public:
  int AddRef() override {
    std::lock_guard<std::mutex> hold(m_refLock);
    return ++m_refs;
  }

  int Release() override {
    bool last = false;
    {
      std::lock_guard<std::mutex> hold(m_refLock);
      last = --m_refs <= 0;
    }
    if (last) {
      delete this;
    }
    return 0;
  }

 private:
  int m_refs = 0;
  std::mutex m_refLock;
};
