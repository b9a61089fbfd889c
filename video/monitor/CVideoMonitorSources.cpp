// The video monitor's sources A and B: slots 16 and 17 of the song the
// engine shows, what each holds and the dialogs that set them up.

#include <algorithm>
#include <mutex>
#include <string>

#include "engine/core/CEngineOverlays.h"
#include "engine/core/CVideoEngine.h"
#include "engine/core/IVideoSources.h"
#include "engine/setup/CEffectSetupRecord.h"
#include "engine/thread/CVideoEngineThread.h"
#include "foundation/records/PlayerFileRecord.h"
#include "foundation/text/ProgramText.h"
#include "engine/core/IEngineWindow.h"
#include "playback/service/IPlaybackWindow.h"
#include "video/clips/IVideoSetupEditor.h"
#include "platform/mfc/CFileDialog.h"
#include "platform/user/Controls.h"
#include "platform/user/User.h"
#include "playback/setup/CTessoSetup.h"
#include "playback/setup/SongSlot.h"
#include "app/skin/MenuSkin.h"
#include "skin/controls/button/CRV_UniButton.h"
#include "skin/controls/label/CRV_Static.h"
#include "skin/core/menus/CRV_Menu.h"
#include "video/avi/AviErrors.h"
#include "video/clips/RegisterVideoClips.h"
#include "effects/dialogs/CVisualizerDlg.h"
#include "video/clips/CVideoEffectDialog.h"
#include "video/clips/CVideoMixerDlg.h"
#include "video/clips/ClipSettings.h"
#include "video/clips/SongClipStreams.h"
#include "video/monitor/CVideoMonitorDlg.h"
#include "video/preview/CAnimateWnd.h"

namespace {

using M = CVideoMonitorDlg;
// StartSource sends this to the main window with wParam 1 and the packed note in lParam.
constexpr UINT kMidiInMessage = 0x3C3;
// The player file record's source type of a slideshow source.
constexpr int32_t kSlideshowFileType = 13;
constexpr char kSlideshowSlotName[] = "Bitmap as Video";
constexpr char kVisualsTitle[] = "Audio-visualisation";
// What a video file source keeps of the options, and what it adds: its
// kind and the endless loop.
constexpr uint32_t kVideoFileKeptOptions = 0xFFF0804Fu;
// OR-ed in after the kept bits, so both flags are set whatever the old options held.
constexpr uint32_t kVideoFileOptions = clip::kSourceVideoFile | clip::kEndlessLoop;
constexpr UINT kVideoFileFilterText = 59372;

// The texts of the source types, in type order.
struct SourceText {
  UINT id;
  const char* text;
};
// Indexed directly by source type in RefreshSourceDisplays and by menu command minus
// kSourceMenuFirst in ShowSourceMenu. The rows must stay in the numeric order of both; a row moved
// or inserted would mislabel sources without any compile error.
constexpr SourceText kSourceTexts[] = {{59345, "- empty -"},          {59340, "AVI file"},
                                       {59342, "Video In"},           {59339, "MusicRenderer"},
                                       {59343, "Internet Streaming"}, {59344, "Slideshow"},
                                       {59341, "Video (*.mpg, *.rvv)"}};

// The field is terminated where it is full; a stored song's may not be.
std::string StreamName(const CEffectBlock& block) {
  // The search ends at the first zero or at the end of the field, so a completely full field
  // yields kPathBytes characters instead of reading past it.
  const char* name = block.Path(clip::kStreamUrl);
  return std::string(name, std::find(name, name + effectblock::kPathBytes, '\0'));
}

// The used flag is not looked at here. ClearSlotSource drops that flag without changing the layer
// kind itself, so an emptied slot can still pass this test.
bool IsVideoKind(const CEffectSetupRecord* slot) {
  return slot && slot->GetLayerKind() == songslot::kKindVideo;
}

}  // namespace

// Null while there is no engine or when its active setup is not a CTessoSetup. Looked up afresh on
// each call, so callers follow the song that is active now and must test the result.
CTessoSetup* CVideoMonitorDlg::Song() {
  CVideoEngine* engine = CVideoEngineThread::GetEngine();
  return engine ? dynamic_cast<CTessoSetup*>(engine->GetActiveSetup()) : nullptr;
}

