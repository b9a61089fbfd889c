/*
 * Keeps a folder's picture together with the stamp and the path of the picture it was made from.
 * SelectFolder opens the record and turns the stored path back into a full one, IsUpToDate
 * compares the stored stamp with the source's, and WriteFolderThumbnail stores thumbnail, stamp
 * and path in that order. Without a selection, reading and writing fail.
 */
#include "thumbs/thumbnail/CRvFolderThumbnailInfoObject.h"

#include <string>
#include <vector>

#include "files/cache/CFileRelatedCacheObject.h"
#include "platform/base/CRT.h"
#include "platform/files/Files.h"

namespace {

// Longer source paths are taken for damage, not for a path.
constexpr DWORD kMaxSourceObject = 4096;

std::string WithoutTrailing(std::string text, char c) {
  while (!text.empty() && text.back() == c) text.pop_back();
  return text;
}

}  // namespace

void CRvFolderThumbnailInfoObject::Reset() {
  CRvExtendedThumbnailInfoObject::Reset();
  m_sourcePath.Empty();
}

BOOL CRvFolderThumbnailInfoObject::SelectFolder(const char* folder, const DWORD* volumeSerial) {
  Reset();
  // Trailing separators go first, so "C:\Pics" and "C:\Pics\" both select "C:\Pics\.".
  const std::string selected = WithoutTrailing(folder ? folder : "", '\\') + "\\.";
  m_selectedPath = selected.c_str();
  if (!m_cache || !m_cache->SelectFile(selected.c_str(), volumeSerial)) return FALSE;
  const DWORD count = m_cache->GetObjectSize(SourcePathObject);
  // From here on a missing or unusable source path still returns TRUE: the record is selected,
  // only its source stays unknown.
  if (count == 0 || count >= kMaxSourceObject) return TRUE;
  // The extra zero byte ends the text even when the stored object has no terminator.
  std::vector<char> text(count + 1, '\0');
  if (!m_cache->ReadObject(SourcePathObject, text.data(), count, 0)) return TRUE;
  std::string source(text.data());
  if (source.empty()) return TRUE;
  if (source[0] == '.') {
    // Taking the dot off the selection leaves the folder with its separator: "C:\Pics\" and
    // ".\a.jpg" join to "C:\Pics\.\a.jpg", which becomes "C:\Pics\a.jpg".
    const std::string joined = WithoutTrailing(selected, '.') + source;
    char canonical[MAX_PATH] = {};
    if (!PathCanonicalize(canonical, joined.c_str())) return TRUE;
    source = canonical;
  }
  m_sourcePath = source.c_str();
  return TRUE;
}

BOOL CRvFolderThumbnailInfoObject::GetSource(CString* out) {
  if (!CanUseCache() || m_sourcePath.IsEmpty()) return FALSE;
  if (out) *out = m_sourcePath;
  return TRUE;
}

BOOL CRvFolderThumbnailInfoObject::IsUpToDate() {
  if (!CanUseCache() || m_sourcePath.IsEmpty()) return FALSE;
  // A zero stamp means not read yet. Once read, both stamps are kept until Reset, so a later
  // change to the picture shows only after a new selection.
  if (m_storedStamp.IsZero() && !ReadStoredStamp(m_cache, StampObject)) return FALSE;
  if (m_currentStamp.IsZero() && !ReadPictureStamp(m_sourcePath, m_currentStamp)) return FALSE;
  return m_storedStamp == m_currentStamp;
}

BOOL CRvFolderThumbnailInfoObject::WriteFolderThumbnail(const BITMAPINFOHEADER* dib, const char* source) {
  if (!CanUseCache() || !dib || dib->biWidth == 0 || dib->biHeight == 0) return FALSE;
  DWORD imageSize = dib->biSizeImage;
  if (imageSize == 0) {
    // Uncompressed pictures may leave the size out; it follows from the rows.
    const LONG height = dib->biHeight < 0 ? -dib->biHeight : dib->biHeight;
    // Rows are padded to 4 bytes: 101 pixels of 24 bits are 2424 bits, which gives 76 units of 4
    // bytes, or 304 bytes a row.
    imageSize = ((static_cast<DWORD>(dib->biWidth) * dib->biBitCount + 31) / 32) * 4 * static_cast<DWORD>(height);
  }
  if (!WriteThumbnail(m_cache, dib, imageSize + sizeof(BITMAPINFOHEADER))) return FALSE;
  const bool fillFailed = m_currentStamp.IsZero() && source && !ReadPictureStamp(source, m_currentStamp);
  if (!fillFailed) m_storedStamp = m_currentStamp;
  BOOL result = WriteStoredStamp(m_cache, StampObject);
  if (!source) return result;

  m_sourcePath = source;
  const std::string folderWithSeparator = WithoutTrailing(static_cast<const char*>(m_selectedPath), '.');
  std::string stored = source;
  // The prefix ends in a separator, so "C:\Pics2\a.jpg" does not count as lying in "C:\Pics". A
  // relative result starts with a dot, which is how SelectFolder recognises it.
  if (_strnicmp(source, folderWithSeparator.c_str(), folderWithSeparator.size()) == 0) {
    char relative[MAX_PATH] = {};
    if (!PathRelativePathTo(relative, folderWithSeparator.c_str(), FILE_ATTRIBUTE_DIRECTORY, source, 0))
      return FALSE;
    stored = relative;
  }
  // The terminating zero is counted and stored with the text.
  const DWORD count = static_cast<DWORD>(stored.size() + 1);
  return result && m_cache->WriteObject(SourcePathObject, stored.c_str(), count, 0, count);
}
