/*
 * Narrows the hard-disk search to pictures whose EXIF data matches a text. The inherited walk
 * calls Accepts for each listed media file, and one reader, obtained at construction and released
 * at the end, is reopened for each picture.
 */
#include "fileinfo/search/CFileSearchDescriptionExif.h"

#include "files/model/MediaTypes.h"
#include "foundation/ini/CRVIniFile.h"
#include "mediadb/exif/ExifLibrary.h"
#include "mediadb/exif/ExifSearchMatch.h"
#include "platform/imaging/CExifFile.h"

CFileSearchDescriptionExif::CFileSearchDescriptionExif() : m_reader(GetExifInterface()) {}

CFileSearchDescriptionExif::~CFileSearchDescriptionExif() {
  if (m_reader) m_reader->Release();
}

void CFileSearchDescriptionExif::SetExifString(const char* text) { m_exifString = text ? text : ""; }

bool CFileSearchDescriptionExif::Accepts(const char* path, DWORD type) {
  // The type is tested first, so that files other than pictures are never opened.
  if (GetMediaClassOfType(type) != MediaClassPicture || !m_reader) return false;
  // A reader holds one picture at a time.
  if (!m_reader->Open(path)) return false;
  return ExifSearchMatch(*m_reader, m_exifTag, m_exifString);
}

void CFileSearchDescriptionExif::SaveToIni(CRVIniFile& ini, const char* section, const char* suffix) {
  // The base also writes "Type" through the virtual GetKind, so the EXIF kind is stored without a
  // line here.
  CFileSearchDescriptionHD::SaveToIni(ini, section, suffix);
  ini.WriteUInt(section, SearchKey("ExifTag", suffix), static_cast<UINT>(m_exifTag));
  ini.WriteString(section, SearchKey("ExifString", suffix), m_exifString);
}

void CFileSearchDescriptionExif::LoadFromIni(CRVIniFile& ini, const char* section, const char* suffix) {
  CFileSearchDescriptionHD::LoadFromIni(ini, section, suffix);
  // kAllTags is -1; it is saved as 0xFFFFFFFF and the cast turns it back into -1.
  m_exifTag = static_cast<int>(ini.GetUInt(section, SearchKey("ExifTag", suffix), static_cast<UINT>(kAllTags)));
  char text[256] = {};
  ini.GetStringToBuffer(section, SearchKey("ExifString", suffix), "", text, sizeof text);
  SetExifString(text);
}
