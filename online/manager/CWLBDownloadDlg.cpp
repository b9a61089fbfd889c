/*
 * Drives the page that signs in to an online album account, shows its folders and albums as a tree
 * and the chosen album's media as a list, and carries out uploads, downloads, moves, renames and
 * music assignments. A change of the tree selection reaches LoadSelectedAlbum, which fills the
 * list and queues preview jobs; finished jobs return through m_finished and a posted message, so
 * the controls are touched on the window's thread. Page, progress-box jobs and preview worker
 * share one connection, and m_clientLock keeps their requests apart. Long commands hold a
 * BusyScope and run their requests in RunBeside. Tree rows carry raw pointers to items owned by
 * m_treeItems, so rows and items have to go together.
 */
#include "online/manager/CWLBDownloadDlg.h"

#include <algorithm>
#include <optional>
#include <system_error>

#include "app/shell/CShellIcon.h"
#include "app/shell/ShellIconCache.h"
#include "app/weblinks/WebLinks.h"
#include "foundation/config/CConfigurationManager.h"
#include "browser/explorer/CExplorerListBox.h"
#include "foundation/ini/CRVIniFile.h"
#include "foundation/usage/CCRMDataManager.h"
#include "mainwnd/controller/CTessoMain.h"
#include "mainwnd/window/CKestruneDlg.h"
#include "foundation/text/ProgramText.h"
#include "online/accounts/CWLBAccountManager.h"
#include "online/client/OnlineAlbumClient.h"
#include "online/client/WLBErrors.h"
#include "online/dialogs/CChooseAudioSourceDlg.h"
#include "online/dialogs/CWLBSelectectAlbumDlg.h"
#include "online/dialogs/CGeneralGetNameDlg.h"
#include "online/dialogs/CWLBSignInProgressDlg.h"
#include "online/manager/AlbumUpload.h"
#include "online/manager/CWLBMediaSource.h"
#include "online/manager/CWLBMediaTarget.h"
#include "online/manager/CWLBNewAlbumDlg.h"
#include "online/manager/CWLBUploadFile.h"
#include "platform/com/COleDataSource.h"
#include "ui/progress/CProgressMessageDlg.h"
#include "ui/progress/ProgressIds.h"
#include "platform/files/LocalFiles.h"
#include "platform/files/PathConversion.h"
#include "platform/files/SpecialFolders.h"
#include "platform/mfc/CFileDialog.h"
#include "platform/mfc/CMenu.h"
#include "platform/mfc/CWaitCursor.h"
#include "platform/user/Controls.h"
#include "platform/user/ResourceTable.h"
#include "platform/user/User.h"
#include "ui/dialogs/CWLBTabsBase.h"
#include "ui/info/InfoMessageBox.h"

