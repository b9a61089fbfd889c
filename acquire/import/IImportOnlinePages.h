#pragma once
// The import window's "Online content" page (the online album manager),
// made by the online services while they are on and an account exists:
// the import window then offers its tab.

#include <memory>

#include "ui/dialogs/ITabPage.h"

class IImportOnlinePages {
 public:
  virtual ~IImportOnlinePages() = default;
  // Null while there is no page to offer.
  virtual std::unique_ptr<ITabPage> MakePage() = 0;
};

// Null until registered; not owned.
IImportOnlinePages* GetImportOnlinePages();
void SetImportOnlinePages(IImportOnlinePages* pages);
