#include "files/manager/CFileSystemManagerService.h"

CFileSystemManagerService::CFileSystemManagerService() { SetTavikQZFactory(this); }

CFileSystemManagerService::~CFileSystemManagerService() {
  Destroy();
  SetTavikQZFactory(nullptr);
}

bool CFileSystemManagerService::Create() {
  if (!m_manager) m_manager = std::make_unique<CTavikQZ>();
  return true;
}

void CFileSystemManagerService::Destroy() { m_manager.reset(); }
