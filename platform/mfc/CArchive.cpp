#include "platform/mfc/CArchive.h"

#include "platform/base/CException.h"
#include "platform/files/CFile.h"

CArchive::CArchive(CFile* file, UINT mode, int, void*) : m_pFile(file), m_nMode(mode) {}

CArchive::~CArchive() {
  if (!m_pFile || IsLoading() || (m_nMode & bNoFlushOnDelete)) return;
  // A destructor must not throw; a flush that fails here is the caller's to
  // notice through Close.
  try {
    m_pFile->Flush();
  } catch (CException* error) {
    error->Delete();
  }
}

UINT CArchive::Read(void* buffer, UINT count) {
  if (!m_pFile || !IsLoading() || !buffer || count == 0) return 0;
  // The file may answer a large read in pieces; the archive reads until the
  // count is met or the file ends.
  UINT total = 0;
  auto* bytes = static_cast<BYTE*>(buffer);
  while (total < count) {
    const UINT got = m_pFile->Read(bytes + total, count - total);
    if (got == 0) break;
    total += got;
  }
  return total;
}

void CArchive::Write(const void* buffer, UINT count) {
  if (!m_pFile || !IsStoring() || !buffer || count == 0) return;
  m_pFile->Write(buffer, count);
}

void CArchive::Flush() {
  if (m_pFile && IsStoring()) m_pFile->Flush();
}

void CArchive::Close() {
  Flush();
  m_pFile = nullptr;
}
