#pragma once
// The EXIF interface object of the program's EXIF library, backed by
// libexif: opens one picture, hands out the value of one field and lists the
// fields the library knows with their names in the user's language. Each
// object obtained is released once. Unlike the library it stands in for, it
// is linked in, not loaded from a file, and has one build for all languages.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/base/CString.h"

class CExifFile;

// One field of the opened picture.
class CExifProperty {
 public:
  // Type codes: text, whole numbers, anything else.
  static constexpr int kText = 1;
  static constexpr int kInteger = 2;
  static constexpr int kOther = 3;

  void Release() { delete this; }
  int GetType() const { return m_type; }
  int32_t GetInt() const { return m_int; }
  const CString& GetText() const { return m_text; }

 private:
  friend class CExifFile;
  CExifProperty() = default;
  ~CExifProperty() = default;
  int m_type = kOther;
  int32_t m_int = 0;
  CString m_text;
};

class CExifFile {
 public:
  static CExifFile* Create() { return new CExifFile; }

  // Nonzero when the file was read and holds EXIF data; a hostile or
  // truncated block gives 0 or fewer fields, never more than it holds.
  int Open(const char* path);
  int OpenData(const unsigned char* data, size_t size);
  // A tag number alone names a field of the picture's main, thumbnail or
  // Exif directory; or'ed with one of these it names a field of the GPS or
  // interoperability directory, which number their tags alike.
  static constexpr int kGpsTag = 0x10000;
  static constexpr int kInteropTag = 0x20000;

  // Null when the picture has no such field.
  CExifProperty* GetProperty(int tagId) const;
  // The formatted value of a field, empty when there is none.
  CString GetValueText(int tagId) const;
  unsigned GetTagCount() const;
  // The id of the library's field `index`, with its directory as above.
  int GetTagId(unsigned index) const;
  int GetTagName(char* buffer, size_t size, unsigned index) const;
  void Release() { delete this; }

 private:
  struct Data;
  CExifFile();
  ~CExifFile();
  std::unique_ptr<Data> m_data;
};
