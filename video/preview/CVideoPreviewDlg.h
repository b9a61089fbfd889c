#pragma once
// The navigator's "Preview" page: a small monitor that shows whatever the
// engine renders, a position slider that follows the song the playlist
// player plays and seeks in it, and the transport buttons, which go on to
// the main window's commands. The player reports from the audio pump, so
// every report becomes a message the page posts to itself.

#include <atomic>

#include "playback/service/ITessoMainListener.h"
#include "playback/player/IPlaylistPlayerListener.h"
#include "skin/controls/fader/CRV_FaderListener.h"
#include "skin/core/dialogs/CRV_BeautyDialogDesignerListener.h"
#include "ui/dialogs/CRVTessoDialog.h"
#include "video/preview/CAnimateWnd.h"

class CPlaylistPlayer;

// The page's monitor: every operation is the preview window's.
class CVideoPreviewAnimateWnd : public CAnimateWnd {};

class CVideoPreviewDlg : public CRVTessoDialog,
                         public CRV_BeautyDialogDesignerListener,
                         public CRV_FaderListener,
                         public IPlaylistPlayerListener,
                         public ITessoMainListener {
 public:
  static constexpr UINT kTemplateId = 1387;
  static constexpr UINT kMonitorId = 6078, kSliderId = 6079, kVolumeId = 6075, kRewindId = 6076, kStopId = 5252,
                        kStartId = 5251, kForwardId = 6077, kFullscreenId = 6080;
  // Main window commands the buttons give.
  static constexpr UINT kVolumeCommand = 34222, kPreviousCommand = 6559, kStopCommand = 6185,
                        kPlayCommand = 6186, kNextCommand = 6560;
  // Posted to itself: follow the song (no parameters); the play state
  // (wParam started, lParam deck).
  static constexpr UINT kFollowMessage = WM_USER + 1, kPlayStateMessage = WM_USER + 2;
  static constexpr long kSliderRange = 200;
  // The song header's flag that forbids jumps in the song.
  static constexpr int kNoSeekFlag = 0x2000;

  explicit CVideoPreviewDlg(CWnd* parent);
  ~CVideoPreviewDlg() override;

  // Made as a child page of `parent` (the navigator's topic).
  BOOL CreatePage(CWnd* parent);
  const char* GetIniFileName() const override { return "Dialogs\\VideoPreviewDlg.ini"; }
  UINT GetDialogId() const override { return kTemplateId; }
  void RegisterControls() override;
  BOOL OnInitDialog() override;

  // The page's height for the navigator's width `width` out of
  // `availableHeight`: the opening proportions, at most 45 % of what is
  // available, never below the opening height; 0 for a width of 0.
  int GetPreferredHeight(int width, int availableHeight) const;
  static int PreferredHeight(const RECT& opening, int width, int availableHeight);

  CVideoPreviewAnimateWnd& GetMonitor() { return m_monitor; }
  int GetPlayingDeck() const { return m_playingDeck; }
  bool IsStartChecked() const { return m_startChecked; }

  // IPlaylistPlayerListener.
  void OnDeckStarted(int deck) override;
  void OnDeckStopped(int deck) override;
  void OnDeckPosition(int deck, LONGLONG position) override;
  // CRV_FaderListener: the user moved the slider.
  void OnFaderPosChanged(const CRV_Sender& sender, long value, int horizontal) override;
  // CRV_BeautyDialogDesignerListener: the layout's monitor.
  void OnCreateUnknownWindow(const CRV_Sender& sender, const std::string& name, const std::string& templateName,
                             const RECT& position, bool create, CWnd** window, int* id,
                             CRVControlTemplateCacheEntry* templateFile) override;
  void OnDestroyUnknownObject(const CRV_Sender& sender, const std::string& name, const RECT& position,
                              bool create) override;
  void OnBeforeCreateButton(const CRV_Sender& sender, tagsRVTemplate* record, int* id,
                            const std::string& name) override {
    CRVTessoDialog::OnBeforeCreateButton(sender, record, id, name);
  }
  // ITessoMainListener: nothing of it concerns the page.
  void OnFastForward(int, BOOL) override {}
  void OnNextTitle(int) override {}
  void OnRewind(int, BOOL) override {}
  void OnPreviousTitle(int) override {}
  void OnSetupRateChanged(int, DWORD) override {}
  void OnMidiEvent(DWORD, int, BOOL) override {}
  void OnCrossfadeLengthChanged(IPlaybackController*) override {}

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  CPlaylistPlayer* Player() const;
  void FollowSong();
  void ShowPlayState(bool started, int deck);
  // Takes over the control the template or the layout put at the monitor's
  // place.
  bool CreateMonitor(const RECT& position);
  void EraseBackground(HDC dc);
  void Unregister();

  CVideoPreviewAnimateWnd m_monitor;
  // A follow message is in the queue: the pump reports every block, and
  // one message brings the slider to the newest position.
  std::atomic<bool> m_followPosted{false};
  bool m_updatingSlider = false;
  int m_playingDeck = -1;
  bool m_startChecked = false;
  RECT m_initialRect{};
  bool m_listening = false;
};