// `source` is the slot number, kVideoSlot1 or kVideoSlot2, not 0 or 1. Null without a song or when
// the song returns no record for the slot.
CEffectSetupRecord* CVideoMonitorDlg::Slot(int source) {
  CTessoSetup* song = Song();
  return song ? song->GetVideoSetup(source) : nullptr;
}

// A null, unused or non-video slot is empty whatever its option bits say. The null test comes
// first because the header is read right after it.
int CVideoMonitorDlg::GetSourceType(const CEffectSetupRecord* slot) {
  if (!slot || songslot::GetInt(slot->header, songslot::kUsed) == 0 || !IsVideoKind(slot)) return kSourceEmpty;
  const uint32_t options = clip::Options(slot->block);
  const struct {
    uint32_t bit;
    int type;
  } order[] = {{clip::kSourceLive, kSourceLive},           {clip::kSourceVisuals, kSourceVisuals},
               {clip::kSourceAvi, kSourceAvi},             {clip::kSourceVideoFile, kSourceVideoFile},
               {clip::kSourceStream, kSourceStream},       {clip::kSourceSlideshow, kSourceSlideshow}};
  // The first match in table order wins, so a slot with both the live and the AVI bit set counts
  // as live. Reordering the table changes the type of such slots.
  for (const auto& entry : order)
    if (options & entry.bit) return entry.type;
  return kSourceEmpty;
}

int CVideoMonitorDlg::GetSourceType(int source) const { return GetSourceType(Slot(source)); }

// Builds the text that EditSourceEffects hands to the effect dialog. A visualisation source leaves
// out the visualisation effects' name, which the other four listed types include; empty and video
// file sources exclude nothing.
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
    UINT visuals, avi, stream, slideshow, play;
  } sides[] = {{CTessoSetup::kVideoSlot1, kVisualAId, kAviAId, kStreamingAId, kBitmapAId, kVideoLeftId},
               {CTessoSetup::kVideoSlot2, kVisualBId, kAviBId, kStreamingBId, kBitmapBId, kVideoRightId}};
  // A missing slot gives type empty, so its label is still updated, while its buttons keep their
  // last check state because the loop moves on before them.
  for (const auto& side : sides) {
    CEffectSetupRecord* slot = Slot(side.source);
    const int type = GetSourceType(slot);
    if (CRV_Static* label = GetSourceLabel(side.source)) {
      const SourceText& text = kSourceTexts[type];
      label->SetText(ProgramText(text.id, text.text).GetString(), false);
      label->Invalidate();
    }
    if (!slot) continue;
    // Rewritten on each refresh, 1 for A and 2 for B, so the block carries its side's number even
    // after another song or block was put in the slot.
    slot->block[clip::kDialogMode] = side.source == CTessoSetup::kVideoSlot1 ? 1 : 2;
    if (CRV_UniButton* button = FindButton(side.visuals)) button->SetCheck(type == kSourceVisuals, TRUE);
    if (CRV_UniButton* button = FindButton(side.avi)) button->SetCheck(type == kSourceAvi, TRUE);
    if (CRV_UniButton* button = FindButton(side.stream)) button->SetCheck(type == kSourceStream, TRUE);
    if (CRV_UniButton* button = FindButton(side.slideshow)) button->SetCheck(type == kSourceSlideshow, TRUE);
    if (CRV_UniButton* button = FindButton(side.play)) button->SetCheck(clip::IsPlaying(slot->block), TRUE);
  }
  CVideoEngine* shown = CVideoEngineThread::GetEngine();
  RefreshSetupDisplays();
  if (CRV_UniButton* signal = FindButton(kSignalSlideshowId)) {
    IEngineWindow* main = engine::GetWindow();
    signal->SetCheck(main && main->GetHandle() && main->IsSlideshowRunning(), TRUE);
  }
  if (CRV_UniButton* rectangle = FindButton(kSetRectangleId)) rectangle->SetCheck(shown && shown->IsRectangleMode(), TRUE);
  // The third label belongs to neither source. It shows PresetTypeText and needs both an engine
  // and an existing window before it is written.
  const PlacedLabel& presetType = m_sourceLabels[2];
  if (CVideoEngine* engine = CVideoEngineThread::GetEngine(); engine && presetType.label && presetType.label->GetSafeHwnd()) {
    presetType.label->SetText(PresetTypeText().c_str(), false);
    presetType.label->Invalidate();
  }
}

