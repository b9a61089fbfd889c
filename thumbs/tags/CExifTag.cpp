/*
 * Wraps one Exif value kept as raw bytes in the photo's byte order. Getters pass through
 * CheckValue, which tests presence and type, and then decode through the context; setters encode
 * through the context and end in SetValues, which overwrites in place or moves the value into
 * m_own. The base class refuses the array, string and pair setters, and the derived classes at the
 * end each override the one form that suits their type. Failures come back as codes, and a refused
 * SetValues leaves the old value as it was.
 */
#include "thumbs/tags/CExifTag.h"

#include <cstring>
#include <new>

#include "platform/kernel/Synch.h"
#include "thumbs/tags/CExifContext.h"
#include "thumbs/tags/ExifCodes.h"
#include "thumbs/tags/ExifFormatters.h"
#include "thumbs/tags/ExifTagTable.h"

namespace RvExif {

// `value` is kept as a pointer, not copied, so the memory behind it and the context must outlive
// the tag. A null `value` makes a tag without a value.
CExifTag::CExifTag(CExifContext* context, WORD id, DWORD type, DWORD count, BYTE* value, int directory,
                   const ExifTagInfo* row)
    : m_id(id), m_type(type), m_count(count), m_value(value), m_directory(directory), m_context(context), m_row(row) {}

LONG CExifTag::AddRef() { return InterlockedIncrement(&m_refs); }

// A new tag starts at zero references, so its creator must call AddRef before anyone calls
// Release: a Release from zero gives -1 and never deletes. The count is held in a local because
// the object is gone after the delete.
LONG CExifTag::Release() {
  const LONG count = InterlockedDecrement(&m_refs);
  if (count == 0) delete this;
  return count;
}

int CExifTag::GetKnownTagCount() { return kKnownTagCount; }

unsigned long long CExifTag::GetByteCount() const {
  return static_cast<unsigned long long>(m_count) * ExifTypeSize(m_type);
}

// Unlike SetValues this may change the type, and it asks for no free space. m_value is taken after
// the move so that it points into the buffer the tag now owns.
void CExifTag::AdoptValue(std::vector<BYTE> bytes, DWORD type, DWORD count) {
  m_own = std::move(bytes);
  m_value = m_own.data();
  m_type = type;
  m_count = count;
}

// A tag made without a table row has neither name nor formatter, so this and FormatValue fail for
// it.
DWORD CExifTag::GetName(std::string& out) {
  if (!m_row) return kExifFailed;
  out = m_row->name;
  return kExifOk;
}

DWORD CExifTag::FormatValue(std::string& out) {
  if (!m_row) return kExifFailed;
  return m_row->format(*this, out);
}

// Absence is tested before type, so an empty tag answers kExifNoValue whichever type is asked for.
DWORD CExifTag::CheckValue(DWORD type) const {
  if (!m_value || m_count == 0) return kExifNoValue;
  return m_type == type ? kExifOk : kExifTypeMismatch;
}

DWORD CExifTag::GetShort(WORD* out) {
  if (const DWORD code = CheckValue(kExifShort)) return code;
  *out = m_context->Get16(m_value);
  return kExifOk;
}

DWORD CExifTag::GetLong(DWORD* out) {
  // Exif lets some numbers, such as the pixel dimensions, be stored as SHORT or LONG, so a SHORT
  // is widened here instead of being refused.
  if (m_value && m_count > 0 && m_type == kExifShort) {
    *out = m_context->Get16(m_value);
    return kExifOk;
  }
  if (const DWORD code = CheckValue(kExifLong)) return code;
  *out = m_context->Get32(m_value);
  return kExifOk;
}

DWORD CExifTag::GetSLong(LONG* out) {
  // Type 9 is SLONG; the bits are read unsigned and then reinterpreted as signed.
  if (const DWORD code = CheckValue(9)) return code;
  *out = static_cast<LONG>(m_context->Get32(m_value));
  return kExifOk;
}

DWORD CExifTag::GetString(std::string& out) {
  if (const DWORD code = CheckValue(kExifAscii)) return code;
  return FormatText(*this, out);
}

DWORD CExifTag::GetRational(DWORD* numerator, DWORD* denominator) {
  // Type 5 is RATIONAL: two 32-bit numbers, numerator first, 8 bytes together.
  if (const DWORD code = CheckValue(5)) return code;
  *numerator = m_context->Get32(m_value);
  *denominator = m_context->Get32(m_value + 4);
  return kExifOk;
}

DWORD CExifTag::GetSRational(LONG* numerator, LONG* denominator) {
  if (const DWORD code = CheckValue(10)) return code;
  *numerator = static_cast<LONG>(m_context->Get32(m_value));
  *denominator = static_cast<LONG>(m_context->Get32(m_value + 4));
  return kExifOk;
}

// The single-value setters call the virtual array form with a count of 1, so a class that
// overrides SetShorts or SetLongs gets SetShort or SetLong to work as well.
DWORD CExifTag::SetValueA(DWORD value) { return SetValuesA(&value, 1); }
DWORD CExifTag::SetValuesA(const DWORD*, DWORD) { return kExifTypeMismatch; }
DWORD CExifTag::SetString(const char*) { return kExifTypeMismatch; }
DWORD CExifTag::SetShort(WORD value) { return SetShorts(&value, 1); }
DWORD CExifTag::SetShorts(const WORD*, DWORD) { return kExifTypeMismatch; }
DWORD CExifTag::SetLong(DWORD value) { return SetLongs(&value, 1); }
DWORD CExifTag::SetLongs(const DWORD*, DWORD) { return kExifTypeMismatch; }
DWORD CExifTag::SetPairA(DWORD, DWORD) { return kExifTypeMismatch; }
DWORD CExifTag::SetPairB(DWORD, DWORD) { return kExifTypeMismatch; }
DWORD CExifTag::SetValueB(DWORD value) { return SetValuesB(&value, 1); }
DWORD CExifTag::SetValuesB(const DWORD*, DWORD) { return kExifTypeMismatch; }
DWORD CExifTag::SetPairC(DWORD, DWORD) { return kExifTypeMismatch; }

DWORD CExifTag::SetValues(const BYTE* bytes, DWORD count, DWORD type) {
  // A tag keeps its type here: one that holds a SHORT refuses LONG values even if its class is
  // CExifTagLong.
  if (type != m_type) return kExifTypeMismatch;
  const unsigned long long size = ExifTypeSize(type);
  const unsigned long long newBytes = size * count;
  const unsigned long long oldBytes = size * m_count;
  // The room in place is measured by the current count, not by the first one. After a 20-byte
  // value shrinks to 10, a 15-byte one takes the path below. memmove allows `bytes` to overlap the
  // value.
  if (m_value && newBytes <= oldBytes) {
    std::memmove(m_value, bytes, static_cast<size_t>(newBytes));
    m_count = count;
    return kExifOk;
  }
  // The segment grows by what the directory counts more for this value.
  const unsigned long long growth = CExifContext::CountedBytes(newBytes) - CExifContext::CountedBytes(oldBytes);
  if (growth > m_context->FreeSpace()) return kExifNoRoom;
  // The copy is built apart from m_own, since `bytes` may point into the old value and a failed
  // allocation must leave the tag unchanged.
  std::vector<BYTE> own;
  try {
    own.assign(bytes, bytes + newBytes);
  } catch (const std::bad_alloc&) {
    return kExifNoMemory;
  }
  m_own = std::move(own);
  m_value = m_own.data();
  m_count = count;
  return kExifOk;
}

DWORD CExifTagString::SetString(const char* text) {
  if (!text) return kExifTypeMismatch;
  const size_t length = std::strlen(text);
  // Tested before the cast to DWORD, so the length cannot be cut. The stored count includes the
  // terminating zero: "abc" becomes 4 bytes with count 4.
  if (length >= kExifSegmentLimit) return kExifNoRoom;
  return SetValues(reinterpret_cast<const BYTE*>(text), static_cast<DWORD>(length + 1), kExifAscii);
}

DWORD CExifTagShort::SetShorts(const WORD* values, DWORD count) {
  // The cap bounds the temporary buffer; whether the values really fit the segment is decided in
  // SetValues.
  if (!values || count > kExifSegmentLimit) return count ? kExifNoRoom : kExifTypeMismatch;
  std::vector<BYTE> bytes(static_cast<size_t>(count) * 2);
  for (DWORD i = 0; i < count; ++i) GetContext()->Put16(&bytes[i * 2], values[i]);
  return SetValues(bytes.data(), count, kExifShort);
}

DWORD CExifTagLong::SetLongs(const DWORD* values, DWORD count) {
  if (!values || count > kExifSegmentLimit) return count ? kExifNoRoom : kExifTypeMismatch;
  std::vector<BYTE> bytes(static_cast<size_t>(count) * 4);
  for (DWORD i = 0; i < count; ++i) GetContext()->Put32(&bytes[i * 4], values[i]);
  return SetValues(bytes.data(), count, kExifLong);
}

}  // namespace RvExif
