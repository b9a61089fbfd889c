#include "files/manager/Mp3TrailerTags.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "files/manager/GenreLists.h"
#include "files/model/CFileInfo.h"
#include "foundation/ini/CRVIniFileIO.h"
#include "platform/base/LittleEndian.h"
#include "platform/base/Utf8.h"
#include "platform/base/WinError.h"
#include "platform/files/PathConversion.h"
#include "platform/files/ReplaceFile.h"

namespace {

constexpr size_t kBlock = 128;
// A file larger than this keeps its blocks as they are.
constexpr size_t kMaxRewrittenFile = 512u << 20;
// Genre of a record that names none.
constexpr unsigned char kNoGenre = 3;

// Whole characters only, so that no field ends inside a sequence.
void PutText(unsigned char* field, const CString& text, size_t size) {
  const size_t count = utf8::FitLength(text.GetString(), static_cast<size_t>(text.GetLength()), size);
  std::memcpy(field, text.GetString(), count);
}

int64_t Samples(INT64 ticks) { return static_cast<int64_t>(static_cast<double>(ticks) * 0.00441); }

bool HasAnyTag(const CFileInfo& record) {
  return !record.GetTitle().IsEmpty() || !record.GetArtist().IsEmpty() || !record.GetAlbum().IsEmpty() ||
         record.GetYear() != 0 || !record.GetComment().IsEmpty() ||
         (record.GetTagFlags() & CContentInfo::HasGenre) != 0;
}

}  // namespace

void BuildMp3Trailer(const CFileInfo& record, unsigned char trailer[128]) {
  std::vector<uint8_t> out = {'Q', 'V', 'K', 'X'};
  const int64_t length = Samples(record.m_length);
  le::Put(out, static_cast<uint64_t>(length));
  const double tempo = (record.m_streamFlags & CStreamInfo::TempoValid) ? record.m_tempo : 120.0;
  uint64_t tempoBits = 0;
  std::memcpy(&tempoBits, &tempo, sizeof tempoBits);
  le::Put(out, tempoBits);
  le::Put(out, static_cast<uint32_t>(Samples(record.m_streamStart) * 4));
  le::Put(out, static_cast<uint32_t>(Samples(record.m_streamEnd) * 4));
  le::Put(out, static_cast<uint32_t>(length));
  le::Put(out, static_cast<uint32_t>(Samples(record.m_leadTime)));
  out.resize(kBlock, 0);
  std::memcpy(trailer, out.data(), kBlock);
}

void BuildId3v1Tag(const CFileInfo& record, unsigned char tag[128]) {
  std::memset(tag, 0, kBlock);
  std::memcpy(tag, "TAG", 3);
  PutText(tag + 3, record.GetTitle(), 30);
  PutText(tag + 33, record.GetArtist(), 30);
  PutText(tag + 63, record.GetAlbum(), 30);
  if (record.GetYear() > 0) {
    char year[8];
    std::snprintf(year, sizeof year, "%04d", record.GetYear() % 10000);
    std::memcpy(tag + 93, year, 4);
  }
  PutText(tag + 97, record.GetComment(), 30);
  const DWORD genre = FindGenre(record.GetGenre(), record.GetType()) & 0xFFFF;
  tag[127] = (record.GetTagFlags() & CContentInfo::HasGenre) && genre < GenreListSize ? static_cast<unsigned char>(genre)
                                                                                       : kNoGenre;
}

int WriteMp3TrailerTags(CFileInfo* record) {
  if (!record || (record->m_stateA & (CFileInfo::A14_InContainer | CFileInfo::A15_TagsLocked)) ||
      !*record->GetPath())
    return 0;
  CString path;
  record->GetPhysicalPath(path);
  std::string contents;
  if (CRVIniFileIO::ReadFile(path, contents, kMaxRewrittenFile) != ERROR_SUCCESS) return 0;
  if (contents.size() >= 2 * kBlock && contents.compare(contents.size() - 2 * kBlock, 4, "QVKX") == 0)
    contents.resize(contents.size() - 2 * kBlock);
  else if (contents.size() >= kBlock && contents.compare(contents.size() - kBlock, 3, "TAG") == 0)
    contents.resize(contents.size() - kBlock);
  unsigned char block[kBlock];
  BuildMp3Trailer(*record, block);
  contents.append(reinterpret_cast<const char*>(block), kBlock);
  if (HasAnyTag(*record)) {
    BuildId3v1Tag(*record, block);
    contents.append(reinterpret_cast<const char*>(block), kBlock);
  }
  // The whole file is replaced at once, so a failed write keeps the old.
  std::string linux;
  return platform::ToLinuxPath(path.GetString(), linux) && platform::ReplaceFileContents(linux, contents) ? 1 : 0;
}
