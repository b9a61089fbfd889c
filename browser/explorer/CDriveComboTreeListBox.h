#pragma once
// The drop-down tree of the drive combo window: the explorer's folder tree,
// pruned to the chain from the drive down to the current folder and sized
// to its rows. The node under the mouse is selected; a click tells the
// combo window (message 1261), which closes the drop-down and takes it.

#include "browser/explorer/CExplorerListBox.h"

class CDriveComboTreeListBox : public CExplorerListBox {
 public:
  static constexpr UINT kNodeChosenMessage = 1261;

  CDriveComboTreeListBox();

  // Keeps only the nodes from the drive (or a special folder) down to the
  // path's node; nothing changes when the tree has no node for the path.
  void PrunePath(const char* path);
  // Sizes the window to `height`, or to all rows for 0 or more than all
  // rows; the height it got, or 0 without rows.
  int FitHeight(int height, BOOL redraw);

  void OnClickTimer(CRV_RVTLCViewItem* item, POINT clickPoint) override;
  void OnHoverItem(CRV_RVTLCViewItem* item) override;
  // The drop-down shows the chain it was given: opened nodes stay as they are.
  void RefreshSubfolders(CRV_RVTLCViewItem*) override {}

 protected:
  ~CDriveComboTreeListBox() override;
};
