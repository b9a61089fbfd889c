#pragma once
// The byte FIFO between an effect's push entry and its pull entry. A writer
// reserves contiguous space and commits what it wrote; a reader is handed a
// contiguous run, works on it in place, then consumes it (possibly another
// amount, at a rate factor) or gives it back. Every reserved and every
// handed-out run is contiguous, so the data may be moved inside the storage
// when a request needs it; the stream order never changes. No lock of its
// own: the owning effect's lock covers every call.

#include <cstdint>

struct AudioBlockInfo;

class SampleFifo {
 public:
  enum : int { kUnderrun = 0x08, kRewound = 0x04 };

  explicit SampleFifo(int capacity = 0);
  ~SampleFifo();
  SampleFifo(const SampleFifo&) = delete;
  SampleFifo& operator=(const SampleFifo&) = delete;

  void Free();
  void Clear();
  // Readable bytes.
  int Count() const;
  int CountHandedOut() const;
  int GetCapacity() const { return m_capacity; }

  // At least n contiguous writable bytes, or null (n <= 0, no memory).
  uint8_t* Reserve(int n, int hint);
  int Commit(uint8_t* area, int n);
  int Push(const void* data, int n);
  uint8_t* Read(int n);
  int Rewind();
  int Consume(int n, const AudioBlockInfo* info, int granularity);
  int Begin();
  int End();
  int WrittenDuringPass() const;

  int GetStateFlags() const { return m_stateFlags; }

 private:
  // Makes the storage hold `extra` free bytes right after the data, keeping
  // the handed-out and readable bytes in stream order at its start.
  bool MakeRoom(int extra);

  uint8_t* m_storage = nullptr;
  int m_capacity = 0;
  // The handed-out run starts at m_start, the readable run follows it up to
  // m_end.
  int m_start = 0;
  int m_handedOut = 0;
  int m_end = 0;
  uint8_t* m_reserved = nullptr;
  int m_bytesWritten = 0;
  int m_bytesRead = 0;
  int m_consumedPosition = 0;
  int m_passFlags = 0;
  int m_writtenDuringPass = -1;
  int m_stateFlags = 1;
  double m_rateRemainder = 0.0;
};
