/*
 * Translates between the program's media-file record and what the device interfaces ask for.
 * Getters read the inherited record and fill only the out pointers that are not null; setters
 * write back into the same record, so both sides see one state. Type codes go through
 * HostToInterfaceType and InterfaceToHostType, which use the file extension where the program's
 * code is coarser than the device's. Lengths are converted between 100-ns units and samples on the
 * way through.
 */
#include "export/devices/CPortableFileInfo.h"

#include <cstring>

#include "files/model/MediaTypes.h"
#include "platform/base/CRT.h"
#include "platform/kernel/Time.h"

namespace {

struct ExtensionCode {
  const char* extension;
  int32_t code;
};

// Spellings of one format share a code. Each extension is listed once, so the search below can run
// on without a later entry replacing a match.
constexpr ExtensionCode kPictureCodes[] = {
    {"JPG", RVP_MEDIA_JPEG}, {"JPEG", RVP_MEDIA_JPEG}, {"TIFF", RVP_MEDIA_TIFF}, {"TIF", RVP_MEDIA_TIFF},
    {"FPX", RVP_MEDIA_FLASHPIX}, {"BMP", RVP_MEDIA_BMP}, {"CIFF", RVP_MEDIA_CIFF}, {"CIF", RVP_MEDIA_CIFF},
    {"GIF", RVP_MEDIA_GIF}, {"JFIF", RVP_MEDIA_JFIF}, {"PCD", RVP_MEDIA_PHOTO_CD}, {"PICT", RVP_MEDIA_PICT},
    {"PNG", RVP_MEDIA_PNG},
};

// Returns the text after the last dot, but only if that dot comes after the last backslash:
// "D:\a.b\song" gives "", not "b\song". The result points into `path`, or to an empty literal, so
// it is never null.
const char* PortableFileInfoExtension(const char* path) {
  if (!path) return "";
  const char* dot = std::strrchr(path, '.');
  const char* slash = std::strrchr(path, '\\');
  return dot && (!slash || dot > slash) ? dot + 1 : "";
}

}  // namespace

// Imported audio and pictures are one type each for the program, so the extension picks the
// device's code; an unlisted picture extension keeps the general picture code. Types 1 to 35 have
// the same number on both sides. What matches nothing gives 0.
int32_t CPortableFileInfo::HostToInterfaceType(DWORD hostType, const char* path, bool isProtected) {
  const char* extension = PortableFileInfoExtension(path);
  int32_t code = 0;
  if (hostType == FileTypeImportedAudio) {
    code = _stricmp(extension, "ASF") == 0 ? RVP_MEDIA_ASF
           : _stricmp(extension, "AIF") == 0 ? RVP_MEDIA_AIFF
                                             : RVP_MEDIA_OTHER_AUDIO;
  } else if (hostType == FileTypePicture) {
    code = RVP_MEDIA_PICTURE;
    for (const ExtensionCode& entry : kPictureCodes)
      if (_stricmp(extension, entry.extension) == 0) code = entry.code;
  } else if (hostType == 38) {
    code = RVP_MEDIA_FLAC;
  } else if (hostType >= 1 && hostType <= 35) {
    code = static_cast<int32_t>(hostType);
  }
  return code == RVP_MEDIA_WMA && isProtected ? RVP_MEDIA_PROTECTED_WMA : code;
}

// Several device codes fall together here: each picture format becomes the one picture type, and
// the exact format can be found again only from the extension.
DWORD CPortableFileInfo::InterfaceToHostType(int32_t type) {
  if (type >= 1 && type <= 35) return static_cast<DWORD>(type);
  if (type >= RVP_MEDIA_JPEG && type <= RVP_MEDIA_WM_PHOTO) return FileTypePicture;
  if (type >= RVP_MEDIA_PICTURE_ALBUM && type <= RVP_MEDIA_PLS) return 8;
  if (type == RVP_MEDIA_FLAC) return 38;
  return 0;
}

DWORD CPortableFileInfo::HostTypeOfName(const char* path) { return GetFileTypeOfExtension(path); }

// The record's own count starts at 0; the creator's reference is this one.
CPortableFileInfo::CPortableFileInfo() { CFileInfo::AddRef(); }

CPortableFileInfo::CPortableFileInfo(const CFileInfo& record) : CFileInfo(record) { CFileInfo::AddRef(); }

CPortableFileInfo::CPortableFileInfo(const BYTE* playerRecord) : CFileInfo(playerRecord) { CFileInfo::AddRef(); }

// Answers E_FAIL for every id and leaves `out` untouched, so callers must check the result before
// using it.
HRESULT CPortableFileInfo::QueryInterface(const RvPInterfaceId*, void**) { return static_cast<HRESULT>(0x80004005L); }

void CPortableFileInfo::SetPath(const char* path) {
  std::string text = path ? path : "";
  // Comparing three characters but erasing two keeps the backslash: "__\Music\a.mp3" becomes
  // "\Music\a.mp3".
  if (text.compare(0, 3, "__\\") == 0) text.erase(0, 2);
  CFileInfo::SetPath(text.c_str());
}

