// The titles a video disc's own play list gives its films: a video CD or
// DVD burnt with a ".plv" list in its root names each track, and a film
// read from that disc is shown under the name the list gives it rather
// than "AVSEQ01" or "VTS_01_1".

#include "files/manager/CTavikQZ.h"

#include <cstdio>
#include <string>

#include "files/drives/CDriveManager.h"
#include "files/manager/StreamInfo.h"
#include "files/model/CFileInfo.h"
#include "files/paths/PathTexts.h"
#include "platform/base/CRT.h"
#include "platform/files/Files.h"
#include "platform/registry/Profile.h"

namespace {

// The kinds of films a video disc carries.
bool IsDiscFilmType(DWORD type) {
  for (DWORD film : {6u, 16u, 20u, 21u, 23u, 29u, 30u, 37u})
    if (film == type) return true;
  return false;
}

// The list lies on a disc the program does not control: one larger than
// any list of a real disc is not read, so that a damaged or forged disc
// costs neither the memory nor the time of reading it for every film.
constexpr ULONGLONG kMaxDiscListBytes = 1u << 20;

// The first ".plv" file in the root of the drive `letter`; empty when the
// disc has none that may be read.
CString FindDiscList(char letter) {
  CString root;
  root.Format("%c:\\", letter);
  WIN32_FIND_DATA data{};
  HANDLE find = FindFirstFileA(root + "*.plv", &data);
  if (find == INVALID_HANDLE_VALUE) return {};
  CString found;
  do {
    if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
    const ULONGLONG size = (static_cast<ULONGLONG>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    if (size <= kMaxDiscListBytes) found = root + data.cFileName;
    break;
  } while (FindNextFileA(find, &data));
  FindClose(find);
  return found;
}

// The part number of `path` in an entry that stands for a DVD title's
// series of ".vob" parts ("VTS_01_?.VOB" for VTS_01_1.VOB, VTS_01_2.VOB,
// ...), numbered as the player numbers them; 0 when the entry names no
// series or `path` is none of its parts.
int SeriesPart(const CString& entryPath, const CString& path) {
  constexpr int kMarkLength = 5;  // "?.vob"
  const int stem = entryPath.GetLength() - kMarkLength;
  if (stem < 0 || _stricmp(entryPath.Mid(stem), "?.vob") != 0) return 0;
  if (path.GetLength() <= stem + 4 || _strnicmp(path, entryPath, static_cast<size_t>(stem)) != 0 ||
      _stricmp(path.Right(4), ".vob") != 0)
    return 0;
  const std::string digits(path.Mid(stem, path.GetLength() - stem - 4).GetString());
  if (digits.empty() || digits.size() > 2 || digits[0] == '0') return 0;
  for (char c : digits)
    if (c < '0' || c > '9') return 0;
  const int part = std::stoi(digits);
  return part <= kMaxVideoDiscParts ? part : 0;
}

// What the list tells of a film replaces what the film's file told; what
// it does not tell stays.
void TakeEntryTags(CFileInfo& record, const CFileInfo& entry, const CString& title) {
  const WORD tags = entry.GetTagFlags();
  if (!title.IsEmpty()) record.SetTitle(title);
  if (tags & CContentInfo::HasArtist) record.SetArtist(entry.GetArtist());
  if (tags & CContentInfo::HasAlbum) record.SetAlbum(entry.GetAlbum());
  if (const SYSTEMTIME* date = entry.GetDate()) record.SetDate(*date);
}

}  // namespace

void CTavikQZ::ReadDiscPlayListInfo(CFileInfo* record) {
  if (!record || !IsDiscFilmType(record->GetType())) return;
  const CString path = record->GetPath();
  const int drive = GetRecordDriveNumber(record);
  if (drive < 0 || !GetDriveManager() || !IsCDDrive(drive)) return;
  const CString listPath = FindDiscList(path[0]);
  if (listPath.IsEmpty()) return;
  CFileInfo disc;
  disc.SetPath(listPath);
  ReadVideoCDPlayListTags(&disc, nullptr);
  const platform::ProfileSnapshot list = platform::ProfileSnapshot::Read(listPath);
  for (int track = 1; track <= kMaxVideoDiscTracks; ++track) {
    char section[32];
    std::snprintf(section, sizeof section, "Track_%d", track);
    CFileInfo entry;
    if (!ReadPlayListIniEntry(list, section, &entry, &disc)) return;
    const CString entryPath = entry.GetPath();
    if (IsSamePath(entryPath, path)) {
      TakeEntryTags(*record, entry, entry.GetTitle());
      return;
    }
    if (const int part = SeriesPart(entryPath, path)) {
      CString title;
      if (!entry.GetTitle().IsEmpty()) title.Format("%s-%i", entry.GetTitle().GetString(), part);
      TakeEntryTags(*record, entry, title);
      return;
    }
  }
}
