/*
 * Writes and reads the record that names a folder's source picture. Set stores the path as a
 * 4-byte header followed by zero-terminated UTF-8 and UTF-16 text, and GetSourceText reads back
 * only the UTF-8 part. SetEmpty and IsEmptyMarker agree on a source size of 0 with an all-ones
 * time as the sign for a folder without a source.
 */
#include "thumbs/rvc3/CRVC3ObjectFolderSource.h"

#include <cstring>
#include <vector>

#include "platform/base/Utf8.h"
#include "thumbs/rvc3/CRVC3File.h"
#include "thumbs/rvc3/CSharedPerformanceMeter.h"
#include "thumbs/rvc3/RVC3Usage.h"

namespace {

constexpr uint16_t kRVC3ObjectFolderSourceHeaderSize = 4;
constexpr FILETIME kEmptyTime{0xFFFFFFFFu, 0xFFFFFFFFu};

// Signed on purpose of comparison: the all-ones time becomes -1 and so loses against an ordinary
// file time.
int64_t RVC3ObjectFolderSourceTicks(const FILETIME& t) { return (static_cast<int64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime; }

}  // namespace

CRVC3ObjectFolderSource::CRVC3ObjectFolderSource(const RvOSAL::RvPath& folderEntry, UINT driveType, DWORD serial)
    : CRVC3EntryFile(folderEntry, CRVC3File::kFolderSource, driveType, serial) {}

int CRVC3ObjectFolderSource::Set(const RvOSAL::RvPath& source, uint64_t sourceSize, const FILETIME& time1,
                                 const FILETIME& time2) {
  CSharedPerformanceMeterScope timing(GetRVC3Meter(RVC3Meter::FolderSourceSet));
  CString stored = source.GetFullPathString();
  // The entry is the folder followed by ".".
  CString folder = GetPath().GetFullPathString();
  // Turns "D:\Pics\." into "D:\Pics\". The backslash is tested as well, so a folder whose own name
  // ends in a dot keeps it.
  if (folder.GetLength() >= 2 && folder[folder.GetLength() - 1] == '.' && folder[folder.GetLength() - 2] == '\\')
    folder = folder.Left(folder.GetLength() - 1);
  CString sourceFolder = source.GetFolder();
  CString upperFolder = folder;
  // Only these copies are put in upper case; the path that gets stored keeps its spelling.
  sourceFolder.MakeUpper();
  upperFolder.MakeUpper();
  if (!upperFolder.IsEmpty() && sourceFolder.Find(upperFolder) >= 0) {
    RvOSAL::RvPath relative;
    if (!RvOSAL::RvPath(folder).MakeRelativePath(source, relative)) return 0;
    stored = relative.GetFullPathString();
  }
  const std::string text(stored.GetString());
  // Header size and version, each as two bytes, low byte first. For "a.jpg" the record has 4 + 6 +
  // 12 = 22 bytes.
  std::vector<uint8_t> record = {kRVC3ObjectFolderSourceHeaderSize, 0, static_cast<uint8_t>(m_version), 0};
  record.insert(record.end(), text.begin(), text.end());
  record.push_back(0);
  std::u16string wide = utf8::ToUtf16(text.c_str());
  wide.push_back(0);
  for (char16_t unit : wide) {
    record.push_back(static_cast<uint8_t>(unit & 0xFF));
    record.push_back(static_cast<uint8_t>(unit >> 8));
  }
  // The entry carries the later of the two times.
  const FILETIME time = RVC3ObjectFolderSourceTicks(time1) > RVC3ObjectFolderSourceTicks(time2) ? time1 : time2;
  return Write(record.data(), record.size(), sourceSize, &time, 0);
}

int CRVC3ObjectFolderSource::SetEmpty() {
  // The header and two empty strings, one zero byte for UTF-8 and two for UTF-16: 7 bytes.
  const std::vector<uint8_t> record = {kRVC3ObjectFolderSourceHeaderSize, 0, static_cast<uint8_t>(m_version), 0, 0, 0, 0};
  return Write(record.data(), record.size(), 0, &kEmptyTime, 0);
}

int CRVC3ObjectFolderSource::IsEmptyMarker() {
  uint64_t size = 0;
  FILETIME time{};
  // An entry that cannot be read is not a marker, so a failure also answers 0.
  if (GetSourceSize(size) != CRVC3File::kOk || GetTime(time) != CRVC3File::kOk) return 0;
  return size == 0 && time.dwLowDateTime == kEmptyTime.dwLowDateTime &&
                 time.dwHighDateTime == kEmptyTime.dwHighDateTime
             ? 1
             : 0;
}

bool CRVC3ObjectFolderSource::GetSourceText(std::string& text) {
  uint64_t length = 0;
  // The length comes from the cache file, so it is bounded before memory is allocated for it.
  if (GetLength(length) != CRVC3File::kOk || length <= kRVC3ObjectFolderSourceHeaderSize || length > 65536) return false;
  std::vector<uint8_t> record(static_cast<size_t>(length));
  if (Read(record.data(), length, 0) != CRVC3File::kOk) return false;
  const char* start = reinterpret_cast<const char*>(record.data() + kRVC3ObjectFolderSourceHeaderSize);
  // The search for the terminator stops at the end of the record even if none is there. A record
  // from SetEmpty yields empty text and so false.
  text.assign(start, strnlen(start, record.size() - kRVC3ObjectFolderSourceHeaderSize));
  return !text.empty();
}
