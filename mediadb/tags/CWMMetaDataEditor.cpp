/*
 * Collects a record's tags as key and value texts and has the container rewritten with them in a
 * single call. The record's tag flags decide which content fields take part, while rating and
 * tempo have validity tests of their own.
 */
#include "mediadb/tags/CWMMetaDataEditor.h"

#include <string>
#include <utility>
#include <vector>

#include "files/model/CFileInfo.h"
#include "platform/media/ContainerTags.h"

bool CWMMetaDataEditor::WriteTags(const CFileInfo& record) {
  std::vector<std::pair<std::string, std::string>> tags;
  const WORD present = record.GetTagFlags();
  // The flag decides, not the text: a field that is present but empty is passed on as an empty
  // value.
  const auto add = [&](WORD flag, const char* key, const CString& value) {
    if (present & flag) tags.emplace_back(key, value.GetString());
  };
  add(CContentInfo::HasTitle, "title", record.GetTitle());
  add(CContentInfo::HasArtist, "artist", record.GetArtist());
  add(CContentInfo::HasAlbum, "album", record.GetAlbum());
  add(CContentInfo::HasGenre, "genre", record.GetGenre());
  add(CContentInfo::HasComment, "comment", record.GetComment());
  // The container's writer files "track" as WM/TrackNumber; players read
  // the older WM/Track too, so both get the number.
  if (present & CContentInfo::HasTrack) {
    const std::string track = std::to_string(record.GetTrackNumber());
    tags.emplace_back("track", track);
    tags.emplace_back("WM/Track", track);
  }
  if (present & CContentInfo::HasDate) tags.emplace_back("date", std::to_string(record.GetYear()));
  if (record.m_rating.IsRated()) tags.emplace_back("rating", std::to_string(record.m_rating.GetRating()));
  // The tempo is cut to whole beats, 127.9 to "127"; below 1 it would become "0" and is left out.
  if ((record.m_streamFlags & CStreamInfo::TempoValid) && record.m_tempo >= 1.0f)
    tags.emplace_back("WM/BeatsPerMinute", std::to_string(static_cast<int>(record.m_tempo)));
  // With nothing to write the file is not touched, and that counts as success.
  if (tags.empty()) return true;
  CString physical;
  record.GetPhysicalPath(physical);
  return platform::RewriteContainerTags(physical.GetString(), tags);
}
