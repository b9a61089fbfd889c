// The video monitor's sources A and B: slots 16 and 17 of the song the
// engine shows, what each holds and the dialogs that set them up.

#include <mutex>

#include "engine/core/CVideoEngine.h"
#include "engine/core/IVideoSources.h"
#include "engine/setup/CEffectSetupRecord.h"
#include "engine/thread/CVideoEngineThread.h"
#include "foundation/text/ProgramText.h"
#include "mainwnd/window/CKestruneDlg.h"
#include "mainwnd/window/IVideoSetupEditor.h"
#include "platform/user/Controls.h"
#include "platform/user/User.h"
#include "playback/setup/CTessoSetup.h"
#include "playback/setup/SongSlot.h"
#include "skin/controls/button/CRV_UniButton.h"
#include "video/avi/CSongAviStreams.h"
#include "video/clips/CVideoConfigStreamingDlg.h"
#include "video/clips/CVideoEffectDialog.h"
#include "video/clips/CVideoMixerDlg.h"
#include "video/clips/ClipSettings.h"
#include "video/clips/SongClipStreams.h"
#include "video/monitor/CVideoMonitorDlg.h"
#include "video/preview/CAnimateWnd.h"

namespace {

using M = CVideoMonitorDlg;
constexpr UINT kMidiInMessage = 0x3C3;
// The three words of a slideshow source's running state.
constexpr int kSlideshowState = effectblock::kSlideshowPosition;

bool IsVideoKind(const CEffectSetupRecord* slot) {
  return slot && slot->GetLayerKind() == songslot::kKindVideo;
}

}  // namespace

CTessoSetup* CVideoMonitorDlg::Song() {
  CVideoEngine* engine = CVideoEngineThread::GetEngine();
  return engine ? dynamic_cast<CTessoSetup*>(engine->GetActiveSetup()) : nullptr;
}

CEffectSetupRecord* CVideoMonitorDlg::Slot(int source) {
  CTessoSetup* song = Song();
  return song ? song->GetVideoSetup(source) : nullptr;
}

int CVideoMonitorDlg::GetSourceType(const CEffectSetupRecord* slot) {
  if (!slot || songslot::GetInt(slot->header, songslot::kUsed) == 0 || !IsVideoKind(slot)) return kSourceEmpty;
  const uint32_t options = clip::Options(slot->block);
  const struct {
    uint32_t bit;
    int type;
  } order[] = {{clip::kSourceLive, kSourceLive},           {clip::kSourceVisuals, kSourceVisuals},
               {clip::kSourceAvi, kSourceAvi},             {clip::kSourceVideoFile, kSourceVideoFile},
               {clip::kSourceStream, kSourceStream},       {clip::kSourceSlideshow, kSourceSlideshow}};
  for (const auto& entry : order)
    if (options & entry.bit) return entry.type;
  return kSourceEmpty;
}

int CVideoMonitorDlg::GetSourceType(int source) const { return GetSourceType(Slot(source)); }

std::string CVideoMonitorDlg::EffectExclusion(int type) {
  const std::string visuals = ProgramText(59233, "Audio visualization").GetString();
  const std::string visualEffects = ProgramText(59244, "Audio visualization effects").GetString();
  const std::string noEdit = ProgramText(120, "NoEditOfThisVidEff").GetString();
  switch (type) {
    case kSourceAvi:
    case kSourceLive:
    case kSourceStream:
    case kSourceSlideshow:
      return visuals + visualEffects + noEdit;
    case kSourceVisuals:
      return visuals + noEdit;
    default:
      return std::string();
  }
}

void CVideoMonitorDlg::RefreshSourceDisplays() {
  const struct {
    int source;
    UINT avi, stream;
  } sides[] = {{CTessoSetup::kVideoSlot1, kAviAId, kStreamingAId}, {CTessoSetup::kVideoSlot2, kAviBId, kStreamingBId}};
  for (const auto& side : sides) {
    CEffectSetupRecord* slot = Slot(side.source);
    if (!slot) continue;
    slot->block[clip::kDialogMode] = side.source == CTessoSetup::kVideoSlot1 ? 1 : 2;
    const int type = GetSourceType(slot);
    if (CRV_UniButton* button = FindButton(side.avi)) button->SetCheck(type == kSourceAvi, TRUE);
    if (CRV_UniButton* button = FindButton(side.stream)) button->SetCheck(type == kSourceStream, TRUE);
  }
}

void CVideoMonitorDlg::ClearSource(int source) {
  if (CTessoSetup* song = Song()) ClearSlotSource(*song, source);
}

void CVideoMonitorDlg::ClearSlotSource(CTessoSetup& song, int source) {
  CEffectSetupRecord* slot = song.GetVideoSetup(source);
  if (!slot) return;
  if (slot->GetLayerKind() == songslot::kKindAudio) {
    song.FreeSlotAudio(source);
    slot->ResetAudio();
    return;
  }
  std::lock_guard<std::recursive_mutex> hold(CAnimateWnd::GetVideoWindowLock());
  const int type = GetSourceType(slot);
  if (type == kSourceVisuals) {
    slot->block.SetMask(clip::kMasterEffectCopy, CEffectMask(0));
    slot->block.SetMask(clip::kMasterEffect, CEffectMask(0));
  } else if (type == kSourceStream) {
    if (IStreamSources* streams = engine::GetStreamSources()) streams->ScheduleRelease(slot->block.Path(clip::kStreamUrl));
  }
  if (CSongAviStreams* table = SongClipStreams::Of(&song)) table->RemoveAviStreams(source);
  for (int i = 0; i < 3; ++i) slot->block[kSlideshowState + i] = 0;
  slot->block[clip::kPrecalculateEffects] = 0;
  songslot::SetInt(slot->header, songslot::kUsed, 0);
  clip::SetOptions(slot->block, clip::Options(slot->block) & clip::kKeptOnNewSource);
  clip::SetPlaying(slot->block, false);
}

