// The text lists of other players: M3U (read and written), M3X slideshow
// descriptions and PLV track lists of discs (read). PLS lists are read
// through CPlaylistPLS.

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "files/manager/CQuestionBox.h"
#include "files/manager/CTavikQZ.h"
#include "files/manager/StreamInfo.h"
#include "files/model/CFileInfo.h"
#include "files/model/MediaTypes.h"
#include "files/manager/UnsupportedFileNotices.h"
#include "foundation/threads/CUserInterfaceCallback.h"
#include "platform/user/UserTypes.h"
#include "platform/base/CRT.h"
#include "platform/files/FileApi.h"
#include "platform/files/PathConversion.h"
#include "platform/files/ReplaceFile.h"
#include "platform/registry/Profile.h"
#include "playback/playlist/CPlaylistEntry.h"
#include "playback/playlist/CPlaylistPLS.h"
#include "playback/playlist/CSetupPlaylist.h"
#include "playback/playlist/TextListLines.h"
#include "ui/info/CMultiReq.h"

namespace {

constexpr size_t kM3ULine = 519;
constexpr size_t kM3XLine = 259;
// Added to the caller's flags at both InsertMediaFile calls here, so entries from a text list
// carry these bits whatever the caller passed.
constexpr int kListFlags = 0x009;
// Upper bound for the track loop of ReadPLV. Reading normally ends earlier, at the first section
// without a Path.
constexpr int kMaxPlvTracks = 10000;

// A title read from a tag may hold line breaks: written as they are, they
// would start lines of their own, which other players read as entries.
std::string OneLine(std::string text) {
  // The cast matters where char is signed: a UTF-8 byte such as 0xC3 would be -61 there, compare
  // below 0x20 and be blanked, which would ruin accented titles.
  for (char& c : text)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
  return text;
}

// Used for paths, which cannot be cleaned up as OneLine does with titles: a changed path would
// name another file.
bool HoldsLineBreak(const std::string& text) { return text.find_first_of("\r\n") != std::string::npos; }

// How many names of entries that cannot be found one message lists.
constexpr size_t kNamedMissing = 5;

// Drops leading blanks and tabs, starting at from; trailing ones stay. A line of blanks gives an
// empty string. The value of from must not exceed the line's length, or substr throws.
std::string Trimmed(const std::string& line, size_t from = 0) {
  size_t start = from;
  while (start < line.size() && (line[start] == ' ' || line[start] == '\t')) ++start;
  return line.substr(start);
}

}  // namespace

// Inserts one listed file and moves position along, so that a caller can pass the same variable
// for entry after entry and keep the list's order. An empty path, a missing file, a path without a
// record and, with unique set, one already in the playlist all give kSkipped and leave position
// alone.
int CSetupPlaylist::InsertListedPath(const std::string& path, int& position, int flags, CMultiReq* request,
                                     bool unique, INT64 pictureLength) {
  if (path.empty() || (unique && FindEntryByPath(path.c_str()) >= 0)) return kSkipped;
  if (GetFileAttributes(path.c_str()) == INVALID_FILE_ATTRIBUTES) return kSkipped;
  RecordPtr record = RecordOfPath(path.c_str());
  if (!record) return kSkipped;
  // pictureLength is in units of 100 ns and applies to pictures alone; for other media a duration
  // in the list is ignored. It is set before the insertion, which is handed this record.
  if (pictureLength > 0 && GetFileTypeOfExtension(path.c_str()) == kTypePicture) record->SetLen(pictureLength);
  const int before = Count();
  const int result = InsertMediaFile(record.get(), position, flags | kListFlags, request);
  if (Count() > before) position = m_lastInserted;
  // Success is judged by the growth of the list: kInserted without a new entry is reported as
  // kSkipped, while other answers, kAbort among them, pass through unchanged so that the reading
  // loops can stop.
  return Count() > before || result != kInserted ? result : kSkipped;
}

// Common end of the Read methods, also run when the list could not be read. It sets m_modified
// from the number of insertions, so a Load method has to clear that flag after the read, not
// before.
void CSetupPlaylist::AfterTextListRead(int inserted) {
  SetPosition(0, 0);
  SetPosition(1, 1);
  UpdateListbox();
  m_modified = inserted > 0;
}

