/*
 * Gives readers their default answers and the ownership of the format record.
 */
#include "audio/files/CQZFile.h"

#include <cstdlib>

CQZFile::CQZFile(LPCSTR path) : m_path(path) {}

CQZFile::~CQZFile() { SetFormat(nullptr); }

bool CQZFile::ReadTags(CFileInfo*) { return false; }

int CQZFile::GetReserved() { return 0; }

void CQZFile::SetFormat(WAVEFORMATEX* format) {
  // Setting the same record again must not free it.
  if (m_format && m_format != format) std::free(m_format);
  m_format = format;
}
