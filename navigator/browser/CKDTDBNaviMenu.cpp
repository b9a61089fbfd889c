#include "navigator/browser/CKDTDBNaviMenu.h"

#include <algorithm>

#include "app/mode/CAppModeMgr.h"
#include "mainwnd/window/CTessoGUI_Vistorb.h"
#include "browser/items/CYVTessoItem.h"
#include "mainwnd/controller/CTessoMain.h"
#include "navigator/menu/CNavigatorMenuItem.h"
#include "navigator/menu/CNavigatorMenuItemBase.h"
#include "navigator/pages/CFileInfoDlg.h"
#include "navigator/pages/CKDTFileInfoExifDlg.h"
#include "navigator/pages/CCategoryNavigatorMenuItem.h"
#include "navigator/pages/CNavigatorPages.h"
#include "navigator/pages/CNavigatorToolbars.h"
#include "navigator/pages/CPlayListsListDlg.h"
#include "platform/user/User.h"
#include "skin/core/assistant/CRV_AssistantTopic.h"
#include "video/preview/CVideoPreviewDlg.h"

namespace {

// The main window's commands that show a topic's list.
constexpr UINT kExplorerView = 34265, kCategoryView = 34266, kDatabaseView = 34267, kCalendarView = 34268;

struct TopicList {
  int topic;
  int list;
};
constexpr TopicList kTopicLists[] = {
    {CDBNaviMenu::kCategoryTopic, 2956}, {CDBNaviMenu::kCalendarTopic, 2958}, {CDBNaviMenu::kDatabaseTopic, 2954},
    {CDBNaviMenu::kAlbumsTopic, 2963},   {CDBNaviMenu::kPhotoFoldersTopic, 2959}, {CDBNaviMenu::kFolderTopic, 2957},
};

}  // namespace

CKDTDBNaviMenu::CKDTDBNaviMenu(CWnd* notify) : CDBNaviMenu(notify) {
  if (CAppModeMgr::HasInstance()) {
    CAppModeMgr::GetInstance()->AddListener(this);
    m_listening = true;
  }
}

CKDTDBNaviMenu::~CKDTDBNaviMenu() {
  if (m_listening && CAppModeMgr::HasInstance()) CAppModeMgr::GetInstance()->RemoveListener(this);
}

std::vector<int> CKDTDBNaviMenu::ModeTopics() {
  std::vector<int> ids;
  if (CAppModeMgr::HasInstance()) CAppModeMgr::GetInstance()->GetModeIdList("NaviMenu", ids);
  return ids;
}

int CKDTDBNaviMenu::ListOfTopicId(int topicId) {
  for (const TopicList& entry : kTopicLists)
    if (entry.topic == topicId) return entry.list;
  return 0;
}

BOOL CKDTDBNaviMenu::FillMenu() {
  const std::vector<int> ids = ModeTopics();
  auto wanted = [&ids](int topic) { return std::find(ids.begin(), ids.end(), topic) != ids.end(); };
  if (wanted(kFolderTopic))
    AddTopic(new CKDTExplorerToolbarDlg, CKDTExplorerToolbarDlg::kDialogId, new CExplorerDlg, CExplorerDlg::kDialogId,
             62825, kFolderTopic, true, true, 5500);
  if (wanted(kPhotoFoldersTopic))
    AddTopic(new CKDTMyVuvoFoldersToolbarDlg, CKDTMyVuvoFoldersToolbarDlg::kDialogId, new CMyVuvoFoldersDlg,
             CMyVuvoFoldersDlg::kDialogId, 62831, kPhotoFoldersTopic, true, false, 5512);
  if (wanted(kCalendarTopic))
    AddTopic(new CKDTCalendarToolbarDlg, CKDTCalendarToolbarDlg::kDialogId, new CCalendarDlg, CCalendarDlg::kDialogId,
             62827, kCalendarTopic, true, false, 5514);
  if (wanted(kCategoryTopic)) {
    auto* item = new CCategoryNavigatorMenuItem(*this);
    if (!item->CreateTopicFromString(62826, false, true, kCategoryTopic, -1, 5513) &&
        std::find(GetItems().begin(), GetItems().end(), item) == GetItems().end())
      delete item;
  }
  if (wanted(kDatabaseTopic))
    AddTopic(nullptr, 0, new CDatabaseDlg, CDatabaseDlg::kDialogId, 62828, kDatabaseTopic, true, false, 5515);
  if (wanted(kAlbumsTopic))
    AddTopic(new CKDTAlbumToolbarDlg, CKDTAlbumToolbarDlg::kDialogId, new CPlayListsListDlg,
             CPlayListsListDlg::kDialogId, 62829, kAlbumsTopic, true, false, 5516);
  if (wanted(kFileInfoTopic))
    AddTopic(new CFileInfoDlg, CFileInfoDlg::kDialogId, new CKDTFileInfoExifDlg, CKDTFileInfoExifDlg::kDialogId,
             62830, kFileInfoTopic, true, false, 5517);
  if (wanted(kPreviewTopic))
    AddTopic(nullptr, 0, new CVideoPreviewDlg(nullptr), CVideoPreviewDlg::kTemplateId, 64211, kPreviewTopic, false,
             false, 5502);
  return TRUE;
}

bool CKDTDBNaviMenu::GetOpenTopicListId(int& listId) {
  for (CNavigatorMenuItemBase* item : GetItems()) {
    if (!item->IsOpen()) continue;
    const int list = ListOfTopicId(item->GetTopicId());
    if (!list) return false;
    listId = list;
    return true;
  }
  return false;
}

