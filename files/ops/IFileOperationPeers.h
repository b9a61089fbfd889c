#pragma once
// What a file operation asks of the subsystems above the file model that
// may hold the files it touches: the player lets go of them, the video
// engine finishes showing one, the thumbnail caches close their files. Each
// registers itself when it exists; until then nothing holds a file and
// nothing is released.

#include "platform/base/WinTypes.h"

class IWriteProtHandlerUI;

class IFileOperationPeers {
 public:
  virtual ~IFileOperationPeers() = default;
  // The player stops every setup that uses a file under the path.
  virtual void ReleaseSetupsUsingPath(const char* path) = 0;
  // Null when the video engine shows nothing.
  virtual const char* GetRenderedPath() = 0;
  virtual void WaitForRender() = 0;
  // Closes the open per-folder cache file and holds the cache lock until
  // ReleaseThumbnailCache.
  virtual void HoldThumbnailCache() = 0;
  virtual void ReleaseThumbnailCache() = 0;
  // 1 when every unused thumbnail cache file was closed.
  virtual int ReleaseUnusedCacheFiles() = 0;
  // The application's write-protection questions.
  virtual IWriteProtHandlerUI* GetWriteProtQuestions() = 0;
};

// Registers (or, with null, withdraws) the peers; not owned.
void SetFileOperationPeers(IFileOperationPeers* peers);
IFileOperationPeers* GetFileOperationPeers();

// Holds the thumbnail caches closed while it lives.
class CThumbnailCacheHold {
 public:
  CThumbnailCacheHold();
  ~CThumbnailCacheHold();
  CThumbnailCacheHold(const CThumbnailCacheHold&) = delete;
  CThumbnailCacheHold& operator=(const CThumbnailCacheHold&) = delete;

 private:
  IFileOperationPeers* m_peers;
};

void ReleaseSetupsUsingPath(const char* path);
IWriteProtHandlerUI* GetWriteProtQuestions();
// The answer to the last companion-file question (IDOK or IDYES: handled).
BOOL GetCompanionAnswer();
void SetCompanionAnswer(BOOL handled);
