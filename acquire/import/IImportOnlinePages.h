#pragma once
// The import window's "Online content" page (the online album manager),
// made by the online services while they are on and an account exists:
// the import window then offers its tab.

#include <memory>

#include "platform/base/WinTypes.h"

class CWnd;

class IImportOnlinePage {
 public:
  virtual ~IImportOnlinePage() = default;
  // Made hidden as a child of the import window.
  virtual bool Create(CWnd* host) = 0;
  virtual CWnd* GetWindow() = 0;
  // The first time its tab is chosen: the page reports its long commands
  // to `host` and ends it with `message` (wParam 2).
  virtual void Activate(CWnd* host, UINT message) = 0;
};

class IImportOnlinePages {
 public:
  virtual ~IImportOnlinePages() = default;
  // Null while there is no page to offer.
  virtual std::unique_ptr<IImportOnlinePage> MakePage() = 0;
};

// Null until registered; not owned.
IImportOnlinePages* GetImportOnlinePages();
void SetImportOnlinePages(IImportOnlinePages* pages);
