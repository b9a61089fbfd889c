#include "mediadb/tags/CWMMetaDataEditor.h"

#include <string>
#include <utility>
#include <vector>

#include "files/model/CFileInfo.h"
#include "platform/media/ContainerTags.h"

bool CWMMetaDataEditor::WriteTags(const CFileInfo& record) {
  std::vector<std::pair<std::string, std::string>> tags;
  const WORD present = record.GetTagFlags();
  const auto add = [&](WORD flag, const char* key, const CString& value) {
    if (present & flag) tags.emplace_back(key, value.GetString());
  };
  add(CContentInfo::HasTitle, "title", record.GetTitle());
  add(CContentInfo::HasArtist, "artist", record.GetArtist());
  add(CContentInfo::HasAlbum, "album", record.GetAlbum());
  add(CContentInfo::HasGenre, "genre", record.GetGenre());
  add(CContentInfo::HasComment, "comment", record.GetComment());
  if (present & CContentInfo::HasTrack) tags.emplace_back("track", std::to_string(record.GetTrackNumber()));
  if (present & CContentInfo::HasDate) tags.emplace_back("date", std::to_string(record.GetYear()));
  if (tags.empty()) return true;
  CString physical;
  record.GetPhysicalPath(physical);
  return platform::RewriteContainerTags(physical.GetString(), tags);
}
