/*
 * Runs the tag dialog on the album template and, once the base class has accepted the tags, copies
 * the ticks of five boxes into the flags the caller reads.
 */
#include "fileinfo/info/CPlaylistProperties.h"

#include "platform/user/Controls.h"
#include "platform/user/User.h"

CPlaylistProperties::CPlaylistProperties(CFileInfo* record, CWnd* parent)
    : CFileProperties(record, parent, kAlbumTemplate) {}

BOOL CPlaylistProperties::TakeValues() {
  if (!CFileProperties::TakeValues()) return FALSE;
  // Without a window there are no boxes to read, so the flags keep their values.
  if (!m_hWnd) return TRUE;
  const struct {
    int id;
    BOOL* flag;
  } boxes[] = {{kReplaceAlbumBox, &m_replaceAlbum},
               {kReplaceArtistBox, &m_replaceArtist},
               {kReplaceCommentBox, &m_replaceComment},
               {kReplaceYearBox, &m_replaceYear},
               {kReplaceGenreBox, &m_replaceGenre}};
  for (const auto& box : boxes) *box.flag = IsDlgButtonChecked(box.id) == BST_CHECKED;
  return TRUE;
}
