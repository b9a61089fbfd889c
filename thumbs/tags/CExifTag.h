#pragma once
// An Exif tag of a loaded photo. Its value stays in the photo's byte order
// and points into the context's segment copy until a longer value moves it
// into the tag's own buffer. The four row classes differ only in the setter
// they support.

#include <vector>

#include "thumbs/tags/IRvExifTag.h"

namespace RvExif {

class CExifContext;
struct ExifTagInfo;

class CExifTag : public IRvExifTag {
 public:
  CExifTag(CExifContext* context, WORD id, DWORD type, DWORD count, BYTE* value, int directory,
           const ExifTagInfo* row = nullptr);
  CExifTag(const CExifTag&) = delete;
  CExifTag& operator=(const CExifTag&) = delete;

  LONG AddRef() override;
  LONG Release() override;
  int GetKnownTagCount() override;
  DWORD GetType() override { return m_type; }
  DWORD GetStoredType() const { return m_type; }
  DWORD GetName(std::string& out) override;
  DWORD FormatValue(std::string& out) override;
  DWORD GetShort(WORD* out) override;
  DWORD GetLong(DWORD* out) override;
  DWORD GetSLong(LONG* out) override;
  DWORD GetString(std::string& out) override;
  DWORD GetRational(DWORD* numerator, DWORD* denominator) override;
  DWORD SetValueA(DWORD value) override;
  DWORD SetValuesA(const DWORD* values, DWORD count) override;
  DWORD SetString(const char* text) override;
  DWORD SetShort(WORD value) override;
  DWORD SetShorts(const WORD* values, DWORD count) override;
  DWORD SetLong(DWORD value) override;
  DWORD SetLongs(const DWORD* values, DWORD count) override;
  DWORD SetPairA(DWORD first, DWORD second) override;
  DWORD SetPairB(DWORD first, DWORD second) override;
  DWORD SetValueB(DWORD value) override;
  DWORD SetValuesB(const DWORD* values, DWORD count) override;
  DWORD SetPairC(DWORD first, DWORD second) override;
  DWORD GetSRational(LONG* numerator, LONG* denominator) override;

  WORD GetId() const { return m_id; }
  DWORD GetCount() const { return m_count; }
  const BYTE* GetValue() const { return m_value; }
  int GetDirectory() const { return m_directory; }
  const ExifTagInfo* GetRow() const { return m_row; }
  CExifContext* GetContext() const { return m_context; }
  // Count times the size of one value, in 64 bits so that no count wraps.
  unsigned long long GetByteCount() const;
  bool HasValue() const { return m_value != nullptr; }
  // Where the value stood in the photo, from the TIFF start; 0 when it stood
  // in its entry or the tag is new.
  DWORD GetOriginalOffset() const { return m_originalOffset; }
  void SetOriginalOffset(DWORD offset) { m_originalOffset = offset; }
  // Takes `bytes` (already in the photo's byte order) as the value, for a
  // value the reader had to convert to the row's type.
  void AdoptValue(std::vector<BYTE> bytes, DWORD type, DWORD count);

 protected:
  ~CExifTag() override = default;
  // Stores `count` values of `type` (bytes in the photo's byte order).
  DWORD SetValues(const BYTE* bytes, DWORD count, DWORD type);
  DWORD CheckValue(DWORD type) const;

 private:
  WORD m_id;
  DWORD m_type;
  DWORD m_count;
  BYTE* m_value;
  int m_directory;
  std::vector<BYTE> m_own;
  CExifContext* m_context;
  LONG m_refs = 0;
  const ExifTagInfo* m_row;
  DWORD m_originalOffset = 0;
};

class CExifTagString : public CExifTag {
 public:
  using CExifTag::CExifTag;
  DWORD SetString(const char* text) override;
};

class CExifTagShort : public CExifTag {
 public:
  using CExifTag::CExifTag;
  DWORD SetShorts(const WORD* values, DWORD count) override;
};

class CExifTagLong : public CExifTag {
 public:
  using CExifTag::CExifTag;
  DWORD SetLongs(const DWORD* values, DWORD count) override;
};

class CExifTagUndefined : public CExifTag {
 public:
  using CExifTag::CExifTag;
};

}  // namespace RvExif
