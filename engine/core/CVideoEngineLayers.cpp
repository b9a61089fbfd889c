// Frame composition: the layer loop and the layer renderer.

#include <algorithm>
#include <cmath>
#include <cstring>

#include "app/perf/CAsynchPerformanceMeter.h"
#include "effects/core/CEffectBlock.h"
#include "effects/core/CEffectParamSet.h"
#include "effects/core/CVidParam.h"
#include "effects/mix/LayerMix.h"
#include "effects/pixel/ApplyPixelOperations.h"
#include "effects/processor/CVidEffProcessor.h"
#include "engine/core/CVideoEngine.h"
#include "engine/core/CEngineOverlays.h"
#include "engine/core/ClipPosition.h"
#include "engine/core/EngineMeters.h"
#include "engine/core/EngineServices.h"
#include "engine/core/IEngineWindow.h"
#include "engine/modes/CVideoEngineState.h"
#include "effects/text/COnScreenText.h"
#include "platform/kernel/Time.h"
#include "engine/setup/CEffectSetupRecord.h"
#include "engine/setup/IVideoArrangement.h"
#include "gfx/dib/DibPixelFunctions.h"
#include "imaging/bake/EditBake.h"
#include "imaging/dib/DibUtility.h"
#include "platform/kernel/GlobalMemory.h"
#include "platform/user/User.h"

using namespace effectblock;

namespace {

// Composes one video frame from the arrangement's shown layers, or from a preview's single clip,
// into 24-bit DIB buffers. RenderFrame holds the frame lock throughout, updates the view state,
// then has RenderLayer draw the shown layers in turn and mix them into one picture. Global
// effects, master gamma and text or mode marks follow on the finished frame, in that order, before
// a clipboard copy. m_redraw decides whether a frame is composed or just repainted; moving sources
// and on-screen text set it again while composing. m_layerCount records where the result lies: the
// second buffer for several layers, otherwise the first.
constexpr int kDibHeaderBytes = 40;
// RunLayerEffects skips dimming for exactly this value; used as a factor it would drive each
// nonzero byte to 255.
constexpr int32_t kNoDimming = 65535;
// The effect the process-wide global effect value drives.
const CEffectMask kGlobalEffect(0x1000);

// Null stays null, so callers can test the pixel pointer alone.
BYTE* Bits(BYTE* buffer) { return buffer ? buffer + kDibHeaderBytes : nullptr; }

// DIB rows are padded to a multiple of four bytes: a row of 5 pixels takes 16 bytes, not 15. Loops
// over this count touch the padding too.
int FrameBytes(int width, int height) { return DibStride(width, 24) * height; }

// RenderFrame uses this one test both to count layers and to draw them, which keeps a layer's
// number and the total in step.
bool IsShown(const CEffectSetupRecord& layer) {
  return layer.GetLayerKind() == CEffectSetupRecord::kVideoLayerInUse && (layer.block[kLayerState] & 1);
}

// A shown video layer brings a new picture with every frame, the first one
// after it was given its source too.
bool ShowsVideo(IVideoArrangement* arrangement) {
  for (int i = 0; arrangement && i < IVideoArrangement::kLayers; ++i) {
    const CEffectSetupRecord* layer = arrangement->GetVideoSetup(i);
    if (!layer || !IsShown(*layer)) continue;
    const auto flags = static_cast<uint32_t>(layer->block[kLayerFlags]);
    // The picture flag outranks the others, as it does in RenderLayer, so a layer carrying both a
    // picture and a video flag does not force a new frame.
    if (!(flags & kSourcePicture) && (flags & (kSourceVideoFile | kSourceLive))) return true;
  }
  return false;
}

// Factors above 256 brighten; a byte never wraps.
void Dim(BYTE* bits, int bytes, int32_t factor) {
  // The 64-bit product cannot overflow even for the largest 32-bit factor. Factors count in
  // 256ths: byte 200 becomes 100 with 128, stays 200 with 256, and reaches 400 with 512, which is
  // capped at 255.
  const auto f = static_cast<uint64_t>(static_cast<uint32_t>(factor));
  for (int i = 0; i < bytes; ++i) bits[i] = static_cast<BYTE>(std::min<uint64_t>(bits[i] * f / 256u, 255u));
}

}  // namespace

