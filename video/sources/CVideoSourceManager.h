#pragma once
// The engine's video sources, one per video slot that plays a file, found by
// the source id stored in the slot. Ids start at 1 and are never reused.

#include <forward_list>
#include <memory>

#include "engine/core/IVideoSources.h"

class CVideoSource;

class CVideoSourceManager : public IVideoSources {
 public:
  CVideoSourceManager();
  ~CVideoSourceManager() override;

  BOOL AddSource(CFileInfo* file, VideoSlot& slot) override;
  void RemoveSource(VideoSlot& slot) override;
  const BYTE* GetSourceFrame(LONG sourceId, LONG frame) override;
  BOOL GetSourceFormat(const VideoSlot& slot, VideoFormatInfo& format) override;

  // The source of that id, or null.
  CVideoSource* FindSource(LONG sourceId) const;

 private:
  // Newest first.
  std::forward_list<std::unique_ptr<CVideoSource>> m_sources;
  LONG m_nextId = 1;
};

// Lets the engine make its sources with this manager, and gives it the list
// of network streams.
void RegisterVideoSources();