bool CVideoMonitorDlg::IsSourcePlayChecked(int source) {
  // Takes 0 for A and any other value for B, unlike the methods here that take a slot number. A
  // skin without the button reads as unchecked.
  CRV_UniButton* button = FindButton(source == 0 ? kVideoLeftId : kVideoRightId);
  return button && button->GetCheck() != 0;
}

void CVideoMonitorDlg::ClearSource(int source) {
  if (CTessoSetup* song = Song()) ClearSlotSource(*song, source);
}

// Works on the song it is given, so it can empty a slot of a song the engine does not show. The
// type has to be read before the used flag and the options are cleared, since GetSourceType would
// answer empty afterwards.
void CVideoMonitorDlg::ClearSlotSource(CTessoSetup& song, int source) {
  CEffectSetupRecord* slot = song.GetVideoSetup(source);
  if (!slot) return;
  // An audio slot takes its own short way out: the video release, the used flag and the option
  // bits below are not reached.
  if (slot->GetLayerKind() == songslot::kKindAudio) {
    song.FreeSlotAudio(source);
    slot->ResetAudio();
    return;
  }
  // Held to the end of the method, so code that takes the same lock does not see a slot with its
  // clips released but its options still set. EditVisualizer takes it too when it replaces the
  // block.
  std::lock_guard<std::recursive_mutex> hold(CAnimateWnd::GetVideoWindowLock());
  const int type = GetSourceType(slot);
  if (type == kSourceVisuals) {
    // The two master effect masks go only with a visualisation; sources of other types keep
    // theirs.
    slot->block.SetMask(clip::kMasterEffectCopy, CEffectMask(0));
    slot->block.SetMask(clip::kMasterEffect, CEffectMask(0));
  } else if (type == kSourceStream) {
    // The stream is found by the address in the block, so this must run while the block still
    // holds the old address.
    if (IStreamSources* streams = engine::GetStreamSources()) streams->ScheduleRelease(StreamName(slot->block).c_str());
  }
  SongClipStreams::ReleaseSource(&song, source);
  // The slideshow state is three consecutive values starting at kSlideshowState.
  for (int i = 0; i < 3; ++i) slot->block[clip::kSlideshowState + i] = 0;
  slot->block[clip::kPrecalculateEffects] = 0;
  songslot::SetInt(slot->header, songslot::kUsed, 0);
  // Drops the source bits but lets the options in kKeptOnNewSource survive, so the next source in
  // this slot inherits them.
  clip::SetOptions(slot->block, clip::Options(slot->block) & clip::kKeptOnNewSource);
  clip::SetPlaying(slot->block, false);
}

// Starts the source as if its root key had been played. SendMessage returns after the main window
// has handled the note, so callers can refresh the displays right away.
void CVideoMonitorDlg::StartSource(int source) {
  CEffectSetupRecord* slot = Slot(source);
  HWND main = playback::GetWindowHandle();
  if (!slot || !main) return;
  ::SendMessage(main, kMidiInMessage, 1, SourceNoteOn(*slot));
}

LPARAM CVideoMonitorDlg::SourceNoteOn(const CEffectSetupRecord& slot) {
  // A note-on (status 0x90) of the slot's root key at velocity 127.
  const int root = songslot::GetInt(slot.header, songslot::kRootKey);
  // The status is in the lowest byte, the key in the next and the velocity in the third. Root key
  // 60 adds 60 * 256 = 0x3C00 and gives 0x7F3C90.
  return static_cast<LPARAM>(root * 256 + 0x7F0090);
}

