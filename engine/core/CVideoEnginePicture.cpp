// The picture layer: the engine's own arrangement shows a picture file
// through its slideshow setup, whose picture layer draws the picture queue's
// working image fitted into the frame, with the picture's tone and colour
// edits rendered live over it.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <vector>

#include "effects/core/CEffectBlock.h"
#include "effects/processor/CVidEffProcessor.h"
#include "engine/core/CVideoEngine.h"
#include "engine/core/EngineServices.h"
#include "effects/crossfade/CCrossfadeList.h"
#include "effects/crossfade/CVCFFade.h"
#include "engine/picture/CSlideShow.h"
#include "engine/picture/CVideoBitmap.h"
#include "engine/picture/PictureZoom.h"
#include "engine/modes/CVideoEngineState.h"
#include "engine/setup/CEffectSetupRecord.h"
#include "engine/setup/IVideoArrangement.h"
#include "engine/setup/PhotoSetup.h"
#include "engine/undo/CTessoUndoManager.h"
#include "engine/undo/IRvDocument.h"
#include "gfx/dib/DibPixelFunctions.h"
#include "imaging/bake/EditBake.h"
#include "imaging/dib/DibUtility.h"
#include "imaging/import/CImageImport.h"
#include "imaging/record/CBitmapInfo.h"
#include "imaging/save/CKeptOriginal.h"
#include "imaging/sidefile/CJpxFileExif.h"
#include "imaging/sidefile/CTessoJpxFile.h"
#include "platform/files/SpecialFolders.h"
#include "platform/kernel/Kernel.h"
#include "platform/kernel/Time.h"

using namespace effectblock;

namespace {

constexpr int kVideoEnginePictureDibHeaderBytes = 40;
using photosetup::kPictureLayer;
constexpr DWORD kSourceLockWaitMs = 10000;
constexpr DWORD kRenderWaitMs = 1000;
// The slideshow values of a picture layer.
constexpr int kSlideshowCrossfade = 360;
constexpr int kSlideshowSeconds = 362;
// The side file's panorama setting that lets the picture pan by itself.
constexpr int kPanoramaScrollingOn = 2;

std::mutex g_folderLock;
std::string g_dataFolder;

std::string DataFolder() {
  std::lock_guard<std::mutex> hold(g_folderLock);
  if (!g_dataFolder.empty()) return g_dataFolder;
  return platform::GetProgramDataFolder() + "\\";
}

// A picture shown fitted into the frame, with its edits; a smaller one is
// enlarged to fit only when `stretchSmall`.
void FitView(PictureViewState& view, int width, int height, bool stretchSmall) {
  view.fitToView = 1;
  view.enlargeSmall = stretchSmall ? 1 : 0;
  view.keepAspect = 1;
  view.applyEdits = 1;
  view.targetWidth = width;
  view.targetHeight = height;
  // A large photo need not be decoded at full size.
  view.decodeForView = 1;
}

}  // namespace

std::string CVideoEngine::GetDataFolder() { return DataFolder(); }

void CVideoEngine::SetDataFolder(const char* folder) {
  std::lock_guard<std::mutex> hold(g_folderLock);
  g_dataFolder = folder ? folder : "";
}

void CVideoEngine::GiveUpPlayerVideo() {
  // A song with video layers in use would keep the frames: the picture
  // takes them over. Not under the source lock: the songs' locks may be
  // held by someone who waits for the frame.
  if (m_activeSetup.load()) TakeOwnSetup();
}

void CVideoEngine::ShowPictureFile(const char* path, const char* next) {
  GiveUpPlayerVideo();
  {
    std::lock_guard<std::timed_mutex> hold(m_sourceLock);
    m_requestedPicture = path ? path : "";
    m_requestedNext = next ? next : "";
    m_pictureRequested = true;
    m_requestedSlide = false;
  }
  {
    std::lock_guard<std::mutex> hold(m_markLock);
    m_askedPicture = path ? path : "";
  }
  SetRedraw();
}

