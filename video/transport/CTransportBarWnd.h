#pragma once
// The skinned playback console of a song setup: transport buttons, time
// displays, master section and position fader, laid out by the skin under
// the bar's name. The bar decides nothing itself: its owner handles the
// buttons and the main window calls the updates, which serve only the
// setup the main window currently shows.

#include "video/transport/ITransportBar.h"
#include "skin/controls/button/CRV_UniButton.h"
#include "skin/controls/knobfader/CRV_KnobFader.h"
#include "skin/controls/label/CRV_Static.h"
#include "skin/controls/peakmeter/CRV_PeakMeterCtrl.h"
#include "ui/bitmapwnd/CEmbeddedBitmapWnd.h"

class CTessoSetup;

class CTransportBarWnd : public CEmbeddedBitmapWnd, public ITransportBar {
 public:
  enum : UINT {
    kPlayId = 6186,
    kStopId = 6185,
    kPauseId = 2503,
    kRewindId = 6184,
    kFastForwardId = 6187,
    kLengthId = 2546,
    kTimeId = 6315,
    kBitrateId = 6317,
    kSongInfoId = 6232,
    kSkipBackId = 6559,
    kSkipForId = 6560,
    kLoopId = 2716,
    kShuffleId = 2717,
    kMainVolumeId = 2765,
    kMainPeakId = 6221,
    kMainPeakRightId = 6222,
    kSlideshowOptsId = 34179,
    kMasterEqId = 34222,
    kPlayPosId = 6262,
    kVideoMonitorPlayPosId = 2784,
  };
  static constexpr int kVolumeMaximum = 126;
  // The press and release of a held button.
  static constexpr UINT kButtonPressed = 0x9002, kButtonReleased = 0x9003;

  explicit CTransportBarWnd(CWnd* parent);
  ~CTransportBarWnd() override;

  // A child of `parent` (the owner that handles the buttons) under the
  // skin name `name`; false when the window or its pictures cannot be made.
  bool CreateBar(CWnd* parent, const char* name, UINT id);
  virtual void Rebuild();
  virtual bool LoadBarSkin(const char* name);
  void GetBitmapNames(CString& background, CString& second, CString& hover, CString& fourth, CString& third,
                      CString& sixth, CString& extension) override;
  // The position fader when `song` is the shown one, else null.
  virtual CRV_KnobFader* GetPositionFader(int song);
  // The control behind `id`, null for others.
  HWND GetControl(UINT id);
  // The background's height: 0 without a skin, 1 without a picture.
  int GetBarHeight() const;
  void OnFirstShow() override {}

  // ITransportBar.
  void SetPositionRange(int song) override;
  void UpdatePosition(int song, BOOL redraw) override;
  void SetPlayChecked(int song, int state) override;
  void SetPauseChecked(int song, int state) override;
  void SetPlayEnabled(int song, BOOL enabled) override;
  void UpdatePlayState(int song) override;
  void SetTimeText(int song, const char* text, BOOL force) override;
  void SetLengthText(int song, const char* text) override;
  void SetBitrateText(int song, const char* text) override;
  void SetSongInfoText(int song, const char* text) override;
  void ShowLoadingMessage(int song, UINT stringId) override;
  void SetEqualizerChecked(BOOL state) override;
  void SetPlayModesChecked(BOOL repeat, BOOL random) override;

  // The song setup the main window shows (0 or 1) and its deck.
  static int CurrentSong();
  static CTessoSetup* Deck(int song);
  // The fader's place for a position between the markers.
  static int FaderPosition(LONGLONG position, LONGLONG start, LONGLONG end, int minimum, int maximum);

  const CRV_Static& GetSongInfo() const { return m_songInfo; }
  const CRV_Static& GetTime() const { return m_time; }
  CRV_UniButton& GetPlayButton() { return m_play; }
  CRV_UniButton& GetPauseButton() { return m_pause; }
  CRV_UniButton& GetLoopButton() { return m_loop; }
  CRV_UniButton& GetShuffleButton() { return m_shuffle; }
  const CRV_Static& GetBitrate() const { return m_bitrate; }
  CRV_KnobFader& GetVolumeKnob() { return m_mainVolume; }
  CRV_KnobFader& GetPositionKnob() { return m_playPos; }

 protected:
  // The skin section of a group: the bar's name, "_" unless the name is
  // empty, the group.
  CString Section(const char* group) const;
  virtual void BuildStatics();
  virtual void BuildFader();
  virtual void BuildMasterSection();
  virtual void BuildDisplays();
  // The four displays, empty.
  void CreateDisplays();
  virtual void BuildTransport();
  virtual void RewindPressed();
  virtual void RewindReleased();
  virtual void FastForwardPressed();
  virtual void FastForwardReleased();
  virtual void OnStopCommand() {}
  virtual void OnPlayCommand() {}
  virtual void OnSkipBack() {}
  virtual void OnSkipForward() {}
  virtual UINT PositionFaderId() const { return kPlayPosId; }
  // The bar's window: a child of its owner unless a bar says otherwise.
  virtual DWORD BarStyle() const { return WS_CHILD | WS_CLIPCHILDREN; }
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void DestroyControls();

  CString m_barName;
  CRV_UniButton m_play, m_stop, m_pause, m_rewind, m_fastForward;
  CRV_Static m_length, m_time, m_bitrate, m_songInfo;
  CRV_Static m_lengthStatic, m_remainStatic, m_kbitStatic;
  CRV_UniButton m_skipBack, m_skipFor, m_loop, m_shuffle, m_slideshowOpts;
  CRV_KnobFader m_mainVolume, m_playPos;
  CRV_PeakMeterCtrl m_peak, m_peakRight;
};
