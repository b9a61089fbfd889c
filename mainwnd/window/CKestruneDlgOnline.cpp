// The main window's side of the online service pages: they close their
// dialog and hand the work over as commands, which act on the active list.

#include <string>
#include <vector>

#include "app/weblinks/WebLinks.h"
#include "browser/lists/CFilesListbox.h"
#include "files/arrays/CFileInfoArray.h"
#include "mainwnd/controller/CTessoMain.h"
#include "mainwnd/window/CKestruneDlg.h"
#include "mainwnd/window/CMainWindowDesignerHooks.h"
#include "mainwnd/window/CMainMenus.h"
#include "mainwnd/window/IOnlineCommands.h"
#include "platform/user/User.h"
#include "skin/core/menus/CRV_Menu.h"
#include "ui/info/InfoMessageBox.h"

namespace {

constexpr UINT kSendAlbumCommand = 35059;
constexpr UINT kSendSelectedCommand = 35060;
constexpr UINT kSendAllCommand = 35061;
constexpr UINT kAlbumServiceCommand = 35063;
constexpr UINT kOnlineAlbumButton = 32619;
// Album uploads go as the service's whole-album kind.
constexpr DWORD kAlbumUploadFlags = 0x300000;
constexpr UINT kBookPriceListCommand = 32704;
constexpr UINT kOverviewCommand = 35095;
constexpr UINT kManageOnlineCommand = 32623;
constexpr UINT kMyAlbumCommand = 32615;

}  // namespace

void CKestruneDlg::RegisterOnlineCommands() {
  // The online services come and go while the program runs: each command
  // asks for them when it runs.
  m_commands.Add(kSendAlbumCommand, [this](UINT) {
    if (CTessoMain* controller = CTessoMain::GetInstance()) controller->UploadAlbumToWLB(0, kAlbumUploadFlags);
    RefreshNewsFeed();
  });
  m_commands.Add(kSendSelectedCommand, [this](UINT) { SendFilesOnline(false); });
  m_commands.Add(kSendAllCommand, [this](UINT) { SendFilesOnline(true); });
  for (UINT id : {kOverviewCommand, kManageOnlineCommand})
    m_commands.Add(id, [](UINT) {
      if (CTessoMain* controller = CTessoMain::GetInstance()) controller->ShowWLBOverview();
    });
  m_commands.Add(kAlbumServiceCommand, [this](UINT) { ShowAlbumServiceMenu(); });
  m_commands.Add(kMyAlbumCommand, [this](UINT) {
    if (IOnlineCommands* online = GetOnlineCommands()) online->OpenMyAlbum(this);
  });
  m_commands.AddRange(CMainMenus::kFirstOfferCommand, CMainMenus::kFirstOfferCommand + CMainMenus::kOfferCount - 1,
                      [](UINT id) {
                        if (IOnlineCommands* online = GetOnlineCommands())
                          online->ChooseOffer(static_cast<int>(id - CMainMenus::kFirstOfferCommand));
                      });
  m_commands.Add(kBookPriceListCommand, [](UINT) {
    // The installation names the address; only a web address opens.
    const CString address = GetWebLinkUrl("WEB", "BindoraPriceLink", "", kWebLinkInstallation);
    if (!address.IsEmpty() && IsOpenableWebAddress(address.GetString())) OpenWithDesktop(address.GetString());
  });
}

void CKestruneDlg::SendFilesOnline(bool all) {
  if (!GetOnlineCommands()) return;
  CTessoMain* controller = CTessoMain::GetInstance();
  // Without an active list, the explorer's, the first of the lists.
  const int active = controller ? controller->GetActiveListId() : kFirstListId;
  if (all && active == CTessoMain::kAlbumList && controller) {
    controller->UploadAlbumToWLB(0, kAlbumUploadFlags);
    RefreshNewsFeed();
    return;
  }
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
  if (controller) controller->UploadToWLB(files, 0, kAlbumUploadFlags);
  RefreshNewsFeed();
}

void CKestruneDlg::ShowAlbumServiceMenu() {
  CRV_Menu menu;
  if (!m_designerHooks.GetMenus().BuildAlbumServiceMenu(menu) || menu.GetMenuItemCount() == 0) return;
  const POINT at = MenuButtonCorner(kOnlineAlbumButton);
  const UINT command = static_cast<UINT>(menu.TrackPopupMenu(TPM_RETURNCMD | TPM_LEFTBUTTON, at.x, at.y, this));
  if (command) SendMessage(WM_COMMAND, MAKEWPARAM(command, 0), 0);
}
