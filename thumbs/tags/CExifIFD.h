#pragma once
// One TIFF directory of a photo's Exif data: its tags by id, in ascending
// order, one reference held on each.

#include <map>

#include "platform/base/WinTypes.h"

namespace RvExif {

class CExifContext;
class CExifTag;
struct ExifTagInfo;

class CExifIFD {
 public:
  // Entries a directory may hold; more make the photo's data unreadable.
  static constexpr DWORD kMaxEntries = 512;

  CExifIFD(CExifContext* owner, int index) : m_owner(owner), m_index(index) {}
  ~CExifIFD();
  CExifIFD(const CExifIFD&) = delete;
  CExifIFD& operator=(const CExifIFD&) = delete;

  // Reads the directory at `offset` of the TIFF block; `next`, when given,
  // receives the next-directory offset. A code of the reader on failure.
  DWORD Parse(DWORD offset, DWORD* next);
  CExifTag* Find(WORD id) const;
  // The row's tag, made empty (count 0, no value) when the directory lacks it.
  CExifTag* GetOrCreateTag(const ExifTagInfo* row);
  // Bytes the directory takes when written: 6, 12 per entry and every value
  // longer than 4 bytes.
  unsigned long long GetByteCount() const;
  const std::map<WORD, CExifTag*>& Tags() const { return m_tags; }
  int GetIndex() const { return m_index; }

 private:
  DWORD ParseEntry(DWORD entry, CExifTag** out);

  std::map<WORD, CExifTag*> m_tags;
  CExifContext* m_owner;
  int m_index;
};

}  // namespace RvExif
