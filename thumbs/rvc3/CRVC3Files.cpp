/*
 * Forwards each cache operation to a folder's two files in the order held by m_order, which the
 * constructor settles. Reads and writes stop at the first kOk, while removing an entry and
 * disabling go to both files, since a lookup would otherwise still find its answer in the other
 * one. A file the constructor did not need is opened when an operation first gets to it. If
 * neither file could be opened, or the leading one is disabled, m_usable stays false and the
 * operations return kNotUsable without asking a file.
 */
#include "thumbs/rvc3/CRVC3Files.h"

#include "platform/kernel/CSingleLock.h"
#include "platform/kernel/Synch.h"
#include "platform/kernel/Time.h"

CRVC3Files::CRVC3Files(const RvOSAL::RvPath& globalName, const RvOSAL::RvPath& localName, UINT driveType,
                       DWORD serial, bool globalFirst, uint16_t divisor, int bufferMode)
    : m_bufferMode(bufferMode) {
  m_global.SetUp(globalName, driveType, serial, true, divisor, bufferMode);
  m_local.SetUp(localName, driveType, serial, false, divisor, bufferMode);
  m_order[0] = globalFirst ? 0 : 1;
  m_order[1] = globalFirst ? 1 : 0;
  // The first file that can be opened for writing leads the lookup.
  bool opened = File(m_order[0]).Open(true);
  // Indexed by file number, not by place in the order, so the swap below does not mix the flags
  // up. With the global file first and only the local one opening, m_order goes from {0, 1} to {1,
  // 0}.
  m_openedWithCreate[m_order[0]] = true;
  if (!opened) {
    opened = File(m_order[1]).Open(true);
    m_openedWithCreate[m_order[1]] = true;
    if (opened) std::swap(m_order[0], m_order[1]);
  }
  m_usable = opened && !File(m_order[0]).IsDisabled();
  Touch();
}

CRVC3Files::~CRVC3Files() {
  for (CRVC3File* file : {&m_global, &m_local}) {
    if (!file->IsOpenedOnce()) continue;
    // The index has to be saved before Reset. A failed save does not stop the reset.
    if (file->IsUsable()) file->SaveIndex();
    file->Reset(false, true);
  }
}

LONG CRVC3Files::AddRef() { return InterlockedIncrement(&m_refs); }

LONG CRVC3Files::Release() { return InterlockedDecrement(&m_refs); }

// timeGetTime counts milliseconds and wraps after about 49.7 days; an age taken as a DWORD
// difference stays right across one wrap.
void CRVC3Files::Touch() { m_lastUse.store(timeGetTime(), std::memory_order_relaxed); }

void CRVC3Files::SetBufferMode(int bufferMode) {
  m_bufferMode = bufferMode;
  m_global.SetBufferMode(bufferMode);
  m_local.SetBufferMode(bufferMode);
}

// A file first opened for a read is opened once more, with creation, when the first write reaches
// it; later calls return at the check. The result of Open is not passed on: the file's answer to
// the operation that follows decides.
void CRVC3Files::EnsureOpen(int which, bool create) {
  // Threads that meet a file not yet opened would each open it, closing
  // the handle the first is loading from.
  CSingleLock lock(&m_openLock, TRUE);
  CRVC3File& file = File(which);
  if (file.IsOpenedOnce() && (!create || m_openedWithCreate[which])) return;
  file.Open(create);
  if (create) m_openedWithCreate[which] = true;
}

// Without a kOk the caller gets the code of the file asked last, so kNoObject from the first file
// is replaced by whatever the second returns.
template <typename Ask>
int CRVC3Files::AskInOrder(Ask ask) {
  Touch();
  if (!m_usable) return CRVC3File::kNotUsable;
  int result = CRVC3File::kNotUsable;
  for (int which : m_order) {
    EnsureOpen(which, false);
    result = ask(File(which));
    if (result == CRVC3File::kOk) return result;
  }
  return result;
}