void CVideoMonitorDlg::OpenVideoDialog(int source) {
  // The main window's video dialog: its first-clip command for A, its
  // second event button's double click for B.
  HWND main = playback::GetWindowHandle();
  if (!main) return;
  // Both commands are sent rather than posted, so the call returns after the main window has
  // handled them. ToggleAviSource relies on this when it inspects the slot afterwards.
  const WPARAM command = source == CTessoSetup::kVideoSlot1
                             ? MAKEWPARAM(IVideoSetupEditor::kEditFirstCommand, 0)
                             : MAKEWPARAM(IVideoSetupEditor::kSecondEventButton, BN_DOUBLECLICKED);
  ::SendMessage(main, WM_COMMAND, command, 0);
}

// A slot that already holds an AVI keeps its clip and just gets the dialog again. Any other source
// is cleared before the dialog opens, so cancelling does not bring it back.
void CVideoMonitorDlg::ToggleAviSource(int source) {
  CEffectSetupRecord* slot = Slot(source);
  CVideoEngine* engine = CVideoEngineThread::GetEngine();
  if (!slot || !engine) return;
  const bool wasAvi = GetSourceType(slot) == kSourceAvi;
  if (!wasAvi) {
    // A new clip starts from no options at all, not even the kept ones.
    ClearSource(source);
    clip::SetOptions(slot->block, 0);
  }
  // Rendering is off while the dialog may change the slot's clips and must be switched on again
  // before the method returns.
  engine->EnableRendering(false);
  OpenVideoDialog(source);
  engine->EnableRendering(true);
  if (wasAvi) slot->block[clip::kNewlyLoaded] = 0;
  // An empty slot keeps still even where its stream number says otherwise.
  if (slot->block[clip::kFirstStream] != -1 && GetSourceType(slot) != kSourceEmpty) clip::SetPlaying(slot->block, true);
}

// Turns the slot into a visualisation without releasing what it held, so SetVisualsActive calls
// ClearSource first. The layer kind is set as well because the slot may have held audio.
void CVideoMonitorDlg::SetVisualSlotSource(CTessoSetup& song, int source) {
  CEffectSetupRecord* slot = song.GetVideoSetup(source);
  if (!slot) return;
  songslot::SetInt(slot->header, songslot::kUsed, 1);
  slot->SetLayerKind(songslot::kKindVideo);
  songslot::SetText(slot->fileRecord, PlayerFileRecord::DisplayName, PlayerFileRecord::PathSize, kVisualsTitle);
  // The old source bit must go before the new one is added, because GetSourceType takes the first
  // match and could otherwise still report the old type.
  clip::SetOptions(slot->block, (clip::Options(slot->block) & clip::kKeptOnNewSource) | clip::kSourceVisuals);
  // The outside visualisation component (renderer 0) is not there: a new
  // visualisation shows the analyser instead of nothing.
  if (slot->block[effectblock::kVisualRenderer] == 0) slot->block[effectblock::kVisualRenderer] = 1;
  clip::SetPlaying(slot->block, true);
  const int32_t root = songslot::GetInt(slot->header, songslot::kRootKey);
  // The slot answers to the twelve keys that end at its root: root 60 gives 49 to 60, and root 5
  // gives 0 to 5 because the low end stops at zero. The note StartSource sends is the root itself,
  // so it falls inside the range.
  songslot::SetInt(slot->header, songslot::kKeyLow, std::max(root - 11, 0));
  songslot::SetInt(slot->header, songslot::kKeyHigh, root);
  song.MarkModified();
}

// Clears the slot in both directions, so switching on an active visualisation sets it up anew.
// Does nothing without a song or slot, not even a refresh.
void CVideoMonitorDlg::SetVisualsActive(int source, bool on) {
  CTessoSetup* song = Song();
  CEffectSetupRecord* slot = Slot(source);
  if (!song || !slot) return;
  ClearSource(source);
  if (on) {
    SetVisualSlotSource(*song, source);
    StartSource(source);
  } else {
    // Repeated here because ClearSource returns early for an audio slot and leaves these alone.
    // Zero options also drop the bits that ClearSource would keep.
    songslot::SetInt(slot->header, songslot::kUsed, 0);
    clip::SetOptions(slot->block, 0);
    slot->block[clip::kPlayState] = 0;
  }
  RefreshSourceDisplays();
}

