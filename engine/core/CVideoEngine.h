#pragma once
// The one rendering engine. An output window asks it for a frame; it runs
// its source step, then composes the frame from the shown layers of the
// arrangement it shows: each layer draws its source, runs its effects
// before or after the source, may be dimmed, and is mixed onto the layers
// below. GUI threads hand it values through the parameter cells. Lives in
// the engine thread, which alone renders.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "effects/core/CEffectMask.h"
#include "engine/core/CSetupList.h"
#include "engine/core/EngineServices.h"
#include "engine/core/SharedSize.h"
#include "engine/picture/PanoramaPan.h"
#include "platform/base/WinTypes.h"

class CBitmapInfo;
class CCrossfadeList;
class CVCFFade;
class IVideoCrossfade;
class CEngineOverlays;
class COnScreenText;
class CScrollingTextGenerator;
struct BitmapTextRenderOptions;
struct SlideshowEntry;
struct BITMAPINFOHEADER;
class CEffectParamSet;
class CVideoBitmap;
class CEffectBlock;
class CEffectSetupRecord;
class CRV_Menu;
class CWnd;
class CVideoEngineParameterStore;
class CVideoEngineState;
class CVidEffProcessor;
class CVidParam;
struct InteractiveEffects;
class IVideoArrangement;
class IVideoSources;

class CVideoEngine {
 public:
  // Identifiers of the parameter cells.
  enum : int32_t {
    kRequestRotation = 3,
    kRequestTextDrag = 5,
    kTextOptions = 6,
    kRequestMediaFile = 7,
    kColourStyle = 8,
    kAutoLevels = 9,
    kBlurSharpen = 10,
    kWhitePoint = 11,
    kRequestPickPixel = 12,
    kRequestUndo = 13,
    kRequestRedo = 14,
    kRedEyeMarker = 15,
    kHueSaturationValue = 16,
    kAutoRedEye = 17,
    kColourTemperature = 18,
    kPanoramaView = 19,
  };
  enum : int32_t {
    kSharedCentreOffset = 2,
    kSharedPositionChanged = 3,
    kSharedNewSource = 4,
    kSharedFitZoom = 6,
    kSharedZoomChanged = 7,
  };
  // Update-request bits posted to the main window with message 1345.
  static constexpr UINT kRefreshMessage = 1345;
  static constexpr DWORD kUpdateArrangement = 0x1;
  static constexpr DWORD kUpdatePicture = 0x2;

  // What the output window asks of a frame.
  struct FrameTarget {
    bool fullFrame = false;
    bool forcedFrame = false;
    // The clip a preview plays with its own settings (the video dialog's):
    // the frame shows that clip alone at its position, which the frame
    // moves on; null for the shown arrangement. The caller holds the
    // preview's lock around the call.
    CEffectBlock* clip = nullptr;
  };

  CVideoEngine();
  ~CVideoEngine();
  CVideoEngine(const CVideoEngine&) = delete;
  CVideoEngine& operator=(const CVideoEngine&) = delete;

  // The cells (1 success, 0 failure or no value).
  int PostRequestInt(int32_t id, int32_t value);
  int PostRequestPair(int32_t id, int32_t first, int32_t second);
  int PostRequestBlob(int32_t id, const void* bytes, size_t length);
  int GetStateInt(int32_t id, int32_t* value);
  int GetStateBlob(int32_t id, void* bytes, size_t length);
  // The newest value of a picture-edit cell: the request while one waits,
  // else the picture's state. Commands that step a value or change one
  // member of a block start from it.
  int GetNewestInt(int32_t id, int32_t* value);
  int GetNewestBlob(int32_t id, void* bytes, size_t length);
  int SetSharedInt(int32_t id, int32_t value);
  int SetSharedBlob(int32_t id, const void* bytes, size_t length);
  int GetSharedInt(int32_t id, int32_t* value);
  int GetSharedBlob(int32_t id, void* bytes, size_t length);
  // Writes the shared block only while it still holds `expected`.
  int ReplaceSharedBlob(int32_t id, const void* expected, const void* bytes, size_t length);
  // Used by the engine thread's frame only.
  bool IsRequestPending(int32_t id);
  int TakeRequestInt(int32_t id, int32_t* value, bool take = true);
  int TakeRequestPair(int32_t id, int32_t* first, int32_t* second, bool take = true);
  int TakeRequestBlob(int32_t id, void* bytes, size_t length, bool take = true);
  int WriteStateInt(int32_t id, int32_t value);
  int WriteStateBlob(int32_t id, const void* bytes, size_t length);

