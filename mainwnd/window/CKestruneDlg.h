#pragma once
// The program's main window: one skinned modal dialog that lives for one run
// of the application's mode loop. It holds the list area inside the main
// splitter frame, hands out the browser lists by list id, keeps the setup
// displays and reads its look from the skin. Only the photo-manager window
// derived from it is ever made.
//
// While it exists, a process-wide pointer to it is set (GetMainDlg); every
// caller tests it for null. The message map of commands and private messages
// is not part of it yet: besides its start-up it handles its sizing and
// moving, the wake-up of queued cross-thread invocations (1408) and the
// refresh of the setup displays (1259), and closes through the dialog base.

#include <mutex>
#include <string>

#include "foundation/listeners/CListenerAccu.h"
#include "mainwnd/keys/CMainWindowKeyboardHandler.h"
#include "mainwnd/splitter/CMainSplitterFrame.h"
#include "mainwnd/window/CListArea.h"
#include "mainwnd/window/IKestruneDlg.h"
#include "ui/dialogs/CRVTessoDialog.h"
#include "ui/dialogs/CWindowPosAndState.h"

class CRV_RVTLCBaseListbox;

class CKestruneDlg : public CRVTessoDialog, public CListenerAccu<IKestruneDlg> {
 public:
  // Control ids.
  static constexpr int kMainArea = 6618;
  static constexpr int kListArea = 6619;
  static constexpr int kTitleLabel = 5655;
  static constexpr int kListLabel = 2727;
  // The eleven list tab buttons, in their order.
  static constexpr UINT kListTabs[11] = {35028, 35029, 35030, 35031, 35032, 35033, 35034, 35035, 35036, 35020, 35037};
  // Private messages.
  static constexpr UINT kInvokeMessage = 1408;
  static constexpr UINT kRefreshSetupMessage = 1259;
  // A path handed over by a later start, as a heap text the window frees.
  static constexpr UINT kOpenPathMessage = 1283;
  // Timers.
  static constexpr UINT_PTR kDisplayTimer = 1;
  static constexpr UINT_PTR kHousekeepingTimer = 2;
  static constexpr int kDialogVersion = 662;

  CKestruneDlg(UINT templateId, CWnd* parent);
  ~CKestruneDlg() override;

  // The main window while it exists, else null.
  static CKestruneDlg* GetMainDlg();

  BOOL OnInitDialog() override;
  bool CloseOnEscape() const override { return false; }
  BOOL PreTranslateMessage(MSG* message) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  // ---- the window's own operations -----------------------------------------
  virtual UINT GetMainMenuDialogId() const = 0;
  virtual void SetAlbumMode(bool) {}
  virtual bool IsAlbumMode() const;
  // Mode n when it differs from the current one: the mode loop makes the
  // window again in that mode.
  virtual void SwitchMode(int mode);
  virtual void CreateListboxes() {}
  virtual void StoreListState();
  // Makes list `listId` visible, creating it when missing; its list box or
  // null.
  virtual CRV_RVTLCBaseListbox* ActivateList(int listId, int mode, bool force);
  virtual void OnSizeHook(UINT type, int cx, int cy);
  // True when the dialog base handles the move (never while maximised).
  virtual bool OnMoveHook(int x, int y);
  virtual void SetPositionValue(int setup, int position, bool redraw);
  virtual void SetElapsedTimeText(int setup, const char* text, bool force);
  virtual void OnSetupChanged(int position, int setup);
  virtual void RefreshSetupDisplays(int setup, DWORD flags);
  virtual int GetPlayingSetup() const { return -1; }
  // The list box of `listId`, null when it is absent or hidden.
  virtual CRV_RVTLCBaseListbox* GetListbox(int listId);
  virtual CRV_RVTLCBaseListbox* GetExplorerList() { return nullptr; }
  CRV_RVTLCBaseListbox* GetPlaylistList() { return GetListbox(2951); }
  // The list id of the explorer-side list, 0 when there is none.
  int GetExplorerListId();
  virtual void UpdateSlideshowButton() {}
  virtual void UpdateStatusBar() {}
  virtual void ActivateNextList() {}
  virtual SIZE GetThumbnailSizeAlt() const;
  virtual SIZE GetThumbnailSize() const { return GetThumbnailSizeAlt(); }
  SIZE GetSmallIconSize() const { return SIZE{16, 16}; }
  // Checks the list tab button `commandId` and unchecks the others; the
  // first other button that was checked, else the first button.
  virtual UINT SelectListTab(UINT commandId);
  virtual void LayoutMainArea();
  virtual void InitShortcuts();
  // The saved place of child window 664, 2978 or 2990; null for others.
  CWindowPosAndState* GetWindowPosAndState(int id);
  virtual int GetDialogVersion() const { return kDialogVersion; }
  virtual RECT GetReservedRect() const { return RECT{0, 0, 0, 0}; }
  static const char* GetTimeFormat() { return "%.2d : %.2d"; }

  // The active list's label, while both setups are empty.
  void SetActiveListLabel(int listId);
  void UpdateListButtonsFromActive();
  // "Explorer:" and the other labels of the list ids; null for others.
  static const char* GetListLabel(int listId);

  // The OEM text block of the skin's "About" section.
  struct OemText {
    std::string text;
    int x = 0;
    int y = 0;
    bool boundRight = false;
    bool boundTop = false;
    COLORREF colour = 0;
    LOGFONT font{};
    bool present = false;
  };
  // Reads the block from "Surface.ini" in `skinFolder` with `installText` as
  // the installation's OEM text; false (nothing present) when disabled.
  static bool ReadOemText(const char* skinFolder, const char* installText, OemText& oem);
  const OemText& GetOemText() const { return m_oem; }

  bool IsReady() const { return m_ready; }
  bool IsInitialised() const { return m_initialised; }
  CMainSplitterFrame& GetSplitterFrame() { return m_splitterFrame; }
  CListArea& GetListArea() { return m_listArea; }
  int GetListBackground() const { return m_listBackground; }

  // A close asked for from another thread (the application's SIGTERM path),
  // also before the window exists: it is delivered once it does.
  void RequestClose();

 protected:
  // Each start-up step is announced in the splash window.
  void Announce(const char* text);
  virtual void ProcessFirstVisibleTick();
  virtual void OnDestroyWindow();

  DWORD m_featureFlags = 0;
  CMainSplitterFrame m_splitterFrame{"MAINSPLITTERFRAME"};
  CListArea m_listArea;

 private:
  void OnHousekeepingTimer();
  void ReadOemTextOfSkin();
  void DeliverPendingClose();

  CMainWindowKeyboardHandler m_keys;
  CWindowPosAndState m_childPositions[3];
  OemText m_oem;
  HICON m_icon = nullptr;
  int m_listBackground = -1;
  int m_lastElapsed[2] = {-1, -1};
  bool m_ready = false;
  bool m_initialised = false;
  bool m_firstVisibleTickDone = false;
  UINT_PTR m_housekeepingTimer = 0;
  std::mutex m_closeLock;
  bool m_closePending = false;
};
