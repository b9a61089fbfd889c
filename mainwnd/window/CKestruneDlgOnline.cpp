// The main window's side of the online services: the album uploads, print
// orders and photo books of the active list or the album, which the service
// pages and menus hand over as commands.

#include <string>
#include <utility>
#include <vector>

#include "app/weblinks/WebLinks.h"
#include "browser/lists/CFilesListbox.h"
#include "files/arrays/CFileInfoArray.h"
#include "mainwnd/controller/CTessoMain.h"
#include "mainwnd/links/CMenuLinks.h"
#include "mainwnd/window/CKestruneDlg.h"
#include "mainwnd/window/CMainWindowDesignerHooks.h"
#include "mainwnd/window/CMainMenus.h"
#include "app/mode/IMainWindowHost.h"
#include "mainwnd/window/IOnlineCommands.h"
#include "mainwnd/window/MainWindowCounters.h"
#include "platform/files/PathConversion.h"
#include "platform/kernel/Errors.h"
#include "platform/user/User.h"
#include "skin/core/menus/CRV_Menu.h"
#include "ui/info/InfoMessageBox.h"

namespace {

constexpr UINT kSendAlbumCommand = 35059;
constexpr UINT kSendSelectedCommand = 35060;
constexpr UINT kSendAllCommand = 35061;
constexpr UINT kAlbumServiceCommand = 35063;
constexpr UINT kPrintAlbumCommand = 35066;
constexpr UINT kPrintSelectedCommand = 35067;
constexpr UINT kPrintAllCommand = 35068;
constexpr UINT kBookAllCommand = 32701;
constexpr UINT kBookSelectedCommand = 32702;
constexpr UINT kBookAlbumCommand = 32703;
constexpr UINT kOnlineAlbumButton = 32619;

// What each send command hands over: the album, or the active list's
// selection or all of it, in an upload's mode with its flags.
struct OnlineSend {
  UINT command;
  bool album;
  bool all;
  int mode;
  DWORD flags;
};
// No print service names flags of its own here: prints go with none.
constexpr OnlineSend kOnlineSends[] = {
    {kSendAlbumCommand, true, true, CTessoMain::kAlbumUpload, CTessoMain::kAlbumUploadFlags},
    {kSendSelectedCommand, false, false, CTessoMain::kAlbumUpload, CTessoMain::kAlbumUploadFlags},
    {kSendAllCommand, false, true, CTessoMain::kAlbumUpload, CTessoMain::kAlbumUploadFlags},
    {kPrintAlbumCommand, true, true, CTessoMain::kPrintOrder, 0},
    {kPrintSelectedCommand, false, false, CTessoMain::kPrintOrder, 0},
    {kPrintAllCommand, false, true, CTessoMain::kPrintOrder, 0},
    {kBookAlbumCommand, true, true, CTessoMain::kPrintOrder, CTessoMain::kPhotoBookFlags},
    {kBookSelectedCommand, false, false, CTessoMain::kPrintOrder, CTessoMain::kPhotoBookFlags},
    {kBookAllCommand, false, true, CTessoMain::kPrintOrder, CTessoMain::kPhotoBookFlags},
};
constexpr UINT kBookPriceListCommand = 32704;
constexpr UINT kOverviewCommand = 35095;
constexpr UINT kManageOnlineCommand = 32623;
constexpr UINT kMyAlbumCommand = 32615;
constexpr UINT kMediaManagerCommand = 32747;
constexpr UINT kAskQuestionCommand = 32696;
constexpr UINT kKnowledgeCommand = 32698;
constexpr UINT kWorkshopsCommand = 32655, kCommunityHomeCommand = 32697, kDownloadPageCommand = 32679,
               kCreationLogoCommand = 35276;

// The community's pages by the program's primary language; every other
// language reads the English pages.
constexpr struct {
  WORD language;
  const char* part;
} kCommunityLanguages[] = {
    {4, "/cn"}, {7, "/de"}, {10, "/es"}, {12, "/fr"}, {16, "/it"},
    {17, "/jp"}, {18, "/kr"}, {19, "/nl"}, {25, "/ru"},
};

void OpenIfWebAddress(const CString& address) {
  if (!address.IsEmpty() && IsOpenableWebAddress(address.GetString())) OpenWithDesktop(address.GetString());
}

}  // namespace