namespace {

using lumira::user::ResourceTable;

// Activate posts this to its own window and WindowProc answers with Start. The value lies in the
// WM_APP range, which Windows leaves to applications.
constexpr UINT kStartMessage = WM_APP + 0x146;

// Pairs of label and patterns, parted by '|' and closed by "||". The order matters:
// ChooseAndUpload stores and restores the position, counted from 1, and
// AlbumUploadOutcome::filterIndex uses the same numbers, so a new entry in the middle would shift
// the remembered choice.
constexpr const char* kPicturesFilter =
    "Images|*.jpg;*.jpeg;*.jfif;*.jpe;*.bmp;*.dib;*.rle;*.tif;*.tiff;*.gif;*.png;*.pcx;*.psd;*.tga;*.ppm;*.pgm;"
    "*.pbm;*.webp|Audio files|*.wav;*.mp3;*.wma;*.ogg;*.aac;*.mp2;*.mpa;*.m4a;*.m4b;*.flac|Movie files|*.wmv|"
    "Mixed media|*.jpg;*.mp3;*.wma;*.wmv;*.aac;*.ogg;*.jpeg|All files|*.*||";

// Lists formats beside MP3 because SendAlbumMusic converts what is not MP3 before it sends.
constexpr const char* kMusicFilter = "Audio files|*.WAV;*.MP3;*.WMA;*.OGG;*.AAC;*.MP2;*.MPA;*.M4A;*.M4B||";

CString ProgramString(UINT id, const char* fallback) { return ProgramText(id, fallback); }

// Points `file` at the user's settings. On false, when no configuration manager exists, `file` is
// left as it was, and the two helpers below then use the fallback or drop the write.
bool WLBDownloadUserSettings(CRVIniFile& file) {
  CConfigurationManager* settings = GetConfigurationManager();
  if (!settings) return false;
  settings->GetUserSettings(file);
  return true;
}

// The fallback serves two cases, a missing key and missing settings. It must not be null, since a
// std::string is made from it.
std::string ReadUserString(const char* section, const char* key, const char* fallback) {
  CRVIniFile file;
  return WLBDownloadUserSettings(file) ? std::string(file.GetString(section, key, fallback).GetString()) : fallback;
}

// Without settings the value is dropped silently. The write is flushed at once, so a later
// ReadUserString with its own file object does not depend on this one's lifetime.
void WriteUserString(const char* section, const char* key, const std::string& value) {
  CRVIniFile file;
  if (!WLBDownloadUserSettings(file)) return;
  file.WriteString(section, key, value.c_str());
  file.Flush();
}

// A file name beside the ones in `folder` that nothing else holds yet.
std::string FreeName(const std::string& folder, const std::string& name) {
  // The name comes from the service, so it is cleaned before it becomes part of a path.
  const std::string base = CWLBPreviewCache::CleanName(name);
  std::string candidate = wlbpath::Join(folder, base);
  // The first name tried carries no number and counting starts at 2: with "beach.jpg" taken the
  // next try is "beach (2).jpg", then "beach (3).jpg". The upper limit keeps the loop finite.
  for (int n = 2; platform::LocalPathExists(candidate) && n < 10000; ++n)
    candidate = wlbpath::Join(folder, wlbpath::Stem(base) + " (" + std::to_string(n) + ")" + wlbpath::Extension(base));
  return candidate;
}

// Turns "/a/b//" into "/a/b" but leaves "/" as it is, and an empty path stays empty. Cache folders
// carry a trailing slash while comparisons with a parent folder and renames need the bare form.
std::string Untrailed(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

// The dialog shows two texts per row and hands back the ids. MoveMedia and AssignAsBackgroundMusic
// fill in folder name, album name and album id; ChooseOnlineMusic puts the album name, the song
// name and the song's own id in the same fields.
CWLBSelectectAlbumDlg::TWLBAlbum AlbumChoice(const std::string& first, const std::string& second, int32_t id,
                                             int32_t folderId) {
  CWLBSelectectAlbumDlg::TWLBAlbum entry;
  entry.first = first;
  entry.second = second;
  entry.albumId = id;
  entry.folderId = folderId;
  return entry;
}

bool RemoveFile(const std::string& path) {
  return platform::RemoveLocalFile(path);
}

}  // namespace

// ---------------------------------------------------------------- set-up

CWLBDownloadDlg::CWLBDownloadDlg(CWLBAccountManager& accounts, CWnd* parent)
    : CTessoDlg(kTemplateId, parent), m_accounts(accounts) {
  SetHelpName("WLB_Download");
  // The first choice for downloads is the user's documents folder. When it cannot be found or has
  // no Linux path, the temporary folder stands in, so `fallback` is set either way before the
  // setting is read.
  char documents[MAX_PATH] = {};
  std::string fallback;
  if (!SHGetSpecialFolderPath(nullptr, documents, CSIDL_PERSONAL, FALSE) ||
      !platform::ToLinuxPath(documents, fallback))
    fallback = platform::TemporaryLinuxFolder();
  // The setting is kept in drive form and used as a Linux path. If the stored text cannot be
  // converted, it stays in m_downloadFolder unchanged.
  m_downloadFolder = ReadUserString("WLBDownload", "TargetPath", platform::ToDrivePath(fallback).c_str());
  std::string folder;
  if (platform::ToLinuxPath(m_downloadFolder, folder)) m_downloadFolder = folder;
  // Previews count as on unless the setting is exactly "0", so a missing or odd value leaves them
  // on.
  m_previewsOn = ReadUserString("Options", "WLBCreateThumbnail", "1") != "0";
  // The first callback does a job, the second takes its result. Neither touches a control: the
  // result is parked in m_finished and the window is told by a message.
  m_worker = std::make_unique<CWLBThumbnailWorker>(
      [this](const CThumbnailJob& job, std::string& preview) { return DoPreviewJob(job, preview); },
      [this](uint32_t value, std::unique_ptr<CThumbnailJob> done) {
        {
          // The lock covers just the insertion and is released before the message is posted, so
          // TakeFinishedPreviews does not have to wait for the posting.
          std::lock_guard<std::mutex> hold(m_finishedLock);
          m_finished.emplace_back(value, std::move(done));
        }
        // m_window is null until OnInitDialog has set up the controls and again after WM_DESTROY.
        // In that time nothing is posted and the result simply stays in m_finished.
        if (HWND window = m_window.load()) ::PostMessage(window, kPreviewMessage, 0, 0);
      });
}

CWLBDownloadDlg::~CWLBDownloadDlg() {
  // The worker goes first because its callbacks capture this page and use its locks, its cache and
  // m_finished.
  m_worker.reset();
  for (const auto& source : m_dragSources) source->Discard();
  // Gives back the page's own reference. WM_DESTROY has revoked the registration by then but does
  // not release the target.
  if (m_treeTarget) m_treeTarget->Release();
  if (m_treeIcons) ImageList_Destroy(m_treeIcons);
  // Written in drive form, the form the constructor expects to read back.
  WriteUserString("WLBDownload", "TargetPath", platform::ToDrivePath(m_downloadFolder));
}

wlb::OnlineAlbumClient& CWLBDownloadDlg::Client() { return m_accounts.Client(); }

bool CWLBDownloadDlg::Connected() const { return m_accounts.IsSignedIn(); }

// The login of the signed-in account, or empty when none is signed in or the index lies outside
// the list. It names the local preview folder and the remembered last account. The const_cast is
// needed because Accounts() is called on a const member here; the list is merely read.
std::string CWLBDownloadDlg::AccountName() const {
  const int index = m_accounts.SignedInAccount();
  const auto& list = const_cast<CWLBAccountManager&>(m_accounts).Accounts().Accounts();
  return index >= 0 && static_cast<size_t>(index) < list.size() ? list[static_cast<size_t>(index)].login
                                                                 : std::string();
}

BOOL CWLBDownloadDlg::OnInitDialog() {
  CTessoDlg::OnInitDialog();
  // Previews of an earlier run may belong to media that changed since.
  static std::once_flag cleanup;
  // This happens once per run of the program and not once per page, so a page opened later keeps
  // the previews fetched since.
  std::call_once(cleanup, [this] { m_cache.DeleteAll(); });
  // The tree has to be attached before LoadTreeIcons sends it the image list and before its handle
  // is registered for drops.
  m_tree.SubclassDlgItem(kTreeId, this);
  LoadTreeIcons();
  if (!m_treeTarget) m_treeTarget = CWLBMediaTarget::Create();
  RegisterDragDrop(m_tree.GetSafeHwnd(), m_treeTarget);
  m_accountBox.SubclassDlgItem(kAccountsId, this);
  CRect frame;
  // The template holds a placeholder that marks where the list belongs. Its rectangle comes in
  // screen coordinates and is converted, because the list is created as a child of this window.
  if (CWnd* placeholder = GetDlgItem(kListFrameId)) {
    placeholder->GetWindowRect(&frame);
    ScreenToClient(&frame);
  }
  m_media.CreateList(this, kMediaListId, frame);
  SetDlgItemText(kDownloadPathId, platform::ToDrivePath(m_downloadFolder).c_str());
  CheckDlgButton(kSubFoldersId, BST_CHECKED);
  SetDlgItemText(kDetailsId, ProgramString(59913, "No element selected"));
  // From here on the worker's callback posts its messages. Setting it after the controls exist
  // means that no preview message finds the list missing.
  m_window = GetSafeHwnd();
  ShowPreviewProgress(0);
  // FALSE tells the dialog manager not to move the focus; Activate puts it on the tree.
  return FALSE;
}

// Takes effect on the first call alone. Later calls return at once and do not replace the window
// or the message that hears about closing.
void CWLBDownloadDlg::Activate(CWnd* notify, UINT message) {
  if (m_activated) return;
  m_activated = true;
  m_notify = notify;
  m_notifyMessage = message;
  // With no account stored, the user is offered to set one up before the box is filled, so a new
  // one is already listed.
  if (m_accounts.GetAccountCount() == 0) m_accounts.AddAccount(this);
  FillAccounts();
  // The service is asked once the page shows.
  PostMessage(kStartMessage, 0, 0);
  m_tree.SetFocus();
}

void CWLBDownloadDlg::OnCancel() {
  // The page does not close itself but asks its host with the value 2, as DownloadMedia does after
  // a finished download. The message is posted, so this handler has returned before the host acts
  // on it.
  if (m_notify && m_notify->GetSafeHwnd()) m_notify->PostMessage(m_notifyMessage, 2, 0);
}

// Marks a command as running for the lifetime of the object. m_busy is a plain flag and not a
// counter, so scopes must not be nested: the inner one's end would clear the flag for the outer.
// With keepTree the tree stays usable, so choosing another album can interrupt a load.
CWLBDownloadDlg::BusyScope::BusyScope(CWLBDownloadDlg& page, bool keepTree) : m_page(page), m_keepTree(keepTree) {
  m_page.m_busy = true;
  m_page.EnableSurface(false, m_keepTree);
  m_page.ReportBusy(true);
}

// Undoes the constructor with the same keepTree, so exactly the controls that were disabled are
// enabled again. It runs on early returns too, which keeps the page from staying locked.
CWLBDownloadDlg::BusyScope::~BusyScope() {
  m_page.m_busy = false;
  m_page.EnableSurface(true, m_keepTree);
  m_page.ReportBusy(false);
}

void CWLBDownloadDlg::EnableSurface(bool enable, bool keepTree) {
  static constexpr int kSurface[] = {kTreeId,      kMediaListId, kMediaManagerId, kMyPageId,       kAccountsId,
                                     kAccountMenuId, kUploadId,  kDeleteMediaId,  kMoveMediaId,    kPreviewToggleId,
                                     kSubFoldersId, kSelectPathId, kDownloadAllId, kDownloadSelectedId};
  // A control may be missing or not yet have a window, as the media list before CreateList, and is
  // then passed over.
  for (const int id : kSurface) {
    if (keepTree && id == kTreeId) continue;
    if (CWnd* control = GetDlgItem(id); control && control->GetSafeHwnd()) control->EnableWindow(enable);
  }
}

// Returns true whenever a command is running, whatever the user answers, so the caller must give
// up its own action. With `quiet` the running command is cancelled without a question;
// LoadSelectedAlbum uses that. False means that the way is free.
bool CWLBDownloadDlg::CheckBusy(bool quiet, int value) {
  if (!m_busy) return false;
  // An earlier request is withdrawn first, so answering No leaves the running command uncancelled.
  // Cancel() further down is called without m_clientLock on purpose: the running job holds that
  // lock until its request ends, and waiting for it would defeat the cancel.
  m_cancelRequested = false;
  m_cancelValue = 0;
  if (quiet || InfoMessageBox(ProgramString(64221, "A process is being carried out that should be closed.\n\nDo you "
                                                   "want to cancel this process?"),
                              0, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, -1, this, nullptr) == IDYES) {
    m_cancelRequested = true;
    m_cancelValue = value;
    // The running request ends early; the command sees the request.
    Client().Cancel();
  }
  return true;
}

void CWLBDownloadDlg::ReportBusy(bool busy) {
  // The dialog is told so that it does not close under the command.
  if (m_notify && m_notify->GetSafeHwnd()) m_notify->SendMessage(CWLBTabsBase::kPageBusy, busy ? 1 : 0, 0);
}

// Three cases: already signed in, the tree is loaded; a real account is chosen in the box, it is
// signed in; the box shows the placeholder with its -1, and the page waits for the user.
void CWLBDownloadDlg::Start() {
  if (Connected()) {
    LoadAlbumTree();
  } else if (m_accountBox.GetCount() > 0 &&
             m_accountBox.GetItemData(m_accountBox.GetCurSel()) != static_cast<DWORD_PTR>(-1)) {
    SelectAccount();
  }
  m_tree.SetFocus();
}

void CWLBDownloadDlg::FillAccounts() {
  m_accountBox.ResetContent();
  const auto& list = m_accounts.Accounts().Accounts();
  for (size_t i = 0; i < list.size(); ++i) {
    const int row = m_accountBox.AddString(list[i].login.c_str());
    // The row carries the account's index in the store. SelectAccount and SelectedAccount read it
    // back, so code must not take a row number for an account index.
    m_accountBox.SetItemData(row, static_cast<DWORD_PTR>(i));
  }
  // An empty store still shows one row. Its data of -1 marks it as no account and SelectAccount
  // ignores it.
  if (list.empty()) {
    const int row = m_accountBox.AddString(ProgramString(59892, "Select an account"));
    m_accountBox.SetItemData(row, static_cast<DWORD_PTR>(-1));
    m_accountBox.SetCurSel(row);
    return;
  }
  // A signed-in account takes precedence; otherwise the one that last signed in successfully is
  // looked up by its login.
  std::string wanted = Connected() ? AccountName() : ReadUserString("Options", "OAM_Last", "");
  int row = wanted.empty() ? -1 : m_accountBox.FindStringExact(-1, wanted.c_str());
  if (row < 0 && m_accounts.GetDefaultAccount() >= 0) row = m_accounts.GetDefaultAccount();
  // When no row was found, `row` is still -1 here, which would clear the box; the first entry is
  // shown instead.
  m_accountBox.SetCurSel(std::max(row, 0));
}

void CWLBDownloadDlg::SelectAccount() {
  const int row = m_accountBox.GetCurSel();
  // GetCurSel gives a negative number when nothing is chosen.
  if (row < 0) return;
  const auto index = static_cast<int>(m_accountBox.GetItemData(row));
  // The placeholder's data turns into -1 here. The index is read before RemovePlaceholder, which
  // shifts the rows behind the deleted one and would make `row` point elsewhere.
  if (index < 0) return;
  RemovePlaceholder();
  // Choosing the account that is already signed in keeps its tree and list as they are.
  if (Connected() && index == m_accounts.SignedInAccount()) return;
  // Signs out the former account and clears what it showed before the next sign-in starts, so a
  // failed sign-in leaves an empty page and not another account's albums.
  Reset();
  {
    // The preview thread keeps off the connection while it changes hands.
    std::lock_guard<std::recursive_mutex> hold(m_clientLock);
    if (!m_accounts.SignIn(index, this)) {
      // The box goes back to the placeholder, since no account is signed in now.
      AddPlaceholder();
      return;
    }
  }
  // Stored after the sign-in succeeded, so a failed attempt does not become the next proposal.
  WriteUserString("Options", "OAM_Last", AccountName());
  LoadAlbumTree();
}

// Builds the menu anew each time, graying what has no object: setting as standard and deleting
// need a chosen account, signing in with the standard account needs one to be set. The chosen
// command arrives in OnCommand because this page owns the menu.
void CWLBDownloadDlg::ShowAccountMenu() {
  CMenu menu;
  if (!menu.CreatePopupMenu()) return;
  const bool chosen = SelectedAccount() >= 0;
  const UINT grayed = chosen ? 0u : static_cast<UINT>(MF_GRAYED);
  menu.AppendMenu(MF_STRING, kNewAccount, "Set up a new account...");
  menu.AppendMenu(MF_STRING | grayed, kStandardAccount, "Set as standard account");
  menu.AppendMenu(MF_STRING | (m_accounts.GetDefaultAccount() >= 0 ? 0u : static_cast<UINT>(MF_GRAYED)),
                  kStandardSignIn, "Log on with standard account");
  menu.AppendMenu(MF_SEPARATOR, 0, "");
  menu.AppendMenu(MF_STRING | grayed, kDeleteAccount, "Delete the account");
  RECT button{};
  // GetWindowRect gives screen coordinates, which TrackPopupMenu expects, so the menu opens at the
  // button's lower left corner.
  if (CWnd* control = GetDlgItem(kAccountMenuId)) control->GetWindowRect(&button);
  menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_LEFTBUTTON, button.left, button.bottom, this);
}

// Gives -1 both when no row is chosen and when the placeholder is, so callers need one test for
// "no account".
int CWLBDownloadDlg::SelectedAccount() const {
  const int row = m_accountBox.GetCurSel();
  return row < 0 ? -1 : static_cast<int>(m_accountBox.GetItemData(row));
}

// Adds at most one placeholder and selects the row it adds. When one is already there, the box is
// left untouched.
void CWLBDownloadDlg::AddPlaceholder() {
  for (int row = 0; row < m_accountBox.GetCount(); ++row)
    if (m_accountBox.GetItemData(row) == static_cast<DWORD_PTR>(-1)) return;
  const int row = m_accountBox.AddString(ProgramString(59892, "Select an account"));
  m_accountBox.SetItemData(row, static_cast<DWORD_PTR>(-1));
  // Setting the selection from code sends no CBN_SELCHANGE, so this does not lead back into
  // SelectAccount.
  m_accountBox.SetCurSel(row);
}

// Returns straight after the deletion: the rows behind it have moved up, and AddPlaceholder never
// leaves more than one to remove.
void CWLBDownloadDlg::RemovePlaceholder() {
  for (int row = 0; row < m_accountBox.GetCount(); ++row)
    if (m_accountBox.GetItemData(row) == static_cast<DWORD_PTR>(-1)) {
      m_accountBox.DeleteString(static_cast<UINT>(row));
      return;
    }
}

// The old account is signed out before the new one is entered. If the user gives up, the page
// stays signed out and shows the placeholder.
void CWLBDownloadDlg::SetUpNewAccount() {
  Reset();
  AddPlaceholder();
  const int index = m_accounts.AddAccount(this);
  if (index < 0) return;
  // The entries follow the store, which keeps its own order.
  FillAccounts();
  // The new account's row is searched by its login, as its place in the box is not taken to equal
  // its index in the store.
  const int row = m_accountBox.FindStringExact(
      -1, m_accounts.Accounts().Accounts()[static_cast<size_t>(index)].login.c_str());
  if (row < 0) return;
  m_accountBox.SetCurSel(row);
  // Called by hand because SetCurSel does not notify.
  SelectAccount();
  if (!Connected()) m_accountBox.SetCurSel(0);
}

