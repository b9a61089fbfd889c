/*
 * Carries out the online album commands of the main window: opening the account's pages, asking
 * the community, sending files into an album and sending print or photo-book orders. A command
 * first asks m_accounts for the account manager and gives up quietly on null, so nothing runs
 * while the services are off. Where a session is needed it signs in, and longer requests then go
 * through RunBeside, which reports a cancel apart from the request's own result. Addresses that
 * come back pass IsOpenableWebAddress before m_openPage gets them. The manager is fetched anew for
 * each command and not kept, since it can be replaced between two of them.
 */
#include "online/menu/COnlineCommands.h"

#include "app/weblinks/WebLinks.h"
#include "foundation/config/CConfigurationManager.h"
#include "foundation/ini/CRVIniFile.h"
#include "foundation/text/ProgramText.h"
#include "online/accounts/CWLBAccountManager.h"
#include "online/dialogs/CWLBGetQuestionDlg.h"
#include "online/dialogs/CWLBSelectectAlbumDlg.h"
#include "online/dialogs/CWLBSignInProgressDlg.h"
#include "online/manager/AlbumUpload.h"
#include "online/manager/CWLBPlaylist.h"
#include "online/manager/CYVWLBItems.h"
#include "online/menu/CCommunityCommands.h"
#include "online/tabs/CWLBTabsDlg.h"
#include "platform/user/User.h"
#include "ui/info/InfoMessageBox.h"

namespace {

// Runs `job` on a worker while the box waits; false when the user
// cancelled.
bool RunBeside(wlb::OnlineAlbumClient& client, const CString& text, const std::function<void()>& job, CWnd* parent) {
  CWLBSignInProgressDlg box(text, job, [&client] { client.Cancel(); }, parent);
  box.DoModal();
  // The client belongs to the account manager and serves later commands too, so the cancel is
  // taken back once the box has closed; otherwise it could carry over to the next request.
  client.ResetCancel();
  // Tells only whether the user cancelled. Success or failure of the job is in the variables it
  // captured, which the callers test afterwards, mostly as a negative result.
  return !box.Cancelled();
}

// Shows the text of the client's last error; the code is fetched with it but not shown. With an
// empty text no box appears.
void ShowError(wlb::OnlineAlbumClient& client, CWnd* parent) {
  int32_t code = 0;
  std::string text;
  client.GetLastError(code, text);
  if (!text.empty()) InfoMessageBox(text.c_str(), 0, MB_OK | MB_ICONERROR, -1, parent, nullptr);
}

}  // namespace

// Without an account manager the service goes back as constructed, with `offered` not set. The
// offers keep the order of Resources(), so a position in them is also the index ChooseOffer takes:
// with the brand in use second of three, `chosen` is 1.
IOnlineCommands::AlbumService COnlineCommands::GetAlbumService() {
  AlbumService service;
  CWLBAccountManager* accounts = m_accounts ? m_accounts() : nullptr;
  if (!accounts) return service;
  service.offered = true;
  service.signedIn = accounts->IsSignedIn();
  // The offers come with the session; the brand in use is the accounts'.
  const std::vector<wlb::ResourceEntry>& offers = accounts->Resources();
  for (size_t i = 0; i < offers.size(); ++i) {
    // The display name may be empty, and then the plain name stands in so that the menu entry has
    // a text. The comparison with the brand below uses the plain name.
    service.offers.push_back(offers[i].display.empty() ? offers[i].name : offers[i].display);
    if (offers[i].name == accounts->Accounts().Brand()) service.chosen = static_cast<int>(i);
  }
  // The menu's title: an ampersand of the service's name shows as itself.
  CCommunityCommands::GetClientInfoStrings(offers, accounts->Accounts().Brand(), nullptr, &service.name, true);
  return service;
}

// Takes an index into the offers GetAlbumService returned. It is checked against the current list,
// which may have changed since the menu was built, and one outside it is ignored.
void COnlineCommands::ChooseOffer(int index) {
  CWLBAccountManager* accounts = m_accounts ? m_accounts() : nullptr;
  if (!accounts || index < 0 || static_cast<size_t>(index) >= accounts->Resources().size() || !m_chooseBrand) return;
  // A copy: choosing another brand reloads the accounts and their session.
  const std::string brand = accounts->Resources()[static_cast<size_t>(index)].name;
  m_chooseBrand(brand);
}

void COnlineCommands::OpenMyAlbum(CWnd* parent) {
  CWLBAccountManager* accounts = m_accounts ? m_accounts() : nullptr;
  if (!accounts) return;
  if (!accounts->IsSignedIn() && !accounts->SignIn(-1, parent)) return;
  std::string url;
  // The service names the page; only a web address is opened.
  if (!accounts->GetMyURL(url) || !IsOpenableWebAddress(url)) {
    InfoMessageBox(
        "The desired website could not be found. Technical difficulties may have occurred or your login details "
        "are incorrect.",
        0, MB_OK | MB_ICONERROR, -1, parent, nullptr);
    return;
  }
  if (m_openPage) m_openPage(url);
}

