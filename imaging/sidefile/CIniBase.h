#pragma once
// Owns one handle on an ini file; the side-file classes read and write
// through it.

#include "foundation/ini/CRVIniFile.h"
#include "platform/base/CString.h"

class CIniBase {
 public:
  CIniBase() = default;
  virtual ~CIniBase();
  CIniBase(const CIniBase&) = delete;
  CIniBase& operator=(const CIniBase&) = delete;

  // The length read; 0 when the store is not open.
  virtual int GetString(const char* section, const char* key, const char* defaultText, char* buffer, int size);
  // false, doing nothing, when the store is not open.
  virtual bool WriteString(const char* section, const char* key, const char* text);
  virtual CString GetFilePath() const;

 protected:
  CRVIniFile m_ini;
};
