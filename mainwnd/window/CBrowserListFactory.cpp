#include "mainwnd/window/CBrowserListFactory.h"

#include <string>

#include "browser/calendar/CCalendarListBox.h"
#include "browser/categories/CCategoryListbox.h"
#include "browser/explorer/CDesktopTreeListBox.h"
#include "browser/explorer/CExplorerListBox.h"
#include "browser/explorer/CShownFolderWatch.h"
#include "browser/explorer/ExplorerStartFolder.h"
#include "browser/folders/CFolderListBox.h"
#include "app/skin/SurfaceIni.h"
#include "platform/kernel/Errors.h"

namespace {

constexpr int kExplorerListId = 2950, kCategoryListId = 2956, kDesktopTreeId = 2957, kCalendarId = 2958,
              kFolderListId = 2959;
// Media classes of the records a list takes as drops.
constexpr UINT kVideoClass = 2, kPictureClass = 3;

CBrowserListFactory& Factory() {
  static CBrowserListFactory factory;
  return factory;
}

}  // namespace

CBrowserListFactory::CBrowserListFactory() = default;
CBrowserListFactory::~CBrowserListFactory() = default;

void CBrowserListFactory::StopWatching() { m_watch.reset(); }

std::unique_ptr<CRV_RVTLCBaseListbox> CBrowserListFactory::CreateList(int listId, int, CWnd* parent) {
  switch (listId) {
    case kExplorerListId:
      return CreateExplorer(parent);
    case kCategoryListId:
      return Created(new CCategoryListbox, listId, parent);
    case kDesktopTreeId:
      return CreateDesktopTree(parent);
    case kCalendarId:
      return CreateCalendar(parent);
    case kFolderListId:
      return CreateFolderList(parent);
    default:
      return nullptr;
  }
}

std::unique_ptr<CRV_RVTLCBaseListbox> CBrowserListFactory::Created(CTessoBaseListbox* list, int listId,
                                                                   CWnd* parent) {
  list->AddRef();
  // The area owns one reference from here on and gives it back.
  std::unique_ptr<CRV_RVTLCBaseListbox> owned(list);
  if (list->CreateWithView(parent, static_cast<UINT>(listId), RECT{0, 0, 1, 1}, 0, 0, 0) != 0) {
    owned.release();
    list->Release();
    return nullptr;
  }
  // Each list takes its own skin colour, else the explorer's, so that the
  // navigator's lists match the dark skin instead of the toolkit's white.
  const std::string section = "LISTBOX_" + std::to_string(listId);
  list->SetBackgroundColour(GetSurfaceColor(
      section.c_str(), "BackgroundColor", GetSurfaceColor("LISTBOX_2950", "BackgroundColor", RGB(255, 255, 255))));
  return owned;
}

std::unique_ptr<CRV_RVTLCBaseListbox> CBrowserListFactory::CreateDesktopTree(CWnd* parent) {
  auto* tree = new CDesktopTreeListBox;
  std::unique_ptr<CRV_RVTLCBaseListbox> owned = Created(tree, kDesktopTreeId, parent);
  // The first navigation builds the desktop root with My Computer's drives.
  if (owned && !tree->ChangeDirectory(CTessoPath("DRIVELIST\\"), CExplorerListBox::kFolderTree, nullptr, nullptr))
    OutputDebugString("main window: the desktop tree could not be built\n");
  return owned;
}

// Dropped pictures get the date of the entry they land on.
std::unique_ptr<CRV_RVTLCBaseListbox> CBrowserListFactory::CreateCalendar(CWnd* parent) {
  auto* calendar = new CCalendarListBox;
  std::unique_ptr<CRV_RVTLCBaseListbox> owned = Created(calendar, kCalendarId, parent);
  if (!owned) return nullptr;
  calendar->AddMediaKind(kPictureClass);
  calendar->SetViewStyle(1);
  return owned;
}

// Pictures and videos dropped on a folder are copied or moved into it.
std::unique_ptr<CRV_RVTLCBaseListbox> CBrowserListFactory::CreateFolderList(CWnd* parent) {
  auto* folders = new CFolderListBox;
  std::unique_ptr<CRV_RVTLCBaseListbox> owned = Created(folders, kFolderListId, parent);
  if (!owned) return nullptr;
  folders->AddMediaKind(kPictureClass);
  folders->AddMediaKind(kVideoClass);
  folders->Fill();
  folders->LoadListState(nullptr, nullptr);
  folders->SetViewStyle(1);
  return owned;
}

std::unique_ptr<CRV_RVTLCBaseListbox> CBrowserListFactory::CreateExplorer(CWnd* parent) {
  auto* list = new CExplorerListBox;
  std::unique_ptr<CRV_RVTLCBaseListbox> owned = Created(list, kExplorerListId, parent);
  if (!owned) return nullptr;
  list->LoadListState(nullptr, nullptr);
  // The user's list colour, else the skin's.
  LoadListBackgroundColour("Main");
  const COLORREF own = GetListBackgroundColour();
  list->SetBackgroundColour(
      own != static_cast<COLORREF>(-1) ? own : GetSurfaceColor("LISTBOX_2950", "BackgroundColor", RGB(255, 255, 255)));
  // A start folder that cannot be listed gives way to the photo folder.
  if (!list->ChangeDirectory(CTessoPath(CExplorerStartFolder::Get()), CExplorerListBox::kFolderListing, nullptr,
                             nullptr)) {
    OutputDebugString("main window: the explorer start folder could not be listed\n");
    list->ChangeDirectory(CTessoPath(CExplorerStartFolder::PhotoFolder()), CExplorerListBox::kFolderListing, nullptr,
                          nullptr);
  }
  list->AddListener(&m_keeper);
  list->AddListener(static_cast<IExplorerListboxListener*>(&m_folderSync));
  list->AddListener(static_cast<CRV_RVTLCBaseListboxListener*>(&m_activation));
  if (!m_watch) m_watch = std::make_unique<CShownFolderWatch>();
  list->AddListener(m_watch.get());
  m_watch->Watch(list->GetCurrentPathText());
  return owned;
}

void RegisterBrowserLists() { SetMainListFactory(&Factory()); }

void UnregisterBrowserLists() {
  if (GetMainListFactory() == &Factory()) SetMainListFactory(nullptr);
  EndShownFolderWatch();
}

void EndShownFolderWatch() { Factory().StopWatching(); }