CRV_RVTLCBaseListbox* CKDTDBNaviMenu::GetListbox(int listId) {
  for (const TopicList& entry : kTopicLists)
    if (entry.list == listId && FindItem(entry.topic)) return ListOfTopic(entry.topic, listId);
  return CDBNaviMenu::GetListbox(listId);
}

BOOL CKDTDBNaviMenu::OnTopicOpening(const CRV_Sender& sender, CRV_AssistantTopic* topic, BOOL immediate) {
  const BOOL allowed = CDBNaviMenu::OnTopicOpening(sender, topic, immediate);
  RECT client{};
  if (GetSafeHwnd()) GetClientRect(&client);
  const bool tall = client.bottom - client.top >= kTallMenuHeight;
  const int opening = topic ? topic->GetId() : -1;
  if (!(tall && opening == kPreviewTopic)) {
    const std::vector<CNavigatorMenuItemBase*> items = GetItems();
    for (CNavigatorMenuItemBase* item : items) {
      if (item->GetTopic() == topic || !item->IsOpen()) continue;
      if (tall && item->GetTopicId() == kPreviewTopic) continue;
      item->Close(immediate != FALSE);
    }
  }
  return allowed;
}

void CKDTDBNaviMenu::OnTopicOpened(const CRV_Sender& sender, CRV_AssistantTopic* topic) {
  CDBNaviMenu::OnTopicOpened(sender, topic);
  if (topic) RunTopicAction(topic->GetId());
  FitFillingTopics();
}

void CKDTDBNaviMenu::OnTopicClosed(const CRV_Sender& sender, CRV_AssistantTopic* topic) {
  CDBNaviMenu::OnTopicClosed(sender, topic);
  FitFillingTopics();
}

void CKDTDBNaviMenu::RunTopicAction(int topicId) {
  auto* window = dynamic_cast<CTessoGUI_Vistorb*>(CKestruneDlg::GetMainDlg());
  if (!window || !window->GetSafeHwnd()) return;
  switch (topicId) {
    case kFolderTopic:
      window->SendMessage(WM_COMMAND, kExplorerView, 0);
      break;
    case kPhotoFoldersTopic:
      window->ShowFolderList();
      break;
    case kCalendarTopic:
      window->SendMessage(WM_COMMAND, kCalendarView, 0);
      break;
    case kCategoryTopic:
      window->SendMessage(WM_COMMAND, kCategoryView, 0);
      break;
    case kDatabaseTopic:
      window->SendMessage(WM_COMMAND, kDatabaseView, 0);
      break;
    case kAlbumsTopic:
      window->ActivateList(CPlayListsListDlg::kListId, 0, false);
      break;
    case kFileInfoTopic:
      if (CTessoMain* controller = CTessoMain::HasInstance() ? CTessoMain::GetInstance() : nullptr) {
        CRV_RVTLCBaseListbox* list = window->GetListbox(controller->GetActiveListId());
        auto* item = list ? dynamic_cast<CYVTessoItem*>(list->GetCaretItem()) : nullptr;
        CFileInfoDlg::ShowInAll(item);
        // A page that was made inside the closed topic is told of no
        // showing of its own: it takes the item now that it can be seen.
        CKDTFileInfoExifDlg::ShowInAll(item ? item->GetFileInfo(FALSE) : nullptr);
      }
      break;
    default:
      break;
  }
}

void CKDTDBNaviMenu::FitFillingTopics() {
  for (CNavigatorMenuItemBase* item : GetItems()) {
    CRV_AssistantTopic* topic = item->GetTopic();
    if (topic && topic->IsOpen() && topic->GetId() != kPreviewTopic) topic->RefreshFill(true);
  }
}

CVideoPreviewDlg* CKDTDBNaviMenu::PreviewPage() const {
  auto* item = dynamic_cast<CNavigatorMenuItem*>(FindItem(kPreviewTopic));
  auto* page = item ? dynamic_cast<CVideoPreviewDlg*>(item->GetPage()) : nullptr;
  return page && page->GetSafeHwnd() ? page : nullptr;
}

CWnd* CKDTDBNaviMenu::GetPreviewWindow() {
  CVideoPreviewDlg* page = PreviewPage();
  return page && page->GetMonitor().GetSafeHwnd() ? &page->GetMonitor() : nullptr;
}

void CKDTDBNaviMenu::OnSize(UINT type, int width, int height) {
  CNavigatorMenuItemBase* item = FindItem(kPreviewTopic);
  CRV_AssistantTopic* topic = item ? item->GetTopic() : nullptr;
  if (CVideoPreviewDlg* page = PreviewPage(); page && topic) {
    const int preferred = page->GetPreferredHeight(width, height);
    topic->SetOpenExtent(width, preferred);
    if (topic->IsOpen()) {
      // Closed and opened again, the topic settles at the new extent.
      topic->ResizeTo(width, preferred, true, true);
      topic->Close(false);
      topic->Open(false);
    }
  }
  CDBNaviMenu::OnSize(type, width, height);
}

void CKDTDBNaviMenu::OnAppModeChanged(CAppModeMgr*, eAppMode) {
  if (!GetSafeHwnd()) return;
  RemoveAllTopics();
  FillMenu();
  Relayout(false);
  RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}