// The connection is closed before the account goes. Deleting can change the other accounts'
// indices, so the box is filled again from the store; the placeholder is added last so that no
// account looks signed in. With an empty store FillAccounts has added it already and the last call
// does nothing.
void CWLBDownloadDlg::DeleteSelectedAccount() {
  const int index = SelectedAccount();
  if (index < 0) return;
  Reset();
  m_accounts.DeleteAccount(index);
  FillAccounts();
  AddPlaceholder();
}

void CWLBDownloadDlg::SignInWithStandardAccount() {
  const int standard = m_accounts.GetDefaultAccount();
  // The test for a standard account belongs in the loop's condition: with `standard` at -1 the
  // comparison would match the placeholder, whose data is -1 as well.
  for (int row = 0; standard >= 0 && row < m_accountBox.GetCount(); ++row)
    if (m_accountBox.GetItemData(row) == static_cast<DWORD_PTR>(standard)) {
      m_accountBox.SetCurSel(row);
      SelectAccount();
      return;
    }
}

void CWLBDownloadDlg::Reset() {
  // Waiting jobs are dropped before the lock is awaited, because DoPreviewJob holds it during a
  // download. At worst one running job has to end first.
  m_worker->CancelJobs();
  std::lock_guard<std::recursive_mutex> hold(m_clientLock);
  // What earlier drops took was copied by their targets.
  for (const auto& source : m_dragSources) source->Discard();
  m_dragSources.clear();
  // The rows go before the items their data points at, so no row is left with a dangling pointer.
  m_tree.DeleteAllItems();
  m_treeItems.clear();
  m_media.DeleteAllItems();
  m_files.Clear();
  {
    // Taken while m_clientLock is held. GetMediaDetails and DeleteMedia nest the two locks in the
    // same order; the reverse order anywhere would risk a deadlock.
    std::lock_guard<std::mutex> details(m_detailLock);
    m_details.clear();
  }
  // Both point into m_treeItems, which was emptied above.
  m_lastLoaded = nullptr;
  m_pendingAlbum = nullptr;
  m_busy = false;
  m_cancelRequested = false;
  m_cancelValue = 0;
  // Signing out comes before UpdateStorageText, which therefore finds no connection and clears its
  // text.
  if (Connected()) m_accounts.SignOut();
  UpdateStorageText();
  SetDlgItemText(kDetailsId, ProgramString(59913, "No element selected"));
}

// ---------------------------------------------------------------- helpers

bool CWLBDownloadDlg::ShowWLBError(bool show) {
  // Fetches the connection's last error and shows it unless `show` is false or there is no text.
  // The return value says whether a loop over several files should end, so commands with a single
  // request ignore it.
  int32_t code = 0;
  std::string text;
  Client().GetLastError(code, text);
  if (show && !text.empty()) InfoMessageBox(text.c_str(), 0, MB_OK | MB_ICONERROR, -1, this, nullptr);
  return wlb::ErrorStopsLoop(code);
}

// Returns nothing, so a void command can warn and leave in one statement: `return Warn(...)`.
void CWLBDownloadDlg::Warn(UINT id, const char* text) {
  InfoMessageBox(ProgramString(id, text), 0, MB_OK | MB_ICONWARNING, -1, this, nullptr);
}

