#pragma once
// A folder's picture in the folder's own cache record ("<folder>\."): the
// thumbnail, the stamp of the picture it was made from and that picture's
// path, relative to the folder when it lies inside it.

#include "thumbs/thumbnail/CRvExtendedThumbnailInfoObject.h"

class CRvFolderThumbnailInfoObject : public CRvExtendedThumbnailInfoObject {
 public:
  using CRvExtendedThumbnailInfoObject::CRvExtendedThumbnailInfoObject;

  BOOL SelectFolder(const char* folder, const DWORD* volumeSerial);
  // Whether the source picture is still as it was when the picture was
  // stored.
  BOOL IsUpToDate();
  // `source` may be null; then the stored stamp stays as it is.
  BOOL WriteFolderThumbnail(const BITMAPINFOHEADER* dib, const char* source);
  BOOL GetSource(CString* out);
  void Reset() override;

 private:
  CString m_sourcePath;
};

class CTessoFolderThumbnailInfoObject final : public WithThumbnailMemory<CRvFolderThumbnailInfoObject> {
 public:
  using WithThumbnailMemory<CRvFolderThumbnailInfoObject>::WithThumbnailMemory;
};
