/*
 * Passes string reads and writes to one ini handle and answers for itself while that is not open.
 */
#include "imaging/sidefile/CIniBase.h"

CIniBase::~CIniBase() = default;

int CIniBase::GetString(const char* section, const char* key, const char* defaultText, char* buffer, int size) {
  if (!m_ini.IsOpen()) {
    // The default text is not used here: a closed store reads as an empty string.
    if (buffer && size > 0) buffer[0] = 0;
    return 0;
  }
  return m_ini.GetStringToBuffer(section, key, defaultText, buffer, size);
}

bool CIniBase::WriteString(const char* section, const char* key, const char* text) {
  return m_ini.IsOpen() && m_ini.WriteString(section, key, text);
}

CString CIniBase::GetFilePath() const { return m_ini.GetFilePath(); }