int CVideoEngine::RenderFrame(const FrameTarget* target, int width, int height, BYTE* bufferA, BYTE* bufferB,
                              int compose, HWND window) {
  std::lock_guard<std::mutex> wholeFrame(m_frameLock);
  m_targetWindow = window;
  if (width <= 0 || height <= 0) return 0;
  // A preview's own clip leaves the arrangement, its sizes and its view
  // as they are.
  if (target && target->clip) return RenderClip(*target->clip, bufferA, width, height);
  RunSourceStep();
  const SIZE previous = m_frameSize;
  if (width != previous.cx || height != previous.cy) {
    ResetView();
    // The new size must be stored before the modes are told, since they may ask the engine for it.
    m_frameSize = SIZE{width, height};
    Dispatch([](CVideoEngineState& mode) { mode.OnViewSizeChanged(); });
  } else if (IsRequestPending(kRequestPickPixel))
    PickPixel(m_layerCount < 2 ? bufferA : bufferB, width, height);
  IVideoArrangement* arrangement = GetActiveSetup();
  if (compose == 1 && ShowsVideo(arrangement)) m_redraw = 1;
  ApplyGlobalEffectValue();
  m_analysis->BeginFrame();

  int result = 0;
  LARGE_INTEGER started{}, frequency{};
  QueryPerformanceCounter(&started);
  // Reading and clearing in one step keeps requests apart: whatever sets m_redraw during
  // composition below counts for the next frame instead of being wiped at the end of this one.
  if (m_redraw.exchange(0)) {
    m_layerCount = 0;
    if (compose == 1) {
      int shown = 0;
      // A first pass counts the layers, because RenderLayer needs the total to choose buffers and
      // to recognise the last layer. It also stores the frame size in each shown layer before any
      // of them is drawn.
      for (int i = 0; arrangement && i < IVideoArrangement::kLayers; ++i) {
        CEffectSetupRecord* layer = arrangement->GetVideoSetup(i);
        if (!layer || !IsShown(*layer)) continue;
        layer->block[kFrameWidth] = width;
        layer->block[kFrameHeight] = height;
        ++shown;
      }
      if (shown > 0) {
        int number = 0;
        for (int i = 0; i < IVideoArrangement::kLayers; ++i) {
          CEffectSetupRecord* layer = arrangement->GetVideoSetup(i);
          if (!layer || !IsShown(*layer)) continue;
          RenderLayer(*layer, ++number, shown, bufferA, bufferB, width, height);
          // The loop flag goes only after the layer was drawn, so this frame still sees it set.
          if (layer->block[kLayerFlags] & kFlagPlayOnce) layer->block[kLayerFlags] &= ~static_cast<int32_t>(kFlagLoop);
        }
        m_layerCount = shown;
        // This choice must match RenderLayer: a single layer is drawn into the first buffer,
        // several are gathered in the second.
        BYTE* frame = Bits(shown == 1 ? bufferA : bufferB);
        if (frame && m_globalMask.Any())
          m_processor->ApplyImmediate(m_globalMask, frame, FrameBytes(width, height), width, height, 0,
                                      m_analysis.get(), m_ownParams.get());
        // Gamma comes before text and marks, so those keep their own colours.
        if (frame) ApplyMasterGamma(frame, width, height);
        if (frame) DrawTextOrMarks(frame, width, height);
        if (frame && m_clipboardCopy.exchange(0)) PutFrameOnClipboard(frame, width, height);
        result = 1;
        LARGE_INTEGER ended{};
        // Ticks become milliseconds: 50,000 ticks at 10,000,000 per second give 5 ms. The
        // frequency test guards the division.
        if (QueryPerformanceCounter(&ended) && QueryPerformanceFrequency(&frequency) && frequency.QuadPart > 0)
          m_overlays->AddFrameTime(static_cast<double>(ended.QuadPart - started.QuadPart) * 1000.0 /
                                   static_cast<double>(frequency.QuadPart));
      }
    } else {
      // Nothing is drawn in this case; the result only passes on whether the target is marked as a
      // full or forced frame.
      result = target && (target->fullFrame || target->forcedFrame) ? 1 : 0;
    }
    m_outputSize = m_maxPictureSize;
  } else {
    RepaintPicture(window);
  }
  PostUpdateRequests();
  return result;
}

