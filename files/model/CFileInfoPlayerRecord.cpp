// Conversion between the media-file record and the player file record.
// Times in the player record are samples at 44,100 per second.

#include <bit>
#include <cstring>
#include <limits>
#include <string>

#include "files/drives/CDriveManager.h"
#include "files/manager/GenreLists.h"
#include "files/model/CFileInfo.h"
#include "files/model/MediaTypes.h"
#include "files/model/PlayerFileRecord.h"
#include "platform/base/CRT.h"
#include "platform/base/LittleEndian.h"
#include "platform/base/NoCase.h"
#include "platform/base/Utf8.h"
#include "platform/files/Files.h"

namespace {

namespace R = PlayerFileRecord;

// Packs a CFileInfo into a byte block of R::Size bytes and rebuilds a record from one.
// ExportPlayerRecord zeroes the block and then fills it at fixed offsets through the Put helpers.
// AssignPlayerRecord goes the other way: tags, volume and stream facts first, then path, name,
// type and flags, and at last times and size from the disk. Both directions translate state bits
// through the one table kFlagMap, so a change there alters what is written and what is understood.
constexpr WORD kNoGenre = 0xFFFF;

// The number of the record's genre text in the genre list of `type`;
// "none" without a genre.
WORD GenreNumber(const CContentInfo& tags, DWORD type) {
  if (!(tags.GetTagFlags() & CContentInfo::HasGenre)) return kNoGenre;
  // Only the low 16 bits are kept, so a result of -1 would come out as 0xFFFF, the same as
  // kNoGenre.
  return static_cast<WORD>(FindGenre(tags.GetGenre(), type) & 0xFFFF);
}

// Writes the lowest byte first, one byte at a time, so the offset needs no alignment: an int32_t
// of 1328 (0x530) is stored as 30 05 00 00. The offset is not checked against the record's size.
template <typename T>
void Put(BYTE* record, int offset, T value) {
  using U = std::make_unsigned_t<T>;
  const U v = static_cast<U>(value);
  for (size_t i = 0; i < sizeof(T); ++i) record[offset + i] = static_cast<BYTE>(v >> (8 * i));
}

void PutFloat(BYTE* record, int offset, float value) { Put(record, offset, std::bit_cast<uint32_t>(value)); }
void PutDouble(BYTE* record, int offset, double value) { Put(record, offset, std::bit_cast<uint64_t>(value)); }

template <typename T>
T Get(const BYTE* record, int offset) {
  // Starts at zero, so that is the result whenever le::Get leaves the value alone. The bound
  // passed below is R::Size, so the caller's block must really be that long.
  T value{};
  le::Get(record, R::Size, static_cast<size_t>(offset), value);
  return value;
}

float GetFloat(const BYTE* record, int offset) { return std::bit_cast<float>(Get<uint32_t>(record, offset)); }
double GetDouble(const BYTE* record, int offset) { return std::bit_cast<double>(Get<uint64_t>(record, offset)); }

// Copies the whole characters that fit in size - 1 bytes; the rest of the
// field stays zero.
void FileInfoPlayerRecordPutText(BYTE* record, int offset, int size, const char* text) {
  // One byte is held back for the terminator, which is not written here: it is there only because
  // ExportPlayerRecord zeroed the block first.
  const size_t count = utf8::FitLength(text, std::strlen(text), static_cast<size_t>(size - 1));
  std::memcpy(record + offset, text, count);
}

// Stops at the field's end as well as at a zero byte, so a field filled to its last byte does not
// run into the next one.
std::string FileInfoPlayerRecordGetText(const BYTE* record, int offset, int size) {
  const char* text = reinterpret_cast<const char*>(record + offset);
  size_t length = 0;
  while (length < static_cast<size_t>(size) && text[length] != 0) ++length;
  return std::string(text, length);
}

// The factor is 44,100 samples over 10,000,000 units of 100 ns. The cast drops the fraction, so a
// round trip can lose up to a sample: 1,000 units give 4.41, stored as 4, which FromSamples turns
// into 907.
INT64 ToSamples(INT64 hundredNs) { return static_cast<INT64>(static_cast<double>(hundredNs) * 0.00441); }
// Counts come from play lists and the clipboard: divide before multiplying
// and stop at the ends of the range instead of overflowing.
INT64 FromSamples(INT64 samples) {
  constexpr INT64 kMax = std::numeric_limits<INT64>::max();
  // 441 samples last exactly 100,000 units. For 1,000 samples, whole is 2 and 118 remain: 200,000
  // + 11,800,000 / 441 = 226,757.
  const INT64 whole = samples / 441;
  if (whole > kMax / 100000) return kMax;
  if (whole < -(kMax / 100000)) return std::numeric_limits<INT64>::min();
  return whole * 100000 + samples % 441 * 100000 / 441;
}

// Play-flag bit and the state bit it travels with.
struct FlagMap {
  DWORD playBit;
  bool wordB;
  WORD stateBit;
};
// The bit numbers do not run in parallel: play bits 10 and 11 go to bits 15 and 14 of word A. Play
// bits 1, 5 and 6 are missing here because GetPlayFlags works them out itself.
constexpr FlagMap kFlagMap[] = {
    {1u << 0, false, 1u << 4},   {1u << 2, false, 1u << 6},   {1u << 3, false, 1u << 7},
    {1u << 4, false, 1u << 8},   {1u << 7, false, 1u << 11},  {1u << 8, false, 1u << 12},
    {1u << 9, false, 1u << 13},  {1u << 10, false, 1u << 15}, {1u << 11, false, 1u << 14},
    {1u << 12, true, 1u << 0},   {1u << 13, true, 1u << 1},   {1u << 14, true, 1u << 2},
    {1u << 15, true, 1u << 5},
};
constexpr DWORD kPlayTempo = 1u << 1;
constexpr DWORD kPlayNotUpToDate = 1u << 5;
constexpr DWORD kPlayLoudness = 1u << 6;
constexpr DWORD kPlayInContainer = 1u << 11;
constexpr DWORD kPlayFixed = 1u << 13;
constexpr DWORD kPlayB2 = 1u << 14;
// Bits of word A without a play flag, which SetPlayFlags must preserve. Bit 9 is left out because
// it is set from the inverted kPlayNotUpToDate. kMappedB below is the opposite kind of mask: the
// bits to be replaced.
constexpr WORD kKeptA = (1u << 0) | (1u << 1) | (1u << 2) | (1u << 3) | (1u << 5) | (1u << 10);
constexpr WORD kMappedB = (1u << 0) | (1u << 1) | (1u << 2) | (1u << 5);

// The name without folder and extension: "C:\Music\a.b.mp3" gives "a.b".
std::string FileTitleOf(const std::string& path) {
  char title[_MAX_FNAME];
  _splitpath(path.c_str(), nullptr, nullptr, title, nullptr);
  return title;
}

// Windows drive type of a drive number: 4 for UNC paths (100), 0 outside
// A: to Z:.
LONG DriveTypeOfNumber(int number) {
  if (number == 100) return 4;
  if (number < 0 || number > 25) return 0;
  // GetDriveTypeA wants a root with its trailing backslash; number 2 gives "C:\".
  const char root[] = {static_cast<char>('A' + number), ':', '\\', '\0'};
  return static_cast<LONG>(GetDriveTypeA(root));
}

bool FindOnDisk(const CString& path, WIN32_FIND_DATA& data) {
  HANDLE find = FindFirstFileA(path, &data);
  if (find == INVALID_HANDLE_VALUE) return false;
  FindClose(find);
  return true;
}

}  // namespace

