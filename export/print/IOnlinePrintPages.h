#pragma once
// The online print service's pages of the print window (ordering prints,
// a photo book), made by the online services when they are part of the
// program: the print window then shows their tabs beside local printing.

#include <memory>

#include "platform/base/WinTypes.h"

class CWnd;

class IOnlinePrintPage {
 public:
  virtual ~IOnlinePrintPage() = default;
  // Made hidden as a child of the print window.
  virtual bool Create(CWnd* host) = 0;
  virtual CWnd* GetWindow() = 0;
  // The first time its tab is chosen: the page ends the print window with
  // `message` (wParam 2) once it has handed its work on.
  virtual void Activate(CWnd* host, UINT message) = 0;
};

class IOnlinePrintPages {
 public:
  static constexpr int kPrintOrder = 2;
  static constexpr int kPhotoBook = 3;
  virtual ~IOnlinePrintPages() = default;
  // The page of tab kPrintOrder or kPhotoBook; null for none.
  virtual std::unique_ptr<IOnlinePrintPage> MakePage(int tab, CWnd* mainWindow) = 0;
};

// Null until registered; not owned.
IOnlinePrintPages* GetOnlinePrintPages();
void SetOnlinePrintPages(IOnlinePrintPages* pages);
