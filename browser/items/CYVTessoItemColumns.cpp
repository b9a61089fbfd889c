// The texts, sort keys and raw values of a row's columns.

#include <cctype>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "browser/items/CYVTessoItem.h"
#include "browser/items/IBrowserMainWindow.h"
#include "files/model/CFileInfo.h"
#include "files/model/MediaTypes.h"
#include "files/paths/FileSizeText.h"
#include "files/paths/PathTexts.h"
#include "platform/base/ByteSizeText.h"
#include "platform/base/CTime.h"
#include "platform/kernel/Time.h"

namespace {

constexpr DWORD kYVTessoItemColumnsFolderType = 25;
constexpr DWORD kPictureType = 27;
constexpr DWORD kYVTessoItemColumnsPlaylistType = 8;
// String id of the text for rows without an album; FormatColumnValue has a built-in text ready
// when the string cannot be loaded.
constexpr UINT kUnknownAlbumId = 61540;
// Id of the first of seven consecutive strings. DiscTypeText adds the drive type to it, so type 3
// loads string 61544.
constexpr UINT kFirstDiscTypeId = 61541;
// Samples at 44.1 kHz to milliseconds.
constexpr double kMsPerSample = 0.022675736961451247;

// snprintf cuts the text to the buffer and terminates it, so long texts are shortened rather than
// refused. `length` must be positive: a negative one would turn into a huge size_t, which is why
// the column methods return early on 0 or less.
template <typename... Args>
void Put(char* buffer, int length, const char* format, Args... args) {
  std::snprintf(buffer, static_cast<size_t>(length), format, args...);
}

// The text goes through "%s" so that a percent sign in a title or path is not read as a format.
// Null counts as empty text.
void PutText(char* buffer, int length, const char* text) { Put(buffer, length, "%s", text ? text : ""); }

bool TagBit(const CFileInfo& record, WORD bit) { return (record.GetTagFlags() & bit) != 0; }

// Converts a UTC file time to local time before formatting. When either step fails the buffer is
// left as it was, so the caller must have emptied it first.
void PutLocalFileTime(char* buffer, int length, const FILETIME& time, int style) {
  FILETIME local{};
  if (!FileTimeToLocalFileTime(&time, &local)) return;
  char text[64] = "";
  if (FormatFileTime(local, text, sizeof(text), style)) PutText(buffer, length, text);
}

void PutSystemTime(char* buffer, int length, const SYSTEMTIME& time, int style) {
  char text[64] = "";
  if (FormatSystemTime(time, text, sizeof(text), style)) PutText(buffer, length, text);
}

// Whole seconds as "mm:ss" below an hour, else "hh:mm:ss".
void PutDuration(char* buffer, int length, long long seconds) {
  // The hour case takes the minutes modulo 60: 3725 seconds give 1 hour, 62 % 60 = 2 minutes and 5
  // seconds, so "01:02:05", while 3599 still gives "59:59".
  if (seconds < 3600)
    Put(buffer, length, "%02lld:%02lld", seconds / 60, seconds % 60);
  else
    Put(buffer, length, "%02lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60, seconds % 60);
}

CString DiscTypeText(LONG driveType) {
  static const char* const kTexts[] = {"Unknown",       "No root folder", "Removable disk", "Local disk",
                                       "Network drive", "CD-ROM",         "RAM disk"};
  // Values outside 0 to 6 count as type 0, which keeps the index inside kTexts.
  const LONG type = driveType >= 0 && driveType <= 6 ? driveType : 0;
  CString text;
  if (!text.LoadString(kFirstDiscTypeId + static_cast<UINT>(type))) text = kTexts[type];
  return text;
}

// Stream positions are kept in 100-ns units; the lists count samples.
long long YVTessoItemColumnsToSamples(INT64 position) { return static_cast<long long>(static_cast<double>(position) * 0.00441); }

}  // namespace

// Fills in the text shown for a column and returns whether there is any. The buffer starts empty
// and many cases write only when the record's flag for that value is set, so an unknown value
// reads as a blank cell and false rather than as a 0.
bool CYVTessoItem::GetColumnText(int kind, char* buffer, int length) {
  if (!buffer || length <= 0) return false;
  buffer[0] = '\0';
  CFileInfo* r = GetFileInfo(TRUE);
  if (!r) return false;
  const bool folder = r->GetType() == kYVTessoItemColumnsFolderType;
  switch (kind) {
    case 0:
      if (TagBit(*r, CContentInfo::HasArtist)) PutText(buffer, length, r->GetArtist());
      break;
    case 1:
      // Without a title tag the row falls back on its display name, so the column is not blank
      // merely for lack of a tag.
      PutText(buffer, length, TagBit(*r, CContentInfo::HasTitle) ? r->GetTitle().GetString() : r->GetDisplayName());
      break;
    case 2:
      // Milliseconds are cut to whole seconds, not rounded: 185900 ms become 185 and show as
      // "03:05".
      if ((r->m_streamFlags & CStreamInfo::LengthValid) && !folder)
        PutDuration(buffer, length, r->GetLengthMs() / 1000);
      break;
    case 3:
      if (TagBit(*r, CContentInfo::HasAlbum)) PutText(buffer, length, r->GetAlbum());
      break;
    case 4:
      if (TagBit(*r, CContentInfo::HasDate)) Put(buffer, length, "%i", r->m_date.wYear);
      break;
    case 5:
      // The tag's date wins, and only videos fall back on the file's creation time. GetSortKey
      // falls back for any record whose creation time is known, so a blank cell can still have a
      // key.
      if (TagBit(*r, CContentInfo::HasDate))
        PutSystemTime(buffer, length, r->m_date, 3);
      else if (r->GetMediaClass() == MediaClassVideo)
        PutLocalFileTime(buffer, length, *r->GetCreationTime(), 3);
      break;
    case 6:
      if (TagBit(*r, CContentInfo::HasGenre)) PutText(buffer, length, r->GetGenre());
      break;
    case 7:
      PutText(buffer, length, DiscTypeText(r->m_driveType));
      break;
    case 8:
      PutText(buffer, length, r->GetPath());
      break;
    case 9:
      if (TagBit(*r, CContentInfo::HasComment)) PutText(buffer, length, r->GetComment());
      break;
    case 10:
      // Needs room for at least 27 characters, the same limit FormatColumnValue sets. Smaller
      // buffers stay empty instead of holding a cut number, which would read as another size.
      if ((r->m_stateA & CFileInfo::A0_SizeKnown) && length > 26) {
        if (!StrFormatByteSize64A(static_cast<LONGLONG>(r->GetFileSize()), buffer, static_cast<UINT>(length)))
          buffer[0] = '\0';
      }
      break;
    case 11:
      PutLocalFileTime(buffer, length, *r->GetLastWriteTime(), 3);
      break;
    case 12:
      if (!folder) {
        // The last dot counts: "a.b.mp3" gives "mp3". A name without a dot, or ending in one,
        // leaves the cell blank.
        const char* dot = std::strrchr(r->GetDisplayName(), '.');
        if (dot) PutText(buffer, length, dot + 1);
      }
      break;
    case 13:
      PutText(buffer, length, r->m_volumeLabel);
      break;
    case 14:
      Put(buffer, length, "%u", r->m_volumeSerial);
      break;
    case 15:
      if (r->m_categoryCount) Put(buffer, length, "%u", static_cast<unsigned>(r->m_categoryCount));
      break;
    case 16:
      PutText(buffer, length, r->m_fileSystemName);
      break;
    case 17:
      if (r->m_streamFlags & CStreamInfo::BitRateValid)
        Put(buffer, length, "%d kBit", static_cast<int>(r->GetKilobitRate()));
      break;
    case 18:
      if (r->m_streamFlags & CStreamInfo::LengthValid)
        Put(buffer, length, "%d", static_cast<int>(r->GetLengthSamples()));
      break;
    case 19:
      if (r->m_streamFlags & CStreamInfo::BitRateTypeValid)
        PutText(buffer, length, r->m_bitRateType == 1 ? "variable" : "fix");
      break;
    case 20:
      if (r->m_streamFlags & CStreamInfo::TempoValid) Put(buffer, length, "%01.01f", static_cast<double>(r->m_tempo));
      break;
    case 21:
      if (r->m_visualFlags & CVisualInfo::SizeValid)
        Put(buffer, length, "%i x %i", static_cast<int>(r->m_width), static_cast<int>(r->m_height));
      break;
    case 22:
      if (r->HasCreationTime()) PutLocalFileTime(buffer, length, *r->GetCreationTime(), 3);
      break;
    case 23:
      if (!folder) Put(buffer, length, "%u", static_cast<unsigned>(r->GetTotalUsage()));
      break;
    case 24:
      if (r->m_streamFlags & CStreamInfo::LoudnessValid)
        Put(buffer, length, "%.2f db", static_cast<double>(r->m_loudness));
      break;
    case 25:
      Put(buffer, length, "%" PRId64, static_cast<int64_t>(r->m_inMarker));
      break;
    case 26:
      Put(buffer, length, "%" PRId64, static_cast<int64_t>(r->m_outMarker));
      break;
    case 31:
      Put(buffer, length, "%" PRId64, static_cast<int64_t>(r->m_streamStart));
      break;
    case 32:
      Put(buffer, length, "%" PRId64, static_cast<int64_t>(r->m_streamEnd));
      break;
    case 35:
      if (r->m_stateB & CFileInfo::B10_OwnerKnown) PutText(buffer, length, r->m_ownerName);
      break;
    case 27:
      if (TagBit(*r, CContentInfo::HasTrack)) Put(buffer, length, "%u", static_cast<unsigned>(r->GetTrackNumber()));
      break;
    // Kinds without a case, among them 28, 29, 30, 33 and 34, stay empty and return false.
    default:
      break;
  }
  buffer[length - 1] = '\0';
  return buffer[0] != '\0';
}

// Builds a text whose plain character order is meant to follow the order of the values, which is
// why numbers are padded to a fixed width: unpadded, "10" would sort before "9". Several cases
// return 0 when the value is not known. A return of 1 does not promise a key, since the buffer can
// still be empty, as for a folder's counter.
BOOL CYVTessoItem::GetSortKey(int kind, char* buffer, int length) {
  if (!buffer || length <= 0) return 0;
  buffer[0] = '\0';
  CFileInfo* r = GetFileInfo(TRUE);
  if (!r) return 0;
  switch (kind) {
    case 2:
      if (!(r->m_streamFlags & CStreamInfo::LengthValid)) return 0;
      // Keyed on samples, which are finer than the whole seconds GetColumnText shows, so two rows
      // that both read "03:05" still sort by their real length. 44100 samples give
      // "00000000044100".
      Put(buffer, length, "%014" PRId64, static_cast<int64_t>(r->GetLengthSamples()));
      return 1;
    case 5:
      // With neither a date tag nor a creation time the key stays empty, but the result is still
      // 1.
      if (TagBit(*r, CContentInfo::HasDate)) {
        PutSystemTime(buffer, length, r->m_date, 4);
      } else if (r->HasCreationTime()) {
        SYSTEMTIME local{};
        r->GetCreationTimeLocal(local);
        PutSystemTime(buffer, length, local, 4);
      }
      return 1;
    case 10:
      if (!(r->m_stateA & CFileInfo::A0_SizeKnown)) return 0;
      Put(buffer, length, "%014" PRIu64, static_cast<uint64_t>(r->GetFileSize()));
      return 1;
    case 11:
      // A DWORD has at most 10 decimal digits, so padding both halves to 10 and putting the high
      // half first makes text order equal to time order.
      Put(buffer, length, "%010u%010u", r->GetLastWriteTime()->dwHighDateTime, r->GetLastWriteTime()->dwLowDateTime);
      return 1;
    case 17:
      if (!(r->m_streamFlags & CStreamInfo::BitRateValid)) return 0;
      // Padded with spaces, which sort before digits, so shorter numbers still come before longer
      // ones.
      Put(buffer, length, "%10i", static_cast<int>(r->m_bitRate));
      return 1;
    case 20:
      if (!(r->m_streamFlags & CStreamInfo::TempoValid)) return 0;
      Put(buffer, length, "%05i", 10 * static_cast<int>(r->m_tempo));
      return 1;
    case 21:
      if (!(r->m_visualFlags & CVisualInfo::SizeValid)) return 0;
      // Sorts by width first and height second: 800 x 600 becomes "000800x000600" and comes before
      // "001920x001080".
      Put(buffer, length, "%06ix%06i", static_cast<int>(r->m_width), static_cast<int>(r->m_height));
      return 1;
    case 22:
      if (r->HasCreationTime())
        Put(buffer, length, "%010u%010u", r->GetCreationTime()->dwHighDateTime, r->GetCreationTime()->dwLowDateTime);
      return 1;
    case 23:
      if (r->GetType() != kYVTessoItemColumnsFolderType) Put(buffer, length, "%06i", static_cast<int>(r->GetTotalUsage()));
      return 1;
    case 24:
      if (!(r->m_streamFlags & CStreamInfo::LoudnessValid)) return 0;
      Put(buffer, length, "%09i", static_cast<int>(r->m_loudness * 1000.0f));
      return 1;
    case 27:
      if (!TagBit(*r, CContentInfo::HasTrack)) return 0;
      Put(buffer, length, "%03u", static_cast<unsigned>(r->GetTrackNumber()));
      return 1;
    case 33:
      Put(buffer, length, "%04i", static_cast<int>(r->GetManualSortIndex()));
      return 1;
    case 34:
      // Locked records sort after every rated and unrated one.
      if (r->m_stateA & 0x8000)
        PutText(buffer, length, "256");
      else if (r->m_rating.IsRated())
        Put(buffer, length, "%03d", static_cast<int>(r->m_rating.GetRating()));
      else
        PutText(buffer, length, "000");
      return 1;
    default:
      // The remaining kinds sort by their displayed text. The call's result is ignored, so a blank
      // cell gives an empty key and 1.
      GetColumnText(kind, buffer, length);
      return 1;
  }
}

// Supplies raw values for kinds 2 and 8. Lengths computed here are in milliseconds, the unit
// FormatColumnValue expects for kind 2. A result of 0 means that no value was given, as for a
// folder's length.
BOOL CYVTessoItem::GetColumnValue(int kind, char* buffer, int length) {
  if (!buffer || length <= 0) return 0;
  buffer[0] = '\0';
  BOOL given = 0;
  if (kind == 2 && GetInfoRecord(TRUE)) {
    CFileInfo* r = GetFileInfo(TRUE);
    const DWORD type = r->GetType();
    if (type == kPictureType) {
      long long ms = 1000LL * GetMainPictureDisplaySeconds();
      // A picture's value is the longer of its display time and its companion's length, which is
      // kept in 100-ns units. With 5 seconds and a length of 80000000, 8000 ms beats 5000 and the
      // text is "00008000".
      if (CFileInfo* companion = GetExtraFileInfo(0)) ms = std::max<long long>(ms, companion->m_length / 10000);
      Put(buffer, length, "%08i", static_cast<int>(static_cast<uint32_t>(ms)));
      given = 1;
    } else if (type == kYVTessoItemColumnsPlaylistType) {
      // A playlist row passes on its comment text. FormatColumnValue reformats a kind 2 value only
      // if it starts with a digit and leaves other text as it stands.
      PutText(buffer, length, GetComment());
      given = 1;
    } else if (!(r->GetPlayFlags() & 0x20) && type != kYVTessoItemColumnsFolderType) {
      const long long in = YVTessoItemColumnsToSamples(r->m_inMarker), out = YVTessoItemColumnsToSamples(r->m_outMarker);
      // The markers count only when the out marker lies after the in marker; otherwise, as when
      // both are 0, the whole length is used. Markers at 10000000 and 30000000 are about 44100 and
      // 132300 samples, so the value is about 2000 ms.
      const long long samples = out > in ? out - in : YVTessoItemColumnsToSamples(r->m_length);
      Put(buffer, length, "%d", static_cast<int>(static_cast<double>(samples) * kMsPerSample));
      given = 1;
    }
  } else if (kind == 8 && GetInfoRecord(TRUE)) {
    CString physical;
    GetFileInfo(TRUE)->GetPhysicalPath(physical);
    PutText(buffer, length, physical);
    given = 1;
  } else if (kind == 30) {
    // Kind 30 reports success with an empty text, unlike a kind not handled here, which returns 0.
    given = 1;
  }
  buffer[length - 1] = '\0';
  return given;
}

// Turns a raw value into display text in place, so `value` is both input and output. Numbers are
// parsed before anything is written over them. Text that fails a case's checks stays unchanged,
// and so do kinds without a case.
void CYVTessoItem::FormatColumnValue(int kind, char* value, int length) {
  if (!value || length <= 0) return;
  // The cast matters: isdigit is undefined for negative values, which a plain char above 127 may
  // have.
  const bool digit = std::isdigit(static_cast<unsigned char>(value[0])) != 0;
  switch (kind) {
    case 2:
      if (digit && length >= 14) PutDuration(value, length, std::atoll(value) / 1000);
      break;
    case 3:
      if (!value[0]) {
        CString unknown;
        if (!unknown.LoadString(kUnknownAlbumId)) unknown = "Unknown album";
        PutText(value, length, unknown);
      }
      break;
    case 10:
      if (value[0] && length >= 27) FormatFileSizeToBuffer(static_cast<ULONGLONG>(std::atoll(value)), value, length);
      break;
    case 11:
    case 22:
      // The parts are read from fixed positions, as in "2004-03-15 18:30:05", which has exactly
      // the 19 characters asked for. atoi stops at each separator, so the text need not be split
      // first.
      if (std::strlen(value) >= 19 && length >= 27) {
        const int year = std::atoi(value), month = std::atoi(value + 5), day = std::atoi(value + 8);
        const int hour = std::atoi(value + 11), minute = std::atoi(value + 14), second = std::atoi(value + 17);
        // Text without a plausible date, for instance all zeros, is kept as it is.
        if (year >= 1900 && month >= 1 && month <= 12 && day >= 1 && day <= 31) {
          SYSTEMTIME moment{};
          moment.wYear = static_cast<WORD>(year), moment.wMonth = static_cast<WORD>(month);
          moment.wDay = static_cast<WORD>(day), moment.wHour = static_cast<WORD>(hour);
          moment.wMinute = static_cast<WORD>(minute), moment.wSecond = static_cast<WORD>(second);
          char shown[64];
          if (FormatSystemTime(moment, shown, sizeof shown, 3)) PutText(value, std::min(length, 65), shown);
        }
      }
      break;
    case 18:
      if (value[0] && length >= 14) Put(value, length, "%lld", std::atoll(value));
      break;
    case 20:
      if (value[0] && length >= 14) Put(value, length, "%01.01f", std::atof(value));
      break;
    case 21:
    case 25:
    case 26:
      if (value[0] && length >= 14) Put(value, length, "%i", std::atoi(value));
      break;
    case 31:
    case 32:
      // The value counts samples at 44.1 kHz: 463050 are about 10500 ms, cut to 10 seconds and
      // shown as "00:10".
      if (digit && length >= 14)
        PutDuration(value, length,
                    static_cast<long long>(static_cast<double>(std::atoll(value)) * kMsPerSample) / 1000);
      break;
    default:
      break;
  }
}

void FormatFileSizeToBuffer(ULONGLONG size, char* buffer, int length) {
  if (!buffer || length <= 0) return;
  // Sizes above INT64_MAX would turn negative in the cast, so they are held at that maximum.
  const int64_t clamped = size > static_cast<ULONGLONG>(INT64_MAX) ? INT64_MAX : static_cast<int64_t>(size);
  // The int64_t and size_t argument types select the other overload instead of this one.
  FormatFileSizeToBuffer(clamped, buffer, static_cast<size_t>(length));
}

void FormatFileSize(ULONGLONG size, CString& text) {
  char buffer[64];
  FormatFileSizeToBuffer(size, buffer, static_cast<int>(sizeof(buffer)));
  text = buffer;
}
