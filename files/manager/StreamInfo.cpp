/*
 * Checks whether media files hold what their extension claims, measures MPEG files, and reads
 * lengths and tags from play lists. Most entry points choose their path by the file's extension:
 * MPEG files go through ParseMpegFile, which probes one file at a time under a shared mutex,
 * ".plr" and ".alb" lists through CFileInfoArray's reader, and ".plv" lists through an ini
 * snapshot. Lengths are set on records in ticks of 100 ns, converted from samples, milliseconds or
 * frames. Song setups go to a registered callback, guarded by its own mutex.
 */
#include "files/manager/StreamInfo.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

#include "files/arrays/CFileInfoArray.h"
#include "files/arrays/IBurnFilesIface.h"
#include "files/model/CFileInfo.h"
#include "files/model/MediaLength.h"
#include "files/model/MediaTypes.h"
#include "files/model/PlayerFileRecord.h"
#include "platform/base/CRT.h"
#include "platform/base/CString.h"
#include "platform/files/Files.h"
#include "platform/media/MediaProbe.h"
#include "platform/registry/Profile.h"

namespace {

// A local static is created on first use, so the lock exists even for a call made while other
// globals are still being initialized.
std::mutex& MpegLock() {
  static std::mutex lock;
  return lock;
}

// `extension` includes its dot. The search takes the last dot of the whole path; if that lies in a
// folder name, the rest of the path follows it and no extension matches.
bool StreamInfoHasExtension(const char* path, const char* extension) {
  const char* dot = path ? std::strrchr(path, '.') : nullptr;
  return dot && _stricmp(dot, extension) == 0;
}

bool HasAnyExtension(const char* path, std::initializer_list<const char*> extensions) {
  for (const char* extension : extensions)
    if (StreamInfoHasExtension(path, extension)) return true;
  return false;
}

// Writes the lowest byte first, one byte at a time, so `offset` needs no alignment: 21 becomes 15
// 00 00 00 in hex. The caller must provide room for four bytes.
void PutInt32(BYTE* record, int offset, int32_t value) {
  for (int i = 0; i < 4; ++i) record[offset + i] = static_cast<BYTE>(static_cast<uint32_t>(value) >> (8 * i));
}

void PutInt64(BYTE* record, int offset, int64_t value) {
  for (int i = 0; i < 8; ++i) record[offset + i] = static_cast<BYTE>(static_cast<uint64_t>(value) >> (8 * i));
}

// The first four bytes of the file, or less.
std::string FileStart(const char* path, DWORD count) {
  // Returns up to `count` bytes: fewer for a short file, none when it cannot be opened or read.
  // Callers must check the size before relying on a position.
  std::string bytes(count, '\0');
  HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                            nullptr);
  if (file == INVALID_HANDLE_VALUE) return {};
  DWORD read = 0;
  if (!ReadFile(file, bytes.data(), count, &read, nullptr)) read = 0;
  CloseHandle(file);
  bytes.resize(read);
  return bytes;
}

// A RIFF file whose form type is "MAKE": the program's own play lists.
bool IsMakeRiff(const char* path) {
  // Bytes 4 to 7 hold the RIFF chunk size and are not compared.
  const std::string start = FileStart(path, 12);
  return start.size() == 12 && start.compare(0, 4, "RIFF") == 0 && start.compare(8, 4, "MAKE") == 0;
}

CString ProfileText(const platform::ProfileSnapshot& list, const char* section, const char* key, DWORD size) {
  // The buffer has one byte more than the size passed on, which keeps a terminating zero behind
  // the longest value.
  std::string buffer(size + 1, '\0');
  list.GetString(section, key, "", buffer.data(), size);
  return CString(buffer.c_str());
}

}  // namespace

int ParseMpegFile(const char* path, MpegParseOutput* out) {
  if (!out) return -1;
  // Cleared before the first possible failure, so a caller that gets 1 does not see results of an
  // earlier call.
  out->parserWords[0] = out->parserWords[1] = 0;
  out->found = FALSE;
  std::lock_guard<std::mutex> hold(MpegLock());
  platform::MediaProbeResult probe;
  if (!path || !platform::ProbeMediaFile(path, probe)) return 1;
  const bool mpeg = probe.format.find("mpeg") != std::string::npos || probe.format == "mp3" ||
                    probe.format == "mpegps" || probe.format == "mpegvideo";
  // A stream without picture or sound facts is of no known kind.
  if (!mpeg || (!probe.hasVideo && !probe.hasAudio)) return 1;
  out->found = TRUE;
  if (out->playerRecord) {
    // Video with sound is the multiplexed kind; DVD and video-CD files keep
    // it even when silent.
    const bool multiplexed = probe.hasAudio || HasAnyExtension(path, {".vob", ".dat"});
    // 21 is video with sound, 20 video alone, 19 sound alone. A silent ".vob" is therefore 21, a
    // silent ".mpg" 20.
    const DWORD type = probe.hasVideo ? (multiplexed ? 21u : 20u) : 19u;
    const int64_t ms = probe.durationMs > 0 ? probe.durationMs : 0;
    PutInt32(out->playerRecord, PlayerFileRecord::Type, static_cast<int32_t>(type));
    PutInt32(out->playerRecord, PlayerFileRecord::LengthMs, static_cast<int32_t>(ms));
    // 44.1 samples per millisecond, multiplied before dividing to stay in integers: 1,001 ms give
    // 441,441 / 10 = 44,144 samples.
    PutInt64(out->playerRecord, PlayerFileRecord::LengthSamples, ms * 441 / 10);
  }
  // Without video the caller's two values stay as they were.
  if (out->resolution && probe.hasVideo) {
    out->resolution[0] = probe.width;
    out->resolution[1] = probe.height;
  }
  return 0;
}

