/*
 * Fills a media record's tags from three sources: the file's ID3v2 tag, name and text pairs from
 * other formats, and another record. ReadID3v2Tags overwrites whatever the tag has a value for,
 * while the other two functions look at the record's tag flags and fill gaps only. The order of
 * calls therefore decides which source wins. Empty values are skipped throughout, so a missing
 * text never erases one the record already has.
 */
#include "files/manager/ReadID3Tags.h"

#include <cstdlib>
#include <string>

#include "files/manager/GenreLists.h"
#include "files/manager/IId3v2TagFile.h"
#include "files/model/CFileInfoEx.h"
#include "platform/base/CRT.h"

namespace {

// A genre written as its number in the standard list ("(17)", "(17)Rock",
// "17") stands for that list's name; any other text is the genre itself.
std::string GenreName(const std::string& text, DWORD type) {
  // For "(17)Rock" the digits start at 1 and end at 3, where the bracket closes them, so the
  // number is 17 and "Rock" is dropped. "80s" has digits but neither a bracket nor the end of the
  // text after them, so it stays as written.
  const size_t start = text.size() > 1 && text[0] == '(' ? 1 : 0;
  size_t end = start;
  while (end < text.size() && end - start < 4 && text[end] >= '0' && text[end] <= '9') ++end;
  const bool closed = start ? end < text.size() && text[end] == ')' : end == text.size();
  if (end > start && end - start <= 3 && closed)
    if (const char* name = GetGenreName(static_cast<UINT>(std::atoi(text.c_str() + start)), type)) return name;
  // Also reached when the list has no name for the number: the text is then kept as it stands.
  return text;
}

// "7" and "7/12" are track 7; anything else is no track.
bool TrackNumber(const std::string& text, WORD& track) {
  char* end = nullptr;
  // strtol stops at the slash of "7/12" and gives 7. When no number leads the text, `end` stays at
  // its start, and `track` is left untouched.
  const long value = std::strtol(text.c_str(), &end, 10);
  if (end == text.c_str() || value <= 0 || value >= CContentInfo::NoTrack) return false;
  track = static_cast<WORD>(value);
  return true;
}

// Each of a tag's genres ("17" and "Pop" in a version 2.4 frame of two)
// named.
std::string GenreNames(const std::vector<std::string>& genres, DWORD type) {
  // Empty genres are left out before joining, so they add no empty part to the result.
  std::vector<std::string> names;
  for (const std::string& genre : genres)
    if (std::string name = GenreName(genre, type); !name.empty()) names.push_back(std::move(name));
  return JoinTagValues(names);
}

}  // namespace

bool ReadID3v2Tags(CFileInfo* record, const char* filePath) {
  if (!record) return false;
  CString path;
  if (filePath) path = filePath;
  else record->GetPhysicalPath(path);
  std::unique_ptr<IId3v2TagFile> tag = OpenId3v2TagFile(path);
  if (!tag || !tag->IsPresent()) return false;
  // Joins all values of one text frame and hands them to the given setter; an absent or empty
  // frame leaves the record's field alone.
  const auto text = [&](const char* id, void (CContentInfo::*set)(const char*)) {
    const std::string value = JoinTagValues(tag->GetTextValues(id));
    if (!value.empty()) (record->*set)(value.c_str());
  };
  text("TIT2", &CContentInfo::SetTitle);
  text("TPE1", &CContentInfo::SetArtist);
  text("TALB", &CContentInfo::SetAlbum);
  const std::string year = tag->GetYear();
  if (!year.empty()) record->SetYear(year.c_str());
  // The record's type goes along because the genre list is looked up by type.
  const std::string genre = GenreNames(tag->GetTextValues("TCON"), record->GetType());
  if (!genre.empty()) record->SetGenre(genre.c_str());
  const std::string comment = tag->GetComment();
  if (!comment.empty()) record->SetComment(comment.c_str());
  WORD track = 0;
  if (TrackNumber(tag->GetTextFrame("TRCK"), track)) record->SetTrackNumber(track);
  // A song inside a container shares its file's tag, and so has no cover
  // of its own.
  auto* withPicture = dynamic_cast<CFileInfoEx*>(record);
  if (withPicture && !(record->m_stateA & CFileInfo::A14_InContainer)) {
    // Without an APIC frame the picture stays empty and is still set below, so a cover the record
    // held before does not survive the read.
    CEasyPicViewer picture;
    std::string frame;
    if (tag->GetFrameData("APIC", frame))
      picture.ParseFrame("APIC", reinterpret_cast<const BYTE*>(frame.data()), frame.size());
    // The cover as the file holds it: nothing to write back.
    picture.SetChanged(0);
    withPicture->SetPicture(picture);
  }
  return true;
}

void TakeContainerTags(CFileInfo* record, const std::vector<std::pair<std::string, std::string>>& tags) {
  if (!record) return;
  // Keys match without regard to case, and the first pair with a non-empty text wins; an empty
  // duplicate before it is passed over.
  const auto value = [&](const char* key) -> std::string {
    for (const auto& [name, text] : tags)
      if (_stricmp(name.c_str(), key) == 0 && !text.empty()) return text;
    return {};
  };
  // A set flag means that the record already has this tag, and the container's value is ignored.
  const auto take = [&](WORD flag, const char* key, void (CContentInfo::*set)(const char*)) {
    if (record->GetTagFlags() & flag) return;
    const std::string text = value(key);
    if (!text.empty()) (record->*set)(text.c_str());
  };
  take(CContentInfo::HasTitle, "title", &CContentInfo::SetTitle);
  take(CContentInfo::HasArtist, "artist", &CContentInfo::SetArtist);
  take(CContentInfo::HasAlbum, "album", &CContentInfo::SetAlbum);
  if (!(record->GetTagFlags() & CContentInfo::HasGenre)) {
    const std::string genre = GenreName(value("genre"), record->GetType());
    if (!genre.empty()) record->SetGenre(genre.c_str());
  }
  if (!(record->GetTagFlags() & CContentInfo::HasDate)) {
    // "2019" or "2019-05-04": the year leads.
    const std::string date = value("date").substr(0, 4);
    if (!date.empty()) record->SetYear(date.c_str());
  }
  WORD track = 0;
  if (!(record->GetTagFlags() & CContentInfo::HasTrack) && TrackNumber(value("track"), track))
    record->SetTrackNumber(track);
}

void TakeMissingTags(CFileInfo* record, const CFileInfo& from) {
  if (!record) return;
  // Both flag words are read once, before any setter runs. A field is copied only when the record
  // lacks it and `from` has it, so an absent tag in `from` is not copied as an empty one.
  const WORD have = record->GetTagFlags(), given = from.GetTagFlags();
  const auto missing = [&](WORD flag) { return !(have & flag) && (given & flag); };
  if (missing(CContentInfo::HasTitle)) record->SetTitle(from.GetTitle());
  if (missing(CContentInfo::HasArtist)) record->SetArtist(from.GetArtist());
  if (missing(CContentInfo::HasAlbum)) record->SetAlbum(from.GetAlbum());
  if (missing(CContentInfo::HasGenre)) record->SetGenre(from.GetGenre());
  if (missing(CContentInfo::HasComment)) record->SetComment(from.GetComment());
  if (missing(CContentInfo::HasDate)) record->SetYearNumber(from.GetYear());
  if (missing(CContentInfo::HasTrack)) record->SetTrackNumber(from.GetTrackNumber());
}
