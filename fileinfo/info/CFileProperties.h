#pragma once
// The single-page tag dialog of one media file: title, artist, album,
// genre, year and comment, with the file's path and bit rate. The
// recording dialog names a new recording with it (template 935, "Title
// info"); the album information dialog derives from it. Only changed values
// are taken over into the record, which sets the modified flag.

#include "fileinfo/info/CFilePropertiesBase.h"
#include "platform/base/CString.h"

class CFileInfo;

class CFileProperties : public CFilePropertiesBase {
 public:
  static constexpr UINT kTitleInfoTemplate = 935;
  enum Control {
    kTitle = 1859, kArtist = 1860, kAlbum = 1862, kYear = 1864, kComment = 1866, kPath = 1875, kGenre = 1876,
    kBitRate = 4478, kReplaceArtist = 4562, kReplaceAlbum = 4563, kReplaceGenre = 4564, kReplaceComment = 4565,
    kReplaceYear = 4567, kGenreCheck = 1885,
  };
  static constexpr UINT kNoGenre = 0xFFFF;

  CFileProperties(CFileInfo* record, CWnd* parent, UINT templateId = kTitleInfoTemplate);

  void LoadFile(CFileInfo* record);
  int ApplyToFile(CFileInfo* record, int command) override;
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL PreTranslateMessage(MSG* message) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  BOOL IsGenreEditable() const { return m_genreEditable; }

  CString m_album, m_artist, m_comment, m_path, m_title;
  int m_year = 1900;
  UINT m_genreIndex = kNoGenre;

 protected:
  BOOL TakeValues() override;
  void FillGenreBox();
  // The genre name of an index in the record's list; null for none.
  static const char* GenreName(const CFileInfo& record, UINT index);

  CFileInfo* m_record = nullptr;
  BOOL m_genreEditable = FALSE;
  BOOL m_initialised = FALSE;
};