void CVideoEngine::ShowSlideFile(const char* path, const char* next, const SlideLook& look) {
  GiveUpPlayerVideo();
  {
    std::lock_guard<std::timed_mutex> hold(m_sourceLock);
    m_requestedPicture = path ? path : "";
    m_requestedNext = next ? next : "";
    m_pictureRequested = true;
    m_requestedSlide = true;
    m_requestedLook = look;
    // Chosen once a change: "Random" picks anew for every picture.
    m_slideCrossfade = look.fade ? m_crossfades->Choose(look.crossfadeId) : nullptr;
  }
  {
    std::lock_guard<std::mutex> hold(m_markLock);
    m_askedPicture = path ? path : "";
  }
  SetRedraw();
}

void CVideoEngine::FlushPictureQueue() {
  m_pictures->Clear();
  {
    std::lock_guard<std::timed_mutex> hold(m_sourceLock);
    m_pictureRequested = !m_requestedPicture.empty();
  }
  m_updateBits |= kUpdatePicture;
  SetRedraw();
}

std::optional<int> CVideoEngine::GetMotionRunTimeMs(const char* path) const {
  // With panoramas kept still the picture shows fitted, for the slide's own
  // time.
  if (!path || !*path || engine::ReadEngineSetting("PanoramaViewAllowed", 1) == 0) return std::nullopt;
  bool quarterTurn = false;
  {
    CJpxFileExif side(path);
    if (!side.IsValid() || side.GetPanoramaScrolling() != kPanoramaScrollingOn) return std::nullopt;
    // The pan crosses the picture as it is shown: a quarter turn, stored
    // or from the camera's orientation, swaps its sides.
    const double turn = std::fmod(std::fabs(side.GetRotation()), 180.0);
    quarterTurn = turn > 45.0 && turn < 135.0;
  }
  // The header is enough: the pan scales the picture to the frame's height.
  CImageImport import;
  IMAGE_IMPORT_INFO info{};
  if (import.Open(path) != IMPORT_OK || import.GetImageInfo(&info, 1, nullptr) != IMPORT_OK) return std::nullopt;
  const SIZE frame = m_frameSize;
  const int width = quarterTurn ? info.height : info.width, height = quarterTurn ? info.width : info.height;
  const int ms = picturezoom::PanoramaDurationMs(frame.cx, frame.cy, width, height);
  if (ms <= 0) return std::nullopt;
  return ms;
}

std::string CVideoEngine::GetShownPicture() {
  std::lock_guard<std::mutex> hold(m_shownLock);
  return m_shownPicture;
}

int CVideoEngine::FinaliseShownPicture() {
  const std::string path = GetShownPicture();
  if (path.empty()) return 0;
  const int done = m_pictures->FinalisePicture(path.c_str());
  SetRedraw();
  return done;
}

bool CVideoEngine::DiscardShownEdits() {
  const std::string path = GetShownPicture();
  if (path.empty()) return false;
  const bool done = m_pictures->DiscardEdits(path.c_str());
  if (done)
    if (CTessoUndoManager* undo = GetTessoUndoManager()) {
      CSimpleTessoDocument document(path.c_str());
      undo->ClearFile(&document);
    }
  SetRedraw();
  return done;
}

bool CVideoEngine::RevertShownPicture() {
  const std::string path = GetShownPicture();
  if (path.empty() || !m_pictures->RevertToOriginal(path.c_str())) return false;
  if (CTessoUndoManager* undo = GetTessoUndoManager()) {
    CSimpleTessoDocument document(path.c_str());
    undo->ClearFile(&document);
  }
  AddUpdateRequest(kUpdatePicture);
  SetRedraw();
  return true;
}

bool CVideoEngine::HasShownOriginal() {
  const std::string path = GetShownPicture();
  return !path.empty() && CKeptOriginal(path).Exists();
}