void CVideoMonitorDlg::EditVisualizer(int source) {
  if (!CVideoEngineThread::GetEngine()) return;
  // Another source type is replaced before the dialog opens, so cancelling the dialog leaves a
  // running visualisation, not the former source.
  if (GetSourceType(source) != kSourceVisuals) SetVisualsActive(source, true);
  CEffectSetupRecord* slot = Slot(source);
  if (!slot) return;
  CVisualizerDlg dialog(slot->block, this);
  if (dialog.DoModal() == IDOK) {
    // The engine reads the slot while the frames go on.
    std::lock_guard<std::recursive_mutex> hold(CAnimateWnd::GetVideoWindowLock());
    slot->block = dialog.GetBlock();
    if (CTessoSetup* song = Song()) song->MarkModified();
  }
  RefreshSourceDisplays();
}

// Asks with the slot's present address filled in. If no address is confirmed, the source is left
// as it is and the displays alone are refreshed.
void CVideoMonitorDlg::ConfigureStreamingSource(int source) {
  CTessoSetup* song = Song();
  CEffectSetupRecord* slot = Slot(source);
  if (!song || !slot) return;
  std::string address = slot->block.Path(clip::kStreamUrl);
  if (video_clips::AskStreamAddress(address, this)) {
    // Clearing comes before the new address is stored, since the old stream is released by the
    // address still in the block.
    ClearSource(source);
    song->SetAsStreamingVideo(source, address.c_str());
    StartSource(source);
    if (m_preview.GetSafeHwnd()) m_preview.PostMessage(CAnimateWnd::kClipPlayMessage, 60, 100);
  }
  RefreshSourceDisplays();
}

// Reads the slot's slideshow fields for the dialog; SetSlideshowSlotSource writes the same fields
// back, so a new setting has to be added to both.
CSlideShowDlg::Values CVideoMonitorDlg::SlideshowValuesOf(const CEffectSetupRecord& slot) {
  const CEffectBlock& block = slot.block;
  CSlideShowDlg::Values values;
  values.wholeFolder = block[clip::kSlideshowWholeFolder] != 0;
  values.seconds = block[clip::kSlideshowSeconds];
  // The field is terminated where it is full; a stored song may not be.
  const char* path = block.Path(clip::kSlideshowPath);
  values.path.assign(path, std::find(path, path + effectblock::kPathBytes, '\0'));
  values.fade = block[clip::kSlideshowFade] != 0;
  values.keepProportions = block[clip::kSlideshowKeepProportions] != 0;
  values.fadeMs = block[clip::kSlideshowFadeMs];
  return values;
}

// Checks the slot and the path before it marks the slot used, and returns false for a missing
// slot, an empty path or one that does not fit. The old source is not released here; the caller
// does that first.
bool CVideoMonitorDlg::SetSlideshowSlotSource(CTessoSetup& song, int source, const CSlideShowDlg::Values& values) {
  CEffectSetupRecord* slot = song.GetVideoSetup(source);
  // A path too long for the slot's field would show another picture.
  if (!slot || values.path.empty() || !slot->SetBlockPath(clip::kSlideshowPath, values.path.c_str())) return false;
  songslot::SetInt(slot->header, songslot::kUsed, 1);
  slot->SetLayerKind(songslot::kKindVideo);
  songslot::SetInt(slot->fileRecord, PlayerFileRecord::Type, kSlideshowFileType);
  songslot::SetText(slot->header, songslot::kName, songslot::kNameBytes, kSlideshowSlotName);
  CEffectBlock& block = slot->block;
  block[clip::kSlideshowWholeFolder] = values.wholeFolder ? 1 : 0;
  block[clip::kSlideshowSeconds] = values.seconds;
  block[clip::kSlideshowFade] = values.fade ? 1 : 0;
  block[clip::kSlideshowKeepProportions] = values.keepProportions ? 1 : 0;
  block[clip::kSlideshowFadeMs] = values.fadeMs;
  clip::SetOptions(block, (clip::Options(block) & clip::kKeptOnNewSource) | clip::kSourceSlideshow);
  clip::SetPlaying(block, true);
  // Same key range as for a visualisation: up to eleven keys below the root, never under key 0, so
  // the root note from StartSource reaches the slot.
  const int32_t root = songslot::GetInt(slot->header, songslot::kRootKey);
  songslot::SetInt(slot->header, songslot::kKeyLow, std::max(root - 11, 0));
  songslot::SetInt(slot->header, songslot::kKeyHigh, root);
  return true;
}