  // Frame buffers are 24-bit bottom-up DIBs: a 40-byte header, then rows
  // padded to 4 bytes. 1 when a new frame was composed.
  int RenderFrame(const FrameTarget* target, int width, int height, BYTE* bufferA, BYTE* bufferB, int compose,
                  HWND window);
  int GetLayerCount() const { return m_layerCount; }
  // A video slot (a layer playing a video file) gets the file of its
  // player file record as its own source, from which the frames are read
  // by number; its old source goes first. The slot takes the file's frames,
  // rate and size. False when the file gives no frames or the program
  // registered no video sources. GUI thread.
  bool OpenSlotVideo(CEffectSetupRecord& slot);
  // The slot's source goes; no effect for a slot without one.
  void ReleaseSlotVideo(CEffectBlock& slot);
  // The next composed frame goes to the clipboard as a DIB, as shown.
  void CopyFrameToClipboard() {
    m_clipboardCopy = 1;
    SetRedraw();
  }
  SIZE GetFrameSize() const { return m_frameSize; }
  SIZE GetOutputSize() const { return m_outputSize; }

  // A frame is composed anew only while redraw is set; almost every change
  // sets it.
  void SetRedraw() { m_redraw = 1; }
  bool IsRedrawSet() const { return m_redraw != 0; }
  bool IsRenderingEnabled() const { return m_renderingEnabled != 0; }
  void EnableRendering(bool enable) { m_renderingEnabled = enable ? 1 : 0; }
  void EnableEffects(bool enable) { m_effectsEnabled = enable ? 1 : 0; }
  void AddUpdateRequest(DWORD bits) { m_updateBits |= bits; }
  int GetAspectMode() const { return m_aspectMode; }
  void SetAspectMode(int mode) { m_aspectMode = mode; }
  // The program's "Stretch small pictures": a picture smaller than the
  // frame is drawn enlarged to fit it, else at its own size; read from
  // the program setting at construction. A change shows the picture anew.
  bool IsStretchingSmallPictures() const { return m_stretchSmall != 0; }
  void SetStretchSmallPictures(bool on);
  // Overlays over the final frame: bit 0 the video descriptor, bit 1 the
  // music tags; the fade level is their alpha (0-255).
  void SetOverlayFlags(int flags);
  int GetOverlayFlags() const { return m_overlayFlags; }
  void SetOverlayFadeLevel(int level);
  CEngineOverlays& GetOverlays() { return *m_overlays; }
  // A text over the frames for `durationMs` from its first frame; 0 or less
  // ends a running one. Any thread.
  void ShowOnScreenText(const char* text, int durationMs);
  bool IsOnScreenTextActive();
  // The gamma over every frame: -32767 (darkest) to 32767 (lightest), 0
  // leaves the frames as they are. Any thread.
  void SetMasterGamma(int value);
  int GetMasterGamma() const { return m_masterGamma.load(); }
  // The byte table of a gamma value.
  static void BuildGammaTable(int value, BYTE table[256]);
  // The process-wide effect value of the global effect (0 = off).
  void SetGlobalEffectValue(int32_t value) { m_globalEffectValue = value; }

  // The arrangement the frames show, as the last frame chose it: the song
  // the playlist player plays (else the other deck's) while it has video
  // layers in use, else the engine's own.
  IVideoArrangement* GetActiveSetup();
  // The player's songs are about to go: waits for a frame in progress and
  // shows the own arrangement until the next frame chooses again. GUI
  // thread.
  void ForgetPlayerSongs();
  IVideoArrangement& GetOwnArrangement() { return *m_ownArrangement; }
  // Writes the own arrangement as a visual setup (".vis"); false when the
  // file could not be written (an old file then stays as it was).
  bool SaveVideoSetup(const char* path);
  CVidEffProcessor& GetProcessor() { return *m_processor; }
  // Once, after the effect catalogue: the pointer glow, swirls and ripple.
  void CreateInteractiveEffects();
  const InteractiveEffects* GetInteractiveEffects() const { return m_interactiveShared.load(); }

