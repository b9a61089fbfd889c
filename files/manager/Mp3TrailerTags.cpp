/*
 * Reads, builds and replaces the tag blocks at the end of an MP3 file. Reading looks at the last
 * 256 bytes and puts what it finds into the record. Writing loads the whole file, lets
 * CutOldBlocks remove earlier blocks, then appends the info block, the trailer and the ID3 tag in
 * that order, since both the reader and the cutter find them by their distance from the end. The
 * offsets used in ReadMp3TrailerTags, BuildMp3Trailer and CutOldBlocks describe the same trailer
 * and have to change together.
 */
#include "files/manager/Mp3TrailerTags.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "files/manager/GenreLists.h"
#include "files/model/CFileInfo.h"
#include "files/model/MediaTypes.h"
#include "foundation/ini/CRVIniFileIO.h"
#include "platform/base/LittleEndian.h"
#include "platform/base/Utf8.h"
#include "platform/base/WinError.h"
#include "platform/files/CFile.h"
#include "platform/files/PathConversion.h"
#include "platform/files/ReplaceFile.h"
#include "platform/media/Mmio.h"

namespace {

constexpr size_t kMp3TrailerTagsBlock = 128;
// A file larger than this keeps its blocks as they are.
constexpr size_t kMaxRewrittenFile = 512u << 20;
// Four bytes of magic, four of content size and the 124 bytes of content make 132.
constexpr size_t kInfoBlock = 132;
constexpr size_t kInfoContent = 124;
// Genre of a record that names none: "unknown" to every other player, where
// the 3 of older versions tagged such files as "Dance".
constexpr unsigned char kMp3TrailerTagsNoGenre = 255;

// Whole characters only, so that no field ends inside a sequence.
void Mp3TrailerTagsPutText(unsigned char* field, const CString& text, size_t size) {
  // Writes no terminator or padding, so the caller must have zeroed the field; a text that fills
  // it has no closing zero.
  const size_t count = utf8::FitLength(text.GetString(), static_cast<size_t>(text.GetLength()), size);
  std::memcpy(field, text.GetString(), count);
}

// Ticks are 100 ns long, so one second, 10,000,000 ticks, comes to about 44,100 samples. The cast
// drops the fraction.
int64_t Samples(INT64 ticks) { return static_cast<int64_t>(static_cast<double>(ticks) * 0.00441); }

// Decides whether an ID3 tag is written at all. A track number alone does not count, as
// BuildId3v1Tag stores none.
bool HasAnyTag(const CFileInfo& record) {
  return !record.GetTitle().IsEmpty() || !record.GetArtist().IsEmpty() || !record.GetAlbum().IsEmpty() ||
         record.GetYear() != 0 || !record.GetComment().IsEmpty() ||
         (record.GetTagFlags() & CContentInfo::HasGenre) != 0;
}

bool IsUtf8(const std::string& text) {
  for (size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // The lead byte's high bits give the sequence length: 110 means 2, 1110 means 3, 11110 means
    // 4. A continuation byte in the lead position gets 0 and fails the text.
    const size_t length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
    if (length == 0 || i + length > text.size()) return false;
    for (size_t k = 1; k < length; ++k)
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
    i += length;
  }
  return true;
}

// A field of the tag without its trailing blanks and zeros; tags written
// elsewhere hold Latin-1, which is taken over as such.
CString TagText(const unsigned char* field, size_t size) {
  std::string text(reinterpret_cast<const char*>(field), size);
  // Cuts at the first zero, which also keeps a version 1.1 track byte out of the comment.
  text.resize(std::strlen(text.c_str()));
  while (!text.empty() && text.back() == ' ') text.pop_back();
  if (IsUtf8(text)) return CString(text.c_str());
  std::string converted;
  // A Latin-1 byte equals its code point, so E9 becomes the two bytes C3 A9.
  for (const char c : text) utf8::Append(converted, static_cast<unsigned char>(c));
  return CString(converted.c_str());
}

// 100-ns units of a sample count at 44,100 Hz.
INT64 Mp3TrailerTagsTicks(uint64_t samples) { return static_cast<INT64>(samples * 100000 / 441); }

}  // namespace

