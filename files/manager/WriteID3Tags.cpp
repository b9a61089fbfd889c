#include "files/manager/WriteID3Tags.h"

#include <atomic>
#include <cstdio>
#include <cstring>
#include <string>

#include "files/manager/GenreLists.h"
#include "files/manager/IId3v2TagFile.h"
#include "files/model/CFileInfo.h"
#include "foundation/ini/CRVIniFileIO.h"
#include "foundation/settings/CRegBOOL.h"
#include "platform/base/Utf8.h"
#include "platform/base/WinError.h"
#include "platform/files/PathConversion.h"
#include "platform/files/ReplaceFile.h"

namespace {

std::atomic<Id3v2TagFileFactory> g_factory{nullptr};

// An MP3 file larger than this keeps its ID3v1 tag as it is.
constexpr size_t kMaxRewrittenFile = 512u << 20;
constexpr size_t kId3v1Size = 128;

bool Setting(const char* key) {
  CRegBOOL setting("Common", key, TRUE, 0);
  setting.Load();
  return setting.GetValue() != 0;
}

// Whole characters only, so that no field ends inside a sequence.
void PutText(unsigned char* field, const CString& text, size_t size) {
  const size_t count = utf8::FitLength(text.GetString(), static_cast<size_t>(text.GetLength()), size);
  std::memcpy(field, text.GetString(), count);
}

std::string BigEndian32(unsigned long value) {
  std::string bytes(4, '\0');
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<char>((value >> (24 - 8 * i)) & 0xFF);
  return bytes;
}

// The popularimeter: owner text, a zero, the rating byte and the play count.
std::string Popularimeter(const std::string& old, BYTE rating, unsigned long count) {
  const size_t end = old.find('\0');
  const std::string owner = end == std::string::npos ? std::string() : old.substr(0, end);
  return owner + std::string(1, '\0') + std::string(1, static_cast<char>(rating)) + BigEndian32(count);
}

void WriteId3v1(const CFileInfo& record, const CString& path) {
  std::string contents;
  if (CRVIniFileIO::ReadFile(path, contents, kMaxRewrittenFile) != ERROR_SUCCESS) return;
  if (contents.size() >= kId3v1Size && contents.compare(contents.size() - kId3v1Size, 3, "TAG") == 0)
    contents.resize(contents.size() - kId3v1Size);
  unsigned char tag[kId3v1Size];
  BuildId3v1Tag(record, tag);
  contents.append(reinterpret_cast<const char*>(tag), kId3v1Size);
  std::string linux;
  if (platform::ToLinuxPath(path.GetString(), linux)) platform::ReplaceFileContents(linux, contents);
}

void WriteId3v2(const CFileInfo& record, const CString& path) {
  std::unique_ptr<IId3v2TagFile> tag = OpenId3v2TagFile(path);
  if (!tag) return;
  const WORD tags = record.GetTagFlags();
  if (tags & CContentInfo::HasTitle) tag->SetTextFrame("TIT2", record.GetTitle().GetString());
  if (tags & CContentInfo::HasAlbum) tag->SetTextFrame("TALB", record.GetAlbum().GetString());
  if (tags & CContentInfo::HasArtist) tag->SetTextFrame("TPE1", record.GetArtist().GetString());
  if (tags & CContentInfo::HasDate) tag->SetYear(std::to_string(record.GetYear()));
  if (tags & CContentInfo::HasComment) tag->SetComment(record.GetComment().GetString());
  if (tags & CContentInfo::HasGenre) tag->SetTextFrame("TCON", record.GetGenre().GetString());
  if (tags & CContentInfo::HasTrack) tag->SetTextFrame("TRCK", std::to_string(record.GetTrackNumber()));

  const unsigned long plays = static_cast<unsigned long>(record.GetTotalUsage() > 0 ? record.GetTotalUsage() : 0);
  if (record.m_rating.IsRated()) {
    std::string old;
    if (!tag->GetFrameData("POPM", old)) tag->GetFrameData("POP", old);
    tag->RemoveFrame("POP");
    tag->SetFrameData("POPM", Popularimeter(old, record.m_rating.GetRating(), plays));
  } else if (record.m_rating.IsExplicitlyCleared()) {
    tag->RemoveFrame("POPM");
    tag->RemoveFrame("POP");
  }
  tag->SetFrameData("PCNT", BigEndian32(plays));
  tag->Save();
}

}  // namespace

void SetId3v2TagFileFactory(Id3v2TagFileFactory factory) { g_factory.store(factory); }

std::unique_ptr<IId3v2TagFile> OpenId3v2TagFile(const char* path) {
  const Id3v2TagFileFactory factory = g_factory.load();
  return factory && path ? factory(path) : nullptr;
}

void BuildId3v1Tag(const CFileInfo& record, unsigned char tag[128]) {
  std::memset(tag, 0, kId3v1Size);
  std::memcpy(tag, "TAG", 3);
  PutText(tag + 3, record.GetTitle(), 30);
  PutText(tag + 33, record.GetArtist(), 30);
  PutText(tag + 63, record.GetAlbum(), 30);
  if (record.GetYear() > 0) {
    char year[8];
    std::snprintf(year, sizeof year, "%04d", record.GetYear() % 10000);
    std::memcpy(tag + 93, year, 4);
  }
  PutText(tag + 97, record.GetComment(), 28);
  const WORD track = record.GetTrackNumber();
  if ((record.GetTagFlags() & CContentInfo::HasTrack) && track > 0 && track < 256)
    tag[126] = static_cast<unsigned char>(track);
  const DWORD genre = FindGenre(record.GetGenre(), record.GetType()) & 0xFFFF;
  tag[127] = (record.GetTagFlags() & CContentInfo::HasGenre) && genre < GenreListSize ? static_cast<unsigned char>(genre)
                                                                                       : 0xFF;
}

void WriteID3Tags(CFileInfo* record) {
  if (!record || (record->m_stateA & (CFileInfo::A14_InContainer | CFileInfo::A15_TagsLocked))) return;
  CString path;
  record->GetPhysicalPath(path);
  if (Setting("WriteID3V1")) WriteId3v1(*record, path);
  if (Setting("WriteID3V2")) WriteId3v2(*record, path);
}
