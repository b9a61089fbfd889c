/*
 * Reads and writes byte ranges of one exclusively opened file through a single window of memory.
 * SetPath stores the path and the sizing values, which Open then uses; the window is allocated
 * only by Open, so bytes added to the file later do not enlarge it. A read is copied from the
 * window, refills it from the requested offset, or goes straight to the file when it is larger
 * than the window. Writes go straight to the file and discard a window they overlap. CFile's
 * exceptions are caught here and reach callers as 0 or false.
 */
#include "thumbs/rvc3/CRVC3FileCache.h"

#include <algorithm>
#include <atomic>
#include <cstring>

#include "platform/base/CFileException.h"
#include "platform/diag/SystemInfo.h"
#include "platform/files/FileApi.h"
#include "platform/kernel/CSingleLock.h"

namespace {

constexpr double kMemoryShare = 0.01;
constexpr uint64_t kSingleLookupCapacity = 5ULL * CRVC3File::CCache::kBlockSize;
// CFile counts bytes in a UINT while lengths here are 64-bit, so long transfers are split: 2.5 GiB
// takes three calls.
constexpr UINT kRVC3FileCacheChunk = 1u << 30;
constexpr DWORD kNotContentIndexed = 0x2000;

std::atomic<uint64_t> g_budget{0};

}  // namespace

CRVC3File::CCache::CCache() {
  // Two first constructions at once may both measure the machine, but they store the same figure,
  // so no lock is needed. With 4,000,000,000 bytes reported, the budget is about 40,000,000.
  if (g_budget.load() == 0) {
    MEMORYSTATUS status{};
    status.dwLength = sizeof status;
    GlobalMemoryStatus(&status);
    g_budget.store(static_cast<uint64_t>(static_cast<double>(status.dwTotalPhys) * kMemoryShare));
  }
}

CRVC3File::CCache::~CCache() {
  bool wasEmpty = false;
  Close(wasEmpty);
}

uint64_t CRVC3File::CCache::GetMemoryBudget() { return g_budget.load(); }

void CRVC3File::CCache::SetPath(const RvOSAL::RvPath& path, uint16_t divisor, int bufferMode) {
  CSingleLock lock(&m_lock, TRUE);
  m_path = path;
  m_divisor = divisor ? divisor : 1;
  m_bufferMode = bufferMode;
  m_capacity = g_budget.load() / m_divisor;
}

// Takes no lock, so the caller holds m_lock. A length that cannot be read becomes 0, which Open
// and Close then take for an empty file.
uint64_t CRVC3File::CCache::FileLength() const {
  try {
    return m_file ? m_file->GetLength() : 0;
  } catch (CFileException* error) {
    error->Delete();
    return 0;
  }
}

void CRVC3File::CCache::Open(bool noHide, bool create) {
  CSingleLock lock(&m_lock, TRUE);
  m_usable = false;
  if (m_open) {
    bool ignored = false;
    lock.Unlock();
    Close(ignored);
    lock.Lock();
  }
  m_open = false;
  m_readOnly = true;
  m_create = create;
  // Each opening asks afresh: a file emptied by a rewrite and filled again
  // is loaded like any other.
  m_wasEmpty = false;
  const CString& path = m_path.GetFullPathString();
  // modeCreate below would make a missing file, so an opening without creation has to leave before
  // it, with m_usable false.
  if (!create && GetFileAttributes(path) == INVALID_FILE_ATTRIBUTES) return;
  auto file = std::make_unique<CFile>();
  // modeNoTruncate keeps the contents of an existing file, which modeCreate alone would empty.
  if (file->Open(path, CFile::modeReadWrite | CFile::shareExclusive | CFile::modeCreate | CFile::modeNoTruncate)) {
    m_readOnly = false;
  } else if (!file->Open(path, CFile::modeRead | CFile::shareExclusive)) {
    file.reset();
  }
  if (file) {
    m_file = std::move(file);
    m_usable = true;
    m_open = true;
    m_wasEmpty = FileLength() == 0;
  }
  // Hidden is a leading dot on this system, so only the other two bits take.
  if (!noHide)
    SetFileAttributes(path, FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE | kNotContentIndexed);
  SetUpBuffer();
}