void CVideoMonitorDlg::ConfigureSlideshowSource(int source) {
  CTessoSetup* song = Song();
  CEffectSetupRecord* slot = Slot(source);
  if (!song || !slot) return;
  CSlideShowDlg dialog(SlideshowValuesOf(*slot), false, this);
  if (dialog.DoModal() == IDOK) {
    ClearSource(source);
    // The former source is already gone at this point. A path that is refused therefore does not
    // bring it back, and nothing is started.
    if (SetSlideshowSlotSource(*song, source, dialog.GetValues())) {
      StartSource(source);
      if (m_preview.GetSafeHwnd()) m_preview.PostMessage(CAnimateWnd::kClipPlayMessage, 60, 100);
    }
  }
  RefreshSourceDisplays();
}

// Opens the file before it touches the used flag, the options or the layer kind, so a failure
// returns with those as the caller left them.
bool CVideoMonitorDlg::SetVideoFileSlotSource(CVideoEngine& engine, CTessoSetup& song, int source,
                                              const std::string& path) {
  CEffectSetupRecord* slot = song.GetVideoSetup(source);
  if (!slot || path.empty()) return false;
  // Fills the slot's file record first, because OpenSlotVideo is given nothing but the slot.
  SongClipStreams::ReadFileRecord(path, slot->fileRecord);
  // A file with no picture leaves the slot empty rather than a source that
  // shows nothing, and the user is told.
  if (!engine.OpenSlotVideo(*slot)) {
    engine.ReleaseSlotVideo(slot->block);
    ShowAviMessage(avi_errors::kLoadFailed);
    return false;
  }
  songslot::SetInt(slot->header, songslot::kUsed, 1);
  CEffectBlock& block = slot->block;
  clip::SetOptions(block, (clip::Options(block) & kVideoFileKeptOptions) | kVideoFileOptions);
  slot->SetLayerKind(songslot::kKindVideo);
  clip::SetPlaying(block, true);
  return true;
}

// Cancelling keeps the present source. After OK that source is cleared before the new file is
// tried, so a file that cannot be opened does not restore it.
void CVideoMonitorDlg::ChooseVideoFileSource(int source) {
  CTessoSetup* song = Song();
  CEffectSetupRecord* slot = Slot(source);
  CVideoEngine* engine = CVideoEngineThread::GetEngine();
  if (!song || !slot || !engine) return;
  std::string filter =
      ProgramText(kVideoFileFilterText, "MPEG video file#*.mpg#Tavik video files#*.rvv#All files#*.*##").GetString();
  // The stored text uses # where the file dialog expects |. The closing ## becomes ||, which marks
  // the end of an MFC filter string.
  std::replace(filter.begin(), filter.end(), '#', '|');
  CFileDialog dialog(TRUE, "AVI", nullptr, OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY, filter.c_str(),
                     this);
  dialog.m_ofn.lpstrTitle = "Load Video Setup";
  if (dialog.DoModal() == IDOK) {
    ClearSource(source);
    SetVideoFileSlotSource(*engine, *song, source, dialog.GetPathName().GetString());
  }
  // This and the reset of kNewlyLoaded run after Cancel too.
  engine->EnableRendering(true);
  slot->block[clip::kNewlyLoaded] = 0;
  RefreshSourceDisplays();
}

