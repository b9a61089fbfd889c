#include "files/manager/WriteID3Tags.h"

#include <atomic>
#include <cstring>
#include <string>
#include <utility>

#include "files/manager/IId3v2TagFile.h"
#include "files/manager/Mp3TrailerTags.h"
#include "files/model/CFileInfoEx.h"
#include "files/model/CRatingTag.h"
#include "foundation/settings/CRegBOOL.h"

namespace {

std::atomic<Id3v2TagFileFactory> g_writeID3TagsFactory{nullptr};

bool Setting(const char* key) {
  CRegBOOL setting("Common", key, TRUE, 0);
  setting.Load();
  return setting.GetValue() != 0;
}

std::string BigEndian32(unsigned long value) {
  std::string bytes(4, '\0');
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<char>((value >> (24 - 8 * i)) & 0xFF);
  return bytes;
}

// The popularimeter keeps the e-mail of the frame it replaces.
std::string Popularimeter(const std::string& old, const CRatingInfo& rating, unsigned long count) {
  CRatingTag tag;
  tag.ParseFrame("POPM", reinterpret_cast<const BYTE*>(old.data()), old.size());
  static_cast<CRatingInfo&>(tag) = rating;
  tag.SetPlayCounter(static_cast<DWORD>(count));
  size_t size = 0;
  const BYTE* body = tag.BuildFrame(&size);
  return std::string(reinterpret_cast<const char*>(body), size);
}

// The number of a track frame ("7" of "7/12") and what follows it.
std::pair<std::string, std::string> TrackParts(const std::string& frame) {
  const size_t slash = frame.find('/');
  return {frame.substr(0, slash), slash == std::string::npos ? std::string() : frame.substr(slash)};
}

// Only frames whose value the record changed are written, so that a title
// edit leaves the track total, the comment's language and every frame the
// program does not show as the tagger wrote them.
void SetChangedText(IId3v2TagFile& tag, const char* id, const std::string& value) {
  if (tag.GetTextFrame(id) != value) tag.SetTextFrame(id, value);
}

bool WriteId3v2(const CFileInfo& record, const CString& path) {
  std::unique_ptr<IId3v2TagFile> tag = OpenId3v2TagFile(path);
  if (!tag) return true;
  const WORD tags = record.GetTagFlags();
  if (tags & CContentInfo::HasTitle) SetChangedText(*tag, "TIT2", record.GetTitle().GetString());
  if (tags & CContentInfo::HasAlbum) SetChangedText(*tag, "TALB", record.GetAlbum().GetString());
  if (tags & CContentInfo::HasArtist) SetChangedText(*tag, "TPE1", record.GetArtist().GetString());
  if (tags & CContentInfo::HasDate) {
    const std::string year = std::to_string(record.GetYear());
    if (tag->GetYear() != year) tag->SetYear(year);
  }
  if (tags & CContentInfo::HasComment) {
    const std::string comment = record.GetComment().GetString();
    if (tag->GetComment() != comment) tag->SetComment(comment);
  }
  if (tags & CContentInfo::HasGenre) {
    int index = -1;
    const std::string genre = record.GetGenre().GetString();
    if (tag->GetGenre(&index) != genre) tag->SetTextFrame("TCON", genre);
  }
  if (tags & CContentInfo::HasTrack) {
    const auto [number, total] = TrackParts(tag->GetTextFrame("TRCK"));
    const std::string track = std::to_string(record.GetTrackNumber());
    if (number != track) tag->SetTextFrame("TRCK", track + total);
  }

  const unsigned long plays = static_cast<unsigned long>(record.GetTotalUsage() > 0 ? record.GetTotalUsage() : 0);
  if (record.m_rating.IsRated()) {
    std::string old;
    if (!tag->GetFrameData("POPM", old)) tag->GetFrameData("POP", old);
    tag->RemoveFrame("POP");
    tag->SetFrameData("POPM", Popularimeter(old, record.m_rating, plays));
  } else if (record.m_rating.IsExplicitlyCleared()) {
    tag->RemoveFrame("POPM");
    tag->RemoveFrame("POP");
  }
  // A play count goes where the tag counts plays already, or once there is
  // one to count.
  std::string counted;
  const bool hasCount = tag->GetFrameData("PCNT", counted);
  if ((hasCount || plays > 0) && counted != BigEndian32(plays)) tag->SetFrameData("PCNT", BigEndian32(plays));
  // Only a picture the user changed is written: an unchanged one stays in
  // the tag byte for byte.
  if (const auto* withPicture = dynamic_cast<const CFileInfoEx*>(&record);
      withPicture && withPicture->GetPicture().IsChanged()) {
    CEasyPicViewer picture = withPicture->GetPicture();
    size_t size = 0;
    const BYTE* body = picture.BuildFrame(&size);
    tag->RemoveFrame("PIC");
    if (body)
      tag->SetFrameData("APIC", std::string(reinterpret_cast<const char*>(body), size));
    else
      tag->RemoveFrame("APIC");
  }
  return tag->Save();
}

}  // namespace

void SetId3v2TagFileFactory(Id3v2TagFileFactory factory) { g_writeID3TagsFactory.store(factory); }

std::unique_ptr<IId3v2TagFile> OpenId3v2TagFile(const char* path) {
  const Id3v2TagFileFactory factory = g_writeID3TagsFactory.load();
  return factory && path ? factory(path) : nullptr;
}

bool WriteID3Tags(CFileInfo* record) {
  if (!record || (record->m_stateA & (CFileInfo::A14_InContainer | CFileInfo::A15_TagsLocked))) return true;
  CString path;
  record->GetPhysicalPath(path);
  const bool version2 = Setting("WriteID3V2");
  // The end blocks go where the file has them, or where no ID3v2 tag holds
  // the tags: a file another tagger made gets no block it did not have.
  bool tagged = false;
  if (version2)
    if (std::unique_ptr<IId3v2TagFile> tag = OpenId3v2TagFile(path)) tagged = tag->IsPresent();
  if (Setting("WriteID3V1")) WriteMp3TrailerTags(record, nullptr, tagged);
  return !version2 || WriteId3v2(*record, path);
}
