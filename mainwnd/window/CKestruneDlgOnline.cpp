// The main window's side of the online service pages: they close their
// dialog and hand the work over as commands, which act on the active list.

#include <string>
#include <vector>

#include "app/weblinks/WebLinks.h"
#include "browser/lists/CFilesListbox.h"
#include "files/arrays/CFileInfoArray.h"
#include "files/model/CFileInfo.h"
#include "files/model/MediaTypes.h"
#include "mainwnd/controller/CTessoMain.h"
#include "mainwnd/window/CKestruneDlg.h"
#include "mainwnd/window/CMainMenus.h"
#include "mainwnd/window/IOnlineCommands.h"
#include "platform/files/PathConversion.h"
#include "platform/user/User.h"
#include "ui/info/InfoMessageBox.h"

namespace {

constexpr UINT kSendSelectedCommand = 35060;
constexpr UINT kSendAllCommand = 35061;
constexpr UINT kBookPriceListCommand = 32704;
constexpr UINT kOverviewCommand = 35095;
constexpr UINT kManageOnlineCommand = 32623;
constexpr UINT kMyAlbumCommand = 32615;

}  // namespace

void CKestruneDlg::RegisterOnlineCommands() {
  // The online services come and go while the program runs: each command
  // asks for them when it runs.
  m_commands.Add(kSendSelectedCommand, [this](UINT) { SendFilesOnline(false); });
  m_commands.Add(kSendAllCommand, [this](UINT) { SendFilesOnline(true); });
  for (UINT id : {kOverviewCommand, kManageOnlineCommand})
    m_commands.Add(id, [this](UINT) {
      if (IOnlineCommands* online = GetOnlineCommands()) online->ShowOverview(this);
    });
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
  IOnlineCommands* send = GetOnlineCommands();
  if (!send) return;
  CFileInfoArray records;
  if (all) {
    CTessoMain* controller = CTessoMain::GetInstance();
    // Without an active list, the explorer's, the first of the lists.
    const int active = controller ? controller->GetActiveListId() : kFirstListId;
    auto* list = dynamic_cast<CFilesListbox*>(GetListbox(active));
    if (!list) list = dynamic_cast<CFilesListbox*>(GetListbox(kFirstListId));
    if (list) list->CollectSelectedFileInfos(records, FALSE, TRUE, TRUE, FALSE);
  } else {
    CollectActiveSelection(records);
  }
  // Only media go: folders, play lists and unknown files have no class.
  std::vector<std::string> files;
  for (int i = 0; i < records.GetCount(); ++i) {
    const CFileInfo* record = records.GetAt(i);
    std::string path;
    if (record && GetMediaClassOfType(record->GetType()) != 0 && platform::ToLinuxPath(record->GetPath(), path))
      files.push_back(path);
  }
  if (files.empty()) {
    InfoMessageBox("Please select the files.", 0, MB_OK | MB_ICONINFORMATION, IDOK, this, nullptr);
    return;
  }
  send->SendToAlbum(files, this);
}