// Unlike OpenMyAlbum, which gets its address from the account manager, this asks the service for
// it, so the request runs beside a box the user can cancel.
void COnlineCommands::OpenMediaManager(CWnd* parent) {
  CWLBAccountManager* accounts = m_accounts ? m_accounts() : nullptr;
  if (!accounts) return;
  if (!accounts->IsSignedIn() && !accounts->SignIn(-1, parent)) return;
  wlb::OnlineAlbumClient& client = accounts->Client();
  std::string address;
  // Starts as a failure, so a job that ends without setting it is treated like a refused request
  // and not as an empty address.
  int32_t result = -1;
  if (!RunBeside(client, ProgramText(64205, "Acquiring your personal website..."),
                 [&] { result = client.GetMediaManagerAddress(address); }, parent))
    return;
  if (result < 0) {
    InfoMessageBox(
        "The desired website could not be found. Technical difficulties may have occurred or your login details "
        "are incorrect.",
        0, MB_OK | MB_ICONERROR, -1, parent, nullptr);
    return;
  }
  // The service names the page; only a web address is opened.
  if (!IsOpenableWebAddress(address) || !m_openPage || !m_openPage(address))
    InfoMessageBox(ProgramText(59891, "The Online Velinor could not be executed.").GetString(), 0,
                   MB_OK | MB_ICONERROR, -1, parent, nullptr);
}

// Serves both kinds of request. Only kQuestion shows the dialog first; for the other kind the
// question stays empty. There is no sign-in step here, and an answer without a page address ends
// the command with nothing opened.
void COnlineCommands::CommunityRequest(CommunityKind kind, CWnd* parent) {
  CWLBAccountManager* accounts = m_accounts ? m_accounts() : nullptr;
  if (!accounts) return;
  std::string question;
  if (kind == kQuestion) {
    CWLBGetQuestionDlg dialog(parent);
    if (dialog.DoModal() != IDOK) return;
    question = dialog.m_question.GetString();
  }
  wlb::OnlineAlbumClient& client = accounts->Client();
  std::string page;
  int32_t result = -1;
  const auto request = kind == kQuestion ? wlb::OnlineAlbumClient::kCommunityQuestion
                                         : wlb::OnlineAlbumClient::kCommunityKnowledge;
  if (!RunBeside(client, CString("Asking the community..."),
                 [&] { result = client.CommunityRequest(request, question, page); }, parent))
    return;
  if (result < 0) {
    int32_t code = 0;
    std::string text;
    client.GetLastError(code, text);
    InfoMessageBox(text.c_str(), 0, MB_OK | MB_ICONERROR, -1, parent, nullptr);
    return;
  }
  // The service names the page; only a web address is opened.
  if (!page.empty() && IsOpenableWebAddress(page) && m_openPage) m_openPage(page);
}

// Returns true only when the upload reports that it uploaded. The files are checked before the
// sign-in, so a selection with nothing left to send does not make the user sign in first.
bool COnlineCommands::SendToAlbum(const std::vector<std::string>& selection, CWnd* parent) {
  CWLBAccountManager* accounts = m_accounts ? m_accounts() : nullptr;
  if (!accounts || selection.empty()) return false;
  // What the album cannot take, or the user holds back, stays home.
  CWLBPlaylist playlist(selection);
  playlist.SetAlbumUpload();
  playlist.CheckFilesForService(false, true, parent);
  const std::vector<std::string> files = playlist.Paths();
  if (files.empty()) return false;
  if (!accounts->IsSignedIn() && !accounts->SignIn(-1, parent)) return false;
  wlb::OnlineAlbumClient& client = accounts->Client();

  std::vector<wlb::TWLBFolder> folders;
  // Pairs each album with the position of its folder in `folders`. Two folders holding two albums
  // and one give the folder positions 0, 0 and 1.
  std::vector<std::pair<size_t, wlb::TWLBAlbumRecord>> albums;
  int32_t result = 0;
  if (!RunBeside(client, ProgramText(64219, "Preparing to media update..."),
                 [&] {
                   result = client.GetFolders(folders);
                   // Stops at the first request that fails. The albums gathered until then are not
                   // offered, because the negative result ends the command below.
                   for (size_t i = 0; result >= 0 && i < folders.size(); ++i) {
                     std::vector<wlb::TWLBAlbumRecord> list;
                     result = client.GetAlbums(folders[i].id, list);
                     for (const wlb::TWLBAlbumRecord& album : list) albums.emplace_back(i, album);
                   }
                 },
                 parent))
    return false;
  if (result < 0) {
    ShowError(client, parent);
    return false;
  }

  CWLBSelectectAlbumDlg choice(parent);
  choice.m_prompt = "Please select the album the files are sent to:";
  choice.m_okText = "Send";
  // One entry is added per album in the same order, so position n in choice.m_albums is position n
  // in `albums`. The index taken after the dialog relies on this; sorting or skipping entries here
  // would send the files to another album.
  for (const auto& [folder, album] : albums) {
    CWLBSelectectAlbumDlg::TWLBAlbum entry;
    entry.first = folders[folder].name;
    entry.second = album.name;
    entry.albumId = album.id;
    entry.folderId = folders[folder].id;
    choice.m_albums.push_back(entry);
  }
  if (choice.DoModal() != IDOK || !choice.m_chosen) return false;
  // m_chosen points into choice.m_albums, so its distance from the first element is the index: the
  // third entry gives 2. The vector must not grow or be reordered between the dialog and this
  // line.
  const size_t index = static_cast<size_t>(choice.m_chosen - choice.m_albums.data());
  CYVWLBTreeItem target(albums[index].second.name);
  target.SetAlbumRecord(albums[index].second);

  AlbumUploadOutcome outcome;
  // The answer of RunBeside is not used here. After a cancel, too, the messages in `outcome` are
  // shown and its `uploaded` becomes the result.
  RunBeside(client, ProgramText(59872, "Uploading media files..."),
            [&] {
              outcome =
                  UploadIntoAlbum(client, target, files, {}, CWLBPlaylist::kAudioBitRate, playlist.PictureQuality(),
                                  playlist.ContentKind());
            },
            parent);
  for (const std::string& message : outcome.messages)
    InfoMessageBox(message.c_str(), 0, MB_OK | MB_ICONERROR, -1, parent, nullptr);
  return outcome.uploaded;
}