void CVideoEngine::SetPictureComment(const char* text, const char* path) {
  const std::string picture = path ? std::string(path) : GetShownPicture();
  if (picture.empty() || !text) return;
  m_pictures->SetPictureComment(picture.c_str(), text);
  m_updateBits |= kUpdatePicture;
  SetRedraw();
}

bool CVideoEngine::HasShownEdits() {
  // Changes made while the photo is shown, which its undo list holds: edits
  // it brought along in its side file are not this session's.
  const std::string path = GetShownPicture();
  if (path.empty() || !m_pictures->HasEdits(path.c_str())) return false;
  CTessoUndoManager* undo = GetTessoUndoManager();
  CSimpleTessoDocument document(path.c_str());
  return undo && undo->CanUndo(&document);
}

bool CVideoEngine::LoadPictureSetup(const char* path) {
  if (!m_ownArrangement->LoadSong(path, 0, IVideoArrangement::kLayers - 1)) {
    m_ownArrangement->ClearSlots(0, IVideoArrangement::kLayers - 1);
    return false;
  }
  OutputDebugString((std::string("VideoEngine: visual setup ") + path + " read\n").c_str());
  CEffectSetupRecord* layer = m_ownArrangement->GetVideoSetup(kPictureLayer);
  return layer && layer->GetLayerKind() == CEffectSetupRecord::kVideoLayerInUse &&
         (static_cast<uint32_t>(layer->block[kLayerFlags]) & kSourcePicture);
}

bool CVideoEngine::SaveVideoSetup(const char* path) {
  std::lock_guard<std::timed_mutex> hold(m_sourceLock);
  return m_ownArrangement->SaveSong(path) != 0;
}

void CVideoEngine::RunSourceStep() {
  // A slideshow asked to be rendered again at this time.
  if (const DWORD due = m_nextCallTime; due && static_cast<LONG>(timeGetTime() - due) >= 0) {
    m_nextCallTime = 0;
    m_redraw = 1;
  }
  std::unique_lock<std::timed_mutex> hold(m_sourceLock, std::defer_lock);
  if (!hold.try_lock_for(std::chrono::milliseconds(kSourceLockWaitMs))) return;
  EvaluateActiveSetup();
  if (!m_pictureRequested) {
    RunSetupStep();
    return;
  }
  m_pictureRequested = false;
  if (!m_pictureSetupLoaded) {
    // A picture shows through the slideshow source: the first setup of its
    // folder, whose picture layer takes the file.
    m_sourceMode = CSetupList::kSlideshow;
    m_setups.SetAutomatic(false, timeGetTime());
    m_setups.Build(DataFolder(), CSetupList::kSlideshow);
    const std::string setup = m_setups.Select(0);
    m_pictureSetupLoaded = !setup.empty() && LoadPictureSetup(setup.c_str());
    if (!m_pictureSetupLoaded) {
      const std::string folder = DataFolder() + CSetupList::GetModeFolder(CSetupList::kSlideshow);
      OutputDebugString(("VideoEngine: no picture setup can be read in " + folder + "\n").c_str());
      return;
    }
  }
  CEffectSetupRecord* layer = m_ownArrangement->GetVideoSetup(kPictureLayer);
  if (!layer || !layer->SetBlockPath(kPicturePath, m_requestedPicture.c_str())) return;
  layer->block[kLayerState] |= 1;
  m_showingSlide = m_requestedSlide;
  m_look = m_requestedLook;
  m_pictures->SetPendingPicture(m_requestedNext.c_str());
  m_redraw = 1;
  m_updateBits |= kUpdateArrangement | kUpdatePicture;
}

bool CVideoEngine::DrawPicture(BITMAPINFOHEADER* frame, const BITMAPINFOHEADER* picture, int width, int height,
                               bool keepAspect, SIZE* drawn) {
  // The frame's header is the engine's to write: the buffer is this size.
  InitDibHeader(frame, width, height, 24);
  CDibStretchParams stretch;
  stretch.target = frame;
  stretch.source = picture;
  stretch.keepAspect = keepAspect ? 1 : 0;
  stretch.enlargeSmall = 1;
  stretch.fillBackground = 1;
  stretch.backgroundColour = 0;
  if (!HighQualityStretchDib(&stretch)) return false;
  const RECT& area = stretch.resultRect;
  if (drawn) *drawn = SIZE{area.right - area.left, area.bottom - area.top};
  return true;
}

