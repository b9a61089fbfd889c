#pragma once
// The video monitor: a floating window without caption, shaped and drawn
// by the skin's "VIDEOMONITOR" section and the application's four shared
// monitor pictures, with the engine's picture in its interior. Its size
// follows a size mode and the limits of the size menu; dragging the free
// background moves it; a double click switches full screen. The main
// window makes its window once and shows and hides it; its place is kept
// as the main window's position of the dialog 664.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "video/monitor/IVideoMonitorWindow.h"
#include "skin/core/dialogs/CRV_BitmapDialog.h"
#include "skin/render/CIniFile.h"
#include "video/monitor/CAnimateDlgWnd.h"
#include "video/monitor/MonitorLayout.h"
#include "video/preview/IAnimateWndContextMenu.h"

#include "playback/player/CSlideShowDlg.h"

class CEffectSetupRecord;
class CRV_DIB;
class CTessoSetup;
class CVideoEngine;
class CRV_Static;
class CRV_UniButton;

class CRV_Menu;
class CRV_KnobFader;
class CTransportBarKDTVidMon;
class CTessoToolTip;

class CVideoMonitorDlg : public CRV_BitmapDialog, public IVideoMonitorWindow, public IAnimateWndContextMenu {
 public:
  static constexpr UINT kTemplateId = 664;
  static constexpr UINT kPreviewId = 1179;
  static constexpr char kSection[] = "VIDEOMONITOR";
  static constexpr char kRegionSection[] = "VideoMonitor";
  enum : UINT {
    kExitId = 3200,
    kZoomId = 3225,
    kChangeSizeId = 3230,
    kSelectPrevId = 3235,
    kSelectNextId = 3236,
    kZoomPixelId = 3239,
    kZoomInId = 3241,
    kZoomOutId = 3242,
    kZoomFitId = 3243,
    kZoomMenuId = 3240,
    kMaximizeId = 3244,
    kFileMenuId = 3267,
    kHelpId = 57670,
    kZoomSliderId = 3248,
    // The rectangle buttons and the labels number on from two after the
    // absent slideshow speed display's number.
    kSetRectangleId = 3319,
    kResetRectangleId = 3320,
    kFileNameLabelId = 3321,
    kPictureInfoLabelId = 3322,
    kZoomDisplayLabelId = 3323,
    kLoadingLabelId = 3324,
    kCopyPlaylistId = 3238,
    kShowID3Id = 3218,
    kConfigLeftId = 3215,
    kConfigRightId = 3216,
    kUmschaltId = 3226,
    kPhotoFxId = 3232,
    kSwitchGlobalId = 3210,
    kEditMenuId = 3249,
    kSlideshowSpeedId = 3246,
    kMasterGammaId = 3234,
    kSlideshowSpeedDispId = 3317,
    kSlideshowSpeedNameId = 3318,
    // The names are crossed: "LoadVidSetup" saves and "SaveVidSetup" loads.
    kLoadVidSetupId = 3211,
    kSaveVidSetupId = 3212,
    kLoadVisualizerSetupCommand = 34229,
    kSaveVisualizerSetupCommand = 34230,
    kSlideshowOptionsId = 34179,
    kRotateLeftId = 5998,
    kRotateRightId = 5999,
    // Sources A and B; the skin has "PresetInfo", so the AVI buttons take
    // the two numbers after its one, and the stream buttons the two after
    // the numbers the labels of A and B hold back.
    kPresetUpId = 3201,
    kPresetDownId = 3202,
    kPresetMenuId = 3245,
    kCopyClipboardId = 3237,
    kSignalSlideshowId = 3233,
    kPresetInfoLabelId = 3308,
    kVisualAId = 3205,
    kVisualBId = 3206,
    kMixId = 3207,
    kEffectsAId = 3208,
    kEffectsBId = 3209,
    kAviAId = 3309,
    kAviBId = 3310,
    kStreamingAId = 3313,
    kStreamingBId = 3314,
    kVideoLeftId = 3213,
    kVideoRightId = 3214,
    kSourceAMenuId = 3219,
    kSourceBMenuId = 3220,
    kSrcOptionsAId = 3223,
    kSrcOptionsBId = 3224,
    kBitmapAId = 3306,
    kBitmapBId = 3307,
    kSourceALabelId = 3221,
    kSourceBLabelId = 3222,
    // After the stream buttons and the absent "SignalLinkToAudio".
    kPresetTypeLabelId = 3316,
    kPresetTypeMenuId = 3231,
    kGriffId = 3227,
    kGriff2Id = 3228,
    kToggleAVConsoleId = 3302,
    kLinkToAudioId = 3229,
    // The number after the stream buttons.
    kSignalLinkToAudioId = 3315,
    // The source menu: 870 + the source type.
    kSourceMenuFirst = 870,
    kSourceMenuEmpty = 870,
    kSourceMenuAvi = 871,
    kSourceMenuVisuals = 873,
    kSourceMenuStream = 874,
    kSourceMenuSlideshow = 875,
    kSourceMenuVideoFile = 876,
  };
  // What a source (slot 16 or 17 of the engine's song) shows.
  enum : int { kSourceEmpty, kSourceAvi, kSourceLive, kSourceVisuals, kSourceStream, kSourceSlideshow, kSourceVideoFile };

