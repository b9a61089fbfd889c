#pragma once
// A thread-safe first-in-first-out byte queue on a ring that grows on
// demand: encoders and readers push whatever block sizes they get and pull
// the block sizes their codec wants. One producer and one consumer thread
// may use a queue at once; every operation takes the queue's lock.
//
// A queue is initialised with a nonzero capacity before use; until then a
// write is refused, since doubling a capacity of 0 never makes room.

#include <atomic>
#include <memory>
#include <mutex>

#include "platform/base/WinTypes.h"

class CRingBufferQueue {
 public:
  CRingBufferQueue();
  virtual ~CRingBufferQueue();
  CRingBufferQueue(const CRingBufferQueue&) = delete;
  CRingBufferQueue& operator=(const CRingBufferQueue&) = delete;

  // FALSE for 0 bytes or when the storage cannot be had. An initialised
  // queue is emptied and grows to `bytes` when it is smaller.
  BOOL Init(DWORD bytes);
  // Empties the queue.
  void Reset();
  // Appends; grows by doubling when the free room is too small. FALSE for
  // no data, an uninitialised queue or when growing fails (nothing written).
  BOOL Write(const void* source, DWORD bytes);
  // Takes min(fill, bytes) bytes from the front, leaving the rest of the
  // destination untouched; TRUE unless `destination` is null or bytes 0.
  // Callers read the fill first to know what they will get.
  BOOL Read(void* destination, DWORD bytes);
  // Reallocates to `newCapacity` keeping the queued bytes in order.
  BOOL Grow(DWORD newCapacity);

  DWORD GetCapacity() const { return m_capacity; }
  // Bytes queued: a snapshot taken without the lock, which callers read to
  // decide how much to pull.
  DWORD GetFill() const { return m_fill.load(std::memory_order_acquire); }
  // Offsets of the read and write positions in the storage.
  DWORD GetReadOffset() const { return m_read; }
  DWORD GetWriteOffset() const { return m_write; }
  const BYTE* GetStorage() const { return m_storage.get(); }

 private:
  DWORD m_capacity = 0;
  std::atomic<DWORD> m_fill{0};
  std::unique_ptr<BYTE[]> m_storage;
  DWORD m_read = 0;
  DWORD m_write = 0;
  std::recursive_mutex m_lock;
};