int ReadMp3TrailerTags(CFileInfo* record, const char* filePath) {
  if (!record) return 0;
  CString path;
  if (filePath) path = filePath;
  else record->GetPhysicalPath(path);
  unsigned char tail[2 * kMp3TrailerTagsBlock];
  CFile file;
  if (!file.Open(path, CFile::modeRead | CFile::shareDenyNone)) return 0;
  try {
    // Checked before the seek, which would otherwise aim at a place before the start of a shorter
    // file.
    if (file.GetLength() < sizeof tail) return 0;
    file.Seek(-static_cast<LONGLONG>(sizeof tail), CFile::end);
    if (file.Read(tail, sizeof tail) != sizeof tail) return 0;
  } catch (CFileException* e) {
    e->Delete();
    return 0;
  }
  const unsigned char* first = tail;
  const unsigned char* second = tail + kMp3TrailerTagsBlock;
  const unsigned char* trailer = nullptr;
  // A trailer with a block after it starts the 256 bytes; one that ends the file starts the second
  // half.
  if (std::memcmp(first, "QVKX", 4) == 0) {
    trailer = first;
  } else if (std::memcmp(second, "QVKX", 4) == 0) {
    trailer = second;
  } else if (second[0] == 'Q') {
    return 0;
  }
  if (trailer) {
    uint64_t total = 0;
    uint32_t total32 = 0;
    uint32_t extra = 0;
    le::Get(trailer, kMp3TrailerTagsBlock, 4, total);
    le::Get(trailer, kMp3TrailerTagsBlock, 28, total32);
    le::Get(trailer, kMp3TrailerTagsBlock, 32, extra);
    // The order matters: the sample count at 28 is applied last and, unless it is 0, replaces the
    // length taken from offset 4, which is scaled as milliseconds.
    if (total != 0) record->SetLen(static_cast<INT64>(total & 0xFFFFFFFFu) * 10000);
    if (total32 != 0) record->SetLen(Mp3TrailerTagsTicks(total32));
    record->SetLeadTime(static_cast<DWORD>(std::min<INT64>(Mp3TrailerTagsTicks(extra), 0xFFFFFFFF)));
  }
  if (std::memcmp(second, "TAG", 3) != 0) return 0;
  const CString title = TagText(second + 3, 30);
  const CString artist = TagText(second + 33, 30);
  const CString album = TagText(second + 63, 30);
  const CString year = TagText(second + 93, 4);
  const CString comment = TagText(second + 97, 30);
  record->SetTitle(title.IsEmpty() ? nullptr : title.GetString());
  record->SetArtist(artist.IsEmpty() ? nullptr : artist.GetString());
  record->SetAlbum(album.IsEmpty() ? nullptr : album.GetString());
  if (!year.IsEmpty()) record->SetYear(year);
  record->SetComment(comment.IsEmpty() ? nullptr : comment.GetString());
  // Read as signed, the numbers 128 to 255 turn negative and yield no name, so the 255 that
  // BuildId3v1Tag writes for "no genre" comes back as none.
  const auto genre = static_cast<signed char>(second[127]);
  const char* name = genre < 0 ? nullptr : GetGenreName(static_cast<UINT>(genre), FileTypeMp3);
  record->SetGenre(name);
  // Version 1.1 keeps the track in the comment's last byte, after a zero.
  if (second[125] == 0 && second[126] != 0) record->SetTrackNumber(second[126]);
  return 1;
}

// Offsets: magic 0, length 4 (64 bits), tempo 12 (the bits of a double), stream start 20, stream
// end 24, length again 28 (32 bits), lead time 32. The rest is zero, including the info block's
// size at 36, which WriteMp3TrailerTags fills in afterwards.
void BuildMp3Trailer(const CFileInfo& record, unsigned char trailer[128]) {
  std::vector<uint8_t> out = {'Q', 'V', 'K', 'X'};
  const int64_t length = Samples(record.m_length);
  le::Put(out, static_cast<uint64_t>(length));
  // A record without a valid tempo is stored with 120.
  const double tempo = (record.m_streamFlags & CStreamInfo::TempoValid) ? record.m_tempo : 120.0;
  uint64_t tempoBits = 0;
  std::memcpy(&tempoBits, &tempo, sizeof tempoBits);
  le::Put(out, tempoBits);
  le::Put(out, static_cast<uint32_t>(Samples(record.m_streamStart) * 4));
  le::Put(out, static_cast<uint32_t>(Samples(record.m_streamEnd) * 4));
  le::Put(out, static_cast<uint32_t>(length));
  le::Put(out, static_cast<uint32_t>(Samples(record.m_leadTime)));
  out.resize(kMp3TrailerTagsBlock, 0);
  std::memcpy(trailer, out.data(), kMp3TrailerTagsBlock);
}