  explicit CVideoMonitorDlg(CWnd* owner);
  ~CVideoMonitorDlg() override;

  // IVideoMonitorWindow.
  bool CreateMonitor(CWnd* owner) override;
  HWND GetSafeHwnd() override { return CWnd::GetSafeHwnd(); }
  void HideMonitor() override;
  void AttachMonitor() override;
  void UpdateCaption() override;
  void DestroyMonitor() override;
  bool IsSourcePlayChecked(int source) override;
  // The docked console while it is there.
  ITransportBar* GetTransportBar() override;
  // The "PresetInfo" label shows `text`; the checks that follow the song
  // the engine shows ("SwitchGlobal", "ShowID3", the link) follow it.
  void SetPresetInfoText(const char* text);
  // What "PresetInfo" names: the engine's preset while it shows its own
  // arrangement, else the deck ("Playing setup A" or "B", "Video A" or "B"
  // while the decks show their films themselves).
  static std::string SetupName();
  // What "PresetType" shows: the deck whose song the engine shows, else
  // the engine's source mode.
  static std::string PresetTypeText();

  BOOL OnInitDialog() override;
  BOOL DestroyWindow() override;

  // The size rules; the process-wide ones outlive the window.
  int GetSizeMode() const { return m_sizeMode; }
  static SIZE GetSizeLimit() { return s_sizeLimit; }
  static SIZE GetUserSize() { return s_userSize; }
  static void ResetSizeRules();
  // A command of the size menu; false for any other command.
  bool OnSizeCommand(UINT command);
  // The size of the picture for the current mode and limits.
  SIZE ComputeVideoSize() const;
  // Sizes the window for ComputeVideoSize and keeps it on the screen.
  void Relayout();
  // The engine shows another song or picture (message 1345): outside full
  // screen the window takes the size the new picture asks for.
  void OnActiveSetupChanged();
  // The main window's picture choice (message 1348): the engine shows its
  // photos here, or the monitor goes when it cannot.
  void ShowPhotos();
  // The size menu's rows for this monitor on the current screen.
  std::vector<video_monitor::SizeMenuRow> BuildSizeMenu(bool fullscreen) const;
  // Those rows appended to a popup menu.
  void FillSizeMenu(CRV_Menu& menu, bool fullscreen) const;