// ---- M3U --------------------------------------------------------------------------

int CSetupPlaylist::ReadM3U(const char* path, int position, int flags, CMultiReq* request,
                            CUserInterfaceCallback* progress) {
  const UnsupportedFileNotices::Batch notices;
  std::vector<std::string> lines;
  // An unreadable list gives -1, which a caller can tell from 0 for a list that was read but added
  // nothing.
  if (!textlist::ReadLines(path, kM3ULine, lines)) {
    AfterTextListRead(0);
    return -1;
  }
  // Without kShowProgress the pointer is dropped, so the code below needs to test the pointer
  // alone.
  if (!(flags & kShowProgress)) progress = nullptr;
  if (progress) progress->Begin(ResourceText(10159, "Please wait..."), 0, static_cast<int>(lines.size()));
  const std::string folder = textlist::FolderOf(path);
  bool relative = false;
  int inserted = 0;
  int line = 0;
  std::vector<std::string> missing;
  for (const std::string& raw : lines) {
    // Counted before comments and blank lines are skipped, because the progress range was set to
    // the number of all lines.
    ++line;
    const std::string text = Trimmed(raw);
    // This also passes over #EXTM3U and #EXTINF, so titles and durations in the list are not used;
    // they come with the record of the file.
    if (text.empty() || text[0] == '#') continue;
    // The name as written; lists of old players cut extensions to three
    // letters, so the cut name is tried only when that file is not there.
    std::string file = textlist::ResolveListPath(text, folder, false, relative);
    // If neither name exists, file keeps the uncut path, InsertListedPath skips it, and the text
    // as written is kept for the message at the end.
    if (GetFileAttributes(file.c_str()) == INVALID_FILE_ATTRIBUTES) {
      const std::string cut = textlist::ResolveListPath(text, folder, true, relative);
      if (GetFileAttributes(cut.c_str()) != INVALID_FILE_ATTRIBUTES)
        file = cut;
      else
        missing.push_back(text);
    }
    if (progress) {
      progress->SetText(file.c_str());
      progress->SetPos(line);
      // Cancelling ends the reading but keeps what has been inserted so far.
      if (!progress->Continue()) break;
    }
    const int before = Count();
    const int answer = InsertListedPath(file, position, flags, request, true, 0);
    // Added before the kAbort test, so that entries which arrived before an abort are still
    // counted.
    inserted += Count() - before;
    if (answer == kAbort) break;
  }
  if (progress) progress->Close();
  // At most one message appears. When nothing was added, the general one wins even if names are
  // missing; with kSilent neither is shown.
  if (inserted == 0 && !(flags & kSilent))
    ShowNoTracksAdded(relative);
  else if (!missing.empty() && !(flags & kSilent))
    ShowMissingEntries(missing);
  AfterTextListRead(inserted);
  return inserted;
}

// With seven names the text gives the full count, 7, then the first five names and "..."; with
// exactly five there are no dots.
void CSetupPlaylist::ShowMissingEntries(const std::vector<std::string>& names) {
  std::string text = std::to_string(names.size()) +
                     (names.size() == 1 ? " entry of the list was not found:" : " entries of the list were not found:");
  for (size_t i = 0; i < names.size() && i < kNamedMissing; ++i) text += "\n" + names[i];
  if (names.size() > kNamedMissing) text += "\n...";
  AskQuestion(text.c_str(), MB_OK | MB_ICONINFORMATION);
}

int CSetupPlaylist::LoadM3U(const char* path, int flags, CMultiReq* request, CUserInterfaceCallback* progress) {
  Clear();
  const int inserted = ReadM3U(path, Count(), flags, request, progress);
  // A freshly loaded list counts as unchanged, although AfterTextListRead has just marked it
  // modified for its insertions.
  m_modified = FALSE;
  return inserted;
}

// Unlike LoadM3U, this keeps the existing entries and leaves m_modified as AfterTextListRead set
// it.
int CSetupPlaylist::InsertM3U(const char* path, int position, int flags, CMultiReq* request,
                              CUserInterfaceCallback* progress) {
  return ReadM3U(path, position, flags, request, progress);
}