  // Shows the picture file in the engine's own arrangement (its slideshow
  // setup's picture layer) from the next frame on; `next` is loaded ahead.
  // A playing song that shows its video layers lets go of them first, so
  // the call belongs to the GUI thread while songs play.
  void ShowPictureFile(const char* path, const char* next);
  // How a slideshow shows its picture: blended in from the one before by a
  // crossfade of the loaded kinds, with or without the picture's
  // proportions.
  struct SlideLook {
    bool fade = false;
    int fadeMs = 0;
    int crossfadeId = 0;
    bool keepProportions = true;
  };
  // Shows the picture as a slide: the crossfade is chosen now, for this
  // change. Any thread.
  void ShowSlideFile(const char* path, const char* next, const SlideLook& look);
  // The crossfades read from the definitions file when the engine was made.
  const CCrossfadeList& GetCrossfades() const { return *m_crossfades; }
  // The crossfade the last slide change chose; null for none.
  const IVideoCrossfade* GetSlideCrossfade() const { return m_slideCrossfade.load(); }
  // How long one pass of the pan across a photo takes at the frame's size,
  // in milliseconds, for a photo whose side file has it pan as a panorama;
  // nothing for any other photo, one that is no panorama in the frame (or
  // before the first frame) and a file that cannot be read. Any thread.
  std::optional<int> GetMotionRunTimeMs(const char* path) const;
  // The picture the frames show, empty for none.
  std::string GetShownPicture();
  // The source the own arrangement comes from (the modes of CSetupList)
  // and the setups of its folder.
  int GetSourceMode() const { return m_sourceMode; }
  const CSetupList& GetSetupList() const { return m_setups; }
  // Chooses the source of the own arrangement; 1 when the mode's source is
  // there. The visualisers (and the fixed setups) list their folder and
  // show its first setup from the next frame on. Any thread; the Internet
  // stream asks for its address, the slideshow for its pictures and the
  // video file and the movie for their file first, so they want the GUI
  // thread.
  int SetSourceMode(int mode);
  // The folder slideshow last chosen (its dialog's values).
  FolderSlideshow GetFolderSlideshow();
  // The source menu: the named modes among 3, 1, 5 and 4, in this order,
  // each with command kSourceModeCommand + mode, sent to `window`.
  static constexpr UINT kSourceModeCommand = 2000;
  static const char* GetSourceModeName(int mode);
  static void BuildSourceModeMenu(CRV_Menu& menu);
  void ShowSourceModeMenu(CWnd* window, int x, int y);
  // Steps to the menu's next mode after the current one (from the first
  // for a mode the menu lacks), passing over a mode whose source is
  // missing unless it asked the user; 1 when the mode changed. GUI thread.
  int NextPresetType();
  // Whether switching to `mode` asks the user for its source first.
  static bool AsksForSource(int mode);
  // The address the Internet stream source shows.
  std::string GetStreamAddress();
  // The file the video file and movie sources show; empty before one was
  // chosen.
  std::string GetVideoFilePath();
  // Where the own arrangement came from.
  enum : int { kOwnNone = 0, kOwnFromList = 1, kOwnAnalyzer = 2, kOwnPowerOut = 3 };
  // The name of the setup on show, as the setup menu and the status show it.
  std::string GetActiveSetupName();
  // The preset steps and fixed setups, taken by the next frame. Any thread.
  void RequestNextPreset() { RequestPreset(kPresetNext); }
  void RequestPreviousPreset() { RequestPreset(kPresetPrevious); }
  // The visual setups of the current mode (with the automatic choice and
  // the fixed meters in the visualiser mode) as a menu at a screen point;
  // nothing without a list. The choice is taken by the next frame. GUI
  // thread.
  void ShowPresetMenu(CWnd* window, int x, int y);
  enum : UINT { kNoVisualsCommand = 1998, kAutomaticCommand = 1999, kPeakMeterCommand = 1995,
                kSpectrumCommand = 1996, kVisualsCommand = 35096, kPresetCommand = 2000 };
  static constexpr int kPresetMenuEntries = 99;
  // What a command of the preset menu asks for; false for another one.
  bool OnPresetCommand(UINT command);
  // Whether the frames show the engine's own arrangement rather than a
  // player's song.
  bool IsOwnSetupActive() { return GetActiveSetup() == m_ownArrangement.get(); }
  // Links the own arrangement's video slots with the song the program
  // plays from its album and tells the user (over `parent`) whether it
  // could; 1 when linked. GUI thread.
  int ConnectToPlayingSong(CWnd* parent);
  // A visual setup file (".vis") as the own arrangement from the next
  // frame on, the automatic choice off. Any thread.
  void RequestSetupFile(const std::string& path);
  // The global video setups a playlist brings (the 24 layers of its
  // song): from the next frame on the own arrangement holds their video
  // layers, in the playlist mode, with the automatic choice off and every
  // request dropped. Any thread.
  void TakeGlobalVideoSetups(std::vector<CEffectSetupRecord> layers);
  // Copies of the two video layers (16 and 17) of the arrangement the
  // frames show, as a playlist stores them. Any thread.
  std::vector<CEffectSetupRecord> GetShownVideoLayers();
  // The frames show the own arrangement again: the songs that play let go
  // of their video layers. GUI thread.
  void TakeOwnSetup();
  // The own arrangement takes the frames back from a song that shows its
  // video layers.
  void GiveUpPlayerVideo();
  CVideoBitmap& GetPictureQueue() { return *m_pictures; }
  // While no window shows frames: the picture asked for next is loaded
  // ahead, at the size of the last frame, so that it shows at once later.
  // Engine thread.
  void AdvancePictureQueue();
  // Drops every loaded picture and slideshow of the queue and loads the
  // shown picture again at the next frame, as after its development options
  // changed. Any thread.
  void FlushPictureQueue();
  // Waits at most 1,000 ms until the next picture frame has been applied;
  // true when it was.
  bool WaitForRender();
  // Zoom of the picture view: in by 1.2 up to 100, out by 1/1.2 down to
  // 0.01, each rounded; off shows the whole picture again.
  // One step in or out about a point of the view, given from the view's
  // centre: the picture under it stays there.
  void ZoomIn(int x = 0, int y = 0);
  void ZoomOut(int x = 0, int y = 0);
  void SetZoom(bool on, double factor);
  // 1 and the factor while zoomed, else 0.
  int GetZoom(double* factor);
  // The factor the shown photo stands at in the frame: the zoom while
  // zoomed, else its fit into the frame (small photos stay at their size
  // unless they are stretched); 0 when no photo is shown.
  double GetViewZoom();
  // The program's own data folder (drive form, with a backslash); the
  // setups are read below it. Tests point it elsewhere.
  static void SetDataFolder(const char* folder);
  static std::string GetDataFolder();