// The up-to-date bit is stored inverted, so a record with both state words 0 and no stream flags
// yields 0x20, not 0.
DWORD CFileInfo::GetPlayFlags() const {
  DWORD flags = 0;
  for (const FlagMap& map : kFlagMap)
    if ((map.wordB ? m_stateB : m_stateA) & map.stateBit) flags |= map.playBit;
  if (m_streamFlags & TempoValid) flags |= kPlayTempo;
  if (!(m_stateA & A9_UpToDate)) flags |= kPlayNotUpToDate;
  if (m_streamFlags & LoudnessValid) flags |= kPlayLoudness;
  return flags;
}

// Replaces the mapped bits instead of adding to them: flags of 0 clear them all and set
// A9_UpToDate. The tempo and loudness bits are ignored, since GetPlayFlags takes those from
// m_streamFlags.
void CFileInfo::SetPlayFlags(DWORD flags) {
  WORD a = m_stateA & kKeptA;
  WORD b = m_stateB & static_cast<WORD>(~kMappedB);
  for (const FlagMap& map : kFlagMap) {
    if (!(flags & map.playBit)) continue;
    if (map.wordB) b |= map.stateBit;
    else a |= map.stateBit;
  }
  if (!(flags & kPlayNotUpToDate)) a |= A9_UpToDate;
  m_stateA = a;
  m_stateB = b;
}