bool CVideoEngine::DrawPicturePart(BITMAPINFOHEADER* frame, const BITMAPINFOHEADER* picture, int width, int height,
                                   const RECT& part, bool enlarge) {
  InitDibHeader(frame, width, height, 24);
  CDibStretchParams stretch;
  stretch.target = frame;
  stretch.source = picture;
  stretch.keepAspect = 1;
  stretch.sourceRect = part;
  stretch.enlargeSmall = enlarge ? 1 : 0;
  stretch.fillBackground = 1;
  stretch.backgroundColour = 0;
  return HighQualityStretchDib(&stretch) != 0;
}

void CVideoEngine::AdvancePictureQueue() {
  const SIZE size = m_frameSize;
  if (size.cx <= 0 || size.cy <= 0) return;
  CBitmapInfo ahead;
  FitView(ahead.view, size.cx, size.cy, IsStretchingSmallPictures());
  std::lock_guard<std::mutex> render(m_renderLock);
  m_pictures->Lock();
  m_pictures->RenderPendingOnce(&ahead);
  m_pictures->Unlock();
}

void CVideoEngine::RenderPictureLayer(CEffectSetupRecord& layer, BYTE* bits, int width, int height) {
  if (!bits || width <= 0 || height <= 0) return;
  Dispatch([](CVideoEngineState& mode) { mode.OnFrame(); });
  auto* frame = reinterpret_cast<BITMAPINFOHEADER*>(bits - kVideoEnginePictureDibHeaderBytes);
  CBitmapInfo record;
  PictureViewState& view = record.view;
  FitView(view, width, height, IsStretchingSmallPictures());
  {
    std::lock_guard<std::mutex> hold(m_zoomLock);
    if (m_zoomed) {
      view.zoomActive = 1;
      view.zoomFactor = m_zoom;
    }
  }
  const std::string path = layer.block.Path(kPicturePath);
  const int stride = DibStride(width, 24);
  const auto clear = [&] { std::memset(bits, 0, static_cast<size_t>(stride) * height); };

  // Taken before the render lock: leaving a mode takes the edit-mode lock.
  ApplyRequests(record, path);
  std::lock_guard<std::mutex> render(m_renderLock);
  m_pictures->Lock();
  // The one picture of the layer, through the slideshow sequencer with its
  // slideshow off; the layer's crossfade blends the next one in.
  // A slide goes through the playlist's sequencer, which blends it in from
  // the picture before it by the slide's crossfade.
  const bool slide = m_showingSlide;
  IVideoCrossfade* slideCrossfade = m_slideCrossfade.load();
  SlideshowEntry& entry = slide ? *m_slideshowEntry : *m_slideEntry;
  entry.path = path;
  if (slide) {
    entry.crossfade = m_look.fade && m_look.fadeMs > 0 && slideCrossfade && m_crossfadeAllowed;
    entry.crossfadeMs = m_look.fadeMs;
  } else {
    entry.crossfade = layer.block[kSlideshowCrossfade] != 0 && m_crossfadeAllowed;
    if (layer.block[kSlideshowSeconds] > 0) entry.secondsPerPicture = layer.block[kSlideshowSeconds];
  }
  const bool keepAspect = !slide || m_look.keepProportions;
  const POINT askedCentre = view.zoomCentre;
  const BITMAPINFOHEADER* picture = path.empty() ? nullptr : m_pictures->RenderSlideshow(entry, &record);
  bool panorama = false;
  // The part of the frame the picture takes, which its comment keeps to.
  SIZE displayed{0, 0};
  if (picture && picture->biWidth > 0 && picture->biHeight != 0) {
    const SIZE shown{picture->biWidth, std::abs(picture->biHeight)};
    // The tone and colour edits are drawn live, over a copy: the queue's
    // picture stays as loaded. The layer's active mask chooses which show.
    const EditBake bake = BuildEditBake(record.parameters);
    // Bypassed, the picture is compared with its original: no edit is drawn.
    const CEffectMask live = m_bypass ? CEffectMask(0) : bake.mask & layer.block.GetMask(kActiveMask);
    if (live.Any()) {
      const size_t bytes = kVideoEnginePictureDibHeaderBytes + static_cast<size_t>(DibStride(shown.cx, 24)) * shown.cy;
      if (m_scratch.size() < bytes) m_scratch.resize(bytes);
      std::memcpy(m_scratch.data(), picture, bytes);
      m_processor->ApplyImmediate(live, m_scratch.data() + kVideoEnginePictureDibHeaderBytes,
                                  static_cast<int>(bytes - kVideoEnginePictureDibHeaderBytes), shown.cx, shown.cy, EditBake::kContextId,
                                  nullptr, &bake.params);
      picture = reinterpret_cast<const BITMAPINFOHEADER*>(m_scratch.data());
    }
    // A panorama loaded at the view's height shows the part the pan has
    // reached, a new part every frame.
    panorama = record.view.outputFlag && !record.view.noPanorama && !view.zoomActive &&
               picturezoom::IsPanorama(width, height, shown.cx, shown.cy);
    if (panorama) {
      RECT part{};
      bool moving = false;
      {
        std::lock_guard<std::mutex> hold(m_panoramaLock);
        const RECT whole{0, 0, shown.cx, shown.cy};
        if (!m_panoramaShown || !m_panoramaPan.IsConfiguredFor(whole, width, height))
          m_panoramaPan.Configure(whole, width, height);
        part = m_panoramaPan.Step();
        moving = !m_panoramaPan.IsManual();
        m_panoramaShown = true;
      }
      if (!DrawPicturePart(frame, picture, width, height, part)) clear();
      // A pan that runs by itself needs the next frame; a held one waits
      // for the drag.
      if (moving) m_redraw = 1;
    } else if (view.zoomActive) {
      // Shown at the zoom itself, so that a pan moves the picture as far
      // as the pointer.
      const RECT part = ShowZoomedPart(askedCentre, view.drawOrigin, shown, width, height, view.zoomFactor);
      if (!DrawPicturePart(frame, picture, width, height, part, false)) clear();
      displayed = SIZE{part.right - part.left, part.bottom - part.top};
    } else if (!DrawPicture(frame, picture, width, height, keepAspect, &displayed)) {
      clear();
    }
    layer.block[kShownWidth] = shown.cx;
    layer.block[kShownHeight] = shown.cy;
    if (panorama) displayed = SIZE{width, height};
    int position = 0;
    CBitmapInfo fadeRecord;
    fadeRecord.view = view;
    if (entry.crossfade)
      if (const BITMAPINFOHEADER* next = m_pictures->GetSlideshowFadeImage(entry, &position, &fadeRecord)) {
        // Kept between frames and not cleared: the fitted draw fills the
        // whole frame, margins included.
        m_fadeFrame.resize(kVideoEnginePictureDibHeaderBytes + static_cast<size_t>(stride) * height);
        auto* second = reinterpret_cast<BITMAPINFOHEADER*>(m_fadeFrame.data());
        if (DrawPicture(second, next, width, height, keepAspect)) {
          IVideoCrossfade* crossfade = slide ? slideCrossfade : m_layerFade.get();
          if (crossfade) crossfade->Mix(frame, second, position);
        }
      }
  } else {
    clear();
  }
  m_nextCallTime = record.nextCallTime;
  CBitmapInfo ahead;
  ahead.view = view;
  ahead.view.zoomActive = 0;
  m_pictures->RenderPendingOnce(&ahead);
  m_pictures->Unlock();

  if (!panorama) {
    std::lock_guard<std::mutex> hold(m_panoramaLock);
    m_panoramaShown = false;
  }
  if (picture) PublishState(record);
  // The panorama mode follows the picture: a panorama on show in the
  // normal mode takes it, any other picture leaves it. Switched outside
  // the render lock, as leaving a mode takes the edit-mode lock.
  if (picture) {
    const int mode = GetEditModeId();
    if (panorama && mode == CVideoEngineState::kNormal)
      SetEditMode(CVideoEngineState::kPanorama);
    else if (!panorama && mode == CVideoEngineState::kPanorama)
      SetEditMode(CVideoEngineState::kNormal);
  }
  bool changed = false;
  {
    std::lock_guard<std::mutex> hold(m_shownLock);
    m_shownPicture = picture ? path : std::string();
    m_displayedPicture = picture ? displayed : SIZE{0, 0};
    changed = m_shownPicture != m_lastFramePicture;
    m_lastFramePicture = m_shownPicture;
  }
  if (changed) Dispatch([](CVideoEngineState& mode) { mode.OnPictureChanged(); });
  {
    std::lock_guard<std::mutex> hold(m_renderWaitLock);
    ++m_pictureFrames;
  }
  m_rendered.notify_all();
}

