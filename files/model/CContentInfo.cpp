// Tags of a media file and their block in the player file record.

#include "files/model/CContentInfo.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <cstdlib>
#include <cstring>

#include "files/manager/GenreLists.h"
#include "files/paths/PathTexts.h"
#include "files/model/MediaTypes.h"
#include "foundation/records/PlayerFileRecord.h"
#include "platform/base/CRT.h"
#include "platform/base/Utf8.h"

namespace {

// Offsets of the fields in the block. The three texts of 31 bytes follow one another at 0, 31 and
// 62; the year has the five bytes from 93 to 97, the comment ends at 128, byte 129 belongs to no
// field, and the genre takes 130 and 131.
constexpr int kTitle = 0;
constexpr int kArtist = 31;
constexpr int kAlbum = 62;
constexpr int kYear = 93;
constexpr int kComment = 98;
constexpr int kGenre = CContentInfo::TagBlockGenre;
constexpr int kTextField = 31;

// Whole characters only: a cut inside a sequence would store invalid text.
void PutText(BYTE* field, const CString& text) {
  // Copies at most 30 bytes and writes no terminator. The callers zero the field first, and its
  // last byte is the zero that ends the text.
  const size_t count = utf8::FitLength(text.GetString(), static_cast<size_t>(text.GetLength()), kTextField - 1);
  std::memcpy(field, text.GetString(), count);
}

// Stops at the first zero or at the field's end, so a field filled to its last byte, such as a
// year of four digits, is still read within its bounds.
CString GetText(const BYTE* field, size_t size) {
  size_t length = 0;
  while (length < size && field[length] != 0) ++length;
  return CString(reinterpret_cast<const char*>(field), static_cast<int>(length));
}

// A tag text as a piece of a file name: cleaned as a path, and no
// backslash left to open a folder.
CString NamePiece(const CString& text) {
  char buffer[MAX_PATH] = {};
  std::snprintf(buffer, sizeof buffer, "%s", text.GetString());
  MakeValidPath(buffer);
  for (char* c = buffer; *c; ++c)
    if (*c == '\\') *c = '-';
  return CString(buffer);
}

}  // namespace

void CContentInfo::ClearContent() {
  m_title.Empty();
  m_artist.Empty();
  m_album.Empty();
  m_genre.Empty();
  m_comment.Empty();
  m_date = SYSTEMTIME{};
  // 0 would pass for a real track number, so "none" needs a value of its own.
  m_trackNumber = NoTrack;
  m_tagFlags = 0;
  m_categoryCount = 0;
  m_rating.Clear();
  m_metadataSource = 0;
  m_tagsRead = 0;
}

// Keeps a text and its presence bit in step. Null means the tag is absent; an empty text that is
// not null still sets the bit, which is why callers that mean "no tag" must pass null.
void CContentInfo::SetText(CString& field, const char* text, WORD flag) {
  if (text) {
    field = text;
    m_tagFlags |= flag;
  } else {
    field.Empty();
    m_tagFlags &= static_cast<WORD>(~flag);
  }
}

void CContentInfo::SetYear(const char* text) {
  if (!text) return;
  // atoi stops at the first character that is no digit, so "1999-05" gives 1999, while a text
  // without a leading number gives 0 and clears the date.
  SetYearNumber(std::atoi(text));
}

void CContentInfo::SetYearNumber(int year) {
  // Starting from an empty date also drops an old time of day and the mark of MarkDateRemoved.
  // 30827 is the last year a SYSTEMTIME can hold.
  m_date = SYSTEMTIME{};
  if (year <= 0 || year > 30827) {
    m_tagFlags &= static_cast<WORD>(~HasDate);
    return;
  }
  m_date.wYear = static_cast<WORD>(year);
  m_date.wMonth = 1;
  m_date.wDay = 1;
  m_tagFlags |= HasDate;
}

void CContentInfo::SetDate(const SYSTEMTIME& date) {
  m_date = date;
  m_tagFlags |= HasDate;
}

void CContentInfo::SetTrackNumber(WORD track) {
  m_trackNumber = track;
  if (track == NoTrack) m_tagFlags &= static_cast<WORD>(~HasTrack);
  else m_tagFlags |= HasTrack;
}