int32_t CPortableFileInfo::GetSize(uint64_t* size) {
  if (size) *size = GetFileSize();
  return RVP_OK;
}

// `high` is widened before the shift, otherwise its bits would be lost: high 1 and low 0 give
// 4,294,967,296 bytes.
void CPortableFileInfo::SetSize(DWORD low, DWORD high) { SetFileSize((static_cast<ULONGLONG>(high) << 32) | low); }

void CPortableFileInfo::SetFileTimes(FILETIME creation, FILETIME, FILETIME lastWrite) {
  SetCreationTimeLocal(creation);
  SetLastWriteTimeLocal(lastWrite);
  SYSTEMTIME date{};
  // The record's date follows the creation time and stays as it was if the conversion fails. The
  // last-access time is not kept.
  if (FileTimeToSystemTime(&creation, &date)) SetDate(date);
}

int32_t CPortableFileInfo::GetMediaType() {
  // Passing false first gives the plain code, so the costly protection test runs for Windows Media
  // files alone.
  const int32_t code = HostToInterfaceType(GetType(), CFileInfo::GetPath(), false);
  // Only a Windows Media file can be protected; asking reads its header.
  return code == RVP_MEDIA_WMA && IsDrmProtected() ? RVP_MEDIA_PROTECTED_WMA : code;
}

int32_t CPortableFileInfo::GetTags(const char** title, const char** artist, const char** album, int32_t* year,
                                   const char** comment, const char** genre) {
  // A tag whose flag is not set is reported as an empty string, not null. The year has no such
  // test and is handed over as it is.
  const WORD flags = GetTagFlags();
  auto text = [flags](const CString& value, WORD flag) { return (flags & flag) ? value.GetString() : ""; };
  if (title) *title = text(GetTitle(), HasTitle);
  if (artist) *artist = text(GetArtist(), HasArtist);
  if (album) *album = text(GetAlbum(), HasAlbum);
  if (year) *year = GetYear();
  if (comment) *comment = text(GetComment(), HasComment);
  if (genre) *genre = text(GetGenre(), HasGenre);
  return RVP_OK;
}

void CPortableFileInfo::SetTags(const char* title, const char* artist, const char* album, int32_t year,
                                const char* comment, const char* genre) {
  // A null text or a year of 0 means "not given" and leaves the stored tag alone; an empty string
  // is passed on to the setter.
  if (title) SetTitle(title);
  if (artist) SetArtist(artist);
  if (album) SetAlbum(album);
  if (year) SetYearNumber(year);
  if (comment) SetComment(comment);
  if (genre) SetGenre(genre);
}

int32_t CPortableFileInfo::GetAudioFormat(double* bitRate, int32_t* variable, uint64_t* value, int32_t* last) {
  if (bitRate) *bitRate = m_bitRate;
  if (variable) *variable = m_bitRateType == 1 ? 1 : 0;
  if (value) *value = 0;
  // The last two values are constants, not read from the record, hence the result code that tells
  // of defaults.
  if (last) *last = 2;
  return RVP_OK_WITH_DEFAULTS;
}

void CPortableFileInfo::SetAudioFormat(double bitRate, int32_t variable, uint64_t, int32_t) {
  SetBitRateType(variable ? 1 : 0);
  SetBitRate(static_cast<float>(bitRate));
}

int32_t CPortableFileInfo::GetDuration(uint64_t* samples) {
  // Without a valid length the caller's variable is not written.
  if (!(m_streamFlags & LengthValid) || m_length < 0) return RVP_UNKNOWN_VALUE;
  // Multiplying before dividing keeps the fraction: one second is 10,000,000 units, times 441 /
  // 100,000 gives 44,100 samples.
  if (samples) *samples = static_cast<uint64_t>(m_length) * 441 / 100000;
  return RVP_OK;
}

int32_t CPortableFileInfo::SetDuration(DWORD low, DWORD high) {
  const uint64_t samples = (static_cast<uint64_t>(high) << 32) | low;
  SetLen(static_cast<INT64>(samples * 100000 / 441));
  return RVP_OK;
}

int32_t CPortableFileInfo::GetImageSize(int32_t* width, int32_t* height, int32_t* third) {
  if (GetType() != FileTypePicture) return RVP_NOT_SUPPORTED;
  if (width) *width = static_cast<int32_t>(m_width);
  if (height) *height = static_cast<int32_t>(m_height);
  if (third) *third = 0;
  return RVP_OK_WITH_DEFAULTS;
}

void CPortableFileInfo::SetImageSize(int32_t width, int32_t height, int32_t) {
  // Negative sizes become 0, because a cast of -1 to DWORD would give 4,294,967,295.
  CVisualInfo::SetSize(static_cast<DWORD>(width < 0 ? 0 : width), static_cast<DWORD>(height < 0 ? 0 : height));
}