void CFileInfo::GetTagBlock(BYTE* block) const { ExportTagBlock(block, GenreNumber(*this, m_type), true); }

BOOL CFileInfo::ExportPlayerRecord(BYTE* record) const {
  std::memset(record, 0, R::Size);
  CString physical;
  GetPhysicalPath(physical);
  FileInfoPlayerRecordPutText(record, R::PhysicalPath, R::PathSize, physical);
  FileInfoPlayerRecordPutText(record, R::FullPath, R::PathSize, GetPath());
  FileInfoPlayerRecordPutText(record, R::DisplayName, R::PathSize, GetDisplayName());
  // Genres are numbered in the MP3 list whatever the record's own type, unlike in GetTagBlock,
  // because the reader is not told which list was used.
  ExportTagBlock(record + R::TagBlock, GenreNumber(*this, FileTypeMp3), false);
  Put(record, R::Type, static_cast<int32_t>(m_type));
  // The 120 is only a filler: kPlayTempo stays clear in that case, and FromPlayerRecord then skips
  // the field.
  PutDouble(record, R::Tempo, (m_streamFlags & TempoValid) ? static_cast<double>(m_tempo) : 120.0);
  Put(record, R::BitRateType, static_cast<int32_t>(m_bitRateType));
  PutFloat(record, R::BitRate, m_bitRate);
  PutFloat(record, R::Loudness, m_loudness);
  Put(record, R::LengthMs, static_cast<int32_t>(m_length / 10000));
  const INT64 lengthSamples = ToSamples(m_length);
  Put(record, R::LengthSamples, static_cast<int64_t>(lengthSamples));
  Put(record, R::InMarker, static_cast<int64_t>((m_streamFlags & InMarkerValid) ? ToSamples(m_inMarker) : 0));
  // Without an out-marker the full length is written, so for any length above 0 the reader calls
  // SetOutMarker with it.
  Put(record, R::EndPosition,
      static_cast<int64_t>((m_streamFlags & OutMarkerValid) ? ToSamples(GetEndPosition()) : lengthSamples));
  Put(record, R::StreamStart, static_cast<uint32_t>(static_cast<uint64_t>(ToSamples(m_streamStart))));
  Put(record, R::StreamEnd, static_cast<uint32_t>(static_cast<uint64_t>(ToSamples(m_streamEnd))));
  Put(record, R::LeadTime, static_cast<int32_t>(ToSamples(m_leadTime)));
  Put(record, R::PlayFlags, GetPlayFlags());
  Put(record, R::MediumFlags, static_cast<uint32_t>(IsRemovable() ? 1 : 0));
  FileInfoPlayerRecordPutText(record, R::FileSystemName, R::FileSystemNameSize, m_fileSystemName);
  FileInfoPlayerRecordPutText(record, R::VolumeLabel, R::VolumeLabelSize, m_volumeLabel);
  Put(record, R::VolumeSerial, m_volumeSerial);
  // Must come after the flags were written above, as it overwrites them with 0. On reading, 0 also
  // means up to date, because kPlayNotUpToDate is clear.
  if (m_type == FileTypeRadioStream) {
    Put(record, R::RadioStream, int32_t{1});
    Put(record, R::PlayFlags, uint32_t{0});
  }
  Put(record, R::PlayerValue, static_cast<int32_t>(m_playerValue));
  std::string listTitle;
  if (m_title.IsEmpty()) listTitle = FileTitleOf(physical.str());
  else if (!m_artist.IsEmpty()) listTitle = m_artist.str() + " - " + m_title.str();
  else listTitle = m_title.str();
  FileInfoPlayerRecordPutText(record, R::ListTitle, R::PathSize, listTitle.c_str());
  return TRUE;
}