void CVideoMonitorDlg::StartSource(int source) {
  CEffectSetupRecord* slot = Slot(source);
  CKestruneDlg* main = CKestruneDlg::GetMainDlg();
  if (!slot || !main || !main->GetSafeHwnd()) return;
  const int root = songslot::GetInt(slot->header, songslot::kRootKey);
  main->SendMessage(kMidiInMessage, 1, static_cast<LPARAM>(root * 256 + 0x7F0090));
}

void CVideoMonitorDlg::ToggleAviSource(int source) {
  CEffectSetupRecord* slot = Slot(source);
  CVideoEngine* engine = CVideoEngineThread::GetEngine();
  if (!slot || !engine) return;
  const bool wasAvi = GetSourceType(slot) == kSourceAvi;
  if (!wasAvi) {
    ClearSource(source);
    songslot::SetInt(slot->header, songslot::kUsed, 0);
    clip::SetOptions(slot->block, 0);
    clip::SetPlaying(slot->block, false);
  }
  engine->EnableRendering(false);
  if (CKestruneDlg* main = CKestruneDlg::GetMainDlg()) {
    const WPARAM command = source == CTessoSetup::kVideoSlot1
                               ? MAKEWPARAM(IVideoSetupEditor::kEditFirstCommand, 0)
                               : MAKEWPARAM(IVideoSetupEditor::kSecondEventButton, BN_DOUBLECLICKED);
    main->SendMessage(WM_COMMAND, command, 0);
  }
  engine->EnableRendering(true);
  if (wasAvi) slot->block[clip::kNewlyLoaded] = 0;
  // An empty slot keeps still even where its stream number says otherwise.
  if (slot->block[clip::kFirstStream] != -1 && GetSourceType(slot) != kSourceEmpty) clip::SetPlaying(slot->block, true);
}

void CVideoMonitorDlg::ConfigureStreamingSource(int source) {
  CTessoSetup* song = Song();
  CEffectSetupRecord* slot = Slot(source);
  if (!song || !slot) return;
  CVideoConfigStreamingDlg dialog(this);
  dialog.Url = slot->block.Path(clip::kStreamUrl);
  if (dialog.DoModal() == IDOK) {
    ClearSource(source);
    song->SetAsStreamingVideo(source, dialog.Url.GetString());
    StartSource(source);
    if (m_preview.GetSafeHwnd()) m_preview.PostMessage(CAnimateWnd::kClipPlayMessage, 60, 100);
  }
  RefreshSourceDisplays();
}

void CVideoMonitorDlg::EditSourceEffects(int source) {
  CEffectSetupRecord* slot = Slot(source);
  if (!IsVideoKind(slot)) return;
  CVideoEffectDialog dialog(&slot->block, EffectExclusion(GetSourceType(slot)).c_str(), this);
  dialog.DoModal();
}

void CVideoMonitorDlg::MixSources() {
  CTessoSetup* song = Song();
  CEffectSetupRecord* b = Slot(CTessoSetup::kVideoSlot2);
  if (!song || !IsVideoKind(Slot(CTessoSetup::kVideoSlot1)) || !IsVideoKind(b)) return;
  CVideoMixerDlg dialog(&b->block, song, this);
  dialog.DoModal();
}

bool CVideoMonitorDlg::OnSourceCommand(UINT id, UINT code) {
  const int a = CTessoSetup::kVideoSlot1, b = CTessoSetup::kVideoSlot2;
  if (code == BN_DOUBLECLICKED) {
    if (id != kAviAId && id != kAviBId) return false;
    if (CKestruneDlg* main = CKestruneDlg::GetMainDlg()) {
      main->SendMessage(WM_COMMAND,
                        id == kAviAId ? MAKEWPARAM(IVideoSetupEditor::kEditFirstCommand, 0)
                                      : MAKEWPARAM(IVideoSetupEditor::kSecondEventButton, BN_DOUBLECLICKED),
                        0);
      main->SetFocus();
    }
    RefreshSourceDisplays();
    return true;
  }
  if (code != 0) return false;
  switch (id) {
    case kAviAId:
    case kAviBId:
      ToggleAviSource(id == kAviAId ? a : b);
      break;
    case kStreamingAId:
    case kStreamingBId:
      ConfigureStreamingSource(id == kStreamingAId ? a : b);
      break;
    case kEffectsAId:
    case kEffectsBId:
      EditSourceEffects(id == kEffectsAId ? a : b);
      break;
    case kMixId:
      MixSources();
      break;
    default:
      return false;
  }
  RefreshSourceDisplays();
  return true;
}