  // ---- edit modes (CVideoEngineState) ----------------------------------
  // Switches under the edit-mode lock; 1 when the mode changed.
  int SetEditMode(int id);
  int GetEditModeId();
  // The mode object of an identifier, null for none (tests and the menu's
  // check marks).
  CVideoEngineState* GetEditMode(int id);
  // The output windows' mouse input, client pixels; each goes to the
  // current mode, and on to the next when the mode hands over.
  void OnMouseMove(UINT flags, int x, int y);
  void OnLButtonDown(UINT flags, int x, int y);
  void OnLButtonUp(UINT flags, int x, int y);
  void OnRButtonDown(UINT flags, int x, int y);
  void OnRButtonUp(UINT flags, int x, int y);
  void OnMouseWheel(UINT flags, int delta, int x, int y);
  void OnButtonDblClk(UINT flags, int x, int y);
  // The crop is reset and the current mode is reset (and left for as long
  // as it hands over).
  void ResetImageArea();
  void SetRectangleMode(bool on);
  void SetRedEyeMode(bool on);
  void SetBypass(bool on);
  void SetHorizonMode() { SetEditMode(5); }
  bool IsHorizonMode() { return GetEditModeId() == 5; }
  bool IsRectangleMode();
  void BackToNormalMode() { SetEditMode(1); }
  bool IsBypassed() const { return m_bypass != 0; }
  void SetBypassFlag(bool on) { m_bypass = on ? 1 : 0; }

