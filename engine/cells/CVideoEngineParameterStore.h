#pragma once
// The engine's three banks of cells: requests (written by GUI threads,
// taken once by the engine's frame), state (the values of the picture on
// show, published after every frame) and shared values. A request cell and
// its state cell are made together. GUI threads write while the engine
// thread takes, so every operation holds the store's lock.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

class CVideoEngineParameter;

class CVideoEngineParameterStore {
 public:
  enum Bank { kRequests = 1, kState = 2, kShared = 3 };

  CVideoEngineParameterStore();
  ~CVideoEngineParameterStore();
  CVideoEngineParameterStore(const CVideoEngineParameterStore&) = delete;
  CVideoEngineParameterStore& operator=(const CVideoEngineParameterStore&) = delete;

  int WriteInt(Bank bank, int32_t id, int32_t value);
  int WritePair(Bank bank, int32_t id, int32_t first, int32_t second);
  int WriteBlock(Bank bank, int32_t id, const void* bytes, size_t length);
  // A block write that does not make the cell pending.
  int RewriteBlock(Bank bank, int32_t id, const void* bytes, size_t length);
  // Writes the block only while the cell still holds `expected`, in one
  // step: a value another thread wrote meanwhile wins. 1 when written.
  int ReplaceBlock(Bank bank, int32_t id, const void* expected, const void* bytes, size_t length);
  // Shared values are never taken.
  int ReadInt(Bank bank, int32_t id, int32_t& value, bool take);
  int ReadPair(Bank bank, int32_t id, int32_t& first, int32_t& second, bool take);
  int ReadBlock(Bank bank, int32_t id, void* bytes, size_t capacity, bool take);
  bool IsRequestPending(int32_t id);
  // The newest value of a paired cell: its request while one waits, else
  // its state. A command that steps a value or changes one member of a
  // block starts from it, so that a change asked for before the engine
  // took the last one does not undo that one.
  int ReadNewestInt(int32_t id, int32_t& value);
  int ReadNewestBlock(int32_t id, void* bytes, size_t capacity);
  // Takes the request and writes it as the cell's state in one step: until
  // the frame publishes the picture's own values, the state says what was
  // asked for.
  int TakeIntIntoState(int32_t id, int32_t& value);
  int TakeBlockIntoState(int32_t id, void* bytes, size_t length);

  size_t GetCapacity(Bank bank);

 private:
  using Cells = std::vector<std::unique_ptr<CVideoEngineParameter>>;
  // The cell of `id` in `bank`, made on a write; null on a read of an
  // identifier without one.
  CVideoEngineParameter* Find(Bank bank, int32_t id, bool create);
  // The request of `id` while one waits, else its state; null without
  // either. Under the lock.
  CVideoEngineParameter* Newest(int32_t id);
  static void Grow(Cells& cells, size_t& capacity);

  std::mutex m_lock;
  Cells m_requests;
  Cells m_state;
  Cells m_shared;
  // Room as the arrays grow: 10 at first, then 5 at a time.
  size_t m_pairedCapacity = 10;
  size_t m_sharedCapacity = 10;
};