bool CWLBDownloadDlg::RunBeside(const CString& text, const std::function<void()>& job) {
  // The box takes the focus; the control that had it gets it back.
  const HWND focus = ::GetFocus();
  CWLBSignInProgressDlg box(
      text,
      [this, &job] {
        std::lock_guard<std::recursive_mutex> hold(m_clientLock);
        job();
      },
      [this] { Client().Cancel(); }, this);
  box.DoModal();
  // Clears a cancel request, whether it came from the box or from CheckBusy, so that it does not
  // carry over to the next request.
  Client().ResetCancel();
  // What the box covered is drawn again, the lists included.
  ::RedrawWindow(GetSafeHwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
  // The window that had the focus may have been destroyed while the box was open, hence the check.
  if (focus && ::IsWindow(focus)) ::SetFocus(focus);
  return !box.Cancelled();
}

// The row's data is the pointer AddTreeItem stored. It does not pass ownership, and a null row
// gives null, so the results of tree searches can be passed in unchecked.
CYVWLBTreeItem* CWLBDownloadDlg::TreeItem(HTREEITEM item) const {
  return item ? reinterpret_cast<CYVWLBTreeItem*>(m_tree.GetItemData(item)) : nullptr;
}

// Looks through folders and their albums, the two levels the tree has. Addresses are compared and
// `wanted` itself is not read, so asking for an item that has left the tree gives null.
HTREEITEM CWLBDownloadDlg::FindTreeItem(const CYVWLBTreeItem* wanted) const {
  for (HTREEITEM top = m_tree.GetRootItem(); top; top = m_tree.GetNextSiblingItem(top)) {
    if (TreeItem(top) == wanted) return top;
    for (HTREEITEM child = m_tree.GetChildItem(top); child; child = m_tree.GetNextSiblingItem(child))
      if (TreeItem(child) == wanted) return child;
  }
  return nullptr;
}

void CWLBDownloadDlg::LoadTreeIcons() {
  // The image list is made once per page and freed in the destructor.
  if (m_treeIcons) return;
  m_treeIcons = ImageList_Create(16, 16, ILC_COLOR32 | ILC_MASK, 5, 0);
  if (!m_treeIcons) return;
  // The map leads from an item's GetIconKind() to a position in the image list. An icon that
  // cannot be had is entered as -1, so the others keep their right positions.
  for (const int kind : {37, 38, 39, 40, 41}) {
    int index = -1;
    if (CShellIcon* icon = GetStockShellIcon(kind, false)) {
      if (icon->GetIcon()) index = ImageList_AddIcon(m_treeIcons, icon->GetIcon());
      // The image list has its own copy of the picture after ImageList_AddIcon, so the reference
      // can be given back here.
      icon->Release();
    }
    m_treeIconIndex[kind] = index;
  }
  m_tree.SendMessage(TVM_SETIMAGELIST, TVSIL_NORMAL, reinterpret_cast<LPARAM>(m_treeIcons));
}

// Puts the item in the tree and takes ownership of it. A null parent makes a top-level row, used
// for folders. Null is returned when the insertion fails, and the item is then destroyed with its
// unique_ptr.
HTREEITEM CWLBDownloadDlg::AddTreeItem(HTREEITEM parent, std::unique_ptr<CYVWLBTreeItem> item) {
  TVINSERTSTRUCT insert{};
  insert.hParent = parent ? parent : TVI_ROOT;
  insert.hInsertAfter = TVI_LAST;
  insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
  // The tree copies the text during the insertion and does not write to it, so casting away const
  // is harmless.
  insert.item.pszText = const_cast<LPSTR>(item->GetText().c_str());
  const auto icon = m_treeIconIndex.find(item->GetIconKind());
  insert.item.iImage = insert.item.iSelectedImage = icon == m_treeIconIndex.end() ? -1 : icon->second;
  const HTREEITEM added = m_tree.InsertItem(&insert);
  if (!added) return nullptr;
  // The raw pointer stays valid after the move below: m_treeItems may grow and move its
  // unique_ptrs, but the items themselves stay where they are.
  m_tree.SetItemData(added, reinterpret_cast<DWORD_PTR>(item.get()));
  m_treeItems.push_back(std::move(item));
  return added;
}

void CWLBDownloadDlg::RemoveTreeItem(HTREEITEM item) {
  // The children are noted before the row is deleted, since the tree removes them together with
  // their parent and they could not be found afterwards.
  std::vector<const CYVWLBTreeItem*> gone{TreeItem(item)};
  for (HTREEITEM child = m_tree.GetChildItem(item); child; child = m_tree.GetNextSiblingItem(child))
    gone.push_back(TreeItem(child));
  // Deleting the selected row can move the selection and so send TVN_SELCHANGED from inside this
  // call. The items are therefore still alive here and released in the loop below.
  m_tree.DeleteItem(item);
  for (const CYVWLBTreeItem* one : gone) {
    // These two would otherwise keep pointing at a freed item, and a new item at the same address
    // could be taken for the one already loaded.
    if (one == m_lastLoaded) m_lastLoaded = nullptr;
    if (one == m_pendingAlbum) m_pendingAlbum = nullptr;
    m_treeItems.erase(std::remove_if(m_treeItems.begin(), m_treeItems.end(),
                                     [one](const std::unique_ptr<CYVWLBTreeItem>& held) { return held.get() == one; }),
                      m_treeItems.end());
  }
}

// The id of the selected folder, or of the folder around the selected album, with -1 for neither.
// With album 31 of folder 7 selected it gives 7. `folder` may be null; otherwise it is cleared
// first, so it is null on each -1.
int32_t CWLBDownloadDlg::CurrentFolder(CYVWLBTreeItem** folder) const {
  if (folder) *folder = nullptr;
  const HTREEITEM selected = m_tree.GetSafeHwnd() ? m_tree.GetSelectedItem() : nullptr;
  CYVWLBTreeItem* item = TreeItem(selected);
  if (!item) return -1;
  if (item->IsAlbum()) {
    item = TreeItem(m_tree.GetParentItem(selected));
    if (!item || item->IsAlbum()) return -1;
  }
  if (folder) *folder = item;
  return item->GetId();
}

// With album 31 of folder 7 selected it gives 31 and sets both pointers. With the folder itself
// selected it gives the folder's id 7 and leaves `album` null, so a result of 0 or more does not
// prove that an album is chosen: commands that need one test `album` too.
int32_t CWLBDownloadDlg::CurrentAlbum(CYVWLBTreeItem** album, CYVWLBTreeItem** folder) const {
  if (album) *album = nullptr;
  if (folder) *folder = nullptr;
  const HTREEITEM selected = m_tree.GetSafeHwnd() ? m_tree.GetSelectedItem() : nullptr;
  CYVWLBTreeItem* item = TreeItem(selected);
  if (!item) return -1;
  if (!item->IsAlbum()) return CurrentFolder(folder);
  if (album) *album = item;
  CYVWLBTreeItem* parent = TreeItem(m_tree.GetParentItem(selected));
  if (folder && parent && !parent->IsAlbum()) *folder = parent;
  return item->GetId();
}

std::string CWLBDownloadDlg::LocalAlbumFolder(const CYVWLBTreeItem& folder, const CYVWLBTreeItem& album) const {
  // The path is built from names and not from ids, which is why RenameNode has to move the folder.
  // File names are appended to it directly, so it has to end with a slash; callers treat an empty
  // result as no local folder.
  return m_cache.LocalAlbumFolder(AccountName(), folder.GetText(), album.GetText());
}

// ---------------------------------------------------------------- browsing

bool CWLBDownloadDlg::LoadAlbumTree() {
  if (!Connected() || !m_tree.GetSafeHwnd()) return false;
  UpdateStorageText();
  std::vector<wlb::TWLBFolder> folders;
  // Runs parallel to `folders`: albums[i] belongs to folders[i].
  std::vector<std::vector<wlb::TWLBAlbumRecord>> albums;
  int32_t result = 0;
  bool albumFailed = false;
  // Everything is fetched into local variables before the tree is touched, so when the folder
  // request fails the old tree stays as it was.
  RunBeside(ProgramString(64219, "Preparing to media update..."), [&] {
    result = Client().GetFolders(folders);
    if (result < 0) return;
    for (const wlb::TWLBFolder& folder : folders) {
      // The empty entry is added before the request so that the positions match even if it fails.
      // When the second of three folders fails, `albums` has two entries and the third folder gets
      // none.
      albums.emplace_back();
      if (Client().GetAlbums(folder.id, albums.back()) < 0) {
        albumFailed = true;
        break;
      }
    }
  });
  if (result < 0) {
    ShowWLBError();
    return false;
  }
  // As in Reset, the rows go before their items, and the two pointers into the items are cleared
  // with them.
  m_tree.DeleteAllItems();
  m_treeItems.clear();
  m_lastLoaded = nullptr;
  m_pendingAlbum = nullptr;
  for (size_t i = 0; i < folders.size(); ++i) {
    auto item = std::make_unique<CYVWLBTreeItem>(folders[i].name);
    item->SetFolderRecord(folders[i]);
    const HTREEITEM top = AddTreeItem(nullptr, std::move(item));
    // Folders after a failed request have no entry in `albums`; they are still shown, without
    // children.
    if (!top || i >= albums.size()) continue;
    for (const wlb::TWLBAlbumRecord& record : albums[i]) {
      auto album = std::make_unique<CYVWLBTreeItem>(record.name);
      album->SetAlbumRecord(record);
      AddTreeItem(top, std::move(album));
    }
    if (!albums[i].empty()) m_tree.Expand(top, TVE_EXPAND);
  }
  // Reported last, so the user sees the error beside the part of the tree that could be loaded.
  if (albumFailed) ShowWLBError();
  return true;
}

// Clears the list and fills it with the media of the selected album, queueing a job for each. It
// may be entered a second time while a load is running, because the tree stays enabled; that
// second call just cancels the first and leaves its wish in m_pendingAlbum.
void CWLBDownloadDlg::LoadSelectedAlbum() {
  if (!Connected()) return;
  CYVWLBTreeItem* album = nullptr;
  CYVWLBTreeItem* folder = nullptr;
  CurrentAlbum(&album, &folder);
  const CYVWLBTreeItem* selected = album ? album : folder;
  // A load that runs ends; the album chosen now comes next.
  if (CheckBusy(true, 0)) {
    m_pendingAlbum = selected;
    return;
  }
  m_pendingAlbum = nullptr;
  // Choosing the same node again does not load it again. Commands that changed the album on the
  // service set m_lastLoaded to null first to get past this test.
  if (selected && selected == m_lastLoaded) return;
  m_lastLoaded = selected;
  // The previews of the album left behind are no longer wanted.
  m_worker->CancelJobs();
  m_files.DropPending();
  m_media.DeleteAllItems();
  SetDlgItemText(kDetailsId, ProgramString(59913, "No element selected"));
  // With a folder selected the list stays empty.
  if (!album || !folder) return;
  std::vector<wlb::TWLBMedia> media;
  int32_t result = 0;
  const int32_t albumId = album->GetId();
  bool cancelled = false;
  {
    // True keeps the tree usable, so that a different album can be chosen while this one is
    // loading.
    BusyScope busy(*this, true);
    m_cancelRequested = false;
    RunBeside(ProgramString(64219, "Preparing to media update..."),
              [&] { result = Client().GetMedia(albumId, media); });
    // Read before it is cleared, since CheckBusy may have set it while the request ran. A load
    // ended this way must not fill the list, as the selection has moved on.
    cancelled = m_cancelRequested;
    m_cancelRequested = false;
  }
  if (cancelled) {
    // Loaded again when chosen again; the pending album loads now.
    m_lastLoaded = nullptr;
    // Posted, so that this call has ended before the next load begins.
    if (m_pendingAlbum) PostMessage(kLoadPendingMessage, 0, 0);
    return;
  }
  if (result < 0) {
    ShowWLBError();
    return;
  }
  const std::string local = LocalAlbumFolder(*folder, *album);
  if (local.empty()) return;
  m_worker->SetPriorityAlbum(albumId);
  // Taken after the old jobs were cancelled and stamped on each new one. TakeFinishedPreviews uses
  // the stamp to drop results that belong to an earlier selection.
  const int generation = m_worker->Generation();
  const int32_t folderId = folder->GetId();
  for (const wlb::TWLBMedia& record : media) {
    auto item = std::make_unique<CYVWLBMediaItem>(record.name);
    item->SetMediaRecord(record);
    // The job begins as one without a preview: no folder and a folder id of -1. It is queued all
    // the same, because DoPreviewJob fetches the medium's details for it as well.
    CThumbnailJob job{std::string(), -1, albumId, record.id, generation};
    if (!m_files.IsLocalFileKnown(folderId, albumId, record.id)) {
      const std::string preview = local + CWLBPreviewCache::PreviewName(folderId, albumId, record.id);
      const bool present = platform::IsLocalFile(preview);
      // A preview is asked for when no file lies in the cache and the medium is not audio.
      if (!present && !item->IsAudio()) job = CThumbnailJob{local, folderId, albumId, record.id, generation};
      // Registering an empty path notes that the medium is known but has no local file yet.
      m_files.RegisterLocalFile(folderId, albumId, record.id, present ? preview : std::string());
    }
    m_worker->QueueJob(job);
    // The reference is taken before the unique_ptr is moved; the item itself does not move, so it
    // can still be used after Append.
    CYVWLBMediaItem& shown = *item;
    m_media.Append(std::move(item));
    // The path is empty for a preview that has yet to arrive; TakeFinishedPreviews loads it later.
    m_media.LoadPreview(shown, m_files.GetLocalFile(folderId, albumId, record.id, false));
  }
}

bool CWLBDownloadDlg::GetMediaDetails(int32_t mediaId, wlb::TWLBMedia& media) {
  {
    // Known details are answered under m_detailLock alone, so the page need not wait for a request
    // that holds the connection. This lock is released before m_clientLock is taken.
    std::lock_guard<std::mutex> hold(m_detailLock);
    for (const DetailEntry& entry : m_details)
      if (entry.mediaId == mediaId) {
        media = entry.media;
        return true;
      }
  }
  std::lock_guard<std::recursive_mutex> client(m_clientLock);
  // The connection is checked with the lock held, because the account may have been signed out
  // while this call waited.
  if (!Connected() || Client().GetMediaDetails(mediaId, media) < 0) return false;
  std::lock_guard<std::mutex> hold(m_detailLock);
  m_details.push_back(DetailEntry{mediaId, media});
  return true;
}

void CWLBDownloadDlg::ShowMediaDetails() {
  const CYVWLBMediaItem* item = m_media.FirstSelected();
  wlb::TWLBMedia media;
  // Without details from the service, the text is made from the shorter record in the list, and
  // without a selection from a null record.
  if (!item || !GetMediaDetails(item->GetId(), media)) {
    SetDlgItemText(kDetailsId, MediaDetailsText(item ? &item->GetMediaRecord() : nullptr).c_str());
    return;
  }
  SetDlgItemText(kDetailsId, MediaDetailsText(&media).c_str());
}

// Sets the text in each case: signed out or after a failed request it becomes empty, so no figures
// of a former account remain.
void CWLBDownloadDlg::UpdateStorageText() {
  std::string text;
  if (Connected()) {
    std::lock_guard<std::recursive_mutex> hold(m_clientLock);
    uint64_t total = 0, used = 0;
    if (Client().GetStorage(total, used) == 0) {
      char line[256];
      // The temporary strings live until the whole call ends, so their c_str() pointers are valid
      // here. A longer text would be cut to 255 characters.
      std::snprintf(line, sizeof line, "%s\n%s", ("Total memory: " + FormatSize(total)).c_str(),
                    ("Used memory: " + FormatSize(used)).c_str());
      text = line;
    }
  }
  SetDlgItemText(kStorageId, text.c_str());
}

// ---------------------------------------------------------------- previews

bool CWLBDownloadDlg::DoPreviewJob(const CThumbnailJob& job, std::string& preview) {
  wlb::TWLBMedia details;
  // Done for jobs without a preview too. It fills m_details ahead of time, so a later selection of
  // the medium can be described without a request.
  GetMediaDetails(job.mediaId, details);
  std::lock_guard<std::recursive_mutex> hold(m_clientLock);
  // Checked here and not when the job was queued: the user may have turned previews off or signed
  // out since. The lock keeps the sign-in state from changing between this test and the download.
  if (!m_previewsOn || !job.IsPreviewJob() || !Connected()) return false;
  const std::string target = job.targetFolder + CWLBPreviewCache::PreviewName(job.folderId, job.albumId, job.mediaId);
  if (Client().DownloadMedia(job.albumId, job.mediaId, wlb::OnlineAlbumClient::kPreview, target) < 0) return false;
  // Set after the download succeeded, so on false the caller's string is unchanged.
  preview = target;
  return true;
}

void CWLBDownloadDlg::TakeFinishedPreviews() {
  std::vector<std::pair<uint32_t, std::unique_ptr<CThumbnailJob>>> finished;
  {
    std::lock_guard<std::mutex> hold(m_finishedLock);
    // The swap empties the shared list in one step and the lock is free again before pictures are
    // loaded, which could otherwise hold up the worker.
    finished.swap(m_finished);
  }
  for (auto& [value, job] : finished) {
    // Results of an earlier generation are passed over, so that they neither enter the file table
    // nor show in the list.
    if (job && m_worker->IsCurrent(*job)) {
      // At this point targetFolder is read as the path of the finished picture.
      m_files.PreviewArrived(job->folderId, job->albumId, job->mediaId, job->targetFolder);
      CYVWLBTreeItem* album = nullptr;
      CYVWLBTreeItem* folder = nullptr;
      // The file is noted for later in any case, but the picture goes into the list just when its
      // album is still the selected one and the list still holds the medium.
      if (CurrentAlbum(&album, &folder) == job->albumId && folder && folder->GetId() == job->folderId)
        if (CYVWLBMediaItem* item = m_media.FindById(job->mediaId)) m_media.LoadPreview(*item, job->targetFolder);
    }
    // An entry without a job carries progress alone. Progress of outdated jobs is skipped, as it
    // would overwrite the count of the present album.
    if (!job || m_worker->IsCurrent(*job)) ShowPreviewProgress(value);
  }
}

// The number of waiting jobs is in the upper 16 bits of `value`: 196608 is 3 * 65536 and shows "3
// images remaining". Below 65536 nothing waits and the button gets its normal label. With previews
// off the jobs still fetch details, so the text speaks of media.
void CWLBDownloadDlg::ShowPreviewProgress(uint32_t value) {
  char text[128];
  if (value < 65536) {
    std::snprintf(text, sizeof text, "%s", ProgramString(59912, "Display preview images").GetString());
  } else if (m_previewsOn) {
    std::snprintf(text, sizeof text, "%u images remaining", value / 65536);
  } else {
    std::snprintf(text, sizeof text, "%u media remaining", value / 65536);
  }
  SetDlgItemText(kPreviewToggleId, text);
  CheckDlgButton(kPreviewToggleId, m_previewsOn ? BST_CHECKED : BST_UNCHECKED);
}

void CWLBDownloadDlg::TogglePreviews() {
  // DoPreviewJob looks at this flag when a job runs, so jobs already waiting follow the new state
  // too.
  m_previewsOn = !m_previewsOn;
  if (m_previewsOn) m_files.ClearFlags();
  WriteUserString("Options", "WLBCreateThumbnail", m_previewsOn ? "1" : "0");
  ShowPreviewProgress(0);
}

// Removes the cached previews of the shown album and queues a job for each medium in the list. The
// present generation is kept, so jobs already waiting for the album stay valid.
void CWLBDownloadDlg::RebuildPreviews() {
  CYVWLBTreeItem* album = nullptr;
  CYVWLBTreeItem* folder = nullptr;
  if (!Connected() || !m_media.Count() || CurrentAlbum(&album, &folder) < 0 || !album || !folder) return;
  const std::string local = LocalAlbumFolder(*folder, *album);
  if (local.empty()) return;
  const int generation = m_worker->Generation();
  for (size_t i = 0; i < m_media.Count(); ++i) {
    CYVWLBMediaItem& item = *m_media.Item(i);
    const std::string path = m_files.GetLocalFile(folder->GetId(), album->GetId(), item.GetId(), true);
    // Only previews of this cache are removed, never a user's download.
    if (!path.empty() && wlbpath::Parent(path) == Untrailed(local)) RemoveFile(path);
    // The entry goes back to "known, no file", the same state LoadSelectedAlbum gives a medium
    // without a preview, and the list shows it without a picture until the new one arrives.
    m_files.RegisterLocalFile(folder->GetId(), album->GetId(), item.GetId(), std::string());
    m_media.LoadPreview(item, std::string());
    m_worker->QueueJob(CThumbnailJob{local, folder->GetId(), album->GetId(), item.GetId(), generation});
  }
  ShowPreviewProgress(0);
}

// ---------------------------------------------------------------- folders and albums

void CWLBDownloadDlg::AddFolder() {
  // Asks for a name and then for a description; cancelling either box ends the command before
  // anything is sent.
  if (!Connected()) return Warn(59874, "You are not logged in to your account yet.");
  CGeneralGetNameDlg nameBox(59855, 0, 0, "", this);
  nameBox.SetTexts(ProgramString(59855, "Enter"), ProgramString(59856, "Please enter a name for the new folder:"), "");
  if (nameBox.DoModal() != IDOK) return;
  CGeneralGetNameDlg descriptionBox(59855, 0, 0, "", this);
  descriptionBox.SetTexts(ProgramString(59855, "Enter"), ProgramString(59857, "Please enter a short description for the new folder:"),
                          "");
  if (descriptionBox.DoModal() != IDOK) return;
  wlb::TWLBFolder folder;
  // Cut before sending, to at most 29 bytes here and 254 for the description. The shown name comes
  // from the same record, so the tree gets the shortened form.
  folder.name = std::string(nameBox.m_name.GetString()).substr(0, 29);
  folder.description = std::string(descriptionBox.m_name.GetString()).substr(0, 254);
  int32_t result = 0;
  {
    CWaitCursor wait;
    std::lock_guard<std::recursive_mutex> hold(m_clientLock);
    result = Client().CreateFolder(folder);
  }
  if (result < 0) return void(ShowWLBError());
  auto item = std::make_unique<CYVWLBTreeItem>(folder.name);
  item->SetFolderRecord(folder);
  // The null parent places the folder at the top level. The tree is changed after the service has
  // accepted the folder.
  AddTreeItem(nullptr, std::move(item));
}

void CWLBDownloadDlg::AddAlbum() {
  if (!Connected()) return Warn(59874, "You are not logged in to your account yet.");
  CYVWLBTreeItem* folder = nullptr;
  // A selected album will do as well, since CurrentFolder then gives the folder around it.
  if (CurrentFolder(&folder) < 0 || !folder)
    return Warn(59859,
                "Please select the folder first or an album in the folder where a new album should be created.");
  bool allTypes = false;
  {
    // The lock is held for this question alone and not while the dialog is open, or the preview
    // worker would stand still until the user is done.
    std::lock_guard<std::recursive_mutex> hold(m_clientLock);
    // If the service does not answer, the dialog is opened as if the other types were not allowed.
    if (Client().GetCapabilities(allTypes) < 0) allTypes = false;
  }
  CWLBNewAlbumDlg dialog(folder->GetId(), allTypes, this);
  if (dialog.DoModal() != IDOK) return;
  wlb::TWLBAlbumRecord album = dialog.m_album;
  int32_t result = 0;
  {
    CWaitCursor wait;
    std::lock_guard<std::recursive_mutex> hold(m_clientLock);
    result = Client().CreateAlbum(album);
  }
  if (result < 0) return void(ShowWLBError());
  auto item = std::make_unique<CYVWLBTreeItem>(album.name);
  item->SetAlbumRecord(album);
  const HTREEITEM parent = FindTreeItem(folder);
  // The folder is opened so that the new album can be seen.
  if (AddTreeItem(parent, std::move(item)) && parent) m_tree.Expand(parent, TVE_EXPAND);
}

// Renames the selected album, or the folder when no album is selected, first on the service and
// then in the local cache, the table of local files and the tree. When the service refuses,
// nothing local has changed.
void CWLBDownloadDlg::RenameNode() {
  if (!Connected()) return Warn(59874, "You are not logged in to your account yet.");
  CYVWLBTreeItem* album = nullptr;
  CYVWLBTreeItem* folder = nullptr;
  if (CurrentAlbum(&album, &folder) < 0 || !folder) return;
  CYVWLBTreeItem& node = album ? *album : *folder;
  CGeneralGetNameDlg nameBox(59862, 0, 0, node.GetText().c_str(), this);
  nameBox.SetTexts(ProgramString(59862, "Rename"), ProgramString(59863, "Please enter the name for the currently selected node:"), "");
  if (nameBox.DoModal() != IDOK || nameBox.m_name.IsEmpty()) return;
  const std::string name = std::string(nameBox.m_name.GetString()).substr(0, 28);
  // An unchanged name ends here, before any request and before the local folders are touched.
  if (name == node.GetText()) return;
  CWaitCursor wait;
  // The local previews move with the node.
  const std::string oldLocal = album ? LocalAlbumFolder(*folder, *album) : m_cache.LocalFolder(AccountName(), folder->GetText());
  // Both paths are worked out before the node gets its new text, because the old path is built
  // from the old one.
  const std::string newLocal = album ? m_cache.LocalAlbumFolder(AccountName(), folder->GetText(), name)
                                     : m_cache.LocalFolder(AccountName(), name);
  int32_t result = 0;
  {
    std::lock_guard<std::recursive_mutex> hold(m_clientLock);
    if (album) {
      // A copy is changed and sent; the node's own record is replaced after success.
      wlb::TWLBAlbumRecord record = album->GetAlbumRecord();
      record.name = name;
      result = Client().RenameAlbum(record);
      if (result >= 0) album->SetAlbumRecord(record);
    } else {
      wlb::TWLBFolder record = folder->GetFolderRecord();
      record.name = name;
      result = Client().RenameFolder(record);
      if (result >= 0) folder->SetFolderRecord(record);
    }
    // Still under m_clientLock, since DoPreviewJob writes its files into these folders while
    // holding it. An empty path means there is no local folder to move.
    if (result >= 0 && !oldLocal.empty() && !newLocal.empty()) {
      // Whatever lies under the new name is cleared first, so that the rename finds its target
      // free.
      platform::RemoveLocalTree(newLocal);
      // The table of local files follows when the folder really moved; otherwise its paths still
      // name the old place.
      if (platform::RenameLocalPath(Untrailed(oldLocal), Untrailed(newLocal))) m_files.MoveFolder(oldLocal, newLocal);
    }
  }
  if (result < 0) return void(ShowWLBError());
  node.SetText(name);
  if (const HTREEITEM item = FindTreeItem(&node)) m_tree.SetItemText(item, name.c_str());
}

void CWLBDownloadDlg::DeleteNode() {
  if (!Connected()) return Warn(59874, "You are not logged in to your account yet.");
  CYVWLBTreeItem* album = nullptr;
  CYVWLBTreeItem* folder = nullptr;
  if (CurrentAlbum(&album, &folder) < 0) return;
  // An album takes precedence; `folder` is also set when an album is selected and must not be
  // deleted then.
  CYVWLBTreeItem* node = album ? album : folder;
  if (!node) return;
  const CString question =
      album ? ProgramString(59864, "Do you really want to delete the selected album and all of its contents (cannot be undone)?")
            : ProgramString(59865,
                   "Do you really want to delete the selected folder (cannot be undone) and all of its contents (all "
                   "albums)?");
  // MB_DEFBUTTON2 puts the default on No, so a hasty Enter deletes nothing.
  if (InfoMessageBox(question, 0, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, -1, this, nullptr) != IDYES) return;
  int32_t result = 0;
  {
    CWaitCursor wait;
    std::lock_guard<std::recursive_mutex> hold(m_clientLock);
    result = album ? Client().DeleteAlbum(album->GetId()) : Client().DeleteFolder(folder->GetId());
  }
  if (result < 0) return void(ShowWLBError());
  // Waiting previews may belong to the deleted node, so they are dropped once the service has
  // confirmed.
  m_worker->CancelJobs();
  m_media.DeleteAllItems();
  if (const HTREEITEM item = FindTreeItem(node)) RemoveTreeItem(item);
  UpdateStorageText();
}

// ---------------------------------------------------------------- media

void CWLBDownloadDlg::ChooseAndUpload() {
  if (!Connected()) return Warn(59874, "You are not logged in to your account yet.");
  CYVWLBTreeItem* album = nullptr;
  CYVWLBTreeItem* folder = nullptr;
  if (CurrentAlbum(&album, &folder) < 0 || !album || !folder)
    return Warn(59859,
                "Please select the folder first or an album in the folder where a new album should be created.");
  CFileDialog dialog(TRUE, nullptr, nullptr, OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY,
                     kPicturesFilter, this);
  // `last` has to outlive DoModal, because the dialog's structure merely points at its characters.
  const std::string last = ReadUserString("Options", "WLBLastUplPath", "");
  if (!last.empty()) dialog.m_ofn.lpstrInitialDir = last.c_str();
  int filter = std::atoi(ReadUserString("Options", "WLBLastUplMedia", "1").c_str());
  // Just the first four filters are restored; a missing, unreadable or larger number gives 1, the
  // images.
  dialog.m_ofn.nFilterIndex = static_cast<DWORD>(filter >= 1 && filter <= 4 ? filter : 1);
  if (dialog.DoModal() != IDOK) return;
  std::string path;
  // The dialog gives a Windows path while the upload reads Linux paths. The folder is remembered
  // in the dialog's own form, as it goes back into lpstrInitialDir.
  if (!platform::ToLinuxPath(dialog.GetPathName().GetString(), path)) return;
  WriteUserString("Options", "WLBLastUplPath", dialog.GetFolderPath().GetString());
  UploadFiles({path});
}

// Returns without a message when there is no connection, no album or another command running.
// ChooseAndUpload gives its warnings before it comes here.
void CWLBDownloadDlg::UploadFiles(const std::vector<std::string>& paths) {
  CYVWLBTreeItem* album = nullptr;
  CYVWLBTreeItem* folder = nullptr;
  if (!Connected() || m_busy || paths.empty() || CurrentAlbum(&album, &folder) < 0 || !album || !folder) return;
  // The ids and the folder are copied before the progress box opens, for use in the callback.
  const int32_t albumId = album->GetId();
  const int32_t folderId = folder->GetId();
  const std::string local = LocalAlbumFolder(*folder, *album);
  AlbumUploadOutcome outcome;
  {
    BusyScope busy(*this);
    RunBeside(ProgramString(59872, "Uploading media files..."), [&] {
      outcome = UploadIntoAlbum(Client(), *album, paths, [&](const std::string& path, const wlb::TWLBMedia& record) {
        // Type 1 is a picture. Its preview is written from the local file under the name
        // LoadSelectedAlbum looks for, which saves downloading it afterwards.
        if (record.type == 1 && !local.empty())
          WritePreviewPicture(path, local + CWLBPreviewCache::PreviewName(folderId, albumId, record.id));
      });
    });
  }
  if (outcome.filterIndex) WriteUserString("Options", "WLBLastUplMedia", std::to_string(outcome.filterIndex));
  for (const std::string& message : outcome.messages)
    InfoMessageBox(message.c_str(), 0, MB_OK | MB_ICONERROR, -1, this, nullptr);
  if (outcome.uploaded) {
    // Makes the reload pass the test for the album loaded last. It has to happen after the
    // BusyScope has ended, or LoadSelectedAlbum would take the upload for a running command and
    // just note the album as pending.
    m_lastLoaded = nullptr;
    UpdateStorageText();
    LoadSelectedAlbum();
  }
}

void CWLBDownloadDlg::DownloadMedia(bool all) {
  if (!Connected()) return Warn(59874, "You are not logged in to your account yet.");
  // Ends this download even if the user agrees to cancel the running command; it then has to be
  // started again.
  if (CheckBusy(false, 0)) return;
  CYVWLBTreeItem* album = nullptr;
  CYVWLBTreeItem* folder = nullptr;
  if (CurrentAlbum(&album, &folder) < 0 || !album || !folder)
    return Warn(64214, "Please select an album from the list on the left.");
  if (!m_media.Count()) return Warn(64215, "The selected album does not contain any media.");
  CString typed;
  GetDlgItemText(kDownloadPathId, typed);
  std::string target;
  // Text that is not a Windows path is taken as typed, so a Linux path may be entered directly.
  if (!platform::ToLinuxPath(typed.GetString(), target) || target.empty()) target = typed.GetString();
  m_downloadFolder = target;
  if (IsDlgButtonChecked(kSubFoldersId) == BST_CHECKED) {
    // With the folder "Trips" and the album "Rome" the files go to <target>/Trips/Rome. Both names
    // are cleaned, as they come from the service.
    const std::string nested = wlbpath::Join(wlbpath::Join(target, CWLBPreviewCache::CleanName(folder->GetText())),
                                             CWLBPreviewCache::CleanName(album->GetText()));
    if (platform::MakeLocalFolders(nested, false)) {
      target = nested;
    } else if (InfoMessageBox(ProgramString(64216, "The subfolders could not be created. Do you want to save the media files "
                                          "anyway?"),
                              0, MB_YESNO | MB_ICONQUESTION, -1, this, nullptr) != IDYES) {
      return;
    }
  }
  if (all) m_media.SelectAll();
  const std::vector<CYVWLBMediaItem*> selected = m_media.Selected();
  if (selected.empty())
    return Warn(64217, "Please select the desired media from the list on the right or click on \"Download all media...\".");
  const int32_t albumId = album->GetId();
  std::vector<std::string> failed;
  bool downloaded = false;
  // Held in an optional so that it can end before the message boxes below while covering the whole
  // download.
  std::optional<BusyScope> busy(std::in_place, *this);
  const bool finished = RunBeside(ProgramString(64219, "Downloading media..."), [&] {
    for (const CYVWLBMediaItem* item : selected) {
      // The free name is sought just before each download, so two media both called "a.jpg" become
      // "a.jpg" and "a (2).jpg" instead of one replacing the other.
      const std::string file = FreeName(target, item->GetText());
      if (Client().DownloadMedia(albumId, item->GetId(), wlb::OnlineAlbumClient::kMediaFile, file) < 0) {
        failed.push_back(item->GetText());
        int32_t code = 0;
        std::string text;
        Client().GetLastError(code, text);
        // Some errors make further tries pointless and end the loop; after others the next medium
        // is still tried.
        if (wlb::ErrorStopsLoop(code)) break;
        continue;
      }
      downloaded = true;
    }
  });
  busy.reset();
  // A cancelled download reports no failures, since the user ended it.
  if (finished && !failed.empty())
    InfoMessageBox(ProgramString(64218, "Download failed."), 0, MB_OK | MB_ICONERROR, -1, this, nullptr);
  // A download ends an import's trace as its online target.
  if (CCRMDataManager::HasInstance()) CCRMDataManager::GetInstance()->GetImportState().EndTrace3();
  // The question below is asked as soon as one file arrived, even if others failed.
  if (!downloaded || target.empty()) return;
  if (InfoMessageBox(ProgramString(59916, "The media has just been downloaded successfully. Would you like to switch "
                                          "to the folder to view the photos?"),
                     59916, MB_YESNO | MB_ICONQUESTION, -1, this, nullptr) != IDYES)
    return;
  // The dialog closes and the explorer shows what arrived.
  if (m_notify && m_notify->GetSafeHwnd()) m_notify->PostMessage(m_notifyMessage, 2, 0);
  CKestruneDlg* main = CKestruneDlg::GetMainDlg();
  if (auto* explorer = main ? dynamic_cast<CExplorerListBox*>(main->GetListbox(CTessoMain::kExplorerList)) : nullptr) {
    std::string shown = platform::ToDrivePath(target);
    // The trailing backslash marks the path as a folder.
    if (!shown.empty() && shown.back() != '\\') shown += '\\';
    explorer->NavigateTo(shown.c_str(), nullptr);
  }
}

// An empty result means that the user has already been told why, so callers return without a
// message of their own.
std::vector<CYVWLBMediaItem*> CWLBDownloadDlg::SelectedMediaForCommand() {
  if (!Connected()) {
    Warn(59874, "You are not logged in to your account yet.");
    return {};
  }
  std::vector<CYVWLBMediaItem*> selected = m_media.Selected();
  if (selected.empty())
    Warn(59894, "To execute this operation, at least one media file must be selected. Select a media file to the "
                "right in the media display.");
  return selected;
}

void CWLBDownloadDlg::DeleteMedia() {
  const std::vector<CYVWLBMediaItem*> selected = SelectedMediaForCommand();
  if (selected.empty()) return;
  if (InfoMessageBox(ProgramString(59866, "Do you really want to delete the selected media (cannot be undone)?"), 0,
                     MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, -1, this, nullptr) != IDYES)
    return;
  // Needed below to find the local files; a null album or folder skips their removal but not the
  // deletion on the service.
  CYVWLBTreeItem* album = nullptr;
  CYVWLBTreeItem* folder = nullptr;
  CurrentAlbum(&album, &folder);
  CWaitCursor wait;
  std::lock_guard<std::recursive_mutex> hold(m_clientLock);
  bool failed = false;
  for (CYVWLBMediaItem* item : selected) {
    // After the first failure the rest are no longer sent, just deselected. With three selected
    // and the second refused, the first stays selected, the other two do not, and DeleteSelected
    // below takes just the first out of the list.
    if (failed) {
      item->SetSelected(false);
      continue;
    }
    if (Client().DeleteMedia(item->GetId()) < 0) {
      ShowWLBError();
      failed = true;
      item->SetSelected(false);
      continue;
    }
    {
      // Nested inside m_clientLock, the same order as in Reset. The cached details go with the
      // medium.
      std::lock_guard<std::mutex> details(m_detailLock);
      m_details.erase(std::remove_if(m_details.begin(), m_details.end(),
                                     [item](const DetailEntry& entry) { return entry.mediaId == item->GetId(); }),
                      m_details.end());
    }
    m_worker->RemoveMedia(item->GetId());
    if (album && folder) RemoveFile(m_files.GetLocalFile(folder->GetId(), album->GetId(), item->GetId(), true));
  }
  m_media.DeleteSelected();
  UpdateStorageText();
}

void CWLBDownloadDlg::MoveMedia() {
  const std::vector<CYVWLBMediaItem*> selected = SelectedMediaForCommand();
  if (selected.empty()) return;
  CYVWLBTreeItem* album = nullptr;
  CYVWLBTreeItem* folder = nullptr;
  if (CurrentAlbum(&album, &folder) < 0 || !album || !folder) return;
  // The kinds of all selected media; an album is offered as a target when it takes every one of
  // them.
  std::vector<int32_t> types;
  for (const CYVWLBMediaItem* item : selected) types.push_back(item->GetMediaRecord().type);
  // Every album of every folder that takes all of the selection, but the
  // one it lies in.
  CWLBSelectectAlbumDlg choice(this);
  // Filled in step with choice.m_albums, so that a position in one is valid in the other. An entry
  // added to just one of them would send the media to the wrong album.
  std::vector<std::pair<CYVWLBTreeItem*, CYVWLBTreeItem*>> targets;
  for (HTREEITEM top = m_tree.GetRootItem(); top; top = m_tree.GetNextSiblingItem(top))
    for (HTREEITEM child = m_tree.GetChildItem(top); child; child = m_tree.GetNextSiblingItem(child)) {
      CYVWLBTreeItem* candidate = TreeItem(child);
      if (!candidate || candidate == album || !candidate->TakesMovedMedia(types)) continue;
      CYVWLBTreeItem* parent = TreeItem(top);
      choice.m_albums.push_back(AlbumChoice(parent ? parent->GetText() : std::string(), candidate->GetText(),
                                            candidate->GetId(), parent ? parent->GetId() : 0));
      targets.emplace_back(parent, candidate);
    }
  if (targets.empty())
    return Warn(59918, "There is no suitable album to which all of the selected media can be moved.");
  if (choice.DoModal() != IDOK || !choice.m_chosen) return;
  // m_chosen points into m_albums, so the difference to its start is the position: the third row
  // gives 2 and picks targets[2].
  const auto& [targetFolder, target] = targets[static_cast<size_t>(choice.m_chosen - choice.m_albums.data())];
  CWaitCursor wait;
  const std::string from = LocalAlbumFolder(*folder, *album);
  const std::string to = targetFolder ? LocalAlbumFolder(*targetFolder, *target) : std::string();
  size_t moved = 0;
  // Without a local folder on both sides nothing is moved, and the closing message says so.
  if (!from.empty() && !to.empty()) {
    std::lock_guard<std::recursive_mutex> hold(m_clientLock);
    for (CYVWLBMediaItem* item : selected) {
      if (Client().MoveMedia(album->GetId(), target->GetId(), item->GetId()) < 0) {
        item->SetSelected(false);
        if (ShowWLBError()) break;
        continue;
      }
      ++moved;
      // The preview goes along under the target's name.
      const std::string preview = from + CWLBPreviewCache::PreviewName(folder->GetId(), album->GetId(), item->GetId());
      // The preview's name holds the folder and album ids, so a move changes the file name as well
      // as the folder.
      const std::string moves =
          to + CWLBPreviewCache::PreviewName(targetFolder->GetId(), target->GetId(), item->GetId());
      if (platform::LocalPathExists(preview)) {
        // Clears a file left under the target's name, so that the rename can take its place.
        RemoveFile(moves);
        platform::RenameLocalPath(preview, moves);
      }
      m_files.GetLocalFile(folder->GetId(), album->GetId(), item->GetId(), true);
      // A preview job still waiting for this medium names the old album and is dropped.
      m_worker->RemoveMedia(item->GetId());
    }
  }
  // The failed ones were deselected: what is still selected went.
  if (moved) m_media.DeleteSelected();
  if (moved == selected.size()) {
    InfoMessageBox(ProgramString(59888, "All selected media has been moved successfully."), 0,
                   MB_OK | MB_ICONINFORMATION, -1, this, nullptr);
  } else if (moved) {
    CString text;
    // The sizes are cast to int to match %d, as a variadic call converts nothing itself. With
    // three of five moved the text reads "Only 3 of 5".
    text.Format(ProgramString(59889, "Only %d of %d of the media was moved successfully.").GetString(),
                static_cast<int>(moved), static_cast<int>(selected.size()));
    InfoMessageBox(text.GetString(), 0, MB_OK | MB_ICONWARNING, -1, this, nullptr);
  } else {
    Warn(59897, "No media could be moved.");
  }
}

void CWLBDownloadDlg::AssignAsBackgroundMusic() {
  if (!Connected()) return Warn(59874, "You are not logged in to your account yet.");
  const CYVWLBMediaItem* song = m_media.FirstSelected();
  // Returns silently, since the menu entry is already gray for anything but audio.
  if (!song || !song->IsAudio()) return;
  CYVWLBTreeItem* current = nullptr;
  CurrentAlbum(&current, nullptr);
  CWLBSelectectAlbumDlg choice(this);
  choice.m_prompt = ProgramString(59921, "Select an album from the list which you would like to assign the selected "
                                         "audio file to.")
                        .GetString();
  choice.m_okText = ProgramString(59922, "Assign").GetString();
  for (HTREEITEM top = m_tree.GetRootItem(); top; top = m_tree.GetNextSiblingItem(top))
    for (HTREEITEM child = m_tree.GetChildItem(top); child; child = m_tree.GetNextSiblingItem(child)) {
      const CYVWLBTreeItem* album = TreeItem(child);
      // Offers photo albums other than the selected one; an id of 0 is passed over.
      if (!album || album == current || album->GetId() == 0 || album->GetKind() != CYVWLBTreeItem::Kind::Photo)
        continue;
      const CYVWLBTreeItem* folder = TreeItem(top);
      choice.m_albums.push_back(AlbumChoice(folder ? folder->GetText() : std::string(), album->GetText(),
                                            album->GetId(), folder ? folder->GetId() : 0));
    }
  if (choice.m_albums.empty() || choice.DoModal() != IDOK || !choice.m_chosen) return;
  int32_t result = 0;
  {
    std::lock_guard<std::recursive_mutex> hold(m_clientLock);
    // Here the chosen entry's albumId is the target album and the song is the list's selected
    // medium.
    result = Client().AssignAlbumMusic(choice.m_chosen->albumId, song->GetId());
  }
  if (result < 0) return void(ShowWLBError());
  ReportMusicAssigned(song->GetText(), choice.m_chosen->second);
}

void CWLBDownloadDlg::AssignBackgroundMusic() {
  if (!Connected()) return Warn(59874, "You are not logged in to your account yet.");
  CYVWLBTreeItem* album = nullptr;
  if (m_busy || CurrentAlbum(&album, nullptr) < 0 || !album) return;
  // A mixed album can hold its own audio, so the service is simply told to play that, and no file
  // has to be chosen.
  if (album->GetKind() == CYVWLBTreeItem::Kind::Mixed) {
    int32_t result = 0;
    {
      std::lock_guard<std::recursive_mutex> hold(m_clientLock);
      result = Client().PlayAlbumAudioAsMusic(album->GetId(), true);
    }
    if (result < 0) return void(ShowWLBError());
    InfoMessageBox(ProgramString(59927, "The audio files will now be played as background music."), 0,
                   MB_OK | MB_ICONINFORMATION, -1, this, nullptr);
    return;
  }
  // Albums of the remaining kinds take no background music.
  if (album->GetKind() != CYVWLBTreeItem::Kind::Photo) return;
  CChooseAudioSourceDlg source(this);
  const INT_PTR chosen = source.DoModal();
  // A cancelled dialog matches neither value, so nothing happens.
  if (chosen == CChooseAudioSourceDlg::kAudioFile) UploadMusicFile(*album);
  if (chosen == CChooseAudioSourceDlg::kOnlineAudio) ChooseOnlineMusic(*album);
}

void CWLBDownloadDlg::UploadMusicFile(const CYVWLBTreeItem& album) {
  CFileDialog dialog(TRUE, nullptr, nullptr, OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY,
                     kMusicFilter, this);
  // Starts where the last media upload was picked, or in the documents folder when there was none.
  // The string has to live until DoModal returns, as the dialog points into it.
  std::string last = ReadUserString("Options", "WLBLastUplPath", "");
  char documents[MAX_PATH] = {};
  if (last.empty() && SHGetSpecialFolderPath(nullptr, documents, CSIDL_PERSONAL, FALSE)) last = documents;
  if (!last.empty()) dialog.m_ofn.lpstrInitialDir = last.c_str();
  if (dialog.DoModal() != IDOK) return;
  std::string path;
  if (!platform::ToLinuxPath(dialog.GetPathName().GetString(), path)) return;
  // Copied before the progress box opens, so that the job and the closing message do not depend on
  // the tree item.
  const int32_t albumId = album.GetId();
  const std::string albumName = album.GetText();
  AlbumMusicOutcome outcome;
  bool finished = false;
  {
    BusyScope busy(*this);
    // The box's text is the one used for media uploads; the outcome comes back through the
    // captured variable.
    finished = RunBeside(ProgramString(59872, "Uploading media files..."),
                         [&] { outcome = SendAlbumMusic(Client(), albumId, path, CWLBUploadFile::TemporaryFolder()); });
  }
  // A cancelled upload says nothing more.
  if (!finished) return;
  if (!outcome.message.empty()) {
    InfoMessageBox(outcome.message.c_str(), 0, MB_OK | MB_ICONERROR, -1, this, nullptr);
    return;
  }
  ReportMusicAssigned(wlbpath::FileName(path), albumName);
  // Forces a new load of the selected album, as after an upload.
  m_lastLoaded = nullptr;
  UpdateStorageText();
  LoadSelectedAlbum();
}

void CWLBDownloadDlg::ChooseOnlineMusic(const CYVWLBTreeItem& album) {
  CWLBSelectectAlbumDlg choice(this);
  choice.m_prompt = ProgramString(59923, "Select an audio file from the list which you would like to assign the "
                                         "selected album to.")
                        .GetString();
  choice.m_okText = ProgramString(59922, "Assign").GetString();
  int32_t result = 0;
  bool finished = false;
  {
    BusyScope busy(*this);
    finished = RunBeside(ProgramString(59924, "Collecting audio files..."), [&] {
      std::vector<wlb::TWLBFolder> folders;
      result = Client().GetFolders(folders);
      // `result` is part of all three loop conditions, so the first refused request ends the whole
      // search and is reported after the box has closed.
      for (size_t f = 0; result >= 0 && f < folders.size(); ++f) {
        std::vector<wlb::TWLBAlbumRecord> albums;
        result = Client().GetAlbums(folders[f].id, albums);
        for (size_t a = 0; result >= 0 && a < albums.size(); ++a) {
          std::vector<wlb::TWLBMedia> media;
          result = Client().GetMedia(albums[a].id, media);
          for (size_t m = 0; result >= 0 && m < media.size(); ++m) {
            // Type 2 is audio; other media are passed over.
            if (media[m].type != 2) continue;
            const int32_t id = media[m].id;
            // The same song may lie in several albums and is listed once, under the first album
            // found. In this list albumId holds the song's id, so that is what is compared.
            if (std::any_of(choice.m_albums.begin(), choice.m_albums.end(),
                            [id](const CWLBSelectectAlbumDlg::TWLBAlbum& entry) { return entry.albumId == id; }))
              continue;
            choice.m_albums.push_back(AlbumChoice(albums[a].name, media[m].name, id, 0));
          }
        }
      }
    });
  }
  if (!finished) return;
  if (result < 0) return void(ShowWLBError());
  if (choice.m_albums.empty() || choice.DoModal() != IDOK || !choice.m_chosen) return;
  {
    std::lock_guard<std::recursive_mutex> hold(m_clientLock);
    // The second argument is the chosen song, whose id was stored in the entry's albumId above.
    result = Client().AssignAlbumMusic(album.GetId(), choice.m_chosen->albumId);
  }
  if (result < 0) return void(ShowWLBError());
  ReportMusicAssigned(choice.m_chosen->second, album.GetText());
  m_lastLoaded = nullptr;
  LoadSelectedAlbum();
}

void CWLBDownloadDlg::ReportMusicAssigned(const std::string& music, const std::string& album) {
  CString text;
  // The song fills the first %s and the album the second; a replaced program text must keep that
  // order. The plain char pointers are needed because Format is variadic.
  text.Format(ProgramString(59925, "The audio file \"%s\" was successfully assigned to the album \"%s\".").GetString(),
              music.c_str(), album.c_str());
  InfoMessageBox(text.GetString(), 0, MB_OK | MB_ICONINFORMATION, -1, this, nullptr);
}

void CWLBDownloadDlg::DragMediaOut() {
  CYVWLBTreeItem* album = nullptr;
  CYVWLBTreeItem* folder = nullptr;
  const std::vector<CYVWLBMediaItem*> selected = m_media.Selected();
  if (!Connected() || m_busy || selected.empty() || CurrentAlbum(&album, &folder) < 0 || !album) return;
  std::vector<std::pair<int32_t, std::string>> media;
  // Ids and names are copied, so the drag source does not depend on the list's items, which may be
  // gone while it is still kept.
  for (const CYVWLBMediaItem* item : selected) media.emplace_back(item->GetId(), item->GetText());
  auto source = std::make_unique<CWLBMediaSource>(Client(), album->GetId(), media, CWLBUploadFile::TemporaryFolder(),
                                                  GetSafeHwnd());
  CWLBDropData dropSource(*source);
  // The files are downloaded only when the drop asks for them.
  source->DelayRenderData(static_cast<CLIPFORMAT>(CF_HDROP));
  DROPEFFECT effect = DROPEFFECT_NONE;
  {
    // The preview thread keeps off the connection while the drop renders.
    std::lock_guard<std::recursive_mutex> hold(m_clientLock);
    // The tree's drop target learns which drag comes from this page, and is told null once the
    // drag is over, since the source may be discarded right below.
    if (m_treeTarget) m_treeTarget->SetDragSource(source.get());
    // Returns after the drop or its cancellation. The lock is recursive, so requests made on this
    // thread while the drop is served do not block on it.
    effect = source->DoDragDrop(DROPEFFECT_COPY | DROPEFFECT_MOVE, nullptr, &dropSource);
    if (m_treeTarget) m_treeTarget->SetDragSource(nullptr);
  }
  if (effect == DROPEFFECT_NONE || !source->Dropped()) return source->Discard();
  // Dropped: the files stay until the manager closes.
  m_dragSources.push_back(std::move(source));
}

// Controls the progress box on behalf of kProgressMessage: 0 closes it, 1 opens it, 2 sets the
// lower bar, 3 the upper one, 4 hides it and 5 shows it again. E_FAIL from 1 means that the box
// could not be made, from 2 and 3 that the user cancelled.
LRESULT CWLBDownloadDlg::OnProgressProtocol(WPARAM function, LPARAM argument) {
  switch (function) {
    case 0:
      m_progressBox.reset();
      return 0;
    case 1: {
      m_progressBox.reset();
      auto box = std::make_unique<CProgressMessageDlg>(progress_ids::kTwoBars, this);
      // On failure m_progressBox stays empty, and later steps do nothing and return 0.
      if (!box->Create(progress_ids::kTwoBars, this)) return E_FAIL;
      // The argument holds two things: the lower 31 bits are a text id, the top bit allows
      // cancelling. 0x80000000 therefore means the default text with a cancel button, and 0 the
      // same text without one.
      const auto text = static_cast<UINT>(argument & 0x7FFFFFFF);
      const CString shown = text ? ProgramString(text, "")
                                 : ProgramString(64222, "Downloading the media files for the Drag & Drop operation...");
      box->SetText(shown.GetString());
      const bool cancel = (static_cast<DWORD>(argument) & 0x80000000u) != 0;
      box->EnableCancel(cancel ? TRUE : FALSE);
      box->ShowCancel(cancel ? SW_SHOW : SW_HIDE);
      box->ShowWindow(SW_SHOW);
      ::SetForegroundWindow(box->GetSafeHwnd());
      m_progressBox = std::move(box);
      return 0;
    }
    case 2:
    case 3:
      if (!m_progressBox) return 0;
      if (function == 2) {
        m_progressBox->SetPos(0);
        m_progressBox->SetSubPos(static_cast<int>(argument));
      } else {
        m_progressBox->SetPos(static_cast<int>(argument));
      }
      // Lets the box draw itself and take a click on Cancel while the transfer keeps this thread
      // busy.
      m_progressBox->PumpMessages();
      // The pointer is tested again because a message handled while pumping may have closed the
      // box.
      return m_progressBox && m_progressBox->IsCancelled() ? E_FAIL : 0;
    case 4:
      if (m_progressBox) m_progressBox->ShowWindow(SW_HIDE);
      return 0;
    case 5:
      if (m_progressBox) {
        m_progressBox->ShowWindow(SW_SHOW);
        ::SetForegroundWindow(m_progressBox->GetSafeHwnd());
      }
      return 0;
    default:
      return 0;
  }
}

// The new path goes into the text field and no further; DownloadMedia reads the field when it
// starts and takes over the folder then.
void CWLBDownloadDlg::ChooseDownloadFolder() {
  CGeneralGetNameDlg box(0, 0, 0, platform::ToDrivePath(m_downloadFolder).c_str(), this);
  box.SetTexts("Select path", "The folder the media are downloaded to:", "");
  if (box.DoModal() != IDOK) return;
  SetDlgItemText(kDownloadPathId, box.m_name);
}

void CWLBDownloadDlg::ContextMenu(HWND from, LPARAM lParam) {
  CMenu menu;
  if (!menu.CreatePopupMenu()) return;
  CYVWLBTreeItem* album = nullptr;
  CYVWLBTreeItem* folder = nullptr;
  const int32_t id = CurrentAlbum(&album, &folder);
  // An id of 0 or less means that no usable node is selected. The entries that act on a node are
  // then gray, while adding a folder remains possible.
  const UINT grayed = id <= 0 ? static_cast<UINT>(MF_GRAYED) : 0u;
  if (from == m_tree.GetSafeHwnd()) {
    menu.AppendMenu(MF_STRING, kAddFolder, "Add new folder...");
    menu.AppendMenu(MF_STRING | grayed, kAddAlbum, "Add new album...");
    menu.AppendMenu(MF_STRING | grayed, kRename, "Rename...");
    menu.AppendMenu(MF_STRING | grayed, kClearTree, "Clear");
    // The two kinds AssignBackgroundMusic handles.
    const bool music = album && (album->GetKind() == CYVWLBTreeItem::Kind::Mixed ||
                                 album->GetKind() == CYVWLBTreeItem::Kind::Photo);
    menu.AppendMenu(MF_STRING | (music ? 0u : static_cast<UINT>(MF_GRAYED)), kAssignMusic,
                    "Assign background music...");
  } else {
    menu.AppendMenu(MF_STRING, kAddMedia, "Add new media file...");
    menu.AppendMenu(MF_STRING, kDownloadMedia, "Download media");
    menu.AppendMenu(MF_STRING, kRebuildPreviews, "Rebuild preview pictures");
    menu.AppendMenu(MF_STRING, kClearMedia, "Clear");
    const CYVWLBMediaItem* song = m_media.FirstSelected();
    menu.AppendMenu(MF_STRING | (song && song->IsAudio() ? 0u : static_cast<UINT>(MF_GRAYED)), kAssignAsMusic,
                    "Assign as background music...");
  }
  // The halves are read as signed numbers, since a monitor left of or above the main one has
  // negative coordinates: 0xFFF6 is -10.
  POINT at{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
  // -1 stands for a request from the keyboard, and WindowProc passes it for a right click in the
  // tree as well; the menu then opens at the mouse pointer.
  if (lParam == -1) ::GetCursorPos(&at);
  menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, at.x, at.y, this);
}

// ---------------------------------------------------------------- messages

BOOL CWLBDownloadDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  // The low word names the control or menu entry, the high word the notification. Buttons and menu
  // entries for one action share a case, so both take the same path.
  const UINT id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  switch (id) {
    case kMediaListId:
      if (code == CWLBMediaList::kSelectionChanged) ShowMediaDetails();
      if (code == CWLBMediaList::kActivated) DownloadMedia(false);
      if (code == CWLBMediaList::kDeleteKey) DeleteMedia();
      if (code == CWLBMediaList::kInsertKey) ChooseAndUpload();
      if (code == CWLBMediaList::kDragOut) DragMediaOut();
      return TRUE;
    case kAccountsId:
      if (code == CBN_SELCHANGE) SelectAccount();
      return TRUE;
    case kAccountMenuId: ShowAccountMenu(); return TRUE;
    case kNewAccount: SetUpNewAccount(); return TRUE;
    case kDeleteAccount: DeleteSelectedAccount(); return TRUE;
    case kStandardAccount:
      if (SelectedAccount() >= 0) m_accounts.SetDefaultAccount(SelectedAccount());
      return TRUE;
    case kStandardSignIn: SignInWithStandardAccount(); return TRUE;
    case kMyPageId: {
      std::string url;
      // The comma lets the void Warn stand in a return that has to give TRUE.
      if (!Connected()) return Warn(59874, "You are not logged in to your account yet."), TRUE;
      // The service names the page; only a web address is opened.
      if (m_accounts.GetMyURL(url) && IsOpenableWebAddress(url)) OpenWithDesktop(url);
      return TRUE;
    }
    case kMediaManagerId: {
      if (!Connected()) return Warn(59874, "You are not logged in to your account yet."), TRUE;
      std::string address;
      int32_t result = -1;
      {
        // The lock covers the request alone; opening the page does not need the connection.
        std::lock_guard<std::recursive_mutex> hold(m_clientLock);
        result = Client().GetMediaManagerAddress(address);
      }
      // The service names the page; only a web address is opened.
      if (result < 0 || !IsOpenableWebAddress(address) || !OpenWithDesktop(address))
        InfoMessageBox(ProgramString(59891, "The Online Velinor could not be executed."), 0, MB_OK | MB_ICONERROR, -1,
                       this, nullptr);
      return TRUE;
    }
    case kPreviewToggleId: TogglePreviews(); return TRUE;
    case kAddFolder: AddFolder(); return TRUE;
    case kAddAlbum: AddAlbum(); return TRUE;
    case kRename: RenameNode(); return TRUE;
    case kClearTree: DeleteNode(); return TRUE;
    case kUploadId:
    case kAddMedia: ChooseAndUpload(); return TRUE;
    case kDeleteMediaId:
    case kClearMedia: DeleteMedia(); return TRUE;
    case kMoveMediaId: MoveMedia(); return TRUE;
    case kAssignAsMusic: AssignAsBackgroundMusic(); return TRUE;
    case kAssignMusic: AssignBackgroundMusic(); return TRUE;
    case kDownloadAllId: DownloadMedia(true); return TRUE;
    case kDownloadSelectedId:
    case kDownloadMedia: DownloadMedia(false); return TRUE;
    case kRebuildPreviews: RebuildPreviews(); return TRUE;
    case kSelectPathId: ChooseDownloadFolder(); return TRUE;
    default: break;
  }
  return CTessoDlg::OnCommand(wParam, lParam);
}

