#pragma once
// What a file operation asks of the subsystems above the file model that
// may hold the files it touches: the player lets go of them, the video
// engine finishes showing one, the thumbnail caches close their files. Each
// registers itself when it exists; until then nothing holds a file and
// nothing is released.

#include <functional>
#include <optional>

#include "platform/base/WinTypes.h"

class CFileInfo;
class IWriteProtHandlerUI;

class IFileOperationPeers {
 public:
  virtual ~IFileOperationPeers() = default;
  // The player stops every setup that uses a file under the path.
  virtual void ReleaseSetupsUsingPath(const char* path) = 0;
  // Whether either player setup holds anything.
  virtual bool HaveSetupContent() = 0;
  // A tag edit of a file that a setup has loaded as its track: `write` runs
  // while the setups are held, and those setups take the record's tags, so
  // that what they show follows. Its result, or nothing (and `write` not
  // run) when no setup has the file loaded.
  virtual std::optional<bool> WriteTagsToLoadedTracks(const CFileInfo& record, const std::function<bool()>& write) = 0;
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
bool HaveSetupContent();
std::optional<bool> WriteTagsToLoadedTracks(const CFileInfo& record, const std::function<bool()>& write);
IWriteProtHandlerUI* GetWriteProtQuestions();
// The answer to the last companion-file question (IDOK or IDYES: handled).
BOOL GetCompanionAnswer();
void SetCompanionAnswer(BOOL handled);
