/*
 * Keeps cells in three vectors and finds them by identifier, making a missing one on a write but
 * not on a read. Public methods take the lock first and then go through Find or Newest to a cell,
 * whose own checks decide the result. Requests and state are parallel vectors: the same index
 * means the same identifier in both. The mutex is not recursive, so Find and Newest must not lock,
 * and no public method may call another.
 */
#include "engine/cells/CVideoEngineParameterStore.h"

#include <cstring>

#include "engine/cells/CVideoEngineParameter.h"

namespace {

constexpr size_t kGrowth = 5;

CVideoEngineParameter* Search(const std::vector<std::unique_ptr<CVideoEngineParameter>>& cells, int32_t id,
                              size_t* index) {
  for (size_t i = 0; i < cells.size(); ++i) {
    if (cells[i]->GetIdentifier() == id) {
      if (index) *index = i;
      return cells[i].get();
    }
  }
  return nullptr;
}

}  // namespace

CVideoEngineParameterStore::CVideoEngineParameterStore() = default;
CVideoEngineParameterStore::~CVideoEngineParameterStore() = default;

void CVideoEngineParameterStore::Grow(Cells& cells, size_t& capacity) {
  // The eleventh cell finds a capacity of 10 and raises it to 15; while there is room, the reserve
  // changes nothing.
  if (cells.size() + 1 > capacity) capacity += kGrowth;
  cells.reserve(capacity);
}

// Call with the lock held. The pointer returned outlives growth of the vector, because the vector
// holds owners of the cells and not the cells themselves.
CVideoEngineParameter* CVideoEngineParameterStore::Find(Bank bank, int32_t id, bool create) {
  if (bank == kShared) {
    if (CVideoEngineParameter* cell = Search(m_shared, id, nullptr)) return cell;
    if (!create) return nullptr;
    Grow(m_shared, m_sharedCapacity);
    m_shared.push_back(std::make_unique<CVideoEngineParameter>(id));
    return m_shared.back().get();
  }
  size_t index = 0;
  // Only the requests are searched: the index found there also serves the state, so both vectors
  // must be extended together and in the same order.
  if (!Search(m_requests, id, &index)) {
    if (!create) return nullptr;
    Grow(m_requests, m_pairedCapacity);
    // Grow has already raised the capacity that both banks share, so the state vector only has to
    // follow it.
    m_state.reserve(m_pairedCapacity);
    m_requests.push_back(std::make_unique<CVideoEngineParameter>(id));
    m_state.push_back(std::make_unique<CVideoEngineParameter>(id));
    index = m_requests.size() - 1;
  }
  return bank == kRequests ? m_requests[index].get() : m_state[index].get();
}

int CVideoEngineParameterStore::WriteInt(Bank bank, int32_t id, int32_t value) {
  std::lock_guard guard(m_lock);
  return Find(bank, id, true)->WriteInt(value);
}

int CVideoEngineParameterStore::WritePair(Bank bank, int32_t id, int32_t first, int32_t second) {
  std::lock_guard guard(m_lock);
  return Find(bank, id, true)->WritePair(first, second);
}

int CVideoEngineParameterStore::WriteBlock(Bank bank, int32_t id, const void* bytes, size_t length) {
  std::lock_guard guard(m_lock);
  return Find(bank, id, true)->WriteBlock(bytes, length);
}

int CVideoEngineParameterStore::RewriteBlock(Bank bank, int32_t id, const void* bytes, size_t length) {
  std::lock_guard guard(m_lock);
  return Find(bank, id, true)->RewriteBlock(bytes, length);
}

int CVideoEngineParameterStore::ReplaceBlock(Bank bank, int32_t id, const void* expected, const void* bytes,
                                             size_t length) {
  if (!expected || !bytes) return 0;
  std::vector<unsigned char> held(length);
  std::lock_guard guard(m_lock);
  CVideoEngineParameter* cell = Find(bank, id, false);
  // A missing cell, one that is not dirty, one of another type or one larger than `length` counts
  // as a mismatch, and nothing is written.
  if (!cell || !cell->ReadBlock(held.data(), length, false) || std::memcmp(held.data(), expected, length) != 0)
    return 0;
  return cell->WriteBlock(bytes, length);
}

int CVideoEngineParameterStore::ReadInt(Bank bank, int32_t id, int32_t& value, bool take) {
  std::lock_guard guard(m_lock);
  CVideoEngineParameter* cell = Find(bank, id, false);
  // Dropping `take` for the shared bank keeps its cells dirty; a taking read would make the next
  // reader get 0.
  return cell ? cell->ReadInt(value, take && bank != kShared) : 0;
}

int CVideoEngineParameterStore::ReadPair(Bank bank, int32_t id, int32_t& first, int32_t& second, bool take) {
  std::lock_guard guard(m_lock);
  CVideoEngineParameter* cell = Find(bank, id, false);
  return cell ? cell->ReadPair(first, second, take && bank != kShared) : 0;
}

int CVideoEngineParameterStore::ReadBlock(Bank bank, int32_t id, void* bytes, size_t capacity, bool take) {
  std::lock_guard guard(m_lock);
  CVideoEngineParameter* cell = Find(bank, id, false);
  return cell ? cell->ReadBlock(bytes, capacity, take && bank != kShared) : 0;
}

bool CVideoEngineParameterStore::IsRequestPending(int32_t id) {
  std::lock_guard guard(m_lock);
  CVideoEngineParameter* cell = Find(kRequests, id, false);
  return cell && cell->IsDirty();
}

CVideoEngineParameter* CVideoEngineParameterStore::Newest(int32_t id) {
  CVideoEngineParameter* request = Find(kRequests, id, false);
  // With a state of 3 and a waiting request of 4 this gives the request's cell; once the request
  // is taken, it gives the state's.
  return request && request->IsDirty() ? request : Find(kState, id, false);
}

int CVideoEngineParameterStore::ReadNewestInt(int32_t id, int32_t& value) {
  std::lock_guard guard(m_lock);
  CVideoEngineParameter* cell = Newest(id);
  return cell ? cell->ReadInt(value, false) : 0;
}

int CVideoEngineParameterStore::ReadNewestBlock(int32_t id, void* bytes, size_t capacity) {
  std::lock_guard guard(m_lock);
  CVideoEngineParameter* cell = Newest(id);
  return cell ? cell->ReadBlock(bytes, capacity, false) : 0;
}

int CVideoEngineParameterStore::TakeIntIntoState(int32_t id, int32_t& value) {
  std::lock_guard guard(m_lock);
  CVideoEngineParameter* request = Find(kRequests, id, false);
  if (!request || !request->ReadInt(value, true)) return 0;
  // Still under the lock, so a reader of the newest value cannot land between the cleared request
  // and the state that replaces it.
  Find(kState, id, true)->WriteInt(value);
  return 1;
}

int CVideoEngineParameterStore::TakeBlockIntoState(int32_t id, void* bytes, size_t length) {
  std::lock_guard guard(m_lock);
  CVideoEngineParameter* request = Find(kRequests, id, false);
  if (!request || !request->ReadBlock(bytes, length, true)) return 0;
  Find(kState, id, true)->WriteBlock(bytes, length);
  return 1;
}

size_t CVideoEngineParameterStore::GetCapacity(Bank bank) {
  std::lock_guard guard(m_lock);
  // This is the room reserved, not the number of cells; requests and state share one figure.
  return bank == kShared ? m_sharedCapacity : m_pairedCapacity;
}
