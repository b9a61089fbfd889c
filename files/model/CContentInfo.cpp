// Tags of a media file and their block in the player file record.

#include "files/model/CContentInfo.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/base/Utf8.h"

namespace {

constexpr int kTitle = 0;
constexpr int kArtist = 31;
constexpr int kAlbum = 62;
constexpr int kYear = 93;
constexpr int kComment = 98;
constexpr int kGenre = CContentInfo::TagBlockGenre;
constexpr int kTextField = 31;

// Whole characters only: a cut inside a sequence would store invalid text.
void PutText(BYTE* field, const CString& text) {
  const size_t count = utf8::FitLength(text.GetString(), static_cast<size_t>(text.GetLength()), kTextField - 1);
  std::memcpy(field, text.GetString(), count);
}

CString GetText(const BYTE* field, size_t size) {
  size_t length = 0;
  while (length < size && field[length] != 0) ++length;
  return CString(reinterpret_cast<const char*>(field), static_cast<int>(length));
}

}  // namespace

void CContentInfo::ClearContent() {
  m_title.Empty();
  m_artist.Empty();
  m_album.Empty();
  m_genre.Empty();
  m_comment.Empty();
  m_date = SYSTEMTIME{};
  m_trackNumber = NoTrack;
  m_tagFlags = 0;
  m_categoryCount = 0;
  m_rating.Clear();
  m_metadataSource = 0;
  m_tagsRead = 0;
}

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
  SetYearNumber(std::atoi(text));
}

void CContentInfo::SetYearNumber(int year) {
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

void CContentInfo::ExportTagBlock(BYTE* block, WORD genreNumber, bool fourDigitYear) const {
  std::memset(block, 0, TagBlockSize);
  PutText(block + kTitle, m_title);
  PutText(block + kArtist, m_artist);
  PutText(block + kAlbum, m_album);
  PutText(block + kComment, m_comment);
  const int year = GetYear();
  char digits[16] = {};
  if (fourDigitYear) std::snprintf(digits, sizeof(digits), "%04i", year);
  else if (year >= 1 && year <= 9998) std::snprintf(digits, sizeof(digits), "%i", year);
  std::memcpy(block + kYear, digits, std::min<size_t>(std::strlen(digits), 4));
  block[kGenre] = static_cast<BYTE>(genreNumber & 0xFF);
  block[kGenre + 1] = static_cast<BYTE>(genreNumber >> 8);
}

void CContentInfo::ImportTagBlock(const BYTE* block) {
  const CString title = GetText(block + kTitle, kTextField);
  const CString artist = GetText(block + kArtist, kTextField);
  const CString album = GetText(block + kAlbum, kTextField);
  const CString comment = GetText(block + kComment, kTextField);
  SetTitle(title.IsEmpty() ? nullptr : title.GetString());
  SetArtist(artist.IsEmpty() ? nullptr : artist.GetString());
  SetAlbum(album.IsEmpty() ? nullptr : album.GetString());
  SetComment(comment.IsEmpty() ? nullptr : comment.GetString());
  const CString year = GetText(block + kYear, 4);
  if (!year.IsEmpty()) SetYear(year);
  m_tagsRead = 1;
}