  // Mouse messages of the window and of its picture (client coordinates of
  // the monitor); true when the message was used up.
  bool OnMonitorMouse(UINT message, UINT flags, POINT at);
  CAnimateDlgWnd& GetPreview() { return m_preview; }
  RECT GetInterior() const { return m_interior; }
  // IAnimateWndContextMenu: the menu opens over the monitor, without the
  // text and optimisation items.
  void OnClickCommand(CWnd* window, LPARAM value) override;
  void AddMenuItems(CRV_Menu& menu) override;
  // A control by its number with the default skin, which every caller
  // names; with another skin some numbers differ (SkinNumber).
  CRV_UniButton* FindButton(UINT id) const;
  // The window number the current skin gives a control, 0 when it has
  // none; and the control a window number is, 0 for none.
  UINT SkinNumber(UINT control) const;
  UINT ControlOfNumber(UINT number) const;
  // The "DisplayLoading" label while the skin has one.
  CRV_Static* GetLoadingLabel() const { return m_loadingLabel.get(); }
  // A picture starts (true) or ends loading.
  void ShowLoading(bool loading);
  // The picture's name, size and zoom in their labels, and the zoom slider
  // at the zoom, without telling the engine.
  void RefreshPictureDisplays();
  // The zoom the displays show: the photo's zoom, else its fit; 0 when the
  // engine shows no photo.
  static double ShownZoom();
  // The fit of the playing song's film into the picture; 0 without one.
  double FilmFitZoom() const;
  // The film size of the first deck that shows its film itself; 0 x 0
  // while none does.
  static SIZE DeckFilmSize();
  // The text of "ZoomDisplay" for a zoom; empty for none.
  static std::string ZoomDisplayText(double zoom);
  CRV_KnobFader* GetZoomSlider() const { return m_zoomSlider.get(); }
  CRV_KnobFader* GetSpeedSlider() const { return m_speedSlider.get(); }
  CRV_KnobFader* GetGammaKnob() const { return m_gammaKnob.get(); }
  // The slides' time in seconds that the speed knob shows: the main
  // window's, within the knob's 1-30; 0 without a main window.
  static int SlideshowSeconds();
  CRV_Static* GetInfoLabel(UINT id) const;
  // How many buttons and picture displays the monitor places.
  size_t GetPlacedControlCount() const { return m_buttons.size() + m_infoLabels.size(); }

