#include "mainwnd/controller/CSetupFileRelease.h"

#include "mainwnd/controller/CTessoMain.h"

CSetupFileRelease::CSetupFileRelease(CTessoMain& controller) : m_controller(controller) {
  if (!GetFileOperationPeers()) SetFileOperationPeers(this);
}

CSetupFileRelease::~CSetupFileRelease() {
  if (GetFileOperationPeers() == this) SetFileOperationPeers(nullptr);
}

void CSetupFileRelease::ReleaseSetupsUsingPath(const char* path) { m_controller.ReleaseSetupsUsingPath(path); }