// Builds a packed DIB, header followed directly by pixels, in a movable global block, the kind of
// memory the clipboard requires.
void CVideoEngine::PutFrameOnClipboard(const BYTE* bits, int width, int height) {
  // A clipboard another program holds, or no memory, skips the copy.
  const size_t bytes = static_cast<size_t>(std::max(FrameBytes(width, height), 0));
  HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, kDibHeaderBytes + bytes);
  if (!block) return;
  auto* copy = static_cast<BYTE*>(::GlobalLock(block));
  if (!copy) {
    ::GlobalFree(block);
    return;
  }
  InitDibHeader(reinterpret_cast<BITMAPINFOHEADER*>(copy), width, height, 24);
  std::memcpy(copy + kDibHeaderBytes, bits, bytes);
  ::GlobalUnlock(block);
  bool given = false;
  if (::OpenClipboard(nullptr)) {
    // The clipboard must be emptied before data is set. Once SetClipboardData succeeds the system
    // owns the block, so it is freed below only if the hand-over failed.
    given = ::EmptyClipboard() && ::SetClipboardData(CF_DIB, block) != nullptr;
    ::CloseClipboard();
  }
  if (!given) ::GlobalFree(block);
}

void CVideoEngine::PickPixel(const BYTE* shownBuffer, int width, int height) {
  int32_t point[2] = {-1, -1};
  // The request is taken before the buffer is tested, so a missing buffer uses it up rather than
  // leaving it for a later frame.
  if (!TakeRequestBlob(kRequestPickPixel, point, sizeof point) || !shownBuffer) return;
  const int x = point[0], y = point[1];
  if (x < 0 || x >= width || y < 0 || y >= height) return;
  // Rows are stored bottom-up: in a picture 480 high, y = 0 reads row 479 and y = 479 reads row 0.
  const BYTE* pixel = shownBuffer + kDibHeaderBytes + static_cast<size_t>(DibStride(width, 24)) * (height - 1 - y) +
                      static_cast<size_t>(x) * 3;
  // Pixels lie in memory as blue, green, red, while the result carries red in its low byte. Bytes
  // 10, 20, 30 (hex) become 0x302010 read from the top as red, green, blue reversed: the value is
  // 0x102030.
  const int32_t colour = pixel[2] | pixel[1] << 8 | pixel[0] << 16;
  const int32_t whitePoint[2] = {1, colour};
  PostRequestBlob(kWhitePoint, whitePoint, sizeof whitePoint);
}

void CVideoEngine::ApplyGlobalEffectValue() {
  const int32_t value = m_globalEffectValue;
  if (value == 0) {
    // Zero only takes the effect out of the mask; the parameter set stays as it was and is updated
    // again with the next nonzero value.
    m_globalMask.AndNot(kGlobalEffect);
    return;
  }
  m_globalMask |= kGlobalEffect;
  if (!m_ownParams) m_ownParams = std::make_unique<CEffectParamSet>();
  CEffectParamValue parameter;
  parameter.mask = kGlobalEffect;
  parameter.id = 0;
  parameter.type = kParamInt;
  parameter.value[0] = static_cast<uint32_t>(value);
  m_ownParams->AddOrReplace(&parameter);
}

// Draws a preview clip over the whole buffer without touching m_frameSize, m_redraw or the
// arrangement's layers. A clip that yields no frame leaves black, and that still counts as
// success; only a missing buffer returns 0.
int CVideoEngine::RenderClip(CEffectBlock& clip, BYTE* buffer, int width, int height) {
  BYTE* bits = Bits(buffer);
  if (!bits) return 0;
  clipposition::Step(clip, timeGetTime());
  clip[kDestination] = 0;
  clip[kDestination + 1] = 0;
  clip[kDestination + 2] = width;
  clip[kDestination + 3] = height;
  if (!DrawClipFrame(clip, bits, width, height)) std::memset(bits, 0, FrameBytes(width, height));
  // One picture, in the first buffer.
  m_layerCount = 1;
  return 1;
}

