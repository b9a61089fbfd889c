#pragma once
// The file-system manager as a service of the application object: made at
// start with the drive manager and the watch of drives and discs, handed out
// through GetTavikQZ while it lives, deleted at the end.

#include <memory>

#include "app/core/IStartupService.h"
#include "files/manager/CTavikQZ.h"

class CFileSystemManagerService : public IStartupService, public CTavikQZFactory {
 public:
  CFileSystemManagerService();
  ~CFileSystemManagerService() override;
  CFileSystemManagerService(const CFileSystemManagerService&) = delete;
  CFileSystemManagerService& operator=(const CFileSystemManagerService&) = delete;

  bool Create() override;
  void Destroy() override;
  CTavikQZ* GetTavikQZ() override { return m_manager.get(); }

 private:
  std::unique_ptr<CTavikQZ> m_manager;
  bool m_watchingDevices = false;
};
