/*
 * Gives raw access to frames by id on top of m_tags, and registers the factory through which the
 * file model creates these objects.
 */
#include "thumbs/tags/CId3v2TagFile.h"

#include "thumbs/tags/ID3V2Frame.h"

bool CId3v2TagFile::GetFrameData(const char* id, std::string& data) {
  const ID3V2Frame* frame = m_tags.FindFrame(id);
  if (!frame) return false;
  data.assign(reinterpret_cast<const char*>(frame->GetData()), frame->GetDataSize());
  return true;
}

void CId3v2TagFile::SetFrameData(const char* id, const std::string& data) {
  const auto* bytes = reinterpret_cast<const BYTE*>(data.data());
  // An existing frame is changed in place, so setting an id again adds no second frame.
  if (ID3V2Frame* frame = m_tags.FindFrame(id)) {
    frame->SetData(bytes, static_cast<DWORD>(data.size()));
    return;
  }
  ID3V2Frame* frame = m_tags.CreateFrame(id);
  if (!frame) return;
  frame->SetData(bytes, static_cast<DWORD>(data.size()));
  // AddFrame takes ownership only when it succeeds; otherwise the new frame is still ours to
  // delete.
  if (!m_tags.AddFrame(frame)) delete frame;
}

void CId3v2TagFile::RemoveFrame(const char* id) {
  // Removing an id the tag lacks does nothing.
  if (ID3V2Frame* frame = m_tags.FindFrame(id)) m_tags.RemoveFrame(frame);
}

void RegisterId3v2TagFile() {
  SetId3v2TagFileFactory([](const char* path) -> std::unique_ptr<IId3v2TagFile> {
    return std::make_unique<CId3v2TagFile>(path);
  });
}