BOOL CSetupPlaylist::ExportM3U(const char* path, BOOL fileNameOnly, CMultiReq* request) {
  WriteM3U(path, fileNameOnly, request);
  return TRUE;
}

// Builds the whole text in memory and writes it in one step at the end, so a playlist without a
// writable entry returns kM3UEmpty before the target file is touched. The optional error is reset
// to 0 first and receives a code when the path cannot be resolved.
CSetupPlaylist::M3UResult CSetupPlaylist::WriteM3U(const char* path, BOOL fileNameOnly, CMultiReq* request,
                                                   DWORD* error) {
  if (error) *error = 0;
  if (!path || Count() == 0) return kM3UEmpty;
  // The request object remembers which notices were shown, so many skipped entries of one kind
  // cause one message. The same id serves as resource number and as key. Without a request,
  // entries are skipped with no message.
  auto once = [request](int id, const char* text) {
    if (!request || request->FindRequest(id, nullptr)) return;
    request->AddRequest(id, 1);
    AskQuestion(ResourceText(static_cast<UINT>(id), text), MB_OK | MB_ICONINFORMATION);
  };
  std::string out;
  bool first = true;
  for (auto& entry : m_entries) {
    CFileInfo* record = entry->GetFileInfo(TRUE);
    if (record->m_stateA & CFileInfo::A14_InContainer) {
      once(64209, "Tracks that are part of a larger webradio recording can not be saved in this playlist format.\n"
                  "They will be skipped.");
      continue;
    }
    if (record->GetType() == kTypePicture || record->GetType() == kTypeNotPlayable) {
      once(64210, "You can not save images in this playlist format. They will be skipped.");
      continue;
    }
    // Other programs on this system read the list: they get Linux paths.
    std::string target;
    if (!platform::ToLinuxPath(record->GetPath(), target)) target = record->GetPath();
    // "/music/a.mp3" becomes "a.mp3". Without a slash find_last_of gives npos, and npos + 1 wraps
    // to 0, so the whole string stays.
    if (fileNameOnly) target = target.substr(target.find_last_of('/') + 1);
    // A name with a line break cannot be one line of the list.
    if (HoldsLineBreak(target)) continue;
    // The header waits for the first entry that is really written. The out.empty() test after the
    // loop relies on this: a header added up front would make a list of skipped entries look
    // filled.
    if (first) out += "#EXTM3U\r\n";
    first = false;
    char info[64];
    // The division drops the fraction: 215900 ms is written as 215 seconds.
    std::snprintf(info, sizeof info, "#EXTINF:%d,", static_cast<int>(record->GetLengthMs() / 1000));
    out += info;
    out += OneLine(record->GetTitle().str());
    out += "\r\n";
    out += target.substr(0, 4095);
    out += "\r\n";
  }
  if (out.empty()) return kM3UEmpty;
  std::string linuxPath;
  if (!platform::ResolveLinuxPath(path, linuxPath)) {
    if (error) *error = ERROR_PATH_NOT_FOUND;
    return kM3UFailed;
  }
  return platform::ReplaceFileContents(linuxPath, out, {}, error) ? kM3UWritten : kM3UFailed;
}

// ---- M3X --------------------------------------------------------------------------