LRESULT CWLBDownloadDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case kPreviewMessage:
      TakeFinishedPreviews();
      return 0;
    case kStartMessage:
      Start();
      return 0;
    case kProgressMessage:
      return OnProgressProtocol(wParam, lParam);
    case kLoadPendingMessage:
      // If a new command has started since the message was posted, the album stays pending.
      if (m_pendingAlbum && !m_busy) {
        // The album may have left the tree in the meantime; it is then not found and nothing is
        // loaded.
        if (const HTREEITEM item = FindTreeItem(m_pendingAlbum)) {
          m_pendingAlbum = nullptr;
          // Selecting a row that is already selected sends no TVN_SELCHANGED, so the load is
          // called directly. Otherwise the change of selection brings it about.
          if (m_tree.GetSelectedItem() == item)
            LoadSelectedAlbum();
          else
            m_tree.SelectItem(item);
        }
      }
      return 0;
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      if (header && header->idFrom == static_cast<UINT_PTR>(kTreeId) && header->code == TVN_SELCHANGED) {
        LoadSelectedAlbum();
        return 0;
      }
      if (header && header->idFrom == static_cast<UINT_PTR>(kTreeId) && header->code == TVN_KEYDOWN) {
        const auto* key = reinterpret_cast<const NMTVKEYDOWN*>(lParam);
        if (key->wVKey == VK_INSERT) AddAlbum();
        return 0;
      }
      if (header && header->idFrom == static_cast<UINT_PTR>(kTreeId) && header->code == NM_RCLICK) {
        ContextMenu(m_tree.GetSafeHwnd(), -1);
        return 0;
      }
      break;
    }
    case WM_CONTEXTMENU:
      ContextMenu(reinterpret_cast<HWND>(wParam), lParam);
      return 0;
    case WM_DESTROY:
      // Cleared first, so that the worker's callback stops posting to a window that is going away.
      m_window = nullptr;
      m_worker->CancelJobs();
      // The registration goes with the window; the target stays the page's.
      if (m_tree.GetSafeHwnd()) RevokeDragDrop(m_tree.GetSafeHwnd());
      break;
    default:
      break;
  }
  return CTessoDlg::WindowProc(message, wParam, lParam);
}