RECT CVideoEngine::ShowZoomedPart(POINT centre, POINT origin, SIZE section, int width, int height, double zoom) {
  // The section reaches a view's size beyond the view on each side where
  // the picture does, so the frame's part lies inside it; a section
  // narrower than the frame shows whole.
  const auto along = [](LONG at, LONG from, LONG size, int view, LONG& first, LONG& end) {
    first = size <= view ? 0 : std::clamp<LONG>(at - from - view / 2, 0, size - view);
    end = size <= view ? size : first + view;
  };
  RECT part{};
  along(centre.x, origin.x, section.cx, width, part.left, part.right);
  along(centre.y, origin.y, section.cy, height, part.top, part.bottom);
  const POINT shown{origin.x + (part.left + part.right) / 2, origin.y + (part.top + part.bottom) / 2};
  // A centre past the edge stands where the view does, so that a pan back
  // moves the picture at once; one the GUI thread moved meanwhile wins.
  // Within a pixel of the picture it stays, so that rounding does not creep.
  if (std::abs(shown.x - centre.x) > zoom || std::abs(shown.y - centre.y) > zoom) {
    const int32_t asked[2] = {centre.x, centre.y}, kept[2] = {shown.x, shown.y};
    ReplaceSharedBlob(kSharedCentreOffset, asked, kept, sizeof kept);
  }
  return part;
}