// A live clip with its own source handle reads from that source. Otherwise the drawClip service is
// asked, and an absent service counts as failure, which both callers answer with a black picture.
bool CVideoEngine::DrawClipFrame(CEffectBlock& clip, BYTE* bits, int width, int height) {
  if ((static_cast<uint32_t>(clip[kLayerFlags]) & kSourceLive) && clip[kSourceHandle] != 0)
    return DrawSourceFrame(clip, bits, width, height);
  const EngineServices& services = engine::GetServices();
  return services.drawClip && services.drawClip(GetActiveSetup(), clip, bits, width, height);
}

int CVideoEngine::RenderLayer(CEffectSetupRecord& layer, int number, int total, BYTE* bufferA, BYTE* bufferB,
                              int width, int height) {
  CEffectBlock& block = layer.block;
  block[kDestination] = 0;
  block[kDestination + 1] = 0;
  block[kDestination + 2] = width;
  block[kDestination + 3] = height;
  // With three layers, the first goes straight into B, the second is drawn into A and mixed onto
  // B, then the third reuses A and is mixed likewise. A later layer drawn into B would overwrite
  // the mix.
  const bool intoB = total > 1 && block[kFrameWidth] != 0 && block[kFrameHeight] != 0 && number == 1;
  BYTE* bits = Bits(intoB ? bufferB : bufferA);
  if (!bits) return 0;

  const auto flags = static_cast<uint32_t>(block[kLayerFlags]);
  ILayerSourceRenderer* renderer = nullptr;
  bool picture = false, clip = false, stream = false;
  const EngineServices& services = engine::GetServices();
  // The order of these tests is the precedence when several source flags are set. For video and
  // bitmap files an installed renderer wins; without one the layer falls back to the clip or
  // stream path.
  if (flags & kSourcePicture)
    picture = true;
  else if (flags & kSourceLive)
    clip = true;
  else if (flags & kSourceVideoFile)
    clip = !(renderer = services.videoFiles);
  else if (flags & kSourceBitmapFile)
    stream = !(renderer = services.bitmapFiles);
  else if (flags & kSourceVisualiser)
    renderer = services.visualisers;
  else
    return 0;

  const bool effectsFirst = block[kEffectsFirst] != 0;
  // In this order the effects work on what the buffer already holds, and the source is drawn
  // afterwards. With kDoNotDraw set, they run without any source being drawn.
  if (m_effectsEnabled && effectsFirst) RunLayerEffects(layer, bits, width, height);
  if (block[kDoNotDraw] == 0) {
    if (picture) {
      RenderPictureLayer(layer, bits, width, height);
    } else if (clip) {
      // A slot with a video source of its own reads its frames there; the
      // others play their clip from the song's streams.
      clipposition::Step(block, timeGetTime());
      if (!DrawClipFrame(block, bits, width, height)) std::memset(bits, 0, FrameBytes(width, height));
      // A moving source keeps composition going by asking for the next frame. The picture branch
      // does not, so a still picture can simply be repainted.
      m_redraw = 1;
    } else if (stream) {
      DrawStreamFrame(block, bits, width, height);
      m_redraw = 1;
    } else {
      // A live source's frames come with the video-source manager.
      if (renderer) renderer->Render(layer, bits, width, height, m_analysis.get());
      m_redraw = 1;
    }
  }
  if (m_effectsEnabled && !effectsFirst) RunLayerEffects(layer, bits, width, height);
  BYTE* composed = total > 1 ? Bits(bufferB) : bits;
  if (total > 1 && number > 1 && composed) {
    CPerformanceMeterScope timing(&engine_meters::MixFX());
    layermix::MixLayer(block, bits, composed, width, height, pixelops::GetFrameFadeLevel());
  }
  // Overlays wait for the last layer, otherwise later layers would be mixed over them.
  if (number == total && composed) DrawOverlays(composed, width, height);
  m_maxPictureSize.cx = std::max<LONG>(m_maxPictureSize.cx, block[kShownWidth]);
  m_maxPictureSize.cy = std::max<LONG>(m_maxPictureSize.cy, block[kShownHeight]);
  m_frameSize = SIZE{width, height};
  return 1;
}

