/*
 * Holds the tags of one TIFF directory by id. Parse reads the entries from the owner's segment
 * copy, and GetOrCreateTag adds new ones. The map keeps one reference on each tag, released in the
 * destructor. Offsets and numbers go through the owning context, which must therefore outlive any
 * use of the directory.
 */
#include "thumbs/tags/CExifIFD.h"

#include <vector>

#include "thumbs/tags/CExifContext.h"
#include "thumbs/tags/CExifTag.h"
#include "thumbs/tags/ExifCodes.h"
#include "thumbs/tags/ExifTagTable.h"

namespace RvExif {
namespace {

bool IsWholeNumberType(DWORD type) { return type == kExifShort || type == kExifLong || type == 13; }

// The values of an entry stored as SHORT where the row says LONG (or the
// other way round), brought to the row's type. False when a value does not
// fit the row's type.
bool ConvertNumbers(const CExifContext& context, const BYTE* value, DWORD count, DWORD from, DWORD to,
                    std::vector<BYTE>& out) {
  out.assign(static_cast<size_t>(count) * ExifTypeSize(to), 0);
  for (DWORD i = 0; i < count; ++i) {
    const DWORD n = from == kExifShort ? context.Get16(value + i * 2) : context.Get32(value + i * 4);
    // A LONG of 70,000 has no SHORT form, so the whole entry is refused and ParseEntry keeps it in
    // its stored type.
    if (to == kExifShort) {
      if (n > 0xFFFF) return false;
      context.Put16(&out[i * 2], static_cast<WORD>(n));
    } else {
      context.Put32(&out[i * 4], n);
    }
  }
  return true;
}

}  // namespace

CExifIFD::~CExifIFD() {
  for (auto& [id, tag] : m_tags) tag->Release();
}

CExifTag* CExifIFD::Find(WORD id) const {
  const auto it = m_tags.find(id);
  return it == m_tags.end() ? nullptr : it->second;
}

CExifTag* CExifIFD::GetOrCreateTag(const ExifTagInfo* row) {
  if (CExifTag* tag = Find(row->tag)) return tag;
  CExifTag* tag = row->make(m_owner, row, 0, nullptr);
  tag->AddRef();
  m_tags.emplace(row->tag, tag);
  return tag;
}

unsigned long long CExifIFD::GetByteCount() const {
  // The fixed 6 bytes are the 2-byte entry count and the 4-byte link to the next directory.
  unsigned long long bytes = 6;
  for (const auto& [id, tag] : m_tags) bytes += 12 + CExifContext::CountedBytes(tag->GetByteCount());
  return bytes;
}

// On failure, tags read so far stay in the map; the context discards the directory or the whole
// photo.
DWORD CExifIFD::Parse(DWORD offset, DWORD* next) {
  const unsigned long long size = m_owner->TiffSize();
  // Offsets 0 to 7 lie in the TIFF header, so no directory can start there.
  if (offset <= 7 || offset + 2ULL > size) return kExifFailed;
  const BYTE* tiff = m_owner->Tiff();
  const DWORD count = m_owner->Get16(tiff + offset);
  const unsigned long long end = offset + 2ULL + 12ULL * count;
  if (count > kMaxEntries || end > size) return kExifFailed;
  for (DWORD i = 0; i < count; ++i) {
    CExifTag* tag = nullptr;
    if (const DWORD code = ParseEntry(static_cast<DWORD>(offset + 2 + 12 * i), &tag)) return code;
    tag->AddRef();
    // The first entry of an id wins.
    if (!m_tags.emplace(tag->GetId(), tag).second) tag->Release();
  }
  if (next) {
    if (end + 4 > size) return kExifFailed;
    *next = m_owner->Get32(tiff + end);
  }
  return kExifOk;
}

DWORD CExifIFD::ParseEntry(DWORD entry, CExifTag** out) {
  const unsigned long long size = m_owner->TiffSize();
  if (entry + 12ULL > size) return kExifFailed;
  BYTE* tiff = m_owner->Tiff();
  const WORD id = m_owner->Get16(tiff + entry);
  const DWORD type = m_owner->Get16(tiff + entry + 2);
  const DWORD count = m_owner->Get32(tiff + entry + 4);
  // Multiplied in 64 bits: 0x40000001 LONGs are 0x100000004 bytes, which would wrap to 4 and pass
  // for a value stored in the entry.
  const unsigned long long bytes = static_cast<unsigned long long>(count) * ExifTypeSize(type);
  DWORD valueOffset = entry + 8;
  if (bytes > 4) valueOffset = m_owner->Get32(tiff + entry + 8);
  if (valueOffset + bytes > size) return kExifFailed;
  BYTE* value = tiff + valueOffset;

  CExifTag* tag = nullptr;
  const ExifTagInfo* row = FindTagInfo(id, m_index);
  // The row's own type is taken as it is, whole numbers of another width are converted, and other
  // types of equal element size are read as the row's. Whatever is left becomes a plain CExifTag
  // with its stored type.
  if (row && row->type == type) {
    tag = row->make(m_owner, row, count, value);
  } else if (row && IsWholeNumberType(type) && IsWholeNumberType(row->type)) {
    // Read by the stored type, kept as the row's: a SHORT width read as a
    // LONG would come out 65,536 times too large in big-endian photos.
    std::vector<BYTE> converted;
    if (ConvertNumbers(*m_owner, value, count, type, row->type, converted)) {
      tag = row->make(m_owner, row, count, nullptr);
      tag->AdoptValue(std::move(converted), row->type, count);
    }
  } else if (row && ExifTypeSize(type) == ExifTypeSize(row->type)) {
    tag = row->make(m_owner, row, count, value);
  }
  if (!tag) tag = new CExifTag(m_owner, id, type, count, value, m_index);
  // Only values outside the entry have a position, which BuildSegment uses to keep a maker note in
  // place.
  if (bytes > 4) tag->SetOriginalOffset(valueOffset);
  *out = tag;
  return kExifOk;
}

}  // namespace RvExif
