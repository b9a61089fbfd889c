/*
 * Maps the source id kept in a video slot to the source that plays its file. AddSource replaces
 * the slot's source and writes the new id, the frame and format calls look that id up, and
 * RemoveSource destroys the source and sets the id to 0, which stands for no source.
 */
#include "video/sources/CVideoSourceManager.h"

#include "platform/files/SpecialFolders.h"
#include "video/sources/CStreamSourceList.h"
#include "video/sources/CVideoSource.h"

namespace {

std::unique_ptr<IVideoSources> MakeVideoSources() { return std::make_unique<CVideoSourceManager>(); }

}  // namespace

CVideoSourceManager::CVideoSourceManager() = default;

// Defined here because deleting the list's sources needs the complete CVideoSource, which the
// header only declares.
CVideoSourceManager::~CVideoSourceManager() = default;

CVideoSource* CVideoSourceManager::FindSource(LONG sourceId) const {
  for (const auto& source : m_sources)
    if (source->GetSourceId() == sourceId) return source.get();
  return nullptr;
}

BOOL CVideoSourceManager::AddSource(CFileInfo* file, VideoSlot& slot) {
  if (slot.sourceId != 0) RemoveSource(slot);
  const LONG id = m_nextId++;
  slot.sourceId = id;
  m_sources.push_front(std::make_unique<CVideoSource>(id));
  // The node stays when the file cannot be opened: the slot keeps its id.
  return m_sources.front()->Open(file, slot);
}

void CVideoSourceManager::RemoveSource(VideoSlot& slot) {
  const LONG id = slot.sourceId;
  m_sources.remove_if([id, found = false](const std::unique_ptr<CVideoSource>& source) mutable {
    if (found || source->GetSourceId() != id) return false;
    found = true;
    return true;
  });
  slot.sourceId = 0;
}

const BYTE* CVideoSourceManager::GetSourceFrame(LONG sourceId, LONG frame) {
  CVideoSource* source = sourceId != 0 ? FindSource(sourceId) : nullptr;
  return source ? source->GetFrame(frame) : nullptr;
}

BOOL CVideoSourceManager::GetSourceFormat(const VideoSlot& slot, VideoFormatInfo& format) {
  const CVideoSource* source = FindSource(slot.sourceId);
  // An id alone does not prove an open file: a source whose Open failed stays listed, and `format`
  // is then left untouched.
  if (!source || source->GetState() != CVideoSource::kOpen) return FALSE;
  format = source->GetFormat();
  return TRUE;
}

void RegisterVideoSources() {
  engine::SetVideoSourcesMaker(&MakeVideoSources);
  // Static, so that the address given to the engine stays valid after this function returns.
  static CStreamSourceList streams(platform::GetProgramDataFolder() + "\\Palette");
  engine::SetStreamSources(&streams);
}
