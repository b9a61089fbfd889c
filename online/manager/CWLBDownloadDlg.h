#pragma once
// The online album manager: the signed-in account's folders and albums in
// a tree, the chosen album's media with their previews, and the commands
// that create, rename and delete folders and albums, upload files into an
// album (converted to what the service takes) and download, delete and
// preview media. Talking to the service runs beside the window (a progress
// box with Cancel, or the preview thread), so the program stays
// responsive; one lock keeps the service connection to one user at a time.
// It is a page of the online album dialog: made hidden with it, it signs in
// only when first shown (Activate), tells the dialog while a long command
// runs (so that the dialog does not close under it) and asks the dialog to
// close on Cancel.

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "online/client/WLBRecords.h"
#include "online/manager/CWLBMediaList.h"
#include "online/manager/CWLBPreviewCache.h"
#include "online/manager/CWLBThumbnailWorker.h"
#include "online/manager/CYVWLBItems.h"
#include "platform/mfc/CComboBox.h"
#include "platform/mfc/CTreeCtrl.h"
#include "ui/dialogs/CTessoDlg.h"

class CProgressMessageDlg;
class CWLBAccountManager;
class CWLBMediaSource;
class CWLBMediaTarget;
namespace wlb {
class OnlineAlbumClient;
}

class CWLBDownloadDlg : public CTessoDlg {
 public:
  static constexpr UINT kTemplateId = 1391;
  enum : int {
    kDownloadPathId = 5830, kDetailsId = 5835, kStorageId = 5836, kTreeFrameId = 5870, kListFrameId = 5871,
    kSelectPathId = 6085, kDownloadAllId = 6086, kDownloadSelectedId = 6087, kTreeId = 6090, kMediaListId = 6091,
    kSubFoldersId = 6092, kDeleteMediaId = 6590, kUploadId = 6591, kAccountsId = 6592, kMyPageId = 6593,
    kAccountMenuId = 6594, kMoveMediaId = 6610, kMediaManagerId = 6613, kPreviewToggleId = 6630,
  };
  enum : UINT {
    kAddFolder = 32736, kRename = 32737, kAddMedia = 32738, kClearMedia = 32739, kDownloadMedia = 32740,
    kNewAccount = 32741, kDeleteAccount = 32742, kStandardAccount = 32743, kStandardSignIn = 32744,
    kAddAlbum = 32745, kClearTree = 32746, kRebuildPreviews = 32755, kAssignAsMusic = 32757,
    kAssignMusic = 32758,
  };
  // The preview thread's finished jobs wait to be taken by the window.
  static constexpr UINT kPreviewMessage = 32871;
  // The progress protocol: wParam 0 closes the progress box, 1 opens it
  // (lParam the text's string id, 0 for the drag's own; its top bit adds
  // Cancel), 2 sets the second bar, 3 the first (both answer E_FAIL once
  // the user cancelled), 4 hides the box and 5 shows it again.
  static constexpr UINT kProgressMessage = 32870;

  CWLBDownloadDlg(CWLBAccountManager& accounts, CWnd* parent);
  ~CWLBDownloadDlg() override;

  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnOK() override {}
  // Posts `message` with wParam 2 to the dialog the page lives in.
  void OnCancel() override;
  // The first call only: remembers the dialog to tell, fills the accounts
  // (setting up one when none is stored) and signs in.
  void Activate(CWnd* notify, UINT message);
  bool IsActivated() const { return m_activated; }
  // True while a long command runs.
  bool IsBusy() const { return m_busy; }
  // The busy guard: false while no long command runs. While one runs,
  // true, and the running command is asked to end (quietly, or when the
  // user agrees) with `value` kept for the caller.
  bool CheckBusy(bool quiet, int value);
  // Posted to the page: the album chosen while another one loaded is
  // loaded now.
  static constexpr UINT kLoadPendingMessage = 32869;
  CWLBMediaList& GetMediaList() { return m_media; }
  // The progress protocol's box while it is open; null otherwise.
  CProgressMessageDlg* GetProgressBox() const { return m_progressBox.get(); }
  // The tree's drop target, which answers every drag with "no effect".
  CWLBMediaTarget* GetTreeTarget() const { return m_treeTarget; }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  // The commands, also for the program's other callers.
  bool LoadAlbumTree();
  void LoadSelectedAlbum();
  void UploadFiles(const std::vector<std::string>& paths);
  void DownloadMedia(bool all);
  void DeleteMedia();
  // The selected media; empty, after the warning, without a connection or
  // a selection.
  std::vector<CYVWLBMediaItem*> SelectedMediaForCommand();
  // Into another album of the account that takes every selected medium,
  // with their previews.
  void MoveMedia();
  // The selected audio medium becomes the music of a photo album the user
  // chooses.
  void AssignAsBackgroundMusic();
  // The selected album gets background music: a mixed album plays its own
  // audio; a photo album takes an audio file of the drive or one already on
  // the service.
  void AssignBackgroundMusic();
  void AddFolder();
  void AddAlbum();
  void RenameNode();
  void DeleteNode();
  void RebuildPreviews();