void CKestruneDlg::RegisterOnlineCommands() {
  // The online services come and go while the program runs: each command
  // asks for them when it runs.
  for (const OnlineSend& send : kOnlineSends)
    m_commands.Add(send.command, [this, send](UINT) {
      CTessoMain* controller = CTessoMain::GetInstance();
      if (!GetOnlineCommands() || !controller) return;
      // "All" of the album list is the album.
      if (send.album || (send.all && controller->GetActiveListId() == CTessoMain::kAlbumList))
        controller->UploadAlbumToWLB(send.mode, send.flags);
      else
        SendFiles(send.all, send.mode, send.flags);
      RefreshNewsFeed();
    });
  for (UINT id : {kOverviewCommand, kManageOnlineCommand})
    m_commands.Add(id, [](UINT) {
      if (CTessoMain* controller = CTessoMain::GetInstance()) controller->ShowWLBOverview();
    });
  m_commands.Add(kAlbumServiceCommand, [this](UINT) { ShowAlbumServiceMenu(); });
  m_commands.Add(kMyAlbumCommand, [this](UINT) {
    if (IOnlineCommands* online = GetOnlineCommands()) online->OpenMyAlbum(this);
  });
  m_commands.Add(kMediaManagerCommand, [this](UINT) {
    if (IOnlineCommands* online = GetOnlineCommands()) online->OpenMediaManager(this);
  });
  for (const auto& [id, kind] : {std::pair{kAskQuestionCommand, IOnlineCommands::kQuestion},
                                 std::pair{kKnowledgeCommand, IOnlineCommands::kKnowledge}})
    m_commands.Add(id, [this, kind = kind](UINT) {
      if (IOnlineCommands* online = GetOnlineCommands()) online->CommunityRequest(kind, this);
      RefreshNewsFeed();
    });
  m_commands.AddRange(CMainMenus::kFirstOfferCommand, CMainMenus::kFirstOfferCommand + CMainMenus::kOfferCount - 1,
                      [](UINT id) {
                        if (IOnlineCommands* online = GetOnlineCommands())
                          online->ChooseOffer(static_cast<int>(id - CMainMenus::kFirstOfferCommand));
                      });
  // The print provider chosen in the album menu's print service: kept for
  // the next run, and the service's orders go to it.
  m_commands.AddRange(CMenuLinks::kFirstPrintServiceCommand,
                      CMenuLinks::kFirstPrintServiceCommand + CMenuLinks::kMaxPrintServices - 1, [](UINT id) {
                        const int index = static_cast<int>(id - CMenuLinks::kFirstPrintServiceCommand);
                        if (!MenuLinks().SelectPrintService(index)) return;
                        if (IMainWindowHost* host = GetMainWindowHost())
                          host->WriteSettingInt("Options", "MultiQJXSelect", index);
                        if (IOnlineCommands* online = GetOnlineCommands())
                          online->ChoosePrintProvider(MenuLinks().GetPrintServiceId(index));
                      });
  m_commands.Add(kBookPriceListCommand, [](UINT) {
    // The installation names the address; only a web address opens.
    OpenIfWebAddress(GetWebLinkUrl("WEB", "BindoraPriceLink", "", kWebLinkInstallation));
  });
  m_commands.Add(kWorkshopsCommand, [this](UINT) {
    ++MainWindowCounters::Instance().workshops;
    OpenIfWebAddress(GetWebLinkUrl("WEB", "OnlineWorkshops", "", kWebLinkEverySource));
    RefreshNewsFeed();
  });
  m_commands.Add(kCommunityHomeCommand, [](UINT) {
    const std::string address = CommunityHomeAddress(LANG_ENGLISH);
    if (!address.empty()) OpenIfWebAddress(address.c_str());
  });
  m_commands.Add(kDownloadPageCommand, [](UINT) { OpenWebLink("DownloadPage", ""); });
  m_commands.Add(kCreationLogoCommand, [](UINT) {
    CString logo;
    std::string linux;
    if (MenuLinks().GetCreationLogoPath(&logo) && platform::ToLinuxPath(logo.GetString(), linux))
      OpenWithDesktop(linux);
  });
}

std::string CKestruneDlg::CommunityHomeAddress(WORD language) {
  const CString home = GetStoredWebLinkUrl("WEB", "KELCommunityHome");
  if (home.IsEmpty()) return {};
  std::string address = home.GetString();
  const char* part = "/uk";
  for (const auto& each : kCommunityLanguages)
    if (each.language == language) part = each.part;
  return address + part;
}

void CKestruneDlg::SendFiles(bool all, int mode, DWORD flags) {
  CTessoMain* controller = CTessoMain::GetInstance();
  if (!controller) return;
  // Without an active list, the explorer's, the first of the lists.
  const int active = controller->GetActiveListId();
  CFileInfoArray records;
  if (all) {
    auto* list = dynamic_cast<CFilesListbox*>(GetListbox(active));
    if (!list) list = dynamic_cast<CFilesListbox*>(GetListbox(kFirstListId));
    if (list) list->CollectSelectedFileInfos(records, FALSE, TRUE, TRUE, FALSE);
  } else {
    CollectActiveSelection(records);
  }
  const std::vector<std::string> files = CTessoMain::OnlineMediaFiles(records);
  if (files.empty()) {
    InfoMessageBox("Please select the files.", 0, MB_OK | MB_ICONINFORMATION, IDOK, this, nullptr);
    return;
  }
  controller->UploadToWLB(files, mode, flags);
}

void CKestruneDlg::ShowAlbumServiceMenu() {
  CRV_Menu menu;
  if (!m_designerHooks.GetMenus().BuildAlbumServiceMenu(menu) || menu.GetMenuItemCount() == 0) return;
  const POINT at = MenuButtonCorner(kOnlineAlbumButton);
  const UINT command = static_cast<UINT>(menu.TrackPopupMenu(TPM_RETURNCMD | TPM_LEFTBUTTON, at.x, at.y, this));
  if (command) SendMessage(WM_COMMAND, MAKEWPARAM(command, 0), 0);
}
