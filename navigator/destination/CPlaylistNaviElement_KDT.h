#pragma once
// The photo browser's edition of the album element: besides the album list
// and its title, the line with the album's file count and size, the view
// menu of the list and the button that adds the explorer's selection.

#include "navigator/destination/CPlaylistNaviElement.h"

class CPlaylistNaviElement_KDT : public CPlaylistNaviElement {
 public:
  static constexpr int kInfoText = 5755, kViewButton = 4001, kAddButton = 6055;
  // The view menu's commands and the list view each one sets.
  static constexpr UINT kListView = 34252, kDetailsWithThumbsView = 34254, kThumbnailView = 34253,
                        kThumbnailsWithoutTextView = 35241, kDetailsView = 35296;

  explicit CPlaylistNaviElement_KDT(CWnd* parent);

  void RegisterControls() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void UpdateInfo() override;

  const CString& GetAlbumInfo() const { return m_info; }
  // "%i Files | %s" with the count and the bytes as the lists write sizes.
  static CString FormatAlbumInfo(int count, INT64 bytes);
  // The list view of a view-menu command; -1 for any other command.
  static int ViewOfCommand(UINT command);

 private:
  void ShowViewMenu();

  CString m_info;
};
