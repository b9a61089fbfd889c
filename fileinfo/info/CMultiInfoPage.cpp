/*
 * Keeps the music tags as text, year and track number included, between a record and the dialog's
 * controls. LoadFromFile fills the members, copies the six editable ones as loaded values and
 * shows them; Exchange(true) reads the edits back; ApplyToFile writes them for the given command.
 * The loaded copies let an empty field mean two things: untouched if it was empty on loading,
 * cleared if it was not.
 */
#include "fileinfo/info/CMultiInfoPage.h"

#include <cctype>
#include <cstdlib>

#include "files/manager/GenreComboBox.h"
#include "files/model/CFileInfo.h"
#include "platform/mfc/CComboBox.h"
#include "platform/mfc/CWnd.h"
#include "platform/user/User.h"

int CMultiInfoPage::LoadFromFile(const CFileInfo* record) {
  if (!record) return 0;
  // The flags decide what is shown: a record without the date flag gives an empty year, whatever
  // GetYear would return.
  const WORD tags = record->GetTagFlags();
  m_album = (tags & CContentInfo::HasAlbum) ? record->GetAlbum() : CString();
  m_artist = (tags & CContentInfo::HasArtist) ? record->GetArtist() : CString();
  m_comment = (tags & CContentInfo::HasComment) ? record->GetComment() : CString();
  m_year.Empty();
  if (tags & CContentInfo::HasDate) m_year.Format("%d", record->GetYear());
  m_genre = (tags & CContentInfo::HasGenre) ? record->GetGenre() : CString();
  m_track.Empty();
  if ((tags & CContentInfo::HasTrack) && record->GetTrackNumber() != CContentInfo::NoTrack)
    m_track.Format("%u", static_cast<unsigned>(record->GetTrackNumber()));
  m_bitRate.Format("%.1f kBit", record->GetKilobitRate());
  // Fills the list before Exchange(false) sets the text, as a refill afterwards could disturb the
  // genre shown.
  FillGenres(record);
  m_loadedAlbum = m_album;
  m_loadedArtist = m_artist;
  m_loadedComment = m_comment;
  m_loadedYear = m_year;
  m_loadedGenre = m_genre;
  m_loadedTrack = m_track;
  Exchange(false);
  m_modified = FALSE;
  return 1;
}

void CMultiInfoPage::FillGenres(const CFileInfo* record) {
  HWND box = m_window && m_window->m_hWnd ? ::GetDlgItem(m_window->m_hWnd, kGenre) : nullptr;
  if (!box) return;
  CComboBox combo;
  combo.Attach(box);
  FillGenreComboBox(&combo, record, TRUE);
  // The box belongs to the dialog, so the wrapper lets go of it before going out of scope.
  combo.Detach();
}

void CMultiInfoPage::Exchange(bool read) {
  if (!m_window || !m_window->m_hWnd) return;
  const struct {
    int id;
    CString* text;
  } fields[] = {{kAlbum, &m_album}, {kArtist, &m_artist}, {kComment, &m_comment}, {kYear, &m_year},
                {kGenre, &m_genre}, {kTrack, &m_track},   {kBitRate, &m_bitRate}};
  for (const auto& field : fields) {
    if (!::GetDlgItem(m_window->m_hWnd, field.id)) continue;
    // The bit rate is shown but never read back.
    if (read && field.id != kBitRate)
      m_window->GetDlgItemText(field.id, *field.text);
    else if (!read)
      m_window->SetDlgItemText(field.id, *field.text);
  }
}

void CMultiInfoPage::ApplyText(CFileInfo* record, const CString& text, const CString& loaded, const CString& current,
                               void (CFileInfo::*set)(const char*)) {
  // Loaded "" and text "" write nothing, so the record keeps its own value; loaded "Live" and text
  // "" go on and clear the tag.
  if (text.IsEmpty() && loaded.IsEmpty()) return;
  if (text != current) m_modified = TRUE;
  (record->*set)(text);
}

void CMultiInfoPage::ApplyYear(CFileInfo* record) {
  if (m_year.IsEmpty()) {
    // No date at all, so that the database row gets an empty date too.
    record->SetYear("");
    m_modified = TRUE;
    return;
  }
  if (std::atoi(m_year) != record->GetYear()) m_modified = TRUE;
  record->SetYear(m_year);
}

int CMultiInfoPage::ApplyToFile(CFileInfo* record, int command) {
  if (!record) return 0;
  switch (command) {
    case kOk:
    case kPrevious:
    case kNext: {
      ApplyText(record, m_artist, m_loadedArtist, record->GetArtist(), &CFileInfo::SetArtist);
      ApplyText(record, m_album, m_loadedAlbum, record->GetAlbum(), &CFileInfo::SetAlbum);
      // ApplyYear takes an empty text as an order to remove the date, so a year that was empty on
      // loading and left alone must not get there.
      if (m_year != m_loadedYear) ApplyYear(record);
      ApplyText(record, m_comment, m_loadedComment, record->GetComment(), &CFileInfo::SetComment);
      ApplyText(record, m_genre, m_loadedGenre, record->GetGenre(), &CFileInfo::SetGenre);
      if (!m_track.IsEmpty() || !m_loadedTrack.IsEmpty()) {
        unsigned long number = 0;
        // Digits are read up to the first other character, so "7/12" gives 7; the limit keeps the
        // sum from overflowing.
        for (const char* c = m_track; std::isdigit(static_cast<unsigned char>(*c)) && number < 0x10000; ++c)
          number = number * 10 + static_cast<unsigned long>(*c - '0');
        const WORD track = static_cast<WORD>(number);
        if (track != record->GetTrackNumber()) m_modified = TRUE;
        record->SetTrackNumber(track);
      }
      return 1;
    }
    case kReplaceArtist:
      ApplyText(record, m_artist, m_loadedArtist, record->GetArtist(), &CFileInfo::SetArtist);
      return 1;
    case kReplaceAlbum:
      ApplyText(record, m_album, m_loadedAlbum, record->GetAlbum(), &CFileInfo::SetAlbum);
      return 1;
    case kReplaceGenre:
      ApplyText(record, m_genre, m_loadedGenre, record->GetGenre(), &CFileInfo::SetGenre);
      return 1;
    case kReplaceComment:
      ApplyText(record, m_comment, m_loadedComment, record->GetComment(), &CFileInfo::SetComment);
      return 1;
    case kReplaceYear:
      ApplyYear(record);
      return 1;
    // CID3InfoPage does the writing for these two before it calls this method.
    case kReplaceRating:
    case kReplacePicture:
      return 1;
    default:
      return 0;
  }
}
