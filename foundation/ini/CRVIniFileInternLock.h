#pragma once
// The guard that every operation of an ini handle holds: it takes the
// content's lock for the call unless the handle already holds it.

#include "foundation/ini/CRVIniFile.h"

class CRVIniFile::CBaseInternLock {
 public:
  CBaseInternLock(CRITICAL_SECTION* lock, bool alreadyHeld);
  explicit CBaseInternLock(const CRVIniFile& file);
  virtual ~CBaseInternLock();
  CBaseInternLock(const CBaseInternLock&) = delete;
  CBaseInternLock& operator=(const CBaseInternLock&) = delete;

  // Lets the lock go unless it was already held; true when it let one go.
  virtual bool Release();
  bool IsValid() const { return m_valid; }

 protected:
  CBaseInternLock() = default;
  void Take(CRITICAL_SECTION* lock, bool alreadyHeld);
  void SetValid(bool valid) { m_valid = valid; }

 private:
  CRITICAL_SECTION* m_lock = nullptr;
  bool m_alreadyHeld = false;
  bool m_valid = false;
};