// Follows the steps of SendToAlbum, but without a choice of album: the pictures go into a new
// order, whose page is opened at the end. True means the order was sent, whether or not its page
// could be opened.
bool COnlineCommands::SendOrder(const std::vector<std::string>& selection, bool photoBook, CWnd* parent) {
  CWLBAccountManager* accounts = m_accounts ? m_accounts() : nullptr;
  if (!accounts || selection.empty()) return false;
  CWLBPlaylist playlist(selection);
  playlist.CheckFilesForService(true, true, parent);
  const std::vector<std::string> pictures = playlist.Paths();
  if (pictures.empty()) return false;
  if (!accounts->IsSignedIn() && !accounts->SignIn(-1, parent)) return false;
  wlb::OnlineAlbumClient& client = accounts->Client();
  // Worked out before the job starts, so the settings are read here and not on the worker. Photo
  // books name no provider and pass -1.
  const int32_t provider = photoBook ? -1 : OrderProvider(*accounts);
  OrderUploadOutcome outcome;
  RunBeside(client, ProgramText(59872, "Uploading media files..."),
            [&] {
              outcome = UploadIntoOrder(
                  client, photoBook ? wlb::OnlineAlbumClient::kPhotoBookOrder : wlb::OnlineAlbumClient::kPrintOrder,
                  pictures, provider, playlist.PictureQuality());
            },
            parent);
  for (const std::string& message : outcome.messages)
    InfoMessageBox(message.c_str(), 0, MB_OK | MB_ICONERROR, -1, parent, nullptr);
  if (!outcome.sent) return false;
  // The service names its order page; only a web address is opened.
  if (IsOpenableWebAddress(outcome.page) && m_openPage) m_openPage(outcome.page);
  return true;
}

int32_t COnlineCommands::OrderProvider(CWLBAccountManager& accounts) const {
  const std::vector<wlb::PrintProviderEntry>& providers = accounts.PrintProviders();
  // The chosen id counts only while the service still lists it; otherwise the stored choice below
  // decides, so an id that is no longer offered is not sent with an order.
  for (const wlb::PrintProviderEntry& entry : providers)
    if (entry.id == m_printProvider) return entry.id;
  if (providers.empty()) return -1;
  // Not chosen in this run: the provider the print menu shows checked, by
  // its stored place in the list (the first when it is beyond it).
  CRVIniFile program;
  int index = 0;
  if (CConfigurationManager* settings = GetConfigurationManager())
    index = settings->GetProgramSettings(program).GetInt("Options", "MultiQJXSelect", 0);
  // The stored place may come from a longer list. With three providers, 2 names the last one,
  // while 3 or -1 falls back to the first; the list is known not to be empty here.
  if (index < 0 || static_cast<size_t>(index) >= providers.size()) index = 0;
  return providers[static_cast<size_t>(index)].id;
}

// The ids handed out are what ChoosePrintProvider takes back and OrderProvider looks for. The list
// is empty while there are no accounts.
std::vector<IOnlineCommands::PrintProvider> COnlineCommands::GetPrintProviders() {
  std::vector<PrintProvider> providers;
  CWLBAccountManager* accounts = m_accounts ? m_accounts() : nullptr;
  if (!accounts) return providers;
  for (const wlb::PrintProviderEntry& entry : accounts->PrintProviders()) providers.push_back({entry.id, entry.name});
  return providers;
}

void COnlineCommands::ShowOverview(CWnd* parent) {
  if (CWLBAccountManager* accounts = m_accounts ? m_accounts() : nullptr) ShowWLBOverview(*accounts, parent);
}