int IsValidMediaFile(const CFileInfo* record) {
  if (!record) return 0;
  // These records are accepted before the path is looked up on disk.
  if (record->IsVirtual() || (record->m_stateA & CFileInfo::A14_InContainer)) return 1;
  const CString path = record->GetPath();
  const DWORD attributes = GetFileAttributesA(path);
  // A path that is not found passes only as a ".cda" CD track.
  if (attributes == INVALID_FILE_ATTRIBUTES) return StreamInfoHasExtension(path, ".cda") ? 1 : 0;
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) return 1;
  WIN32_FILE_ATTRIBUTE_DATA data{};
  // Both halves of the size count: a file of exactly 4 GiB has a low half of 0 but a high half of
  // 1, and is not taken for empty.
  if (!GetFileAttributesExA(path, GetFileExInfoStandard, &data) ||
      (data.nFileSizeHigh == 0 && (data.nFileSizeLow == 0 || data.nFileSizeLow == INVALID_FILE_SIZE)))
    return 0;
  if (StreamInfoHasExtension(path, ".snd")) {
    const std::string start = FileStart(path, 4);
    // A start that could not be read passes; only bytes that were read and differ from ".snd"
    // reject the file.
    return start.empty() || _stricmp(start.c_str(), ".snd") == 0 ? 1 : 0;
  }
  if (HasAnyExtension(path, {".plr", ".alb"})) return IsMakeRiff(path) ? 1 : 0;
  if (HasAnyExtension(path, {".vob", ".mpg", ".mpeg", ".mp2", ".mpa", ".dat"})) {
    // Scratch output: only the verdict is used, and the measured values are dropped.
    BYTE playerRecord[PlayerFileRecord::Size] = {};
    int resolution[2] = {};
    MpegParseOutput out;
    out.playerRecord = playerRecord;
    out.resolution = resolution;
    return ParseMpegFile(path, &out) == 0 && out.found ? 1 : 0;
  }
  return 1;
}

ULONGLONG GetPlayListLength(const CFileInfo* record) {
  if (!record || !HasAnyExtension(record->GetPath(), {".plr", ".alb", ".m3x", ".plv"})) return 0;
  // The reader may give the record the list's own facts; the caller's
  // record stays as it was.
  CFileInfo copy(*record);
  const std::unique_ptr<IBurnFilesIface> list = CFileInfoArray::ReadPlaylistFile(&copy);
  const int64_t samples = list ? list->GetPlayLengthSamples() : 0;
  return samples > 0 ? static_cast<ULONGLONG>(samples) : 0;
}

void TakePlaylistFacts(CFileInfo& record, IBurnFilesIface& list) {
  if (const CFileInfo* own = list.GetOwnFileInfo()) {
    record.SetArtist(own->GetArtist());
    record.SetAlbum(own->GetAlbum());
    record.SetComment(own->GetComment());
    record.SetYearNumber(own->GetYear());
  }
  // A negative sample count, or one that the conversion answers with a negative value, leaves the
  // record's length unchanged.
  const int64_t samples = list.GetPlayLengthSamples();
  if (const LONGLONG ticks = samples >= 0 ? media_length::TicksFromSamples(samples) : -1; ticks >= 0)
    record.SetLen(ticks);
}

void ReadSetupPlayListTags(CFileInfo* record, int* count) {
  if (count) *count = 0;
  if (!record) return;
  // Unlike GetPlayListLength, this hands over the caller's own record, so what the reader writes
  // into it stays.
  const std::unique_ptr<IBurnFilesIface> list = CFileInfoArray::ReadPlaylistFile(record);
  if (!list) return;
  TakePlaylistFacts(*record, *list);
  if (count) *count = list->GetCount();
}

namespace {

std::mutex g_songSetupReaderLock;
SongSetupReader g_songSetupReader;

}  // namespace

void SetSongSetupReader(SongSetupReader reader) {
  std::lock_guard hold(g_songSetupReaderLock);
  g_songSetupReader = std::move(reader);
}

