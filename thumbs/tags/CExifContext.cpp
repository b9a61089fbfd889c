/*
 * Open copies the leading Exif segment out of a JPEG and turns its TIFF directories into CExifIFD
 * objects, on which GetTag, GetDirectory and SetThumbnail then work in memory. Write goes the
 * other way: BuildSegment lays the directories out afresh, and the result is spliced into the
 * photo's bytes in place of the old segment. The byte order found while parsing governs the Get
 * and Put helpers. An unreadable directory sets m_dropped, which blocks Write until the next
 * Clear.
 */
#include "thumbs/tags/CExifContext.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "foundation/ini/CRVIniFileIO.h"
#include "platform/files/FileApi.h"
#include "platform/kernel/Errors.h"
#include "platform/kernel/Synch.h"
#include "thumbs/tags/CExifIFD.h"
#include "thumbs/tags/CExifTag.h"
#include "thumbs/tags/ExifTagTable.h"
#include "thumbs/tags/IRvExifTag.h"
#include "thumbs/tags/JpegFileAccess.h"
#include "thumbs/tags/TagFile.h"

namespace RvExif {
namespace {

// Also the smallest file that is accepted: ReadSegment and CheckFile refuse anything shorter, so
// the head buffer is always filled completely.
constexpr DWORD kHeadBytes = 128;
// Whole photos read for a write: far above any photo, far below what would
// exhaust memory.
constexpr unsigned long long kLargestPhoto = 0x7FFFFFFF;
constexpr WORD kThumbnailOffsetTag = 0x0201;
constexpr WORD kThumbnailLengthTag = 0x0202;
constexpr WORD kExifPointerTag = 0x8769;
constexpr WORD kGpsPointerTag = 0x8825;
constexpr WORD kInteropPointerTag = 0xA005;
constexpr WORD kMakerNoteTag = 0x927C;
// These are row numbers for GetTagInfo, not tag ids like the constants above.
constexpr int kThumbnailOffsetRow = 8;
constexpr int kThumbnailLengthRow = 9;

// Answers 0 for a missing, empty or short pointer. CExifIFD::Parse rejects offsets below 8, so a 0
// from here ends as an unreadable directory.
DWORD PointerValue(const CExifContext& context, const CExifTag* tag) {
  return tag && tag->HasValue() && tag->GetByteCount() >= 4 ? context.Get32(tag->GetValue()) : 0;
}

// Pointer tags are written even when they hold no value, because BuildSegment computes their
// contents from the new layout.
bool IsPointerTag(int directory, WORD id) {
  return (directory == kIfd0 && (id == kExifPointerTag || id == kGpsPointerTag)) ||
         (directory == kExifIfd && id == kInteropPointerTag) || (directory == kIfd1 && id == kThumbnailOffsetTag);
}

void ExifContextLog(const char* text) {
  std::string line = "Exif: ";
  line += text;
  line += '\n';
  OutputDebugString(line.c_str());
}

}  // namespace

CExifContext::CExifContext() = default;

CExifContext::~CExifContext() { Clear(); }

LONG CExifContext::AddRef() { return InterlockedIncrement(&m_refs); }

// The count starts at 0, so a new context needs an AddRef first; a Release without one goes to -1
// and does not delete.
LONG CExifContext::Release() {
  const LONG count = InterlockedDecrement(&m_refs);
  if (count == 0) delete this;
  return count;
}

WORD CExifContext::Get16(const BYTE* p) const {
  return m_bigEndian ? static_cast<WORD>((p[0] << 8) | p[1]) : static_cast<WORD>(p[0] | (p[1] << 8));
}

DWORD CExifContext::Get32(const BYTE* p) const {
  return m_bigEndian ? (static_cast<DWORD>(p[0]) << 24) | (static_cast<DWORD>(p[1]) << 16) |
                           (static_cast<DWORD>(p[2]) << 8) | p[3]
                     : p[0] | (static_cast<DWORD>(p[1]) << 8) | (static_cast<DWORD>(p[2]) << 16) |
                           (static_cast<DWORD>(p[3]) << 24);
}

void CExifContext::Put16(BYTE* p, WORD value) const {
  p[m_bigEndian ? 0 : 1] = static_cast<BYTE>(value >> 8);
  p[m_bigEndian ? 1 : 0] = static_cast<BYTE>(value);
}

// Step i writes the i-th lowest byte. For 0x01020304 the first step stores 04, at p[3] in
// big-endian order and at p[0] in little-endian order.
void CExifContext::Put32(BYTE* p, DWORD value) const {
  for (int i = 0; i < 4; ++i) p[m_bigEndian ? 3 - i : i] = static_cast<BYTE>(value >> (8 * i));
}

// Unlike DropThumbnailDirectory, this marks the context as incomplete, so Write refuses it.
void CExifContext::DropDirectory(int index) {
  m_directories[index].reset();
  m_dropped = true;
}

void CExifContext::Clear() {
  for (auto& directory : m_directories) directory.reset();
  m_dropped = false;
  m_segment.clear();
  m_segment.shrink_to_fit();
  m_thumbnailCopy.clear();
  m_thumbnail = nullptr;
  m_bigEndian = false;
}

// The 16 bytes are the 2-byte length field, the 6-byte Exif identifier and the 8-byte TIFF header.
// Each directory adds its own count, entries and values.
unsigned long long CExifContext::Estimate() const {
  DWORD thumbnail = 0;
  if (GetThumbnailLength(&thumbnail) != kExifOk) thumbnail = 0;
  unsigned long long estimate = thumbnail + 16ULL;
  for (const auto& directory : m_directories)
    if (directory) estimate += directory->GetByteCount();
  return estimate;
}

unsigned long long CExifContext::FreeSpace() const {
  // The comparison comes first because the subtraction is unsigned and would wrap to a huge amount
  // of room.
  const unsigned long long estimate = Estimate();
  return estimate > kExifSegmentLimit ? 0 : kExifSegmentLimit - estimate;
}

// Builds the chain of parents as needed: asking for the interoperability directory on an empty
// context makes IFD0, then the Exif directory with its pointer in IFD0, then the interoperability
// directory with its pointer in the Exif one. The new pointer tags need no value yet. The result
// stays owned by the context.
CExifIFD* CExifContext::GetDirectory(int index) {
  if (index < 0 || index >= kExifDirectories) return nullptr;
  if (m_directories[index]) return m_directories[index].get();
  if (index != kIfd0) GetDirectory(kIfd0);
  CExifIFD* parent = nullptr;
  WORD pointerRow = 0;
  if (index == kGpsIfd) parent = m_directories[kIfd0].get(), pointerRow = 11;
  if (index == kExifIfd) parent = m_directories[kIfd0].get(), pointerRow = 10;
  if (index == kInteropIfd) parent = GetDirectory(kExifIfd), pointerRow = 12;
  m_directories[index] = std::make_unique<CExifIFD>(this, index);
  if (parent) parent->GetOrCreateTag(GetTagInfo(pointerRow));
  return m_directories[index].get();
}

// Looks only at directories that exist and creates nothing. On success the caller holds a
// reference and must Release it; on failure `out` is null.
DWORD CExifContext::GetTag(int publicId, IRvExifTag** out) {
  *out = nullptr;
  if (publicId >= kFirstInternalTagId && publicId < kKnownTagCount) return kExifReservedTag;
  const ExifTagInfo* row = GetTagInfo(publicId);
  if (!row || !m_directories[row->directory]) return kExifTagMissing;
  CExifTag* tag = m_directories[row->directory]->Find(row->tag);
  if (!tag) return kExifTagMissing;
  tag->AddRef();
  *out = tag;
  return kExifOk;
}

DWORD CExifContext::GetThumbnailLength(DWORD* out) const {
  CExifTag* tag = m_directories[kIfd1] ? m_directories[kIfd1]->Find(kThumbnailLengthTag) : nullptr;
  if (!tag) return kExifTagMissing;
  return tag->GetLong(out);
}

// A failure at either step leaves the context empty, never half filled.
DWORD CExifContext::Open(const char* path) {
  Clear();
  if (!HasJpegExtension(path)) return kExifNotJpeg;
  DWORD code = ReadSegment(path);
  if (code == kExifOk) code = ParseSegment();
  if (code != kExifOk) Clear();
  return code;
}

DWORD CExifContext::ReadSegment(const char* path) {
  TagFile file(path, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
  if (!file.IsValid()) return kExifCannotOpen;
  unsigned long long size = 0;
  BYTE head[kHeadBytes];
  if (!file.Size(size) || size < kHeadBytes || !file.ReadAt(0, kHeadBytes, head)) return kExifFailed;
  const int soi = FindStartOfImage(head, kHeadBytes);
  if (soi < 0) return kExifNoSegment;
  const LeadingSegments segments = FindLeadingSegments(
      [&](unsigned long long offset, size_t count, BYTE* out) {
        // Requests inside the head are served from the buffer. With 128 bytes, 4 bytes at offset
        // 120 come from memory, while 4 bytes at 126 would end at 130 and are read from the file.
        if (offset + count <= kHeadBytes) {
          std::memcpy(out, head + offset, count);
          return true;
        }
        return file.ReadAt(offset, count, out);
      },
      static_cast<unsigned long long>(soi), size);
  if (segments.exifAt < 0) return segments.broken ? kExifFailed : kExifNoSegment;
  try {
    // The segment's length counts itself but not the two marker bytes, hence the 2 added here.
    m_segment.resize(segments.exifLength + 2ULL);
  } catch (const std::bad_alloc&) {
    return kExifFailed;
  }
  if (!file.ReadAt(static_cast<unsigned long long>(segments.exifAt), m_segment.size(), m_segment.data()))
    return kExifFailed;
  return kExifOk;
}

DWORD CExifContext::ParseSegment() {
  // Marker, length and identifier take 10 bytes and the TIFF header 8, so anything under 18 bytes
  // has no complete header.
  if (m_segment.size() < kTiffStart + 8) return kExifFailed;
  const BYTE* tiff = Tiff();
  if (tiff[0] == 'I' && tiff[1] == 'I')
    m_bigEndian = false;
  else if (tiff[0] == 'M' && tiff[1] == 'M')
    m_bigEndian = true;
  else
    return kExifFailed;
  if (Get16(tiff + 2) != 42) return kExifFailed;

  DWORD next = 0;
  m_directories[kIfd0] = std::make_unique<CExifIFD>(this, kIfd0);
  // IFD0 is the one directory whose failure fails the whole Open, since the others are reached
  // through it.
  if (const DWORD code = m_directories[kIfd0]->Parse(Get32(tiff + 4), &next)) return code;
  const CExifIFD& ifd0 = *m_directories[kIfd0];
  struct Sub {
    int index;
    const CExifIFD* parent;
    WORD pointer;
  };
  // The Exif directory must come before the interoperability one, whose pointer it holds. That is
  // why the last row has no parent: it is looked up in the loop, after the first pass has made or
  // dropped it.
  for (const Sub& sub : {Sub{kExifIfd, &ifd0, kExifPointerTag}, Sub{kGpsIfd, &ifd0, kGpsPointerTag},
                         Sub{kInteropIfd, nullptr, kInteropPointerTag}}) {
    const CExifIFD* parent = sub.parent ? sub.parent : m_directories[kExifIfd].get();
    const CExifTag* pointer = parent ? parent->Find(sub.pointer) : nullptr;
    if (!pointer) continue;
    m_directories[sub.index] = std::make_unique<CExifIFD>(this, sub.index);
    // A damaged sub-directory costs only itself: the date, orientation and
    // thumbnail of the others stay readable.
    if (m_directories[sub.index]->Parse(PointerValue(*this, pointer), nullptr) != kExifOk) DropDirectory(sub.index);
  }
  // A next offset of 0 ends the TIFF chain: the photo has no IFD1 and so no embedded thumbnail.
  if (next != 0) {
    m_directories[kIfd1] = std::make_unique<CExifIFD>(this, kIfd1);
    if (m_directories[kIfd1]->Parse(next, nullptr) != kExifOk) DropDirectory(kIfd1);
  }
  ReadThumbnail();
  return kExifOk;
}

// Points m_thumbnail into the segment copy when offset and length describe a range inside the TIFF
// block; otherwise IFD1 is discarded without setting m_dropped, so the photo can still be written.
// The sum is made in 64 bits: offset 0xFFFFFFF0 with length 0x20 would wrap to 0x10 in 32 bits and
// pass.
void CExifContext::ReadThumbnail() {
  CExifIFD* ifd1 = m_directories[kIfd1].get();
  if (!ifd1) return;
  CExifTag* offsetTag = ifd1->Find(kThumbnailOffsetTag);
  if (!offsetTag) return;
  DWORD offset = 0, length = 0;
  if (offsetTag->GetCount() == 1 && offsetTag->GetLong(&offset) == kExifOk &&
      GetThumbnailLength(&length) == kExifOk && length > 0 &&
      static_cast<unsigned long long>(offset) + length <= TiffSize()) {
    m_thumbnail = Tiff() + offset;
    return;
  }
  DropThumbnailDirectory();
}

void CExifContext::DropThumbnailDirectory() {
  m_thumbnail = nullptr;
  m_thumbnailCopy.clear();
  m_directories[kIfd1].reset();
}

// Replaces the thumbnail with a private copy. Only growth needs free room: going from 5,000 to
// 8,000 bytes asks for 3,000. Both tags are made before FreeSpace is called, so their entries are
// already counted. Any failure, including empty data, removes IFD1 and the former thumbnail too.
DWORD CExifContext::SetThumbnail(const BYTE* data, DWORD length) {
  DWORD old = 0;
  if (GetThumbnailLength(&old) != kExifOk) old = 0;
  CExifIFD* ifd1 = GetDirectory(kIfd1);
  // The 0 is a placeholder; BuildSegment writes the real position.
  DWORD code = ifd1->GetOrCreateTag(GetTagInfo(kThumbnailOffsetRow))->SetLong(0);
  CExifTag* lengthTag = ifd1->GetOrCreateTag(GetTagInfo(kThumbnailLengthRow));
  if (code == kExifOk && (!data || length == 0)) code = kExifFailed;
  if (code == kExifOk && length > old && length - old > FreeSpace()) code = kExifNoRoom;
  if (code == kExifOk) {
    try {
      // Copying before the swap keeps `data` readable even if it points into the current
      // m_thumbnailCopy.
      std::vector<BYTE> copy(data, data + length);
      m_thumbnailCopy.swap(copy);
      m_thumbnail = m_thumbnailCopy.data();
      code = lengthTag->SetLong(length);
    } catch (const std::bad_alloc&) {
      code = kExifNoMemory;
    }
  }
  if (code != kExifOk) DropThumbnailDirectory();
  return code;
}

// Works in two passes. The first appends each directory with its values and notes where pointers
// stand; the second fills them in, once the position of every written directory is known.
DWORD CExifContext::BuildSegment(std::vector<BYTE>& out) {
  std::vector<BYTE> tiff = {static_cast<BYTE>(m_bigEndian ? 'M' : 'I'), static_cast<BYTE>(m_bigEndian ? 'M' : 'I'),
                            0, 0, 0, 0, 0, 0};
  Put16(&tiff[2], 42);
  Put32(&tiff[4], 8);
  // Positions of pointer values still to be filled, by the directory they
  // point to (kExifDirectories for the thumbnail).
  std::vector<std::pair<size_t, int>> patches;
  // An entry stays 0 for a directory that is not written. In the link from IFD0 to IFD1 that 0 is
  // the TIFF end of chain.
  DWORD written[kExifDirectories + 1] = {};
  const unsigned long long room = FreeSpace();
  unsigned long long padded = 0;

  auto writeDirectory = [&](int index) {
    const CExifIFD* directory = m_directories[index].get();
    const size_t start = tiff.size();
    written[index] = static_cast<DWORD>(start);
    std::vector<const CExifTag*> tags;
    if (directory)
      for (const auto& [id, tag] : directory->Tags())
        if (tag->HasValue() || IsPointerTag(index, id)) tags.push_back(tag);
    // A directory is a 2-byte count, 12 bytes per entry and a 4-byte link, followed by its values.
    // With three tags at start 8, entries begin at 10, the link is at 46 and values begin at 50.
    // Everything is zeroed first, so links other than IFD0's stay 0.
    size_t entry = start + 2;
    size_t value = entry + 12 * tags.size() + 4;
    tiff.resize(value, 0);
    Put16(&tiff[start], static_cast<WORD>(tags.size()));
    if (index == kIfd0) patches.emplace_back(entry + 12 * tags.size(), kIfd1);
    for (const CExifTag* tag : tags) {
      BYTE* e = &tiff[entry];
      Put16(e, tag->GetId());
      if (IsPointerTag(index, tag->GetId())) {
        Put16(e + 2, kExifLong);
        Put32(e + 4, 1);
        const int target = tag->GetId() == kExifPointerTag   ? kExifIfd
                           : tag->GetId() == kGpsPointerTag  ? kGpsIfd
                           : tag->GetId() == kInteropPointerTag ? kInteropIfd
                                                                : kExifDirectories;
        patches.emplace_back(entry + 8, target);
      } else {
        Put16(e + 2, static_cast<WORD>(tag->GetStoredType()));
        Put32(e + 4, tag->GetCount());
        const size_t bytes = static_cast<size_t>(tag->GetByteCount());
        // Values of up to 4 bytes sit in the entry itself; shorter ones leave the zeros after
        // them.
        if (bytes <= 4) {
          std::memcpy(e + 8, tag->GetValue(), bytes);
        } else {
          // Rounds up to an even offset: 51 becomes 52, and 52 stays.
          size_t at = (tiff.size() + 1) & ~size_t{1};
          // Maker notes hold offsets into themselves counted from the TIFF
          // start: keep them where they stood when there is room for it.
          const DWORD original = tag->GetOriginalOffset();
          if (tag->GetId() == kMakerNoteTag && original != at && original != 0) {
            // Moving from 600 up to an original offset of 1,000 spends 400 bytes of the free room.
            // The gap counts in `padded` across all directories, so several notes cannot each
            // claim the same room.
            if (original > at && padded + (original - at) <= room) {
              padded += original - at;
              at = original;
            } else {
              ExifContextLog("the maker note moves, offsets inside it no longer fit");
            }
          }
          // The entry has to be finished before the buffer grows, as growing may move it and leave
          // `e` dangling.
          Put32(e + 8, static_cast<DWORD>(at));
          tiff.resize(at, 0);
          const BYTE* source = tag->GetValue();
          tiff.insert(tiff.end(), source, source + bytes);
        }
      }
      entry += 12;
    }
    if (tiff.size() & 1) tiff.push_back(0);
  };

  writeDirectory(kIfd0);
  const CExifIFD* ifd0 = m_directories[kIfd0].get();
  const CExifIFD* exif = m_directories[kExifIfd].get();
  if (ifd0 && ifd0->Find(kExifPointerTag) && exif) writeDirectory(kExifIfd);
  if (exif && exif->Find(kInteropPointerTag) && m_directories[kInteropIfd]) writeDirectory(kInteropIfd);
  if (ifd0 && ifd0->Find(kGpsPointerTag) && m_directories[kGpsIfd]) writeDirectory(kGpsIfd);
  DWORD thumbnailLength = 0;
  // IFD1 is written only together with a thumbnail; without one its tags are left out and IFD0's
  // link stays 0.
  if (m_directories[kIfd1] && m_thumbnail) {
    writeDirectory(kIfd1);
    if (GetThumbnailLength(&thumbnailLength) == kExifOk && thumbnailLength > 0) {
      written[kExifDirectories] = static_cast<DWORD>(tiff.size());
      tiff.insert(tiff.end(), m_thumbnail, m_thumbnail + thumbnailLength);
    }
  }
  for (const auto& [at, target] : patches)
    if (target != kIfd0) Put32(&tiff[at], written[target]);

  // The length covers its own 2 bytes and the 6-byte identifier but not the marker. A TIFF block
  // of 1,000 bytes gives 1,008, stored high byte first as 03 F0 whatever the photo's byte order.
  const size_t length = tiff.size() + 8;
  if (length > kExifSegmentLimit) return kExifFailed;
  out = {0xFF, 0xE1, static_cast<BYTE>(length >> 8), static_cast<BYTE>(length), 'E', 'x', 'i', 'f', 0, 0};
  out.insert(out.end(), tiff.begin(), tiff.end());
  return kExifOk;
}

// Rebuilds the photo in memory and replaces the file in one step at the end. The two early returns
// leave the context as it was, while any later failure clears it, so unsaved changes are then
// lost. After success the context stays loaded.
DWORD CExifContext::Write(const char* path) {
  if (!m_directories[kIfd0] && !m_directories[kIfd1]) return kExifNothingToWrite;
  // A block written from what was read would lose the directory that could
  // not be read.
  if (m_dropped) return kExifFailed;
  DWORD code = kExifOk;
  std::vector<BYTE> photo;
  if (!HasJpegExtension(path)) {
    code = kExifNotJpeg;
  } else if (Estimate() > kExifSegmentLimit) {
    code = kExifFailed;
  } else {
    // Opened for writing without sharing, as a check that the photo may be
    // changed and nobody else has it open; the new photo replaces it whole.
    TagFile file(path, GENERIC_READ | GENERIC_WRITE, 0, OPEN_EXISTING);
    unsigned long long size = 0;
    if (!file.IsValid())
      code = kExifCannotOpen;
    else if (!file.Size(size) || size > kLargestPhoto)
      code = kExifFailed;
    else {
      try {
        photo.resize(static_cast<size_t>(size));
      } catch (const std::bad_alloc&) {
        code = kExifFailed;
      }
      if (code == kExifOk && !file.ReadAt(0, photo.size(), photo.data())) code = kExifFailed;
    }
  }
  std::string result;
  if (code == kExifOk) {
    const int soi = FindStartOfImage(photo.data(), photo.size());
    LeadingSegments segments;
    if (soi >= 0)
      segments = FindLeadingSegments(
          [&](unsigned long long offset, size_t count, BYTE* out) {
            // The offset is tested first because the unsigned subtraction would wrap for an offset
            // past the end.
            if (offset > photo.size() || photo.size() - offset < count) return false;
            std::memcpy(out, photo.data() + offset, count);
            return true;
          },
          static_cast<unsigned long long>(soi), photo.size());
    std::vector<BYTE> segment;
    if (soi < 0 || segments.broken || BuildSegment(segment) != kExifOk) {
      code = kExifFailed;
    } else {
      // An existing Exif segment is replaced: at offset 2 with length 1,000, bytes up to 2 are
      // kept and copying resumes at 1,004. With only a JFIF segment ending at 20, the new one is
      // inserted at 20 and nothing is skipped. With neither, it goes right after the 2-byte start
      // marker.
      size_t keepUntil = static_cast<size_t>(soi) + 2;  // bytes before the new segment
      size_t resumeAt = keepUntil;                      // first byte after it
      if (segments.exifAt >= 0) {
        keepUntil = static_cast<size_t>(segments.exifAt);
        resumeAt = keepUntil + 2 + segments.exifLength;
      } else if (segments.jfifEnd >= 0) {
        keepUntil = resumeAt = static_cast<size_t>(segments.jfifEnd);
      }
      const char* bytes = reinterpret_cast<const char*>(photo.data());
      result.reserve(photo.size() - soi + segment.size());
      // Copying starts at the start-of-image marker, so bytes in front of it are not carried over.
      result.append(bytes + soi, keepUntil - soi);
      result.append(reinterpret_cast<const char*>(segment.data()), segment.size());
      result.append(bytes + resumeAt, photo.size() - resumeAt);
    }
  }
  if (code == kExifOk && CRVIniFileIO::WriteFileAtomically(path, result, nullptr) != ERROR_SUCCESS) code = kExifFailed;
  if (code != kExifOk) Clear();
  return code;
}

// Checks that a leading Exif segment starts with a valid TIFF header, without loading or parsing
// its directories. A kExifOk therefore does not promise that Open succeeds.
DWORD CExifContext::CheckFile(const char* path) {
  TagFile file(path, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
  if (!file.IsValid()) return kExifCannotOpen;
  unsigned long long size = 0;
  if (!file.Size(size) || size < kHeadBytes) return kExifFailed;
  if (!HasJpegExtension(path)) return kExifNotJpeg;
  BYTE head[kHeadBytes];
  if (!file.ReadAt(0, kHeadBytes, head)) return kExifNoSegment;
  const int soi = FindStartOfImage(head, kHeadBytes);
  if (soi < 0) return kExifNoSegment;
  const LeadingSegments segments = FindLeadingSegments(
      [&](unsigned long long offset, size_t count, BYTE* out) { return file.ReadAt(offset, count, out); },
      static_cast<unsigned long long>(soi), size);
  if (segments.exifAt < 0) return kExifNoSegment;
  BYTE tiff[4];
  if (!file.ReadAt(static_cast<unsigned long long>(segments.exifAt) + kTiffStart, 4, tiff)) return kExifFailed;
  bool bigEndian = false;
  if (tiff[0] == 'M' && tiff[1] == 'M')
    bigEndian = true;
  else if (!(tiff[0] == 'I' && tiff[1] == 'I'))
    return kExifFailed;
  // Being static, this has no context whose Get16 could be used, so it applies the byte order
  // itself.
  const WORD magic = bigEndian ? static_cast<WORD>((tiff[2] << 8) | tiff[3]) : static_cast<WORD>(tiff[2] | (tiff[3] << 8));
  return magic == 42 ? kExifOk : kExifFailed;
}

}  // namespace RvExif