  // ---- what the modes and the command executor use --------------------
  HWND GetMainWindow() const;
  // Zoomed as the modes see it: never while a mode of kind 0 is current,
  // always in one of kind 2, remembered in between.
  bool GetZoomState();
  // The whole picture fitted into the view again.
  void FitZoomToView();
  // Zooms onto a rectangle of the view; false when the picture refuses.
  bool ZoomToSelection(const RECT& selection);
  // Percent of the picture's width and height that the view shows.
  bool GetVisiblePercent(double& width, double& height);
  // Where the picture's text was last drawn (bottom-up frame pixels);
  // false while it is not drawn.
  bool GetPictureTextRect(RECT& rect);
  // The program's comment editing: while on, the shown picture's comment
  // stands over the frames, where the normal mode lets it be dragged.
  void SetCommentEditing(bool on);
  bool IsCommentEditing() const { return m_commentEditing.load(); }
  // Engine thread: the shown picture's comment over the picture's part of
  // the frame, when comment editing is on and a single picture shows.
  bool DrawPictureText(BYTE* frame, int width, int height);
  bool IsAspectConstrained() const { return m_aspectMode != 0; }
  // The aspect box (width, height) of the current aspect choice.
  SIZE GetAspectBox();
  // The crop aspect presets' commands, "4 : 3 (landscape)" 35141 to "Free"
  // 35150: the aspect each chooses, -1 for any other command.
  static int AspectModeForCommand(UINT command);
  // Takes the preset's aspect and has the picture drawn anew; false (and
  // nothing changes) for a command that names no preset.
  bool SelectAspectByCommand(UINT command);
  // The record of the picture last rendered; false while none was.
  bool GetShownRecord(CBitmapInfo& record);
  // The text over the picture on show and its look, waiting at most
  // `waitMs` for the record; false while none is shown or after the wait.
  bool GetShownText(std::string& text, BitmapTextRenderOptions& options, DWORD waitMs);
  // The crop of the picture on show in view pixels.
  bool GetCropFrameInView(RECT& crop);
  // View pixels; the next picture frame makes it the picture's crop.
  void SetCropRectangle(const RECT& crop);
  // The view's crop: the part of the picture the frame shows now.
  void CropToFrame();
  void SetManualRedEyeRect(const RECT& rect);
  // Eyes found by the automatic removal in the photo `path` (picture
  // pixels, rows from the top): the next frame of that photo adds them as
  // one undoable step; a frame of another photo drops them.
  void AddDetectedRedEyes(const std::string& path, const std::vector<RECT>& eyes);
  // A zoomed view was panned: the picture prepares its view again.
  void SetMovedMark() { m_movedMark = 1; }
  // Rotates the picture on show by `degrees` at the next frame; its
  // working image records the edit.
  void RotatePicture(double degrees);
  // The rotation the picture on show holds; false while none is shown.
  bool GetShownRotation(double& degrees);
  // The tone group of the picture on show (gamma, brightness, contrast,
  // colour angle and strength, the three selective gammas), with a change
  // not yet applied included; zeros while no picture is shown.
  void GetToneValues(int32_t values[8]);
  // Sets gamma, brightness, contrast and the three selective gammas.
  void SetToneValues(const int32_t values[8]);
  void SetColorCorrection(int32_t angle, int32_t strength);
  void ClearRedEyes() { m_clearRedEyesMark = 1, SetRedraw(); }
  // The picture's edits go into its file at the next frame.
  void FinalisePicture() { m_finaliseMark = 1, SetRedraw(); }
  // For the GUI thread, which needs the answer at once: the shown picture's
  // edits go into its file now (1 on success; its undo list is emptied),
  // or are dropped with its side file. Both show the picture anew.
  int FinaliseShownPicture();
  bool DiscardShownEdits();
  // The shown photo takes back its kept original (its undo list is
  // emptied) and shows anew; false without one or when the copy failed.
  bool RevertShownPicture();
  bool HasShownOriginal();
  // Whether the shown picture holds edits that are not in its file and
  // were made while it is shown.
  bool HasShownEdits();
  void SetCommentText(const char* text);
  // A comment written into a picture's side file by others (the lists'
  // comment column): the queued picture of `path` (the one on show for
  // null) takes it, so that it shows and its next save keeps it. Any
  // thread.
  void SetPictureComment(const char* text, const char* path);
  // The panorama view's scroller: started in a direction with a speed, or
  // stopped; scrolled by pixels.
  void StartPanoramaScroll(bool on, int direction, int speed);
  void ScrollPanorama(int pixels);
  int GetPanoramaScrollSpeed() const { return m_panoramaSpeed; }
  // Where the pan across a panorama on show stands (its left edge in the
  // picture scaled to the view's height); 0 while none is shown.
  int GetPanoramaPosition();

