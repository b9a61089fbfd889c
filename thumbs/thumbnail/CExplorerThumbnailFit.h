#pragma once
// Fits the program's thumbnail edge to the width of the main window's
// explorer list whenever the list changes its size.

#include "browser/explorer/IExplorerThumbnailFit.h"

class CExplorerThumbnailFit : public IExplorerThumbnailFit {
 public:
  void FitToList(CExplorerListBox* list) override;
};
