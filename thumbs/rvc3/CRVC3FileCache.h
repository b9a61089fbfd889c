#pragma once
// The file under an RVC3 cache file: opened exclusively (read-only when it
// cannot be written), with one read buffer sized from the machine's memory
// so that the many small reads of a folder's thumbnails cost few file
// accesses. Offsets are 64-bit. Every operation takes the object's lock,
// the innermost lock of the cache.

#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/paths/RvPath.h"
#include "platform/files/CFile.h"
#include "platform/kernel/CCriticalSection.h"
#include "thumbs/rvc3/CRVC3File.h"

class CRVC3File::CCache {
 public:
  // Buffer modes: 1 single lookups (at most five blocks), 2 listing a folder
  // (a fifth of the file), anything else budget / divisor.
  static constexpr int kBlockSize = 204800;
  static constexpr int kBlockShare = 40960;

  CCache();
  virtual ~CCache();
  CCache(const CCache&) = delete;
  CCache& operator=(const CCache&) = delete;

  void SetPath(const RvOSAL::RvPath& path, uint16_t divisor, int bufferMode);
  void Open(bool noHide, bool create);
  // Bytes delivered: `length` from the buffer or a refill (bytes past the
  // end of the file as 0), what the file gave for a direct read, 0 when
  // the file is not open or the offset cannot be reached.
  uint64_t Read(void* buffer, uint64_t length, uint64_t offset);
  // False when the file is not open or the write fails.
  bool Write(const void* data, uint64_t length, uint64_t offset);
  uint64_t GetLength();
  // `wasEmpty` becomes true when the file's length was 0.
  void Close(bool& wasEmpty);

  bool IsUsable() const { return m_usable; }
  void SetUsable(bool usable) { m_usable = usable; }
  bool IsOpen() const { return m_open; }
  bool IsCreate() const { return m_create; }
  bool IsReadOnly() const { return m_readOnly; }
  bool WasEmpty() const { return m_wasEmpty; }
  const RvOSAL::RvPath& GetPath() const { return m_path; }
  uint16_t GetDivisor() const { return m_divisor; }
  uint64_t GetBufferCapacity() const { return m_capacity; }

  // 1 % of the machine's physical memory, fixed by the first construction.
  static uint64_t GetMemoryBudget();

 private:
  void SetUpBuffer();
  void DropBuffer();
  uint64_t FileLength() const;

  bool m_wasEmpty = false;
  bool m_usable = true;
  bool m_open = false;
  bool m_create = false;
  bool m_readOnly = false;
  CCriticalSection m_lock;
  std::unique_ptr<CFile> m_file;
  int m_bufferMode = 0;
  RvOSAL::RvPath m_path;
  uint64_t m_bufferStart = 0;
  uint64_t m_capacity = 0;
  uint64_t m_valid = 0;
  std::vector<uint8_t> m_buffer;
  uint16_t m_divisor = 1;
};