int CSetupPlaylist::ReadM3X(CFileInfo* file, int position, int flags, CMultiReq* request) {
  const UnsupportedFileNotices::Batch notices;
  std::vector<std::string> lines;
  if (!file || !textlist::ReadLines(file->GetPath(), kM3XLine, lines)) {
    AfterTextListRead(0);
    return -1;
  }
  const std::string folder = textlist::FolderOf(file->GetPath());
  bool relative = false;
  int inserted = 0;
  for (const std::string& raw : lines) {
    // One leading backslash is skipped, so "\pics\a.jpg" is resolved as "pics\a.jpg". A line
    // holding just the backslash becomes empty and is passed over.
    const std::string text = Trimmed(raw, !raw.empty() && raw[0] == '\\' ? 1 : 0);
    if (text.empty() || text[0] == '#') continue;
    // "path.ext,duration,x,y": the fields follow the extension.
    const size_t dot = text.find_last_of('.');
    // Searching from the last dot lets a name contain commas: in "a,b.jpg,5000,0,0" the comma
    // after "jpg" is found and the name is "a,b.jpg". Without a dot the first comma counts;
    // without a comma the whole text is the name.
    const size_t comma = text.find(',', dot == std::string::npos ? 0 : dot);
    const std::string name = text.substr(0, comma);
    INT64 length = 0;
    if (comma != std::string::npos) {
      const long long ms = std::strtoll(text.c_str() + comma + 1, nullptr, 10);
      // Milliseconds become units of 100 ns: 5000 gives 50000000, five seconds. The upper limit
      // keeps the product within 64 bits and also rejects the huge value strtoll returns on
      // overflow. Otherwise length stays 0 and the picture keeps its own.
      if (ms > 0 && ms < (1LL << 40)) length = static_cast<INT64>(ms) * 10000;
    }
    const std::string path = textlist::ResolveListPath(name, folder, false, relative);
    const int before = Count();
    const int answer = InsertListedPath(path, position, flags, request, true, length);
    inserted += Count() - before;
    if (answer == kAbort) break;
  }
  AfterTextListRead(inserted);
  return inserted;
}

int CSetupPlaylist::LoadM3X(CFileInfo* file, int flags, CMultiReq* request) {
  Clear();
  // A null file is tolerated here because ReadM3X handles it too: the list is then cleared and -1
  // returned.
  if (file) SetOwnFile(CFileInfo(*file), FALSE);
  const int inserted = ReadM3X(file, Count(), flags, request);
  m_modified = FALSE;
  return inserted;
}

int CSetupPlaylist::InsertM3X(CFileInfo* file, int position, int flags, CMultiReq* request) {
  return ReadM3X(file, position, flags, request);
}

// ---- PLV --------------------------------------------------------------------------

int CSetupPlaylist::ReadPLV(const char* path, int position, int flags, CMultiReq* request) {
  const UnsupportedFileNotices::Batch notices;
  // A missing list returns 0 here, not -1 as in ReadM3U and ReadM3X.
  if (!path || GetFileAttributes(path) == INVALID_FILE_ATTRIBUTES) {
    AfterTextListRead(0);
    return 0;
  }
  // The disc may now sit in another drive than when the list was made, so tracks take the drive
  // letter of the list itself: for a list on E:, "D:\a.vob" is looked up as "E:\a.vob". A path
  // without a drive letter falls back to C.
  const char drive = path[0] && path[1] == ':' ? path[0] : 'C';
  int inserted = 0;
  for (int track = 1; track <= kMaxPlvTracks; ++track) {
    char section[32];
    std::snprintf(section, sizeof section, "Track_%d", track);
    char value[520] = {};
    // Sections must be numbered without gaps from Track_1: if Track_3 has no Path, Track_4 is
    // never read. The test also guarantees a first character for the drive letter to replace.
    if (!GetPrivateProfileString(section, "Path", "", value, sizeof value, path) || !value[0]) break;
    std::string trackPath = value;
    trackPath[0] = drive;
    char name[260] = {};
    GetPrivateProfileString(section, "Name", "", name, sizeof name, path);
    INT64 length = 0;
    const int samples = static_cast<int>(GetPrivateProfileInt(section, "Len_Samples", 0, path));
    const int millis = static_cast<int>(GetPrivateProfileInt(section, "Len_Millies", 0, path));
    const int frames = static_cast<int>(GetPrivateProfileInt(section, "Len_Frames", 0, path));
    const int fps = static_cast<int>(GetPrivateProfileInt(section, "FPS", 0, path));
    // The first usable length wins: samples at 44.1 kHz, then milliseconds, then frames with a
    // frame rate. All end in units of 100 ns: 44100 samples give 10000000, one second, and 750
    // frames at 25 per second give 300000000, thirty seconds. Widening before the multiplication
    // avoids an int overflow.
    if (samples > 0) length = static_cast<INT64>(samples) * 100000 / 441;
    else if (millis > 0) length = static_cast<INT64>(millis) * 10000;
    else if (frames > 0 && fps > 0) length = static_cast<INT64>(frames) * 10000000 / fps;
    const std::string lower = trackPath.size() >= 5 ? trackPath.substr(trackPath.size() - 5) : "";
    // A path ending in "?.vob" stands for a numbered series of files. The comparison ignores case,
    // so "?.VOB" matches as well.
    const bool series = _stricmp(lower.c_str(), "?.vob") == 0;
    // Does the work of InsertListedPath for one track, but fills in title, artist, album, year and
    // length before the insertion. It captures by reference, so position and inserted carry on
    // from one track or part to the next.
    auto insertOne = [&](const std::string& file, const std::string& title) -> int {
      if (FindEntryByPath(file.c_str()) >= 0 || GetFileAttributes(file.c_str()) == INVALID_FILE_ATTRIBUTES) return kSkipped;
      RecordPtr record = RecordOfPath(file.c_str());
      if (!record) return kSkipped;
      if (record->GetType() == 18) record->SetType(21);
      // An empty Name leaves the title the record already has.
      if (!title.empty()) record->SetTitle(title.c_str());
      record->SetArtist(m_own.GetArtist());
      record->SetAlbum(m_own.GetAlbum());
      if (m_own.GetYear() > 0) record->SetYearNumber(m_own.GetYear());
      if (length > 0) record->SetLen(length);
      const int before = Count();
      const int answer = InsertMediaFile(record.get(), position, flags | kListFlags, request);
      if (Count() > before) {
        position = m_lastInserted;
        ++inserted;
      }
      return answer;
    };
    if (series) {
      const std::string stem = trackPath.substr(0, trackPath.size() - 5);
      // "VTS_01_?.vob" is tried as VTS_01_1.vob, VTS_01_2.vob and so on up to the first missing
      // file; with the Name "Film" the parts are titled "Film-1" and "Film-2".
      for (int part = 1; part <= kMaxVideoDiscParts; ++part) {
        const std::string file = stem + std::to_string(part) + ".vob";
        if (GetFileAttributes(file.c_str()) == INVALID_FILE_ATTRIBUTES) break;
        if (insertOne(file, std::string(name) + "-" + std::to_string(part)) == kAbort) break;
      }
    } else if (insertOne(trackPath, name) == kAbort) {
      break;
    }
  }
  AfterTextListRead(inserted);
  return inserted;
}

