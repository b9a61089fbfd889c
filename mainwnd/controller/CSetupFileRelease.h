#pragma once
// The player's answer to the file operations: before a file is moved,
// renamed or deleted, the setups that hold it let go of it; a tag edit of
// a file they play goes through them. The rest of
// what a file operation may ask (the video on show, the thumbnail caches,
// the write-protection questions) belongs to other subsystems; until they
// answer, nothing of theirs holds a file.

#include "files/ops/IFileOperationPeers.h"

class CTessoMain;

class CSetupFileRelease : public IFileOperationPeers {
 public:
  // Registers itself unless other peers are registered already.
  explicit CSetupFileRelease(CTessoMain& controller);
  // Withdraws itself when it is still the registered one.
  ~CSetupFileRelease() override;
  CSetupFileRelease(const CSetupFileRelease&) = delete;
  CSetupFileRelease& operator=(const CSetupFileRelease&) = delete;

  void ReleaseSetupsUsingPath(const char* path) override;
  bool HaveSetupContent() override;
  std::optional<bool> WriteTagsToLoadedTracks(const CFileInfo& record, const std::function<bool()>& write) override;
  const char* GetRenderedPath() override { return nullptr; }
  void WaitForRender() override {}
  void HoldThumbnailCache() override {}
  void ReleaseThumbnailCache() override {}
  int ReleaseUnusedCacheFiles() override { return 1; }
  IWriteProtHandlerUI* GetWriteProtQuestions() override { return nullptr; }

 private:
  CTessoMain& m_controller;
};