int CRVC3Files::ReadObject(const RvOSAL::RvPath& path, void* buffer, int kind, uint64_t& length, uint64_t skip) {
  const uint64_t wanted = length;
  const int result = AskInOrder([&](CRVC3File& file) {
    // `length` is both request and answer, so it is set back for each file; a value left by the
    // first attempt would otherwise become the second file's request.
    length = wanted;
    return file.ReadObject(path, buffer, kind, length, skip);
  });
  if (result != CRVC3File::kOk) length = 0;
  return result;
}

int CRVC3Files::GetObjectLength(const RvOSAL::RvPath& path, int kind, uint64_t& length) {
  const int result = AskInOrder([&](CRVC3File& file) { return file.GetObjectLength(path, kind, length); });
  if (result != CRVC3File::kOk) length = 0;
  return result;
}

int CRVC3Files::GetObjectTime(const RvOSAL::RvPath& path, int kind, FILETIME& time) {
  const int result = AskInOrder([&](CRVC3File& file) { return file.GetObjectTime(path, kind, time); });
  if (result != CRVC3File::kOk) time = FILETIME{};
  return result;
}

int CRVC3Files::GetObjectSourceSize(const RvOSAL::RvPath& path, int kind, uint64_t& size) {
  const int result = AskInOrder([&](CRVC3File& file) { return file.GetObjectSourceSize(path, kind, size); });
  if (result != CRVC3File::kOk) size = 0;
  return result;
}

int CRVC3Files::WriteObject(const RvOSAL::RvPath& path, const void* data, int kind, uint64_t length,
                            uint64_t sourceSize, const FILETIME* sourceTime, uint64_t position) {
  Touch();
  if (!m_usable) return CRVC3File::kNotUsable;
  int result = CRVC3File::kNotUsable;
  for (int which : m_order) {
    EnsureOpen(which, true);
    result = File(which).WriteObject(path, data, kind, length, sourceSize, sourceTime, position);
    if (result == CRVC3File::kOk) break;
  }
  return result;
}

int CRVC3Files::RemoveEntry(const RvOSAL::RvPath& path) {
  Touch();
  if (!m_usable) return CRVC3File::kNotUsable;
  int result = CRVC3File::kNotUsable;
  for (int which : m_order) {
    EnsureOpen(which, true);
    result = File(which).RemoveEntry(path);
  }
  return result;
}

int CRVC3Files::RemoveMissingEntries(const RvOSAL::RvPath& folder) {
  Touch();
  if (!m_usable) return CRVC3File::kNotUsable;
  int result = CRVC3File::kOk;
  // Opens nothing: a file not yet opened with creation is passed over, and kOk stands if neither
  // qualifies.
  for (int which : m_order)
    if (m_openedWithCreate[which] && File(which).IsOpenedOnce()) result = File(which).RemoveMissingEntries(folder);
  return result;
}

int CRVC3Files::SetDisabled(bool disabled) {
  Touch();
  if (!m_usable) return CRVC3File::kNotUsable;
  for (int which : m_order) {
    EnsureOpen(which, true);
    File(which).SetDisabled(disabled);
  }
  return CRVC3File::kOk;
}

int CRVC3Files::BeginEnumeration(int kind) {
  Touch();
  // Cleared first, so that after a failed start NextEntry does not go on through the file of an
  // earlier enumeration.
  m_enumerationFile = nullptr;
  if (!m_usable) return CRVC3File::kNotUsable;
  int result = 0;
  for (int which : m_order) {
    EnsureOpen(which, false);
    result = File(which).BeginEnumeration(kind);
    if (result == CRVC3File::kOk) {
      // The listing covers this one file and is not merged with the other. The pair holds a single
      // enumeration, so the next BeginEnumeration replaces it for all users of the pair.
      m_enumerationFile = &File(which);
      break;
    }
  }
  return result;
}

int CRVC3Files::NextEntry(RvOSAL::RvPath& key) {
  Touch();
  key = RvOSAL::RvPath();
  if (!m_usable) return CRVC3File::kNotUsable;
  // With no enumeration under way the answer is kOk and an empty key, so callers have to look at
  // the key as well as the code.
  if (!m_enumerationFile) return CRVC3File::kOk;
  return m_enumerationFile->NextEntry(key);
}
