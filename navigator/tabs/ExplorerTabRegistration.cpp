/*
 * Supplies the main window's lists with their explorer tab through one shared factory, which is
 * withdrawn only if it is still the one installed.
 */
#include "navigator/tabs/ExplorerTabRegistration.h"

#include "mainwnd/window/IExplorerTab.h"
#include "navigator/tabs/CPhotoExplorerTab.h"

namespace {

class ExplorerTabFactory : public IExplorerTabFactory {
 public:
  std::unique_ptr<IExplorerTab> Create(CWnd* parent, IBrowseHistoryListener& history) override {
    auto tab = std::make_unique<CPhotoExplorerTab>(history, parent);
    // When window creation fails, the half-made tab is destroyed on return and the caller gets
    // null.
    if (!tab->CreateTab(parent)) return nullptr;
    return tab;
  }
};

ExplorerTabFactory& ExplorerTabRegistrationFactory() {
  static ExplorerTabFactory factory;
  return factory;
}

}  // namespace

void RegisterExplorerTab() { SetExplorerTabFactory(&ExplorerTabRegistrationFactory()); }

void UnregisterExplorerTab() {
  if (GetExplorerTabFactory() == &ExplorerTabRegistrationFactory()) SetExplorerTabFactory(nullptr);
}