BOOL ReadSongSetupInfo(CFileInfo* record) {
  if (!record) return FALSE;
  // The reader is copied under the lock and called after its release. The mutex is not recursive,
  // so a reader that registered another one from inside the call would otherwise block itself. A
  // call already running keeps its copy when the reader is replaced.
  SongSetupReader reader;
  {
    std::lock_guard hold(g_songSetupReaderLock);
    reader = g_songSetupReader;
  }
  return reader ? reader(*record) : FALSE;
}

int ReadPlayListIniEntry(const platform::ProfileSnapshot& list, const char* section, CFileInfo* record,
                         const CFileInfo* discRecord) {
  if (!section || !record || !discRecord) return 0;
  CString entryPath = ProfileText(list, section, "Path", 260);
  if (entryPath.IsEmpty()) return 0;
  record->SetPath(entryPath);
  // The type is refreshed while the record still has the path as the list wrote it; the drive
  // letter is exchanged afterwards. Type 18 becomes 21, the type ParseMpegFile gives to video with
  // sound.
  RefreshFileType(*record);
  if (record->GetType() == 18) record->SetType(21);
  // The first character stands for the drive of the disc the list is on.
  const CString discPath = discRecord->GetPath();
  // With the disc on F:, an entry "D:\A.DAT" becomes "F:\A.DAT".
  if (!discPath.IsEmpty()) entryPath.SetAt(0, discPath[0]);
  record->SetPath(entryPath);
  record->SetTitle(ProfileText(list, section, "Name", 260));
  // The first positive value of samples, milliseconds and frames decides. A sample count that is
  // too long does not fall back to the other two. A missing key reads as 0.
  const LONGLONG samples = std::strtoll(ProfileText(list, section, "Len_Samples", 32), nullptr, 10);
  const LONGLONG millis = std::strtoll(ProfileText(list, section, "Len_Millies", 32), nullptr, 10);
  const LONGLONG frames = std::strtoll(ProfileText(list, section, "Len_Frames", 32), nullptr, 10);
  // The list lies on a disc: a length too long to be real stays unknown
  // instead of overflowing.
  if (samples > 0) {
    if (const LONGLONG ticks = media_length::TicksFromSamples(samples); ticks >= 0) record->SetLen(ticks);
  } else if (millis > 0) {
    // One millisecond is 10,000 ticks; the limit is checked before the product is formed.
    if (millis <= media_length::kMaxMs) record->SetLen(millis * 10000);
  } else if (frames > 0) {
    const double fps = std::atof(ProfileText(list, section, "FPS", 32));
    // Frames divided by frames per second are seconds.
    if (fps == 0) {
      record->SetLen(0);
    } else if (const LONGLONG ms = media_length::MsFromFrames(static_cast<double>(frames), fps); ms >= 0) {
      // Integer division keeps whole seconds: 1,510 frames at 25 per second are 60,400 ms, so 60 s
      // or 600,000,000 ticks.
      record->SetLen(ms / 1000 * 10000000);
    }
  }
  // The entry takes artist, album and year from the disc's record, each only where the disc has
  // it.
  const WORD tags = discRecord->GetTagFlags();
  if (tags & CContentInfo::HasArtist) record->SetArtist(discRecord->GetArtist());
  if (tags & CContentInfo::HasAlbum) record->SetAlbum(discRecord->GetAlbum());
  if (discRecord->GetYear()) record->SetYearNumber(discRecord->GetYear());
  record->MarkUpToDate(FALSE);
  return 1;
}

int ReadPlayListIniEntry(const char* file, const char* section, CFileInfo* record, const CFileInfo* discRecord) {
  if (!file) return 0;
  return ReadPlayListIniEntry(platform::ProfileSnapshot::Read(file), section, record, discRecord);
}

// Reads only the "DISK" section and counts no entries, so `count` stays 0 here.
void ReadVideoCDPlayListTags(CFileInfo* record, int* count) {
  if (count) *count = 0;
  if (!record) return;
  const platform::ProfileSnapshot list = platform::ProfileSnapshot::Read(record->GetPath());
  const CString name = ProfileText(list, "DISK", "Name", 128);
  if (!name.IsEmpty()) {
    record->SetTitle(name);
    record->SetAlbum(name);
  }
  const CString artist = ProfileText(list, "DISK", "Artist", 260);
  if (!artist.IsEmpty()) record->SetArtist(artist);
  const CString date = ProfileText(list, "DISK", "Date", 260);
  if (!date.IsEmpty()) record->SetComment(date);
  CString year = ProfileText(list, "DISK", "Year", 32);
  // The date text, also stored as the comment, stands in for a missing year.
  if (year.IsEmpty()) year = date;
  if (!year.IsEmpty()) record->SetYear(year);
}

// Other extensions, including the ".m3x" that GetPlayListLength measures, leave the record
// untouched and `count` at 0.
void ReadPlayListTags(CFileInfo* record, int* count) {
  if (count) *count = 0;
  if (!record) return;
  if (StreamInfoHasExtension(record->GetPath(), ".plv"))
    ReadVideoCDPlayListTags(record, count);
  else if (HasAnyExtension(record->GetPath(), {".plr", ".alb"}))
    ReadSetupPlayListTags(record, count);
}