  // The sources A (16) and B (17) of the song the engine shows.
  static int GetSourceType(const CEffectSetupRecord* slot);
  int GetSourceType(int source) const;
  void RefreshSourceDisplays();
  void ClearSource(int source);
  // What ClearSource does to the song's slot.
  static void ClearSlotSource(CTessoSetup& song, int source);
  void ToggleAviSource(int source);
  void ConfigureStreamingSource(int source);
  // The audio visualisation as the source (on), or no source (off).
  void SetVisualsActive(int source, bool on);
  // What switching the visualisation on does to the song's slot (after it
  // was cleared).
  static void SetVisualSlotSource(CTessoSetup& song, int source);
  // The visualiser's settings of the source, which becomes the
  // visualisation first.
  void EditVisualizer(int source);
  void EditSourceEffects(int source);
  // The MIDI message that starts a source: the main window hands it to the
  // song, which starts the slot whose key range holds the note.
  static LPARAM SourceNoteOn(const CEffectSetupRecord& slot);
  // A folder slideshow (or one picture) as the source; the slideshow
  // dialog opens with the slot's own values.
  void ConfigureSlideshowSource(int source);
  static CSlideShowDlg::Values SlideshowValuesOf(const CEffectSetupRecord& slot);
  // What the slideshow dialog's OK does to the song's slot (after it was
  // cleared); false, and nothing set, for an empty picture path.
  static bool SetSlideshowSlotSource(CTessoSetup& song, int source, const CSlideShowDlg::Values& values);
  // A video file as the source, looping.
  void ChooseVideoFileSource(int source);
  // What choosing the file does to the song's slot (after it was cleared):
  // the engine opens it as the slot's video source. False, and the slot
  // left empty, when the file holds no video to play.
  static bool SetVideoFileSlotSource(CVideoEngine& engine, CTessoSetup& song, int source, const std::string& path);
  void MixSources();
  void TogglePlaySource(int source);
  // The source menu at a point of the monitor's client area.
  void ShowSourceMenu(int source, POINT at);
  // The items the source menu offers: the commands whose dialogs exist.
  static std::vector<UINT> SourceMenuCommands();
  // The console under the monitor: made and docked (on), or closed.
  void ShowAVConsole(bool show);
  CTransportBarKDTVidMon* GetAVConsole() const { return m_avConsole.get(); }
  bool IsAVConsoleWanted() const { return m_avConsoleWanted; }
  // Moves the console to the monitor's bottom edge, as wide as the monitor
  // (at most as wide as its pictures), and shows it with the monitor.
  void DockAVConsole();
  // The same, with the console shown or hidden as the monitor will be.
  void DockAVConsole(bool shown);
  // The "PresetInfo" label's text, empty without the label.
  std::string GetPresetInfoText() const;
  // "LinkToAudio": the engine's own arrangement linked to the playing
  // album song; while the engine shows a player's song it takes its own.
  void LinkToAudio();
  // "SwitchGlobal": the playlist player's current song takes the video
  // slots of the song the engine shows, when that is another.
  void SwitchGlobal();
  // The panel handle: the extended panel with sources A and B opens or
  // closes; the window grows or shrinks by the panel's height.
  void ToggleEditPanel();
  bool IsEditPanelShown() const { return m_editPanel != 0; }
  // Shows the panel's controls in the extended state and hides them in
  // the compact one.
  void ShowEditControls();
  CRV_Static* GetSourceLabel(int source) const;
  // The source (16 or 17) whose visible label holds a point of the client
  // area, or 0.
  int SourceLabelAt(POINT at) const;
  bool IsOverPresetType(POINT at) const;
  bool IsOverPresetInfo(POINT at) const;
  // The engine's visual presets as a menu at a point of the client area.
  void ShowPresetMenu(POINT at);
  // The own arrangement into a ".vis" file the user names, or a ".vis"
  // file the user chooses as the own arrangement; both only while the
  // engine shows its own arrangement.
  void SaveVisualSetup();
  void LoadVisualSetup();
  // Whether `at` (client coordinates) is on the visible label `index` of
  // the sources' row.
  bool IsOverLabel(size_t index, POINT at) const;
  // The engine's source menu under the "PresetType" label; its commands
  // switch the engine's source mode.
  void ShowPresetTypeMenu(POINT at);
  // A source's own settings: the dialog of its type.
  void ShowSourceOptions(int source);
  // The effect names a source type keeps out of the effect dialog.
  static std::string EffectExclusion(int type);

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void BuildFromSkin();
  // Drops the controls and the skin's values of the last window.
  void ForgetSkin();
  // The numbers of the controls whose numbers follow from the controls the
  // skin holds.
  void NumberSkinControls();
  // Each such control (by its number with the default skin) with its
  // number with this skin, 0 when the skin lacks it.
  std::vector<std::pair<UINT, UINT>> NumberedControls() const;
  void CreateButtons();
  void CreateLabels();
  void ApplyRegion();
  // The outline of the panel's state: the skin's, else once the panel was
  // toggled the built-in one; null for none.
  const std::vector<POINT>* CurrentOutline() const;
  // The background of the current panel state: the edit picture while the
  // panel shows, the compact one otherwise.
  const CRV_DIB* CurrentBackground() const;
  void CreateSourceLabels();
  void CreatePictureDisplays();
  void OnZoomSlider(int position);
  // True, after telling the user once, while DirectVideo playback holds
  // the source commands back.
  static bool RefusedForDirectVideo();
  void PaintBackground(HDC dc);
  void ShowSizeMenu();
  // The zoom menu 968 at the button's centre; its command is the monitor's.
  void ShowZoomMenu();
  // The picture's File menu 980 at the button's top left corner.
  void ShowFileMenu();
  // A command of the zoom or File menu; false for any other.
  bool OnPictureMenuCommand(UINT id);
  void StorePlacement();
  void RestorePlacement();
  void EngineRedraw();
  static void MainCommand(UINT id);
  // The engine's song and one of its slots, or null.
  static CTessoSetup* Song();
  static CEffectSetupRecord* Slot(int source);
  void StartSource(int source);
  static void OpenVideoDialog(int source);
  bool OnSourceCommand(UINT id, UINT code);

