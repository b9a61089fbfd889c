/*
 * Connects the browser's navigator and the file information pages to the main window through
 * interfaces, so that the window needs neither concrete class. Registering hands over two adapters
 * that live as long as the program; the factory then makes one navigator per call, owned by the
 * caller. The adapters hold no state of their own and pass calls on.
 */
#include "navigator/browser/NavigatorRegistration.h"

#include "mainwnd/window/IFileInfoPages.h"
#include "mainwnd/window/ISourceNavigator.h"
#include "navigator/browser/CDBNaviElement.h"
#include "navigator/browser/CExplorerSourceNavi.h"
#include "navigator/pages/CFileInfoDlg.h"
#include "navigator/pages/CKDTFileInfoExifDlg.h"
#include "platform/user/User.h"

namespace {

// The database-side navigator, shown at once on its element.
class SourceNavigator : public ISourceNavigator {
 public:
  SourceNavigator() : m_navigator(CExplorerSourceNavi::kDatabaseMode) {}
  ~SourceNavigator() override {
    // The window goes while m_navigator is still a whole object, so messages sent during
    // destruction still reach its own overrides.
    if (m_navigator.GetSafeHwnd()) m_navigator.DestroyWindow();
  }
  bool Create(CWnd* parent) {
    if (!m_navigator.CDialog::Create(CNavigator::kDialogId, parent)) return false;
    m_navigator.SwitchElement(CExplorerSourceNavi::kDatabaseElement);
    m_navigator.ShowWindow(SW_SHOW);
    return true;
  }
  CWnd* GetWindow() override { return &m_navigator; }
  CRV_RVTLCBaseListbox* GetListbox(int listId) override { return m_navigator.GetListbox(listId); }
  CRV_RVTLCBaseListbox* ActivateList(int listId, int kind, int flag) override {
    return m_navigator.ActivateList(listId, kind, flag);
  }
  void OpenAdjacentTopic(int direction) override {
    // FindDatabaseElement may return null; the request is then dropped.
    if (CDBNaviElement* element = m_navigator.FindDatabaseElement()) element->GetTopicMenu().OpenAdjacentTopic(direction);
  }
  bool GetOpenTopicListId(int& listId) override { return m_navigator.GetOpenTopicListId(listId); }
  bool IsPreviewTopicOpen() override { return m_navigator.IsPreviewTopicOpen(); }

 private:
  CExplorerSourceNavi m_navigator;
};

class SourceNavigatorFactory : public ISourceNavigatorFactory {
 public:
  std::unique_ptr<ISourceNavigator> Create(CWnd* parent) override {
    auto navigator = std::make_unique<SourceNavigator>();
    // On failure the unique_ptr deletes the half-made navigator and the caller gets null.
    if (!navigator->Create(parent)) return nullptr;
    return navigator;
  }
};

// The file-information topic's pages, as the main window feeds them.
class FileInfoPages : public IFileInfoPages {
 public:
  bool HasPages() override {
    return !CFileInfoDlg::Instances().empty() || !CKDTFileInfoExifDlg::Instances().empty();
  }
  void ShowItemInAll(CYVTessoItem* item) override { CFileInfoDlg::ShowInAll(item); }
  void ShowFileInAll(CFileInfo* record) override { CKDTFileInfoExifDlg::ShowInAll(record); }
};

// Made on first call and kept until the program ends, so the registered pointer stays valid and
// its address can identify it later.
FileInfoPages& Pages() {
  static FileInfoPages pages;
  return pages;
}

SourceNavigatorFactory& Factory() {
  static SourceNavigatorFactory factory;
  return factory;
}

}  // namespace

void RegisterSourceNavigator() {
  SetSourceNavigatorFactory(&Factory());
  SetFileInfoPages(&Pages());
}

void UnregisterSourceNavigator() {
  // Each pointer is cleared only while it is still this module's own; one registered by someone
  // else since then stays in place.
  if (GetSourceNavigatorFactory() == &Factory()) SetSourceNavigatorFactory(nullptr);
  if (GetFileInfoPages() == &Pages()) SetFileInfoPages(nullptr);
}