bool CVideoEngine::FittedZoom(double& zoom, POINT& centre) {
  CBitmapInfo record;
  if (!GetShownRecord(record)) return false;
  const SIZE frame = m_frameSize, picture = record.GetTurnedSize();
  if (frame.cx <= 0 || frame.cy <= 0 || picture.cx <= 0 || picture.cy <= 0) return false;
  zoom = std::min(static_cast<double>(frame.cx) / picture.cx, static_cast<double>(frame.cy) / picture.cy);
  centre = POINT{static_cast<LONG>(std::lround(picture.cx * zoom / 2)),
                 static_cast<LONG>(std::lround(picture.cy * zoom / 2))};
  return true;
}

bool CVideoEngine::WaitForRender() {
  std::unique_lock<std::mutex> hold(m_renderWaitLock);
  const unsigned before = m_pictureFrames;
  hold.unlock();
  SetRedraw();
  hold.lock();
  return m_rendered.wait_for(hold, std::chrono::milliseconds(kRenderWaitMs),
                             [&] { return m_pictureFrames != before; });
}

void CVideoEngine::EnterZoomMode() {
  {
    std::lock_guard<std::mutex> hold(m_zoomLock);
    if (m_zoomed) return;
  }
  // A zoom of the whole picture goes on in the zoom mode, where a drag
  // pans; a mode that works on the picture keeps its work and hands over
  // to the zoom mode when done.
  std::lock_guard<std::recursive_mutex> hold(m_modeLock);
  if (m_mode && m_mode->GetKind() != 1) SetEditMode(CVideoEngineState::kZoom);
}

