#pragma once
// A hard-disk search that keeps only pictures whose EXIF fields hold a text:
// one field by its tag, or any field. Without the EXIF library nothing
// passes. It is saved and restored as its own kind, so a last EXIF search
// comes back as one.

#include "fileinfo/search/CFileSearchDescriptionHD.h"

class CExifFile;

class CFileSearchDescriptionExif : public CFileSearchDescriptionHD {
 public:
  static constexpr int kAllTags = -1;

  CFileSearchDescriptionExif();

  DWORD GetKind() override { return kKindExif; }
  void SaveToIni(CRVIniFile& ini, const char* section, const char* suffix) override;
  void LoadFromIni(CRVIniFile& ini, const char* section, const char* suffix) override;

  void SetExifString(const char* text);
  const CString& GetExifString() const { return m_exifString; }

  int m_exifTag = kAllTags;

 protected:
  ~CFileSearchDescriptionExif() override;
  bool Accepts(const char* path, DWORD type) override;

 private:
  CString m_exifString;
  CExifFile* m_reader = nullptr;
};