// Builds the block from nothing, while WriteTagBlock updates one that exists. The genre number
// comes from the caller and m_genre is not looked at.
void CContentInfo::ExportTagBlock(BYTE* block, WORD genreNumber, bool fourDigitYear) const {
  std::memset(block, 0, TagBlockSize);
  PutText(block + kTitle, m_title);
  PutText(block + kArtist, m_artist);
  PutText(block + kAlbum, m_album);
  PutText(block + kComment, m_comment);
  const int year = GetYear();
  char digits[16] = {};
  // The year is 0 without a date. The four-digit form then writes "0000" and turns 850 into
  // "0850"; the other form writes "850" and leaves the field zero for a year outside 1 to 9998.
  if (fourDigitYear) std::snprintf(digits, sizeof(digits), "%04i", year);
  else if (year >= 1 && year <= 9998) std::snprintf(digits, sizeof(digits), "%i", year);
  std::memcpy(block + kYear, digits, std::min<size_t>(std::strlen(digits), 4));
  // The low byte goes first: 300 is 0x012C and is stored as 0x2C, 0x01. ReadTagBlock puts the
  // bytes together in the same order.
  block[kGenre] = static_cast<BYTE>(genreNumber & 0xFF);
  block[kGenre + 1] = static_cast<BYTE>(genreNumber >> 8);
}

void CContentInfo::ReadTagBlock(const BYTE* block) {
  const CString title = GetText(block + kTitle, kTextField);
  const CString artist = GetText(block + kArtist, kTextField);
  const CString album = GetText(block + kAlbum, kTextField);
  const CString comment = GetText(block + kComment, kTextField);
  // An empty field is passed as null so that its presence bit is cleared; an empty string would
  // mark the tag as present. Track number and rating have no place in the block and keep their
  // values.
  SetTitle(title.IsEmpty() ? nullptr : title.GetString());
  SetArtist(artist.IsEmpty() ? nullptr : artist.GetString());
  SetAlbum(album.IsEmpty() ? nullptr : album.GetString());
  SetComment(comment.IsEmpty() ? nullptr : comment.GetString());
  const CString year = GetText(block + kYear, 4);
  // A field of "0000" is not empty, but SetYear reads it as 0 and so clears the date too.
  if (!year.IsEmpty()) SetYear(year);
  else m_tagFlags &= static_cast<WORD>(~HasDate);
  SetGenreIndex(static_cast<UINT>(block[kGenre] | block[kGenre + 1] << 8));
  m_tagsRead = 1;
}

void CContentInfo::ResetDate() {
  m_date = SYSTEMTIME{};
  m_date.wYear = 1900;
  m_date.wMonth = 1;
  m_date.wDay = 1;
  m_date.wDayOfWeek = 1;
  m_tagFlags &= static_cast<WORD>(~HasDate);
}

// Real weekdays run from 0 to 6, so 9 can travel in the date without a field of its own. Copies of
// the record carry it, and CompareDate does not see it.
void CContentInfo::MarkDateRemoved() {
  m_tagFlags &= static_cast<WORD>(~HasDate);
  m_date.wDayOfWeek = DateRemovedMark;
}

int CContentInfo::TakeDateRemovedMark() {
  // The mark counts only while no date is set, so a date given after the removal wins. Taking the
  // mark resets the weekday, and a second call returns 0.
  if ((m_tagFlags & HasDate) || m_date.wDayOfWeek != DateRemovedMark) return 0;
  m_date.wDayOfWeek = 1;
  return 1;
}

void CContentInfo::SetGenreIndex(UINT index) {
  SetGenre(index < static_cast<UINT>(GenreListSize) ? GetGenreName(index, FileTypeMp3) : nullptr);
}

WORD CContentInfo::GetGenreIndex() const {
  if (m_genre.IsEmpty()) return NoGenre;
  // The cut to 16 bits turns a result of -1 into 0xFFFF, which is NoGenre.
  return static_cast<WORD>(FindGenre(m_genre, FileTypeMp3) & 0xFFFF);
}

CString CContentInfo::GetTrackNumberText() const {
  if (m_trackNumber == NoTrack) return CString();
  char digits[8];
  std::snprintf(digits, sizeof digits, "%u", static_cast<unsigned>(m_trackNumber));
  return CString(digits);
}