 private:
  // The slideshow source: its dialog, then the main window shows the
  // chosen picture or the folder's photos one after the other.
  int ChooseFolderSlideshow();
  // The video file and movie sources: the file's dialog; the setups of the
  // mode's folder then show it in the layer that takes the mode's file.
  int ChooseVideoFile(int mode);
  // Hands the chosen file to the loaded own arrangement (source lock held).
  void PutVideoFileIntoSetup();
  // Members that later parts of the engine fill: the source step, the view
  // reset of the edit modes, the picture layer, the layer mixer, overlays
  // and marks, the picture queue's repaint.
  void RunSourceStep();
  void ResetView();
  void RenderPictureLayer(CEffectSetupRecord& layer, BYTE* bits, int width, int height);
  // `drawn`, when given, takes the size of the frame's part the picture fills.
  static bool DrawPicture(BITMAPINFOHEADER* frame, const BITMAPINFOHEADER* picture, int width, int height,
                          bool keepAspect = true, SIZE* drawn = nullptr);
  bool LoadPictureSetup(const char* path);
  // Draws `part` of the picture (rows from the top) into the frame.
  // Without `enlarge` a part smaller than the frame is drawn at its own
  // size, centred.
  static bool DrawPicturePart(BITMAPINFOHEADER* frame, const BITMAPINFOHEADER* picture, int width, int height,
                              const RECT& part, bool enlarge = true);
  // The visual setup at `path` becomes the own arrangement, its layers
  // shown; none (or one that cannot be read) leaves it empty.
  bool LoadVisualSetup(const std::string& path);
  // The source step's part without a picture request: a chosen setup and
  // the automatic cycling. Under the source lock.
  void RunSetupStep();
  // Loaded with the first frame that shows an overlay: the skin is read
  // once the main window has chosen it.
  void LoadOverlays();
  void DrawOverlays(BYTE* bits, int width, int height);
  void DrawTextOrMarks(BYTE* bits, int width, int height);
  void DrawModeMarks(BYTE* bits, int width, int height, bool hint);
  // Takes the cells and marks into the frame's record.
  // `path`: the photo the frame renders.
  void ApplyRequests(CBitmapInfo& record, const std::string& path);
  // Marks the waiting edits as made for the photo last asked for.
  void StampEdit(int32_t id);
  // Drops the waiting edits when they were made for another photo than
  // `path`.
  void DropEditsOfAnotherPicture(const std::string& path);
  // A drag of the picture's comment becomes its new position.
  void ApplyTextDrag(CBitmapInfo& record);
  void PublishState(const CBitmapInfo& record);
  void LeaveBypass();
  void CreateEditModes();
  void Dispatch(const std::function<void(CVideoEngineState&)>& call);
  void RepaintPicture(HWND) {}

  void PutFrameOnClipboard(const BYTE* bits, int width, int height);
  void ZoomStep(bool in, int x, int y);
  // Into the zoom mode unless zoomed already.
  void EnterZoomMode();
  // The zoom that fits the picture on show into the frame and the centre
  // that shows it whole, in pixels of the picture so zoomed; false while
  // none is shown.
  bool FittedZoom(double& zoom, POINT& centre);
  // The part of the zoomed section (rows from the top) that the frame
  // shows around `centre`; a centre the picture's edge held back is
  // written back.
  RECT ShowZoomedPart(POINT centre, POINT origin, SIZE section, int width, int height, double zoom);

