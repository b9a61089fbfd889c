#include "foundation/ini/CRVIniFileInternLock.h"

#include "foundation/ini/CRVIniContent.h"

CRVIniFile::CBaseInternLock::CBaseInternLock(CRITICAL_SECTION* lock, bool alreadyHeld) { Take(lock, alreadyHeld); }

CRVIniFile::CBaseInternLock::CBaseInternLock(const CRVIniFile& file) {
  Take(file.m_content ? file.m_content->GetLock() : nullptr, file.m_locked);
}

CRVIniFile::CBaseInternLock::~CBaseInternLock() { CBaseInternLock::Release(); }

void CRVIniFile::CBaseInternLock::Take(CRITICAL_SECTION* lock, bool alreadyHeld) {
  m_lock = lock;
  m_alreadyHeld = alreadyHeld;
  m_valid = lock != nullptr;
  if (m_lock && !m_alreadyHeld) EnterCriticalSection(m_lock);
}

bool CRVIniFile::CBaseInternLock::Release() {
  if (!m_lock) return false;
  CRITICAL_SECTION* lock = m_lock;
  m_lock = nullptr;
  if (m_alreadyHeld) return false;
  LeaveCriticalSection(lock);
  return true;
}