void BuildId3v1Tag(const CFileInfo& record, unsigned char tag[128]) {
  // The text fields rely on this for their padding, and a record without a year leaves its four
  // bytes zero.
  std::memset(tag, 0, kMp3TrailerTagsBlock);
  std::memcpy(tag, "TAG", 3);
  Mp3TrailerTagsPutText(tag + 3, record.GetTitle(), 30);
  Mp3TrailerTagsPutText(tag + 33, record.GetArtist(), 30);
  Mp3TrailerTagsPutText(tag + 63, record.GetAlbum(), 30);
  if (record.GetYear() > 0) {
    char year[8];
    // The remainder keeps the text at the four digits the field holds: 12005 is written as "2005",
    // 800 as "0800".
    std::snprintf(year, sizeof year, "%04d", record.GetYear() % 10000);
    std::memcpy(tag + 93, year, 4);
  }
  Mp3TrailerTagsPutText(tag + 97, record.GetComment(), 30);
  // The low word is taken as the genre's number; one outside the list is stored as 255, just like
  // a missing genre.
  const DWORD genre = FindGenre(record.GetGenre(), record.GetType()) & 0xFFFF;
  tag[127] = (record.GetTagFlags() & CContentInfo::HasGenre) && genre < GenreListSize
                 ? static_cast<unsigned char>(genre)
                 : kMp3TrailerTagsNoGenre;
}

namespace {

// Tests whether the last `blockSize` bytes begin with `magic`, not whether the contents end in it.
// Contents shorter than a block never match.
bool EndsWith(const std::string& contents, size_t blockSize, const char* magic) {
  return contents.size() >= blockSize && contents.compare(contents.size() - blockSize, std::strlen(magic), magic) == 0;
}

// Cuts the blocks the program (or another tagger) left at the end: a trailer
// with what follows it in the last 256 bytes, a trailer alone at the end, or
// a lone ID3 tag, and the info block the trailer says precedes it; true
// when there was one.
bool CutOldBlocks(std::string& contents) {
  size_t trailerAt = std::string::npos;
  bool cutTag = false;
  // Tried first because a trailer here takes everything after it along. With 1,000 bytes the
  // trailer is at 744; the contents shrink to 744, and to 612 if an info block stood before it.
  if (EndsWith(contents, 2 * kMp3TrailerTagsBlock, "QVKX")) {
    trailerAt = contents.size() - 2 * kMp3TrailerTagsBlock;
  } else if (EndsWith(contents, kMp3TrailerTagsBlock, "TAG")) {
    contents.resize(contents.size() - kMp3TrailerTagsBlock);
    cutTag = true;
    if (EndsWith(contents, kMp3TrailerTagsBlock, "QVKX")) trailerAt = contents.size() - kMp3TrailerTagsBlock;
  } else if (EndsWith(contents, kMp3TrailerTagsBlock, "QVKX")) {
    trailerAt = contents.size() - kMp3TrailerTagsBlock;
  }
  if (trailerAt == std::string::npos) return cutTag;
  uint32_t infoSize = 0;
  // Must be read before the resize below cuts the trailer away.
  le::Get(reinterpret_cast<const uint8_t*>(contents.data()) + trailerAt, kMp3TrailerTagsBlock, 36, infoSize);
  contents.resize(trailerAt);
  // Both the size in the trailer and the block's own magic must agree, so that audio data is not
  // cut by mistake.
  if (infoSize == kInfoBlock && EndsWith(contents, kInfoBlock, "QVKR")) contents.resize(contents.size() - kInfoBlock);
  return true;
}

}  // namespace

