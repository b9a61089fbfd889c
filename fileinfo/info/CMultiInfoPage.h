#pragma once
// The music tags several files can share: artist, album, genre, year,
// track and comment. Loaded from the merged record of a selection (a tag
// the files do not share is empty) and applied to each file in turn. A
// field that was empty when loaded and is still empty is left alone on
// every file, so editing one field of many files touches only that field.
// The controls live in the information dialog's window.

#include "fileinfo/info/CInfoPageWithCategoryListbox.h"
#include "fileinfo/info/CRatingButtons.h"
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

class CFileInfo;
class CWnd;

class CMultiInfoPage : public CInfoPageWithCategoryListbox {
 public:
  enum Control {
    kTitle = 1859, kArtist = 1860, kAlbum = 1862, kYear = 1864, kComment = 1866, kGenre = 1876,
    kTrack = 4625, kBitRate = 4478,
  };
  enum Command {
    kOk = 1, kPrevious = 4509, kNext = 4510, kReplaceArtist = 4562, kReplaceAlbum = 4563, kReplaceGenre = 4564,
    kReplaceComment = 4565, kReplaceYear = 4567, kReplaceRating = 5794, kReplacePicture = 5802,
  };

  int LoadFromFile(const CFileInfo* record) override;
  int ApplyToFile(CFileInfo* record, int command) override;
  // Controls to the texts (read) or the texts to the controls.
  void Exchange(bool read) override;

  BOOL IsModified() const { return m_modified; }
  void ClearModified() { m_modified = FALSE; }

  CString m_album, m_artist, m_comment, m_year, m_bitRate, m_genre, m_track;

 protected:
  // The known genres in the genre box, the record's selected.
  void FillGenres(const CFileInfo* record);
  void ApplyText(CFileInfo* record, const CString& text, const CString& loaded, const CString& current,
                 void (CFileInfo::*set)(const char*));
  void ApplyYear(CFileInfo* record);

  CString m_loadedAlbum, m_loadedArtist, m_loadedComment, m_loadedYear, m_loadedGenre, m_loadedTrack;
  BOOL m_modified = FALSE;
};
