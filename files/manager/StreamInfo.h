#pragma once
// The content checks and file-structure readers behind the stream
// information of media-file records: validity by content, the MPEG
// measurement into a player file record, and play-list entries and tags.

#include <functional>

#include "platform/base/WinTypes.h"

class CFileInfo;
class IBurnFilesIface;
namespace platform {
class ProfileSnapshot;
}

// 1 when the file's content may be read as its extension says; 0 when it
// is empty, unreadable or not what its extension claims.
int IsValidMediaFile(const CFileInfo* record);

// What the MPEG measurement fills: a 1,328-byte player file record (type,
// length in ms and in samples), the picture size (width, height), two words
// of the measurement and whether an MPEG stream was found.
struct MpegParseOutput {
  BYTE* playerRecord = nullptr;
  int* resolution = nullptr;
  DWORD parserWords[2] = {};
  BOOL found = FALSE;
};

// Measures an MPEG file under the manager's MPEG lock; 0 on success, -1
// without an output, 1 when the file holds no MPEG stream.
int ParseMpegFile(const char* path, MpegParseOutput* out);

// Length of a play list (".plr", ".alb", ".m3x", ".plv") in 44.1 kHz
// sample frames, read through the play-list reader the playback side
// registers with CFileInfoArray; 0 when it cannot be measured.
ULONGLONG GetPlayListLength(const CFileInfo* record);

// A video disc holds at most 99 tracks (a CD) or titles (a DVD), and a
// DVD title at most 99 ".vob" parts.
constexpr int kMaxVideoDiscTracks = 99;
constexpr int kMaxVideoDiscParts = 99;

// One entry of a video-CD play list (an ini file); 0 without a path.
int ReadPlayListIniEntry(const char* file, const char* section, CFileInfo* record, const CFileInfo* discRecord);
// The same from a list read once, for readers that walk all its entries.
int ReadPlayListIniEntry(const platform::ProfileSnapshot& list, const char* section, CFileInfo* record,
                         const CFileInfo* discRecord);

// Tags of a play-list file; `count` gets the number of entries when known.
void ReadPlayListTags(CFileInfo* record, int* count);
void ReadVideoCDPlayListTags(CFileInfo* record, int* count);
// The own tags and the play length of an album or play list (".plr",
// ".alb") read through the registered play-list reader; `count` gets its
// entries, 0 when it cannot be read.
void ReadSetupPlayListTags(CFileInfo* record, int* count);
// What a read list tells about its own file: artist, album, comment, year
// and the total length.
void TakePlaylistFacts(CFileInfo& record, IBurnFilesIface& list);

// Song setups are read by the song model, which stands above the file
// model and registers its reader here: it fills the record's length and
// tags from the song and answers FALSE when the file is no song.
using SongSetupReader = std::function<BOOL(CFileInfo& record)>;
void SetSongSetupReader(SongSetupReader reader);
// The registered reader on `record`; FALSE without one.
BOOL ReadSongSetupInfo(CFileInfo* record);