int CSetupPlaylist::LoadPLV(const char* path, int flags, CMultiReq* request) {
  Clear();
  if (path) {
    CFileInfo own;
    own.SetPath(path);
    // Set before the read, because ReadPLV copies artist, album and year from m_own into each
    // track.
    SetOwnFile(own, FALSE);
  }
  const int inserted = ReadPLV(path, Count(), flags, request);
  m_modified = FALSE;
  return inserted;
}

int CSetupPlaylist::InsertPLV(const char* path, int position, int flags, CMultiReq* request) {
  return ReadPLV(path, position, flags, request);
}

// ---- PLS --------------------------------------------------------------------------

int CSetupPlaylist::ReadPLS(CFileInfo* file, int position, int flags, CMultiReq* request,
                            CUserInterfaceCallback* progress) {
  const UnsupportedFileNotices::Batch notices;
  CPlaylistPLS document(*this, position, flags, request);
  int inserted = 0;
  // A null file or a failed Open leaves the count at 0, and AfterTextListRead still runs. Close is
  // paired with a successful Open, and the count is taken while the document is open.
  if (file && document.Open(*file, progress, (flags & kShowProgress) != 0)) {
    inserted = document.GetCount();
    if (!(flags & kSilent)) document.Import();
    document.Close();
  }
  AfterTextListRead(inserted);
  return inserted;
}

int CSetupPlaylist::LoadPLS(CFileInfo* file, int flags, CMultiReq* request, CUserInterfaceCallback* progress) {
  Clear();
  if (file) SetOwnFile(CFileInfo(*file), FALSE);
  const int inserted = ReadPLS(file, Count(), flags, request, progress);
  // Has to follow ReadPLS, whose closing step sets the flag again when entries were counted.
  m_modified = FALSE;
  return inserted;
}

int CSetupPlaylist::InsertPLS(CFileInfo* file, int position, int flags, CMultiReq* request,
                              CUserInterfaceCallback* progress) {
  return ReadPLS(file, position, flags, request, progress);
}