// Meant to be called on a copy of one file's tags, once for each further file. A tag that is
// dropped never comes back, because a tag missing here is not taken from the other side.
void CContentInfo::KeepCommonTags(const CContentInfo& other) {
  const auto keep = [&](CString& mine, const CString& theirs, WORD flag) {
    if (!(m_tagFlags & flag)) return;
    if ((other.m_tagFlags & flag) && mine == theirs) return;
    mine.Empty();
    m_tagFlags &= static_cast<WORD>(~flag);
  };
  keep(m_album, other.m_album, HasAlbum);
  keep(m_artist, other.m_artist, HasArtist);
  keep(m_genre, other.m_genre, HasGenre);
  keep(m_comment, other.m_comment, HasComment);
  keep(m_title, other.m_title, HasTitle);
  // Only the bit goes; the old value stays in m_date, so readers must go through GetDate or
  // GetYear, which test the bit.
  if ((m_tagFlags & HasDate) && !((other.m_tagFlags & HasDate) && IsSameDate(m_date, other.m_date)))
    m_tagFlags &= static_cast<WORD>(~HasDate);
  if (m_trackNumber != NoTrack && (other.m_trackNumber == NoTrack || other.m_trackNumber != m_trackNumber))
    SetTrackNumber(NoTrack);
}

bool IsSameDate(const SYSTEMTIME& a, const SYSTEMTIME& b) { return CompareDate(a, b) == 0; }

int CompareDate(const SYSTEMTIME& a, const SYSTEMTIME& b) {
  // Ordered from coarse to fine, because the first difference decides: 2001-12-31 comes before
  // 2002-01-01 by the year alone.
  const WORD left[] = {a.wYear, a.wMonth, a.wDay, a.wHour, a.wMinute, a.wSecond, a.wMilliseconds};
  const WORD right[] = {b.wYear, b.wMonth, b.wDay, b.wHour, b.wMinute, b.wSecond, b.wMilliseconds};
  for (size_t i = 0; i < sizeof left / sizeof left[0]; ++i)
    if (left[i] != right[i]) return left[i] < right[i] ? -1 : 1;
  return 0;
}

void CContentInfo::WriteTagBlock(BYTE* block) const {
  const auto putText = [block](int offset, const CString& text) {
    // The whole field is cleared first, or the tail of a longer old text would remain behind the
    // new one.
    std::memset(block + offset, 0, kTextField);
    PutText(block + offset, text);
  };
  putText(kAlbum, m_album);
  putText(kArtist, m_artist);
  putText(kComment, m_comment);
  putText(kTitle, m_title);
  if (m_tagFlags & HasDate) {
    if (m_date.wYear > 0 && m_date.wYear < 9999) {
      char digits[8] = {};
      std::snprintf(digits, sizeof digits, "%u", static_cast<unsigned>(m_date.wYear));
      // Copies the digits with the zeros behind them. Years here have at most four digits, so the
      // fifth byte is always zero, and "850" also wipes the last digit of an older "1999".
      std::memcpy(block + kYear, digits, 5);
    }
  } else {
    std::memset(block + kYear, 0, 5);
  }
  const WORD genre = GetGenreIndex();
  block[kGenre] = static_cast<BYTE>(genre & 0xFF);
  block[kGenre + 1] = static_cast<BYTE>(genre >> 8);
}

