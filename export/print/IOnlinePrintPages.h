#pragma once
// The online print service's pages of the print window (ordering prints,
// a photo book), made by the online services when they are part of the
// program: the print window then shows their tabs beside local printing.

#include <memory>

#include "platform/base/WinTypes.h"
#include "ui/dialogs/ITabPage.h"

class CWnd;

class IOnlinePrintPages {
 public:
  static constexpr int kPrintOrder = 2;
  static constexpr int kPhotoBook = 3;
  virtual ~IOnlinePrintPages() = default;
  // The page of tab kPrintOrder or kPhotoBook; null for none.
  virtual std::unique_ptr<ITabPage> MakePage(int tab, CWnd* mainWindow) = 0;
  // Whether MakePage would give the page of `tab` now.
  virtual bool Offers(int tab) const = 0;
};

// Null until registered; not owned.
IOnlinePrintPages* GetOnlinePrintPages();
void SetOnlinePrintPages(IOnlinePrintPages* pages);
