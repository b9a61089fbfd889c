#pragma once
// The tag dialog of an album or play list (template 1553): the tags of the
// list itself and five boxes asking the caller to write a tag into every
// song of the list.

#include "fileinfo/info/CFileProperties.h"

class CPlaylistProperties : public CFileProperties {
 public:
  static constexpr UINT kAlbumTemplate = 1553;
  enum ReplaceBox { kReplaceAlbumBox = 1879, kReplaceArtistBox = 1878, kReplaceCommentBox = 1883,
                    kReplaceYearBox = 1881, kReplaceGenreBox = 1885 };

  CPlaylistProperties(CFileInfo* record, CWnd* parent);

  // Read by the caller after OK.
  BOOL m_replaceAlbum = FALSE, m_replaceArtist = FALSE, m_replaceComment = FALSE, m_replaceYear = FALSE,
       m_replaceGenre = FALSE;

 protected:
  BOOL TakeValues() override;
};