void CVideoEngine::DrawOverlays(BYTE* bits, int width, int height) {
  const int flags = m_overlayFlags.load();
  if (!flags) return;
  if (!m_overlaysLoaded) LoadOverlays();
  // The descriptor names the player's current deck. The tag panel stays
  // without texts: nothing below the player reads a song's tags.
  IEngineWindow* window = engine::GetWindow();
  const int deck = window ? window->GetPlayerDeck() : 0;
  m_overlays->Draw(flags, m_overlayFadeLevel.load(), bits, width, height, deck, nullptr);
}

void CVideoEngine::DrawTextOrMarks(BYTE* bits, int width, int height) {
  // The comment's place holds only for a frame that draws it.
  {
    std::lock_guard hold(m_pictureTextLock);
    m_pictureTextDrawn = false;
  }
  {
    std::lock_guard hold(m_textLock);
    // The text lock is still held while DrawModeMarks takes the mode lock. Code needing both must
    // take them in this order or risk a deadlock.
    if (m_onScreenText->Render(bits, width, height)) {
      // Composed anew until the text's time is up, so that it goes on time;
      // the mode's marks stay, its hint gives way to the text.
      m_redraw = 1;
      DrawModeMarks(bits, width, height, false);
      return;
    }
  }
  DrawModeMarks(bits, width, height, true);
}

void CVideoEngine::RunLayerEffects(CEffectSetupRecord& layer, BYTE* bits, int width, int height) {
  static CAsynchPerformanceMeter meter("SingleFX", 25, "VideoEngine", nullptr, 0);
  CPerformanceMeterScope timing(&meter);
  CEffectBlock& block = layer.block;
  const int bytes = FrameBytes(width, height);
  CEffectMask active = block.GetMask(kActiveMask);
  // A picture layer's photo effects were drawn by the picture frame, with
  // the picture's own values.
  if (static_cast<uint32_t>(block[kLayerFlags]) & kSourcePicture) active.AndNot(AllEditBakeEffects());
  m_processor->Render(active, bits, bytes, width, height, m_analysis.get(), &block);
  // Dimming follows the effects, so it scales their result and not their input.
  if ((block[kLayerFlags] & kFlagDim) && block[kDim] != kNoDimming) Dim(bits, bytes, block[kDim]);
}

void CVideoEngine::SetMasterGamma(int value) {
  // Only the value changes here; the table is rebuilt by the next composed frame, which keeps
  // table writes on the rendering path.
  m_masterGamma = std::clamp(value, -32767, 32767);
  m_redraw = 1;
}

void CVideoEngine::BuildGammaTable(int value, BYTE table[256]) {
  // A quarter of the range doubles or halves the exponent's step: the
  // ends raise the picture to the power 1/4 or 4.
  const double exponent = std::pow(2.0, -static_cast<double>(std::clamp(value, -32767, 32767)) / 16384.0);
  // Ends stay fixed at 0 and 255. A value of 16384 gives exponent 0.5, so 64 rises to 128; -16384
  // gives exponent 2 and darkens.
  for (int i = 0; i < 256; ++i)
    table[i] = static_cast<BYTE>(std::lround(255.0 * std::pow(static_cast<double>(i) / 255.0, exponent)));
}

void CVideoEngine::ApplyMasterGamma(BYTE* frame, int width, int height) {
  const int value = m_masterGamma.load();
  if (value == 0) return;
  // The table is kept with the value it was built for, so 256 powers are computed only when the
  // setting changes. Zero left the method earlier because its curve changes nothing.
  if (value != m_gammaTableValue) {
    BuildGammaTable(value, m_gammaTable);
    m_gammaTableValue = value;
  }
  const size_t bytes = FrameBytes(width, height);
  for (size_t i = 0; i < bytes; ++i) frame[i] = m_gammaTable[frame[i]];
}
