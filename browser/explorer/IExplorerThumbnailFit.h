#pragma once
// What the explorer list asks of the thumbnail layer, which lives above the
// browser and registers itself at start, when the main window's explorer
// changes its size: the thumbnail edge is fitted to whole columns of the
// new width. Without it the edge stays as the user set it.

class CExplorerListBox;

class IExplorerThumbnailFit {
 public:
  virtual ~IExplorerThumbnailFit() = default;
  virtual void FitToList(CExplorerListBox* list) = 0;
};

// The registered layer (not owned), or null; GUI thread.
IExplorerThumbnailFit* GetExplorerThumbnailFit();
void SetExplorerThumbnailFit(IExplorerThumbnailFit* fit);