void CVideoMonitorDlg::EditSourceEffects(int source) {
  if (!CVideoEngineThread::GetEngine() || RefusedForDirectVideo()) return;
  CEffectSetupRecord* slot = Slot(source);
  if (!IsVideoKind(slot)) return;
  // The dialog gets the address of the slot's own block, so there is no copy to write back
  // afterwards and its result is not looked at.
  CVideoEffectDialog dialog(&slot->block, EffectExclusion(GetSourceType(slot)).c_str(), this);
  dialog.DoModal();
}

// Both slots must be of the video kind, but the mixer receives B's block and the song; A's slot is
// merely tested here.
void CVideoMonitorDlg::MixSources() {
  if (!CVideoEngineThread::GetEngine() || RefusedForDirectVideo()) return;
  CTessoSetup* song = Song();
  CEffectSetupRecord* b = Slot(CTessoSetup::kVideoSlot2);
  if (!song || !IsVideoKind(Slot(CTessoSetup::kVideoSlot1)) || !IsVideoKind(b)) return;
  CVideoMixerDlg dialog(&b->block, song, this);
  dialog.DoModal();
}

void CVideoMonitorDlg::TogglePlaySource(int source) {
  if (!CVideoEngineThread::GetEngine() || RefusedForDirectVideo()) return;
  CEffectSetupRecord* slot = Slot(source);
  if (!slot) return;
  // The flag is flipped before the stream is paused, and the stream is touched only when stopping.
  // Starting needs no call here.
  const bool play = !clip::IsPlaying(slot->block);
  clip::SetPlaying(slot->block, play);
  // A stopped stream stops delivering; it starts again with its next frame.
  if (!play && GetSourceType(slot) == kSourceStream)
    if (IStreamSources* streams = engine::GetStreamSources()) streams->PauseStream(StreamName(slot->block).c_str());
  RefreshSourceDisplays();
  if (HWND main = playback::GetWindowHandle()) ::SetFocus(main);
}

// Opens the same dialog that sets up the source's type, and changes nothing for an empty slot or
// live input.
void CVideoMonitorDlg::ShowSourceOptions(int source) {
  if (!CVideoEngineThread::GetEngine() || RefusedForDirectVideo()) return;
  switch (GetSourceType(source)) {
    case kSourceAvi:
      OpenVideoDialog(source);
      break;
    case kSourceVisuals:
      EditVisualizer(source);
      break;
    case kSourceStream:
      ConfigureStreamingSource(source);
      break;
    case kSourceSlideshow:
      ConfigureSlideshowSource(source);
      break;
    case kSourceVideoFile:
      ChooseVideoFileSource(source);
      break;
    default:
      // Live input has nothing to set.
      break;
  }
}

std::vector<UINT> CVideoMonitorDlg::SourceMenuCommands() {
  // Live input has no item.
  return {kSourceMenuEmpty, kSourceMenuAvi, kSourceMenuVisuals, kSourceMenuStream, kSourceMenuSlideshow,
          kSourceMenuVideoFile};
}

// `at` is in the monitor's client coordinates. The menu runs to its end inside this call, and the
// chosen set-up dialog is opened from here as well.
void CVideoMonitorDlg::ShowSourceMenu(int source, POINT at) {
  if (!CVideoEngineThread::GetEngine() || RefusedForDirectVideo()) return;
  if (!Slot(source)) return;
  m_menuSource = source;
  CRV_Menu menu;
  menu.CreatePopupMenu();
  for (UINT command : SourceMenuCommands()) {
    // The commands follow the type numbers, so the difference is the row in kSourceTexts:
    // kSourceMenuFirst itself gives row 0, "- empty -".
    const SourceText& text = kSourceTexts[command - kSourceMenuFirst];
    menu.AppendMenu(MF_STRING, command, ProgramText(text.id, text.text).GetString());
  }
  ApplySkinToMenu("MENU_VIDEOSOURCE", menu);
  ClientToScreen(&at);
  // A window that still holds the mouse capture is made to give it up before the menu starts
  // tracking the mouse.
  if (::GetCapture()) ::ReleaseCapture();
  // TPM_RETURNCMD makes the call return the chosen command instead of sending it as WM_COMMAND.
  // Dismissing the menu returns 0, which ends in the default case.
  const int chosen = menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_TOPALIGN | TPM_LEFTBUTTON | TPM_RETURNCMD, at.x, at.y, this);
  const int chosenSource = m_menuSource;
  m_menuSource = 0;
  switch (chosen) {
    case kSourceMenuEmpty:
      ClearSource(chosenSource);
      break;
    case kSourceMenuAvi:
      ToggleAviSource(chosenSource);
      break;
    case kSourceMenuVisuals:
      EditVisualizer(chosenSource);
      break;
    case kSourceMenuStream:
      ConfigureStreamingSource(chosenSource);
      break;
    case kSourceMenuSlideshow:
      ConfigureSlideshowSource(chosenSource);
      break;
    case kSourceMenuVideoFile:
      ChooseVideoFileSource(chosenSource);
      break;
    default:
      break;
  }
  RefreshSourceDisplays();
}