  void PickPixel(const BYTE* shownBuffer, int width, int height);
  void ApplyGlobalEffectValue();
  int RenderClip(CEffectBlock& clip, BYTE* buffer, int width, int height);
  int RenderLayer(CEffectSetupRecord& layer, int number, int total, BYTE* bufferA, BYTE* bufferB, int width,
                  int height);
  void RunLayerEffects(CEffectSetupRecord& layer, BYTE* bits, int width, int height);
  // A clip's frame: from its own video source when it has one, else from
  // the song's streams; false when no picture came.
  bool DrawClipFrame(CEffectBlock& clip, BYTE* bits, int width, int height);
  // A layer's own video source at the layer's frame, copied into its
  // rectangle; false when no picture came.
  bool DrawSourceFrame(CEffectBlock& block, BYTE* bits, int width, int height);
  // The picture of the layer's network stream, black while it gives none;
  // a layer whose path is no stream address draws nothing.
  void DrawStreamFrame(CEffectBlock& block, BYTE* bits, int width, int height);
  void PostUpdateRequests();
  void ReadSettings();
  void WriteSettings();

  std::unique_ptr<CVideoEngineParameterStore> m_store;
  std::unique_ptr<CVideoBitmap> m_pictures;
  // The picture asked for by the GUI, taken by the next source step.
  std::timed_mutex m_sourceLock;
  std::string m_requestedPicture;
  std::string m_requestedNext;
  bool m_pictureRequested = false;
  bool m_pictureSetupLoaded = false;
  // The visualisers cycle by themselves until a source is chosen.
  int m_sourceMode = CSetupList::kVisualizer;
  std::string m_streamAddress;
  std::string m_videoFilePath;
  std::vector<uint8_t> m_videoFileRecord;
  FolderSlideshow m_folderSlideshow;
  CSetupList m_setups;
  int m_ownSourceKind = kOwnFromList;
  // The setup a GUI thread chose, -1 for none; taken by the source step.
  std::atomic<int> m_requestedIndex{-1};
  std::atomic<int> m_masterGamma{0};
  // The table of the gamma last applied; engine thread.
  int m_gammaTableValue = 0;
  BYTE m_gammaTable[256] = {};
  void ApplyMasterGamma(BYTE* frame, int width, int height);
  enum : int { kPresetNone, kPresetReset, kPresetNext, kPresetPrevious, kPresetAnalyzer, kPresetPowerOut, kPresetFile };
  std::atomic<int> m_presetRequest{kPresetNone};
  void RequestPreset(int request) {
    m_presetRequest = request;
    m_redraw = 1;
  }
  // A pending preset request, under the source lock; false for none.
  bool TakePresetRequest(DWORD now);
  // The setup file asked for, taken with the preset requests.
  std::string m_requestedSetupFile;
  // The playlist's global setups, taken by the next source step.
  std::vector<CEffectSetupRecord> m_globalSetups;
  bool m_globalSetupsPending = false;
  void TakePendingGlobalSetups();
  // Chooses the arrangement the frames show (source step).
  void EvaluateActiveSetup();
  // The song names last seen: of the arrangement shown, and of the
  // player's current song now and at the last automatic check.
  std::string m_activeSongName;
  std::string m_playerSongName;
  std::string m_playerSongSeen;
  // The first setup of the list has not been shown since the start.
  bool m_firstSong = true;
  std::mutex m_shownLock;
  std::string m_shownPicture;
  // Picture frames applied; WaitForRender waits for the count to move.
  std::mutex m_renderWaitLock;
  std::condition_variable m_rendered;
  unsigned m_pictureFrames = 0;
  std::mutex m_zoomLock;
  bool m_zoomed = false;
  double m_zoom = 1.0;
  std::vector<BYTE> m_scratch;
  std::vector<BYTE> m_fadeFrame;
  // The playlist entry the own arrangement's picture layer plays.
  std::unique_ptr<SlideshowEntry> m_slideEntry;
  // The sequencer of slides, apart from the layer's own picture.
  std::unique_ptr<SlideshowEntry> m_slideshowEntry;
  std::unique_ptr<CCrossfadeList> m_crossfades;
  std::unique_ptr<CVCFFade> m_layerFade;
  std::atomic<IVideoCrossfade*> m_slideCrossfade{nullptr};
  // Set with the requested picture, under the source lock.
  bool m_requestedSlide = false;
  SlideLook m_requestedLook;
  // The look of the picture the frames show; the render thread's.
  bool m_showingSlide = false;
  SlideLook m_look;
  std::atomic<DWORD> m_nextCallTime{0};
  std::unique_ptr<CVidEffProcessor> m_processor;
  std::unique_ptr<CVidParam> m_analysis;
  std::unique_ptr<InteractiveEffects> m_interactive;
  // The same, for the GUI threads' right clicks: null until made.
  std::atomic<InteractiveEffects*> m_interactiveShared{nullptr};
  std::unique_ptr<IVideoArrangement> m_ownArrangement;
  std::unique_ptr<CEngineOverlays> m_overlays;
  bool m_overlaysLoaded = false;
  std::mutex m_textLock;
  std::unique_ptr<COnScreenText> m_onScreenText;
  std::atomic<bool> m_commentEditing{false};
  // The comment over the frames: its generator is the render thread's,
  // its last rectangle (bottom-up) is read by the GUI thread's modes.
  std::unique_ptr<CScrollingTextGenerator> m_pictureText;
  std::mutex m_pictureTextLock;
  bool m_pictureTextDrawn = false;
  RECT m_pictureTextRect{0, 0, 0, 0};
  // The size the shown picture takes in the frame; under m_shownLock.
  SIZE m_displayedPicture{0, 0};
  std::unique_ptr<CEffectParamSet> m_ownParams;
  std::atomic<IVideoArrangement*> m_activeSetup{nullptr};
  // Held for a whole frame.
  std::mutex m_frameLock;
  std::mutex m_renderLock;
  HWND m_targetWindow = nullptr;
  SharedSize m_frameSize;
  SharedSize m_outputSize;
  SIZE m_maxPictureSize{0, 0};
  int m_layerCount = 0;
  CEffectMask m_globalMask{0};
  std::atomic<int32_t> m_globalEffectValue{0};
  // Edit modes: created once, the first current.
  std::recursive_mutex m_modeLock;
  std::vector<std::unique_ptr<CVideoEngineState>> m_modes;
  CVideoEngineState* m_mode = nullptr;
  bool m_zoomRemembered = false;
  std::atomic<int> m_bypass{0};
  std::atomic<int> m_stretchSmall{1};
  // Pending marks, passed to the picture at its next frame.
  std::mutex m_markLock;
  bool m_tonePending = false;
  int32_t m_tone[8] = {};
  bool m_cropPending = false;
  RECT m_crop{0, 0, 0, 0};
  bool m_redEyePending = false;
  RECT m_redEyeRect{0, 0, 0, 0};
  std::vector<RECT> m_detectedRedEyes;
  std::string m_detectedRedEyesPath;
  // The photo last asked for, and the one the waiting edits were made for:
  // an edit still waiting when another photo comes on show is dropped, not
  // laid on that one.
  std::string m_askedPicture;
  std::string m_editsFor;
  bool m_commentPending = false;
  std::string m_comment;
  std::atomic<int> m_resetCropMark{0};
  std::atomic<int> m_clearRedEyesMark{0};
  std::atomic<int> m_finaliseMark{0};
  std::atomic<int> m_movedMark{0};
  std::atomic<int> m_panoramaSpeed{0};
  // The pan across a panorama: moved by the picture frame, taken over by
  // the panorama mode's drags and flicks on the GUI thread.
  std::mutex m_panoramaLock;
  PanoramaPan m_panoramaPan;
  bool m_panoramaShown = false;
  std::unique_ptr<CBitmapInfo> m_shownRecord;
  std::string m_lastFramePicture;
  std::atomic<int> m_redraw{0};
  std::atomic<int> m_clipboardCopy{0};
  std::atomic<int> m_renderingEnabled{1};
  std::atomic<int> m_effectsEnabled{1};
  // The video slots' sources, made on first use: the GUI thread opens and
  // releases them, the rendering thread reads their frames.
  std::mutex m_videoSourceLock;
  std::unique_ptr<IVideoSources> m_videoSources;
  std::atomic<DWORD> m_updateBits{0};
  int m_aspectMode = 0;
  // Settings of the section Setup, written back at the end.
  int m_crossfadeAllowed = 1;
  int m_videoDescriptor = 0;
  int m_musicTags = 0;
  std::atomic<int> m_overlayFlags{0};
  std::atomic<int> m_overlayFadeLevel{128};
};
