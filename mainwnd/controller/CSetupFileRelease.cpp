/*
 * Forwards file operations to the controller, which is held by reference and must outlive this
 * object.
 */
#include "mainwnd/controller/CSetupFileRelease.h"

#include "mainwnd/controller/CTessoMain.h"

CSetupFileRelease::CSetupFileRelease(CTessoMain& controller) : m_controller(controller) {
  if (!GetFileOperationPeers()) SetFileOperationPeers(this);
}

CSetupFileRelease::~CSetupFileRelease() {
  // The comparison keeps another object's registration intact.
  if (GetFileOperationPeers() == this) SetFileOperationPeers(nullptr);
}

void CSetupFileRelease::ReleaseSetupsUsingPath(const char* path) { m_controller.ReleaseSetupsUsingPath(path); }

bool CSetupFileRelease::HaveSetupContent() { return m_controller.HaveSetupContent(); }

// The optional passes through unchanged, so an empty one stays distinct from a write that returned
// false.
std::optional<bool> CSetupFileRelease::WriteTagsToLoadedTracks(const CFileInfo& record,
                                                               const std::function<bool()>& write) {
  return m_controller.WriteTagsToLoadedTracks(record, write);
}
