#include "platform/imaging/CExifFile.h"

#include <libexif/exif-data.h>
#include <libexif/exif-loader.h>
#include <libexif/exif-tag.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <string>
#include <utility>

#include "platform/base/SmallFile.h"
#include "platform/files/PathConversion.h"
#include "platform/imaging/JpegSegments.h"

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

namespace {

// The Exif APP1 segment's payload ("Exif\0\0" on) of a JPEG file, found by
// the walk over its leading segments: the library's own loader gives up at
// segments it does not know (the APP12 that "save for web" exports put
// before the Exif block). Empty when there is none.
std::string FindExifSegment(const std::string& linuxPath) {
  std::ifstream in(linuxPath, std::ios::binary | std::ios::ate);
  if (!in) return {};
  const auto size = static_cast<unsigned long long>(in.tellg());
  const auto read = [&](unsigned long long offset, size_t count, BYTE* out) {
    in.clear();
    return in.seekg(static_cast<std::streamoff>(offset)) &&
           in.read(reinterpret_cast<char*>(out), static_cast<std::streamsize>(count));
  };
  BYTE head[28] = {};
  const int soi = read(0, std::min<unsigned long long>(size, sizeof head), head)
                      ? lumira::imaging::FindStartOfImage(head, std::min<size_t>(size, sizeof head))
                      : -1;
  if (soi < 0) return {};
  const lumira::imaging::LeadingSegments segments =
      lumira::imaging::FindLeadingSegments(read, static_cast<unsigned long long>(soi), size);
  if (segments.exifAt < 0) return {};
  std::string payload(segments.exifLength - 2, '\0');
  if (!read(static_cast<unsigned long long>(segments.exifAt) + 4, payload.size(), reinterpret_cast<BYTE*>(payload.data())))
    return {};
  return payload;
}

// A TIFF file (and the camera RAW files built on TIFF) is itself the block
// the library reads behind an Exif header; its directories may point
// anywhere, so the file is read whole up to a bound. Empty for other files.
constexpr size_t kMaxTiffExifBytes = size_t{64} << 20;

std::string TiffAsExifBlock(const std::string& linuxPath) {
  std::string head;
  if (!platform::ReadSmallFile(linuxPath, head, 4) ||
      (head != std::string("II*\0", 4) && head != std::string("MM\0*", 4)))
    return {};
  std::string file;
  if (!platform::ReadSmallFile(linuxPath, file, kMaxTiffExifBytes)) return {};
  return std::string("Exif\0\0", 6) + file;
}

}  // namespace

int CExifFile::Open(const char* path) {
  Unref(std::exchange(m_data->exif, nullptr));
  std::string linuxPath;
  if (!path || !platform::ResolveLinuxPath(path, linuxPath)) return 0;
  std::string segment = FindExifSegment(linuxPath);
  if (segment.empty()) segment = TiffAsExifBlock(linuxPath);
  if (!segment.empty()) {
    m_data->exif = exif_data_new_from_data(reinterpret_cast<const unsigned char*>(segment.data()),
                                           static_cast<unsigned>(segment.size()));
    if (m_data->exif) return 1;
  }
  // Other files (a raw Exif block, a camera's RAW container) go through the
  // library's loader, which reads only up to the Exif data.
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

// The GPS and interoperability directories number their tags from 1 alike:
// an id names which of them it means, and a plain number the others, so
// that a photo without GPS never shows its interoperability index as a
// latitude.
constexpr int kDirectoryMask = 0x30000;

ExifIfd DirectoryOf(int tagId) {
  switch (tagId & kDirectoryMask) {
    case CExifFile::kGpsTag: return EXIF_IFD_GPS;
    case CExifFile::kInteropTag: return EXIF_IFD_INTEROPERABILITY;
    default: return EXIF_IFD_COUNT;
  }
}

ExifEntry* Find(ExifData* data, int tagId) {
  if (!data || tagId < 0 || (tagId & ~(kDirectoryMask | 0xFFFF)) != 0) return nullptr;
  const auto tag = static_cast<ExifTag>(tagId & 0xFFFF);
  const ExifIfd directory = DirectoryOf(tagId);
  if (directory != EXIF_IFD_COUNT) return exif_content_get_entry(data->ifd[directory], tag);
  for (const ExifIfd ifd : {EXIF_IFD_0, EXIF_IFD_1, EXIF_IFD_EXIF})
    if (ExifEntry* entry = exif_content_get_entry(data->ifd[ifd], tag)) return entry;
  return nullptr;
}

// The directory of an entry of the library's tag table: GPS or
// interoperability where the entry is that directory's, else none.
ExifIfd DirectoryOfTableEntry(unsigned index) {
  const ExifTag tag = exif_tag_table_get_tag(index);
  const char* name = exif_tag_table_get_name(index);
  if (!name) return EXIF_IFD_COUNT;
  for (const ExifIfd ifd : {EXIF_IFD_GPS, EXIF_IFD_INTEROPERABILITY}) {
    const char* own = exif_tag_get_name_in_ifd(tag, ifd);
    if (own && std::strcmp(own, name) == 0) return ifd;
  }
  return EXIF_IFD_COUNT;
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
  const int tag = static_cast<int>(exif_tag_table_get_tag(index));
  switch (DirectoryOfTableEntry(index)) {
    case EXIF_IFD_GPS: return tag | kGpsTag;
    case EXIF_IFD_INTEROPERABILITY: return tag | kInteropTag;
    default: return tag;
  }
}

int CExifFile::GetTagName(char* buffer, size_t size, unsigned index) const {
  if (!buffer || size == 0 || index >= GetTagCount()) return 0;
  const char* name = exif_tag_table_get_name(index);
  const ExifTag tag = exif_tag_table_get_tag(index);
  // The title is the name in the user's language, the one of the entry's
  // own directory.
  const ExifIfd directory = DirectoryOfTableEntry(index);
  const char* title = directory != EXIF_IFD_COUNT ? exif_tag_get_title_in_ifd(tag, directory) : exif_tag_get_title(tag);
  if (title) name = title;
  if (!name || !*name) return 0;
  std::strncpy(buffer, name, size - 1);
  buffer[size - 1] = '\0';
  return 1;
}