// Builds the new contents in memory and leaves the file untouched until the final replacement, so
// every early return keeps it as it was.
int WriteMp3TrailerTags(CFileInfo* record, const char* wavePath, bool onlyWhereTheyStand) {
  if (!record || (record->m_stateA & (CFileInfo::A14_InContainer | CFileInfo::A15_TagsLocked)) || !*record->GetPath())
    return 0;
  CString path;
  record->GetPhysicalPath(path);
  std::string contents;
  if (CRVIniFileIO::ReadFile(path, contents, kMaxRewrittenFile) != ERROR_SUCCESS) return 0;
  // CutOldBlocks must stay the left operand: its cut is needed whatever the flag says, or the new
  // blocks would pile up behind the old ones.
  if (!CutOldBlocks(contents) && onlyWhereTheyStand) return 0;
  unsigned char info[kInfoContent] = {};
  // A chunk with fewer than 124 bytes counts as none, because the block has a fixed size.
  const bool withInfo = wavePath && ReadWaveInfoChunk(wavePath, info) == static_cast<int>(kInfoContent);
  if (withInfo) {
    std::vector<uint8_t> block = {'Q', 'V', 'K', 'R'};
    le::Put(block, static_cast<uint32_t>(kInfoContent));
    block.insert(block.end(), info, info + kInfoContent);
    contents.append(reinterpret_cast<const char*>(block.data()), block.size());
  }
  unsigned char block[kMp3TrailerTagsBlock];
  BuildMp3Trailer(*record, block);
  if (withInfo) {
    const uint32_t size = kInfoBlock;
    // Stores 132 as 84 00 00 00, low byte first. It has to follow BuildMp3Trailer, which zeroes
    // these bytes; without the size, CutOldBlocks would leave the info block behind at the next
    // write.
    for (int i = 0; i < 4; ++i) block[36 + i] = static_cast<unsigned char>(size >> (8 * i));
  }
  contents.append(reinterpret_cast<const char*>(block), kMp3TrailerTagsBlock);
  if (HasAnyTag(*record)) {
    // Reuses the trailer's buffer, whose bytes are already in `contents`. The tag goes last
    // because it is looked for in the final 128 bytes.
    BuildId3v1Tag(*record, block);
    contents.append(reinterpret_cast<const char*>(block), kMp3TrailerTagsBlock);
  }
  // The whole file is replaced at once, so a failed write keeps the old.
  std::string linux;
  return platform::ToLinuxPath(path.GetString(), linux) && platform::ReplaceFileContents(linux, contents) ? 1 : 0;
}

int ReadWaveInfoChunk(const char* wavePath, unsigned char* buffer) {
  if (!wavePath || !buffer) return -1;
  // mmioOpen takes a writable name, hence the copy.
  std::string name(wavePath);
  HMMIO file = mmioOpen(name.data(), nullptr, MMIO_READ);
  if (!file) return -1;
  int read = 0;
  MMCKINFO form{};
  form.fccType = mmioFOURCC('W', 'A', 'V', 'E');
  if (mmioSeek(file, 0, 0) == 0 && mmioDescend(file, &form, nullptr, MMIO_FINDRIFF) == MMSYSERR_NOERROR) {
    const FOURCC wanted = mmioFOURCC('q', 'v', 'k', 'c');
    // Each chunk header moves the walk on by at least 8 bytes, and the file
    // is bounded, so the walk ends.
    for (;;) {
      MMCKINFO chunk{};
      if (mmioDescend(file, &chunk, &form, 0) != MMSYSERR_NOERROR) break;
      if (chunk.ckid == wanted) {
        // The limit protects the 124-byte buffer from a longer chunk. A later chunk overwrites
        // from the start, and a failed read counts as 0, which leaves -1 for a file that cannot be
        // opened.
        const LONG count = mmioRead(file, reinterpret_cast<HPSTR>(buffer),
                                    static_cast<LONG>(std::min<DWORD>(chunk.cksize, kInfoContent)));
        read = count < 0 ? 0 : count;
      }
      // Moves past whatever the read left of the chunk, so the next descend meets the following
      // header.
      if (mmioAscend(file, &chunk, 0) != MMSYSERR_NOERROR) break;
    }
    mmioAscend(file, &form, 0);
  }
  mmioClose(file, 0);
  return read;
}

// The mask makes 256 ask for genre 0 and -1 for 255.
const char* GetId3v1GenreName(int genre) { return GetGenreName(static_cast<UINT>(genre) & 0xFF, FileTypeMp3); }