  // The selected album's id and items (-1 without an album).
  int32_t CurrentAlbum(CYVWLBTreeItem** album, CYVWLBTreeItem** folder) const;
  int32_t CurrentFolder(CYVWLBTreeItem** folder) const;

 private:
  // A long command: the page's controls are greyed (the tree stays usable
  // with `keepTree`, so that another album may be chosen meanwhile), the
  // page is busy and the dialog around it knows.
  class BusyScope {
   public:
    explicit BusyScope(CWLBDownloadDlg& page, bool keepTree = false);
    ~BusyScope();
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

   private:
    CWLBDownloadDlg& m_page;
    bool m_keepTree;
  };
  void ReportBusy(bool busy);
  // Greys or restores the page's controls while a long command runs.
  void EnableSurface(bool enable, bool keepTree);

  struct DetailEntry {
    int32_t mediaId = 0;
    wlb::TWLBMedia media;
  };

  wlb::OnlineAlbumClient& Client();
  bool Connected() const;
  std::string AccountName() const;
  // Shows the service's text for the last error; true: a loop stops here.
  bool ShowWLBError(bool show = true);
  void Warn(UINT id, const char* text);
  // Runs `job` beside the window under the client lock while a box with
  // `text` and Cancel waits; false when the user cancelled.
  bool RunBeside(const CString& text, const std::function<void()>& job);
  void Start();
  void FillAccounts();
  void SelectAccount();
  // The account menu under its button: a new account, the standard
  // account (made or signed in with) and the deletion of the chosen one.
  void ShowAccountMenu();
  // The store's index of the chosen entry; -1 for the placeholder or none.
  int SelectedAccount() const;
  void AddPlaceholder();
  void RemovePlaceholder();
  void SetUpNewAccount();
  void DeleteSelectedAccount();
  void SignInWithStandardAccount();
  void Reset();
  void UpdateStorageText();
  void ShowMediaDetails();
  bool GetMediaDetails(int32_t mediaId, wlb::TWLBMedia& media);
  // The job's work on the preview thread.
  bool DoPreviewJob(const CThumbnailJob& job, std::string& preview);
  void TakeFinishedPreviews();
  void ShowPreviewProgress(uint32_t value);
  void TogglePreviews();
  void ContextMenu(HWND from, LPARAM lParam);
  void ChooseAndUpload();
  void ChooseDownloadFolder();
  void UploadMusicFile(const CYVWLBTreeItem& album);
  void ChooseOnlineMusic(const CYVWLBTreeItem& album);
  void ReportMusicAssigned(const std::string& music, const std::string& album);
  LRESULT OnProgressProtocol(WPARAM function, LPARAM argument);
  // Offers the selected media to a drop outside the manager.
  void DragMediaOut();
  std::string LocalAlbumFolder(const CYVWLBTreeItem& folder, const CYVWLBTreeItem& album) const;
  HTREEITEM FindTreeItem(const CYVWLBTreeItem* item) const;
  HTREEITEM AddTreeItem(HTREEITEM parent, std::unique_ptr<CYVWLBTreeItem> item);
  void LoadTreeIcons();
  void RemoveTreeItem(HTREEITEM item);
  CYVWLBTreeItem* TreeItem(HTREEITEM item) const;

  CWLBAccountManager& m_accounts;
  CWLBPreviewCache m_cache;
  CTreeCtrl m_tree;
  // The folder and album kinds' icons the tree shows, and each stock
  // kind's place in it (-1 when the kind has no picture).
  HIMAGELIST m_treeIcons = nullptr;
  std::map<int, int> m_treeIconIndex;
  CWLBMediaList m_media;
  CComboBox m_accountBox;
  std::vector<std::unique_ptr<CYVWLBTreeItem>> m_treeItems;
  const CYVWLBTreeItem* m_lastLoaded = nullptr;
  // Chosen in the tree while another album loaded.
  const CYVWLBTreeItem* m_pendingAlbum = nullptr;
  bool m_busy = false;
  bool m_cancelRequested = false;
  int m_cancelValue = 0;
  bool m_activated = false;
  CWnd* m_notify = nullptr;
  UINT m_notifyMessage = 0;
  std::recursive_mutex m_clientLock;
  std::mutex m_detailLock;
  std::vector<DetailEntry> m_details;
  // The GUI thread's alone: the preview thread only reports.
  CWLBLocalFiles m_files;
  std::atomic<bool> m_previewsOn{true};
  std::mutex m_finishedLock;
  std::vector<std::pair<uint32_t, std::unique_ptr<CThumbnailJob>>> m_finished;
  std::atomic<HWND> m_window{nullptr};
  std::string m_downloadFolder;
  // Media dropped elsewhere; their files go when the manager closes.
  std::vector<std::unique_ptr<CWLBMediaSource>> m_dragSources;
  std::unique_ptr<CProgressMessageDlg> m_progressBox;
  // The tree's drop target, registered while the tree lives; one reference.
  CWLBMediaTarget* m_treeTarget = nullptr;
  // Last: the thread stops before the members it uses go.
  std::unique_ptr<CWLBThumbnailWorker> m_worker;
};