bool CContentInfo::MakeFileName(int mode, CString& name) const {
  if (mode < 2 || mode > 7) return false;
  const CString title = (m_tagFlags & HasTitle) ? NamePiece(m_title) : CString("Unknown track");
  const CString artist = (m_tagFlags & HasArtist) ? NamePiece(m_artist) : CString("Unknown artist");
  const CString album = (m_tagFlags & HasAlbum) ? NamePiece(m_album) : CString("Unknown album");
  const bool hasTrack = m_trackNumber != NoTrack && (m_tagFlags & HasTrack);
  // The bit alone is not enough, since SetText marks an empty text as present; a name must not
  // begin with a bare separator.
  const bool hasArtist = (m_tagFlags & HasArtist) && !m_artist.IsEmpty();
  const bool hasAlbum = (m_tagFlags & HasAlbum) && !m_album.IsEmpty();
  const unsigned track = m_trackNumber;
  const char* t = title.GetString();
  const char* ar = artist.GetString();
  const char* al = album.GetString();
  // Each mode gives way to the simpler one named in its row when its tags
  // are missing; mode 2 always makes a name.
  for (;;) {
    // Every fallback lowers the mode, so the loop ends at mode 2 at the latest. With title "Song",
    // album "Hits", track 3 and no artist, mode 6 passes through 5 to 4 and gives "Hits_03_Song".
    switch (mode) {
      case 7:
        if (hasArtist) {
          name.Format("%s-%s", ar, t);
          return true;
        }
        mode = 4;
        continue;
      case 6:
        if (hasArtist) {
          if (hasTrack) name.Format("%02u_%s-%s", track, ar, t);
          else name.Format("%s-%s", ar, t);
          return true;
        }
        mode = 5;
        continue;
      case 5:
        if (hasArtist && hasAlbum) {
          if (hasTrack) name.Format("%s-%s_%02u_%s", ar, al, track, t);
          else name.Format("%s-%s-%s", ar, al, t);
          return true;
        }
        // An artist without an album is used here, because mode 4 and those below it leave the
        // artist out.
        if (hasArtist) {
          name.Format("%s-%s", ar, t);
          return true;
        }
        mode = 4;
        continue;
      case 4:
        if (hasAlbum && hasTrack) {
          name.Format("%s_%02u_%s", al, track, t);
          return true;
        }
        mode = 3;
        continue;
      case 3:
        if (hasAlbum) {
          name.Format("%s-%s", al, t);
          return true;
        }
        mode = 2;
        continue;
      default:
        if (hasTrack) name.Format("%02u_%s", track, t);
        else name = title;
        return true;
    }
  }
}

bool CContentInfo::ApplyNameToPath(int mode, char* path) const {
  CString name;
  if (!path || !MakeFileName(mode, name)) return false;
  char drive[MAX_PATH] = {};
  char dir[MAX_PATH] = {};
  char title[MAX_PATH] = {};
  char ext[MAX_PATH] = {};
  _splitpath(path, drive, dir, title, ext);
  // The bytes left for the name and the final zero. With "C:", "\Music\" and ".mp3" taking 13,
  // room is 247 and limit 246, which makes 259 characters and the zero. When folder and extension
  // leave no space, the path stays as it was.
  const int room = MAX_PATH - static_cast<int>(std::strlen(drive) + std::strlen(dir)) -
                   static_cast<int>(std::strlen(ext));
  const int limit = std::min(room, 256) - 1;
  if (limit <= 0) return false;
  const size_t keep = utf8::FitLength(name.GetString(), static_cast<size_t>(name.GetLength()),
                                      static_cast<size_t>(limit));
  std::string cut(name.GetString(), keep);
  std::string joined = std::string(drive) + dir + cut + ext;
  std::snprintf(path, MAX_PATH, "%s", joined.c_str());
  MakeValidPath(path);
  return true;
}

// Works from the record's own tag block and path, so both must be filled in before the call. An
// artist without a title is not used; the file name stands in.
void MakePlayerRecordTitle(BYTE* record) {
  namespace R = PlayerFileRecord;
  char* title = reinterpret_cast<char*>(record + R::ListTitle);
  std::memset(title, 0, R::PathSize);
  const BYTE* block = record + R::TagBlock;
  const CString tagTitle = GetText(block + kTitle, kTextField);
  const CString tagArtist = GetText(block + kArtist, kTextField);
  if (tagTitle.IsEmpty()) {
    char path[MAX_PATH] = {};
    // The path may fill its field without a zero; the cleared buffer supplies one.
    std::memcpy(path, record + R::PhysicalPath, R::PathSize - 1);
    char name[MAX_PATH] = {};
    _splitpath(path, nullptr, nullptr, name, nullptr);
    std::snprintf(title, R::PathSize, "%s", name);
  } else if (!tagArtist.IsEmpty()) {
    std::snprintf(title, R::PathSize, "%.31s - %.31s", tagArtist.GetString(), tagTitle.GetString());
  } else {
    std::snprintf(title, R::PathSize, "%.31s", tagTitle.GetString());
  }
}