// Returns true when the command was dealt with here and false when it is left to the caller. Codes
// other than a click (0) and a double click are left alone.
bool CVideoMonitorDlg::OnSourceCommand(UINT id, UINT code) {
  const int a = CTessoSetup::kVideoSlot1, b = CTessoSetup::kVideoSlot2;
  if (code == BN_DOUBLECLICKED) {
    if (id == kVisualAId || id == kVisualBId) {
      EditVisualizer(id == kVisualAId ? a : b);
      return true;
    }
    if (id != kAviAId && id != kAviBId) return false;
    // A double click goes straight to the video dialog and, unlike ToggleAviSource, neither clears
    // the slot nor changes its play state.
    OpenVideoDialog(id == kAviAId ? a : b);
    if (HWND main = playback::GetWindowHandle()) ::SetFocus(main);
    RefreshSourceDisplays();
    return true;
  }
  if (code != 0) return false;
  switch (id) {
    case kVisualAId:
    case kVisualBId: {
      CRV_UniButton* button = FindButton(id);
      // The button's check state decides between on and off, so the button must have changed it
      // before the command arrives. A missing button counts as off.
      SetVisualsActive(id == kVisualAId ? a : b, button && button->GetCheck() != 0);
      break;
    }
    case kAviAId:
    case kAviBId:
      ToggleAviSource(id == kAviAId ? a : b);
      break;
    case kStreamingAId:
    case kStreamingBId:
      ConfigureStreamingSource(id == kStreamingAId ? a : b);
      break;
    case kBitmapAId:
    case kBitmapBId:
      ConfigureSlideshowSource(id == kBitmapAId ? a : b);
      break;
    case kEffectsAId:
    case kEffectsBId:
      EditSourceEffects(id == kEffectsAId ? a : b);
      break;
    case kMixId:
      MixSources();
      break;
    case kSrcOptionsAId:
    case kSrcOptionsBId:
      ShowSourceOptions(id == kSrcOptionsAId ? a : b);
      break;
    case kVideoLeftId:
    case kVideoRightId:
      TogglePlaySource(id == kVideoLeftId ? a : b);
      break;
    case kSourceAMenuId:
    case kSourceBMenuId:
      if (CRV_UniButton* button = FindButton(id)) {
        RECT r;
        button->GetWindowRect(&r);
        ScreenToClient(&r);
        // The menu opens at the button's centre: edges at 100 and 140 give 120. The rectangle was
        // turned into client coordinates because ShowSourceMenu converts the point back to the
        // screen.
        ShowSourceMenu(id == kSourceAMenuId ? a : b, POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
      }
      break;
    case kGriff2Id:
      // The second grip first brings the main one into view on top, then toggles the panel exactly
      // as the main one does.
      if (CRV_UniButton* griff = FindButton(kGriffId)) {
        griff->ShowWindow(SW_SHOW);
        griff->BringWindowToTop();
      }
      [[fallthrough]];
    case kGriffId:
      ToggleEditPanel();
      return true;
    default:
      return false;
  }
  // Needed for the handlers that do not refresh by themselves, such as ToggleAviSource and
  // EditSourceEffects. The grips return before it.
  RefreshSourceDisplays();
  return true;
}