CFileInfo& CFileInfo::AssignPlayerRecord(const BYTE* record) {
  Clear();
  if (!record) return *this;
  // The export numbers genres in the audio list.
  ReadTagBlock(record + R::TagBlock);

  const DWORD type = Get<uint32_t>(record, R::Type);
  const DWORD flags = Get<uint32_t>(record, R::PlayFlags);
  const std::string physical = FileInfoPlayerRecordGetText(record, R::PhysicalPath, R::PathSize);
  ClearVolume();
  m_volumeLabel = FileInfoPlayerRecordGetText(record, R::VolumeLabel, R::VolumeLabelSize);
  m_volumeSerial = Get<uint32_t>(record, R::VolumeSerial);
  m_fileSystemName = FileInfoPlayerRecordGetText(record, R::FileSystemName, R::FileSystemNameSize);
  std::string lowered = physical;
  // The detour through unsigned char matters: std::tolower is undefined for the negative values
  // that bytes above 127 have in a signed char.
  for (char& c : lowered) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const bool stream = type == 9 && (ascii::StartsWithNoCase(lowered, "http://") || ascii::StartsWithNoCase(lowered, "rtsp:") ||
                                    ascii::StartsWithNoCase(lowered, "mms:"));
  if (type == FileTypeRadioStream || type == FileTypeMediaServer || (flags & kPlayFixed) || stream)
    m_driveType = 0;
  else
    m_driveType = DriveTypeOfNumber(GetPathDriveNumber(physical.c_str()));
  // A path in UNC form sets its own below.
  CString universal;
  if (m_driveType == DRIVE_REMOTE && GetDriveManager()->GetUniversalNameOfPath(physical.c_str(), universal))
    m_driveText = universal;

  FromPlayerRecord(record);

  // An entry in a container is known by its full path, everything else by the physical one.
  // SetPath also derives a display name, so the stored name has to be set after it.
  SetPath((flags & kPlayInContainer) ? FileInfoPlayerRecordGetText(record, R::FullPath, R::PathSize).c_str() : physical.c_str());
  SetDisplayName(FileInfoPlayerRecordGetText(record, R::DisplayName, R::PathSize).c_str());
  // Follows SetPath because type 25 re-sets the path with a trailing backslash.
  SetType(type);
  SetPlayFlags(flags);

  // For a file that is found, the disk's times and size are used; the player record's fields read
  // here hold neither.
  if (!IsLocalFolder()) {
    if (type == FileTypeCdTrack) {
      m_lastWriteTime = FILETIME{};
    } else {
      WIN32_FIND_DATA data;
      if (FindOnDisk(GetPath(), data)) {
        SetCreationTime(data.ftCreationTime);
        m_lastWriteTime = data.ftLastWriteTime;
        // The high half is widened before the shift; a high part of 1 with a low part of 0 is
        // 4,294,967,296 bytes.
        SetFileSize((static_cast<ULONGLONG>(data.nFileSizeHigh) << 32) | data.nFileSizeLow);
      } else if (m_stateA & A14_InContainer) {
        // The entry has no directory entry of its own, so it takes the container file's write
        // time; size and creation time are not taken from the container. The test above relies on
        // SetPlayFlags having already set A14.
        if (FindOnDisk(physical.c_str(), data)) m_lastWriteTime = data.ftLastWriteTime;
      }
    }
  }
  if (flags & kPlayFixed) m_stateB |= B1_Fixed;
  if (flags & kPlayB2) m_stateB |= B2;
  m_playerValue = Get<int32_t>(record, R::PlayerValue);
  return *this;
}

void CStreamInfo::FromPlayerRecord(const BYTE* record) {
  if (!record) return;
  SetBitRate(GetFloat(record, R::BitRate));
  SetBitRateType(Get<int32_t>(record, R::BitRateType));
  // Taken from the sample count, which is finer than the millisecond field: one sample is about
  // 227 units of 100 ns, one millisecond 10,000.
  SetLen(FromSamples(Get<int64_t>(record, R::LengthSamples)));
  if (Get<uint32_t>(record, R::PlayFlags) & kPlayTempo) SetTempo(static_cast<float>(GetDouble(record, R::Tempo)));
  SetStreamStart(FromSamples(Get<int32_t>(record, R::StreamStart)));
  SetStreamEnd(FromSamples(Get<int32_t>(record, R::StreamEnd)));
  SetInMarker(FromSamples(Get<int64_t>(record, R::InMarker)));
  // A stored end of 0 means "no out-marker": the flag keeps its state.
  const INT64 end = Get<int64_t>(record, R::EndPosition);
  if (end > 0) SetOutMarker(FromSamples(end));
  SetLoudness(GetFloat(record, R::Loudness));
  SetLeadTime(static_cast<DWORD>(FromSamples(Get<int32_t>(record, R::LeadTime))));
}