// Picks a capacity by mode and then caps it at the file's length, so an empty file gets no buffer
// and is read directly. In mode 2 the division comes first: 1,000,000 bytes hold 4 whole blocks,
// giving 4 * 40960 = 163840 bytes, and a file shorter than one block gets no buffer.
void CRVC3File::CCache::SetUpBuffer() {
  const uint64_t length = FileLength();
  uint64_t capacity = 0;
  if (m_bufferMode == 1)
    capacity = std::min(g_budget.load() / m_divisor, kSingleLookupCapacity);
  else if (m_bufferMode == 2)
    capacity = std::min(g_budget.load(), length / kBlockSize * kBlockShare);
  else
    capacity = g_budget.load() / m_divisor;
  capacity = std::min(capacity, length);
  std::vector<uint8_t> buffer;
  if (capacity > 0) {
    buffer.assign(static_cast<size_t>(capacity), 0);
    const uint64_t keep = std::min<uint64_t>(m_buffer.size(), capacity);
    if (keep > 0) std::memcpy(buffer.data(), m_buffer.data(), static_cast<size_t>(keep));
    m_valid = std::min(m_valid, capacity);
  } else {
    m_valid = 0;
    m_bufferStart = 0;
  }
  m_buffer.swap(buffer);
  m_capacity = capacity;
}

void CRVC3File::CCache::DropBuffer() {
  std::fill(m_buffer.begin(), m_buffer.end(), 0);
  m_bufferStart = 0;
  m_valid = 0;
}

uint64_t CRVC3File::CCache::Read(void* out, uint64_t length, uint64_t offset) {
  CSingleLock lock(&m_lock, TRUE);
  if (!m_open || !m_file || length == 0) return 0;
  // Testing length against m_valid first keeps the subtraction from wrapping below zero. With 500
  // valid bytes from offset 1000, 100 bytes at 1400 are a hit (400 <= 400) and at 1401 a miss.
  if (offset >= m_bufferStart && length <= m_valid && offset - m_bufferStart <= m_valid - length) {
    std::memcpy(out, m_buffer.data() + (offset - m_bufferStart), static_cast<size_t>(length));
    return length;
  }
  try {
    if (m_file->Seek(static_cast<LONGLONG>(offset), CFile::begin) != offset) return 0;
    if (length > m_capacity || m_buffer.empty()) {
      uint64_t done = 0;
      auto* target = static_cast<uint8_t*>(out);
      while (done < length) {
        const UINT chunk = static_cast<UINT>(std::min<uint64_t>(length - done, kRVC3FileCacheChunk));
        const UINT got = m_file->Read(target + done, chunk);
        done += got;
        if (got < chunk) break;
      }
      return done;
    }
    DropBuffer();
    uint64_t got = 0;
    while (got < m_capacity) {
      const UINT chunk = static_cast<UINT>(std::min<uint64_t>(m_capacity - got, kRVC3FileCacheChunk));
      const UINT n = m_file->Read(m_buffer.data() + got, chunk);
      got += n;
      if (n < chunk) break;
    }
    // The window starts at the requested offset, which favours reading forward. m_valid counts
    // only what the file delivered, so zeros handed out past its end are not served again once the
    // file has grown.
    m_bufferStart = offset;
    m_valid = got;
    const uint64_t available = std::min(got, length);
    std::memcpy(out, m_buffer.data(), static_cast<size_t>(available));
    std::memset(static_cast<uint8_t*>(out) + available, 0, static_cast<size_t>(length - available));
    return length;
  } catch (CFileException* error) {
    error->Delete();
    DropBuffer();
    return 0;
  }
}

// Chunks written before a failure stay in the file, so after false the range may be partly new.
bool CRVC3File::CCache::Write(const void* data, uint64_t length, uint64_t offset) {
  CSingleLock lock(&m_lock, TRUE);
  if (!m_open || !m_file) return false;
  // Any overlap with the buffered range makes the buffer stale.
  if (m_valid > 0 && offset < m_bufferStart + m_valid && offset + length > m_bufferStart) DropBuffer();
  try {
    if (m_file->Seek(static_cast<LONGLONG>(offset), CFile::begin) != offset) return false;
    uint64_t done = 0;
    const auto* source = static_cast<const uint8_t*>(data);
    while (done < length) {
      const UINT chunk = static_cast<UINT>(std::min<uint64_t>(length - done, kRVC3FileCacheChunk));
      m_file->Write(source + done, chunk);
      done += chunk;
    }
    return true;
  } catch (CFileException* error) {
    error->Delete();
    return false;
  }
}

uint64_t CRVC3File::CCache::GetLength() {
  CSingleLock lock(&m_lock, TRUE);
  return m_open ? FileLength() : 0;
}

// Only ever sets `wasEmpty` to true, so the caller starts it at false. Abort closes the handle
// without throwing, which matters because the destructor comes through here.
void CRVC3File::CCache::Close(bool& wasEmpty) {
  CSingleLock lock(&m_lock, TRUE);
  if (m_open && m_file) {
    m_open = false;
    if (FileLength() == 0) wasEmpty = true;
    m_file->Abort();
  }
  m_open = false;
  m_file.reset();
  m_buffer.clear();
  m_buffer.shrink_to_fit();
  m_bufferStart = 0;
  m_valid = 0;
}