void CVideoEngine::SetZoom(bool on, double factor) {
  if (on) EnterZoomMode();
  double fit = 0;
  POINT fitted{0, 0};
  const bool known = on && factor > 0.001 && FittedZoom(fit, fitted);
  bool fromFitted = false;
  double before = 0;
  {
    std::lock_guard<std::mutex> hold(m_zoomLock);
    if (!on) {
      m_zoomed = false;
    } else if (factor > 0.001) {
      fromFitted = !m_zoomed && known;
      before = m_zoomed ? m_zoom : 0;
      m_zoomed = true;
      m_zoom = factor;
    }
  }
  // The centre is kept in zoomed pixels: a new factor keeps what stands
  // in the view's middle, from the whole picture or a zoomed view.
  int32_t centre[2] = {fitted.x, fitted.y};
  double k = 0;
  if (fromFitted) {
    k = factor / fit;
  } else if (before > 0.0001 && factor != before) {
    GetSharedBlob(kSharedCentreOffset, centre, sizeof centre);
    k = factor / before;
  }
  if (k > 0) {
    centre[0] = static_cast<int32_t>(std::lround(centre[0] * k));
    centre[1] = static_cast<int32_t>(std::lround(centre[1] * k));
    SetSharedBlob(kSharedCentreOffset, centre, sizeof centre);
  }
  SetRedraw();
}

void CVideoEngine::ZoomIn(int x, int y) { ZoomStep(true, x, y); }

void CVideoEngine::ZoomOut(int x, int y) { ZoomStep(false, x, y); }

void CVideoEngine::ZoomStep(bool in, int x, int y) {
  EnterZoomMode();
  double fit = 0;
  POINT fitted{0, 0};
  const bool known = FittedZoom(fit, fitted);
  double before = 1.0, after = 1.0;
  bool wasZoomed = false;
  {
    std::lock_guard<std::mutex> hold(m_zoomLock);
    wasZoomed = m_zoomed;
    // The whole picture shows at the zoom that fits it: the first step
    // goes on from there.
    before = m_zoomed ? m_zoom : known ? fit : 1.0;
    m_zoom = in ? picturezoom::ZoomIn(before) : picturezoom::ZoomOut(before);
    after = m_zoom;
    m_zoomed = true;
  }
  if ((wasZoomed || known) && before > 0.0001) {
    // The centre is kept in zoomed pixels: scaled about the point, the
    // picture under the point stays put.
    const double k = after / before;
    int32_t centre[2] = {fitted.x, fitted.y};
    if (wasZoomed) GetSharedBlob(kSharedCentreOffset, centre, sizeof centre);
    centre[0] = static_cast<int32_t>(std::lround((centre[0] + x) * k - x));
    centre[1] = static_cast<int32_t>(std::lround((centre[1] + y) * k - y));
    SetSharedBlob(kSharedCentreOffset, centre, sizeof centre);
  }
  m_updateBits |= kUpdateArrangement;
  SetRedraw();
}

int CVideoEngine::GetZoom(double* factor) {
  std::lock_guard<std::mutex> hold(m_zoomLock);
  if (factor) *factor = m_zoom;
  return m_zoomed ? 1 : 0;
}

double CVideoEngine::GetViewZoom() {
  double factor = 0;
  if (GetZoom(&factor)) return factor;
  CBitmapInfo record;
  if (GetShownPicture().empty() || !GetShownRecord(record)) return 0;
  const SIZE frame = GetFrameSize(), picture = record.GetTurnedSize();
  if (frame.cx <= 0 || frame.cy <= 0 || picture.cx <= 0 || picture.cy <= 0) return 0;
  const double fit = std::min(static_cast<double>(frame.cx) / picture.cx, static_cast<double>(frame.cy) / picture.cy);
  return IsStretchingSmallPictures() ? fit : std::min(fit, 1.0);
}