  CWnd* m_owner = nullptr;
  int m_sizeMode = video_monitor::kSizeHalf;
  static int s_lastSizeMode;
  static SIZE s_sizeLimit;
  static SIZE s_userSize;
  bool m_dragging = false;
  POINT m_dragOrigin{0, 0};
  DWORD m_lastPressTime = 0;
  POINT m_lastPress{0, 0};
  int m_skinWidth = 0, m_skinHeight = 0;
  RECT m_interior{0, 0, 0, 0};
  bool m_hasInterior = false;
  std::vector<POINT> m_compactRegion;
  std::vector<POINT> m_editRegion;
  int m_editPanel = 0;
  // The next Relayout sizes the window even when the picture keeps its size.
  bool m_layoutPending = false;
  int m_menuSource = 0;
  SIZE m_roundCorners{0, 0};
  // Whether the skin names its outlines ("RegionEdit", "RegionNoEdit").
  bool m_skinHasRegions = false;
  bool m_builtInOutline = false;
  CIniFile m_ini;
  video_monitor::ControlIds m_ids = video_monitor::NumberControls(video_monitor::SkinControls{});
  // The monitor draws a copy of the skin's picture; the application's own
  // stays as the skin gave it.
  std::unique_ptr<CRV_DIB> m_background;
  std::unique_ptr<CRV_DIB> m_editBackground;
  // Where the frame stretches when the window outgrows the picture: the
  // columns [left, right) and rows [top, bottom) of the skin's picture.
  RECT m_stretch{0, 0, 0, 0};
  bool m_stretchable = false;
  SIZE m_growth{0, 0};
  RECT m_skinInterior{0, 0, 0, 0};
  struct Placed {
    std::unique_ptr<CRV_UniButton> button;
    // Which control it is (its number with the default skin).
    UINT control;
    RECT skinRect;
    bool panel;
    // Where a movable control stands in the compact state, when the skin
    // says ("NEPos").
    bool hasCompact = false;
    RECT compactRect{0, 0, 0, 0};
  };
  std::vector<Placed> m_buttons;
  std::unique_ptr<CRV_Static> m_loadingLabel;
  struct PlacedLabel {
    std::unique_ptr<CRV_Static> label;
    RECT skinRect;
    bool hasCompact = false;
    RECT compactRect{0, 0, 0, 0};
    UINT control = 0;
  };
  // The rectangle of a control in the present panel state.
  RECT StateRect(const RECT& skinRect, bool hasCompact, const RECT& compactRect) const;
  // Sources A and B, the engine's source mode ("PresetType") and its
  // visual preset ("PresetInfo").
  PlacedLabel m_sourceLabels[4];
  // The picture's name, size and zoom.
  std::vector<PlacedLabel> m_infoLabels;
  std::unique_ptr<CRV_KnobFader> m_zoomSlider;
  RECT m_zoomSliderRect{0, 0, 0, 0};
  std::unique_ptr<CRV_KnobFader> m_speedSlider;
  RECT m_speedSliderRect{0, 0, 0, 0};
  std::unique_ptr<CRV_KnobFader> m_gammaKnob;
  RECT m_gammaKnobRect{0, 0, 0, 0};
  void OnSpeedSlider(int code);
  // The displays that name what the engine shows: "PresetInfo", the
  // "ShowID3" and link checks, "SwitchGlobal".
  void RefreshSetupDisplays();
  // Keeps the console, by the rules for an active-setup change.
  void FollowActiveSetup();
  std::unique_ptr<CTransportBarKDTVidMon> m_avConsole;
  // The controls' tips, with the main window's shortcuts.
  std::unique_ptr<CTessoToolTip> m_toolTip;
  int m_avConsoleHeight = 0;
  bool m_avConsoleWanted = false;
  void ShowSlideshowSpeed(int seconds);
  CAnimateDlgWnd m_preview;
};

// The main window's video monitor: made on, deleted off.
void RegisterVideoMonitor(bool on);
