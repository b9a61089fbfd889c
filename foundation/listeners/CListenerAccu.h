#pragma once
// A thread-safe list of listener pointers in insertion order. The list never
// owns its listeners: a listener that ends first must remove itself. An
// object that reports events derives from the list of its listener
// interface and fires its events over a snapshot or the list itself.
//
// Header-only: settings values, singletons, markup entities and the skin
// toolkit all keep their listener lists with it.

#include <algorithm>
#include <list>
#include <mutex>

#include "platform/kernel/Synch.h"

template <typename I>
class CListenerAccu {
 public:
  CListenerAccu() { InitializeCriticalSection(&m_lock); }
  CListenerAccu(const CListenerAccu& other) : CListenerAccu() { Assign(other); }
  CListenerAccu& operator=(const CListenerAccu& other) { return Assign(other); }
  virtual ~CListenerAccu() {
    {
      std::lock_guard guard(m_lock);
      m_listeners.clear();
    }
    DeleteCriticalSection(&m_lock);
  }

  virtual void RemoveAllListeners() {
    std::lock_guard guard(m_lock);
    m_listeners.clear();
  }

  // Appends unless the pointer is null or already listed.
  virtual void AddListener(I* listener) {
    if (!listener) return;
    std::lock_guard guard(m_lock);
    if (std::find(m_listeners.begin(), m_listeners.end(), listener) == m_listeners.end())
      m_listeners.push_back(listener);
  }

  // Removes every entry equal to the pointer.
  virtual void RemoveListener(I* listener) {
    if (!listener) return;
    std::lock_guard guard(m_lock);
    m_listeners.remove(listener);
  }

  // Own lock first, then the other list's.
  virtual CListenerAccu& Assign(const CListenerAccu& other) {
    if (&other == this) return *this;
    std::lock_guard guard(m_lock);
    std::lock_guard otherGuard(other.m_lock);
    m_listeners = other.m_listeners;
    return *this;
  }

  bool IsEmpty() const {
    std::lock_guard guard(m_lock);
    return m_listeners.empty();
  }

  // A copy of the entries, for deliveries that must not hold the lock.
  std::list<I*> GetListeners() const {
    std::lock_guard guard(m_lock);
    return m_listeners;
  }

  // Whether the pointer is listed now. A delivery over a copy asks before
  // each call, so that a listener removed (and perhaps deleted) by an
  // earlier one during the same delivery is not called.
  bool Contains(I* listener) const {
    std::lock_guard guard(m_lock);
    return std::find(m_listeners.begin(), m_listeners.end(), listener) != m_listeners.end();
  }

  // Calls `call` for every listener in order while the lock is held, so a
  // listener must not wait for a thread that changes this list.
  template <typename F>
  void ForEachLocked(F&& call) const {
    std::lock_guard guard(m_lock);
    for (I* listener : m_listeners) call(listener);
  }

 protected:
  // The entries themselves, for fan-outs that walk the list without the lock
  // on the owning thread.
  const std::list<I*>& Listeners() const { return m_listeners; }
  CRITICAL_SECTION& Lock() const { return m_lock; }

 private:
  mutable CRITICAL_SECTION m_lock{};
  std::list<I*> m_listeners;
};
