#include "platform/imaging/CExifFile.h"

#include <libexif/exif-data.h>
#include <libexif/exif-loader.h>
#include <libexif/exif-tag.h>

#include <cstring>
#include <string>
#include <utility>

#include "platform/files/PathConversion.h"

namespace {

// Value texts are cut here; EXIF text fields are short.
constexpr unsigned kValueBuffer = 1024;

void Unref(ExifData* data) {
  if (data) exif_data_unref(data);
}

}  // namespace

struct CExifFile::Data {
  ExifData* exif = nullptr;
  ~Data() { Unref(exif); }
};

CExifFile::CExifFile() : m_data(std::make_unique<Data>()) {}
CExifFile::~CExifFile() = default;

int CExifFile::Open(const char* path) {
  Unref(std::exchange(m_data->exif, nullptr));
  std::string linuxPath;
  if (!path || !platform::ResolveLinuxPath(path, linuxPath)) return 0;
  // The loader reads only up to the EXIF segment of the file.
  ExifLoader* loader = exif_loader_new();
  if (!loader) return 0;
  exif_loader_write_file(loader, linuxPath.c_str());
  m_data->exif = exif_loader_get_data(loader);
  exif_loader_unref(loader);
  return m_data->exif != nullptr;
}

int CExifFile::OpenData(const unsigned char* data, size_t size) {
  Unref(std::exchange(m_data->exif, nullptr));
  if (!data || size == 0 || size > 0xFFFFFFFFu) return 0;
  m_data->exif = exif_data_new_from_data(data, static_cast<unsigned>(size));
  return m_data->exif != nullptr;
}

namespace {

ExifEntry* Find(ExifData* data, int tagId) {
  if (!data || tagId < 0 || tagId > 0xFFFF) return nullptr;
  return exif_data_get_entry(data, static_cast<ExifTag>(tagId));
}

}  // namespace

CExifProperty* CExifFile::GetProperty(int tagId) const {
  ExifEntry* entry = Find(m_data->exif, tagId);
  if (!entry || !entry->data || entry->components == 0) return nullptr;
  auto* property = new CExifProperty;
  const ExifByteOrder order = exif_data_get_byte_order(m_data->exif);
  const unsigned size = exif_format_get_size(entry->format);
  if (size == 0 || entry->size < size) {
    property->m_type = CExifProperty::kOther;
  } else if (entry->format == EXIF_FORMAT_SHORT) {
    property->m_type = CExifProperty::kInteger;
    property->m_int = exif_get_short(entry->data, order);
  } else if (entry->format == EXIF_FORMAT_SSHORT) {
    property->m_type = CExifProperty::kInteger;
    property->m_int = exif_get_sshort(entry->data, order);
  } else if (entry->format == EXIF_FORMAT_LONG) {
    property->m_type = CExifProperty::kInteger;
    property->m_int = static_cast<int32_t>(exif_get_long(entry->data, order));
  } else if (entry->format == EXIF_FORMAT_SLONG) {
    property->m_type = CExifProperty::kInteger;
    property->m_int = exif_get_slong(entry->data, order);
  } else if (entry->format == EXIF_FORMAT_ASCII) {
    property->m_type = CExifProperty::kText;
    // The stored text need not end in a terminator.
    property->m_text = std::string(reinterpret_cast<const char*>(entry->data),
                                   strnlen(reinterpret_cast<const char*>(entry->data), entry->size))
                           .c_str();
  }
  return property;
}

CString CExifFile::GetValueText(int tagId) const {
  ExifEntry* entry = Find(m_data->exif, tagId);
  if (!entry) return CString();
  char buffer[kValueBuffer] = {};
  exif_entry_get_value(entry, buffer, sizeof buffer);
  buffer[sizeof buffer - 1] = '\0';
  return CString(buffer);
}

unsigned CExifFile::GetTagCount() const { return exif_tag_table_count(); }

int CExifFile::GetTagId(unsigned index) const {
  if (index >= GetTagCount()) return -1;
  return static_cast<int>(exif_tag_table_get_tag(index));
}

int CExifFile::GetTagName(char* buffer, size_t size, unsigned index) const {
  if (!buffer || size == 0 || index >= GetTagCount()) return 0;
  const char* name = exif_tag_table_get_name(index);
  const ExifTag tag = exif_tag_table_get_tag(index);
  // The title is the name in the user's language.
  const char* title = exif_tag_get_title(tag);
  if (title) name = title;
  if (!name || !*name) return 0;
  std::strncpy(buffer, name, size - 1);
  buffer[size - 1] = '\0';
  return 1;
}
