#pragma once
// The tags the program keeps for a picture: title, creation date and time,
// the text in the picture (comment), the author (artist), the folder
// (album), the star rating and the categories. The creation date is edited
// in a date picker and a time picker; only a changed date is applied on OK.

#include "fileinfo/info/CInfoPageWithCategoryListbox.h"
#include "fileinfo/info/CRatingButtons.h"
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

class CFileInfo;
class CWnd;

class CImageInfoPage : public CInfoPageWithCategoryListbox {
 public:
  CImageInfoPage();

  static constexpr int kDate = 5032;
  static constexpr int kTime = 5033;
  static constexpr int kReplaceDate = 5041;
  static constexpr int kWriteBack = 5040;

  void SetWindow(CWnd* dialog);
  int LoadFromFile(const CFileInfo* record) override;
  int ApplyToFile(CFileInfo* record, int command) override;
  void Exchange(bool read) override;
  CRatingButtons& Rating() { return m_rating; }

  CString m_title, m_comment, m_artist, m_album;
  SYSTEMTIME m_date{};
  BOOL m_dateChanged = FALSE;
  // "Write changed information into the file as well": the dialog hands in
  // the program's current choice and takes the box's state back as it.
  BOOL m_writeBack = FALSE;

 private:
  CRatingButtons m_rating;
  // The texts as loaded, against which OK tells what the user changed.
  CString m_loadedTitle, m_loadedComment, m_loadedArtist, m_loadedAlbum;
};
