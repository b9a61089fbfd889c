/*
 * Connects the clip dialogs to the rest of the program. An edit request finds the active song
 * through the engine, pauses the playing clips, runs the dialog on the slot's settings, and then
 * fills or empties the slot before the paused clips go on. The questions for an address and a file
 * change their arguments only after the user confirms. Registration installs both the editor and
 * the functions that open and close a slot's clip, and switching it off withdraws both.
 */
#include "video/clips/RegisterVideoClips.h"

#include <algorithm>
#include <vector>

#include "engine/core/CVideoEngine.h"
#include "engine/setup/CEffectSetupRecord.h"
#include "engine/thread/CVideoEngineThread.h"
#include "foundation/text/ProgramText.h"
#include "engine/core/IEngineWindow.h"
#include "playback/service/IPlaybackWindow.h"
#include "video/clips/IVideoSetupEditor.h"
#include "platform/media/VideoFrameReader.h"
#include "platform/mfc/CFileDialog.h"
#include "platform/user/User.h"
#include "playback/setup/CTessoSetup.h"
#include "playback/setup/ISongVideoPlayer.h"
#include "playback/setup/SongSlot.h"
#include "ui/folders/IExplorerFolders.h"
#include "video/avi/AviErrors.h"
#include "video/avi/CSongAviStreams.h"
#include "video/clips/CVideoConfigStreamingDlg.h"
#include "video/clips/CVideoDlg.h"
#include "video/clips/ClipSettings.h"
#include "video/clips/SongClipStreams.h"

namespace {

constexpr UINT kRegisterVideoClipsMidiInMessage = 0x3C3;
constexpr UINT kVideoFileFilterText = 59363;

class VideoSetupEditor : public IVideoSetupEditor {
 public:
  void EditVideoSetup(int index, int mode, CWnd* mainWindow) override {
    CVideoEngine* engine = CVideoEngineThread::GetEngine();
    // The cast gives null when the active setup is of another type. A null song, like a missing
    // engine, makes the edit below return before a dialog appears.
    auto* song = engine ? dynamic_cast<CTessoSetup*>(engine->GetActiveSetup()) : nullptr;
    video_clips::EditVideoSetup(song, index, mode, mainWindow);
  }
};

}  // namespace

namespace video_clips {

bool AskStreamAddress(std::string& address, CWnd* parent) {
  CVideoConfigStreamingDlg dialog(parent ? parent : playback::GetWindowOwner());
  dialog.Url = address.c_str();
  if (dialog.DoModal() != IDOK) return false;
  address = dialog.Url.GetString();
  return true;
}

bool AskVideoFile(std::string& path, std::vector<uint8_t>& record, CWnd* parent) {
  std::string filter = ProgramText(kVideoFileFilterText, "AVI video files (*.avi)#*.avi#All files#*.*##").GetString();
  // The file dialog separates filter parts with '|', while the program text uses '#'. The closing
  // "##" thus becomes the "||" that ends an MFC filter.
  std::replace(filter.begin(), filter.end(), '#', '|');
  CFileDialog dialog(TRUE, "AVI", path.empty() ? nullptr : path.c_str(),
                     OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY, filter.c_str(),
                     parent ? parent : playback::GetWindowOwner());
  dialog.m_ofn.lpstrTitle = "Load Video Setup";
  if (dialog.DoModal() != IDOK) return false;
  // The engine opens the file while it draws: a file without film is told
  // here, where a message may wait for the user.
  const std::string chosen = dialog.GetPathName().GetString();
  if (ShowAviError(platform::VideoFrameReader::CheckFile(chosen.c_str())) != 0) return false;
  path = chosen;
  // The buffer must have its full size first, because ReadFileRecord clears and fills it through a
  // bare pointer.
  record.assign(CEffectSetupRecord::kFileRecordBytes, 0);
  SongClipStreams::ReadFileRecord(path, record.data());
  return true;
}

void EditVideoSetup(CTessoSetup* song, int index, int mode, CWnd* mainWindow,
                    const std::function<INT_PTR(CVideoDlg&)>& run) {
  CEffectSetupRecord* setup = song ? song->GetVideoSetup(index) : nullptr;
  if (!setup) return;
  // The other clips hold still while this one is edited.
  std::vector<int> paused;
  // Only clips that are playing are noted, so one that stood still before the dialog is not
  // started after it. Slot numbers are kept rather than pointers, and each record is fetched again
  // at the end.
  for (int slot = 0; slot < CTessoSetup::kSlots; ++slot) {
    CEffectSetupRecord* other = song->GetVideoSetup(slot);
    if (!other || other->GetLayerKind() != songslot::kKindVideo || !clip::IsPlaying(other->block)) continue;
    clip::SetPlaying(other->block, false);
    paused.push_back(slot);
  }
  const CString folder = GetExplorerPath();
  CVideoDlg dialog(setup->block, folder.GetString(), mode, song, mainWindow);
  if ((run ? run(dialog) : dialog.DoModal()) == IDOK) {
    dialog.GetClipSettings(setup->block);
    if (dialog.HasClip()) {
      using namespace songslot;
      if (GetInt(setup->header, kBeatLength) < 20) SetInt(setup->header, kBeatLength, 120);
      // A slot that held audio gives that up while its kind still says audio; the kind changes to
      // video further down.
      if (setup->GetLayerKind() == kKindAudio) {
        song->FreeSlotAudio(index);
        setup->ResetAudio();
      }
      if (GetInt(setup->header, kUsed) == 0) SetInt(setup->header, kUsed, 1);
      setup->SetLayerKind(kKindVideo);
      // A negative first stream means the clip has no streams in the song's table, and the rate
      // from the dialog stays. Otherwise the stream's rate is rounded to a whole number: 29.97 +
      // 0.5 is cut to 30.
      if (setup->block[clip::kFirstStream] >= 0)
        if (CSongAviStreams* table = SongClipStreams::Of(song)) {
          const float rate = table->Slot(index).video.frameRate;
          setup->block[effectblock::kFramesPerSecond] = static_cast<int32_t>(rate + 0.5f);
        }
      song->MarkModified();
      const int root = GetInt(setup->header, kRootKey);
      // The value packs a MIDI note-on: status 0x90 in the low byte, the root key above it,
      // velocity 0x7F above that. Root key 60 gives 0x7F3C90. Posting lets this function finish
      // before the window handles it.
      if (mainWindow && mainWindow->GetSafeHwnd())
        mainWindow->PostMessage(kRegisterVideoClipsMidiInMessage, 1, static_cast<LPARAM>(root * 256 + 0x7F0090));
    } else {
      song->ResetSlot(index);
    }
  }
  for (int slot : paused)
    if (CEffectSetupRecord* other = song->GetVideoSetup(slot)) clip::SetPlaying(other->block, true);
  // The monitor beside the main window shows the slots' new state.
  if (IEngineWindow* main = engine::GetWindow(); main && mainWindow && mainWindow->GetSafeHwnd() == main->GetHandle())
    if (const HWND monitor = main->GetVideoMonitor()) ::InvalidateRect(monitor, nullptr, FALSE);
}

}  // namespace video_clips

void RegisterVideoClips(bool on) {
  // The registered pointer is not owned, so the editor is static and outlives each registration.
  static VideoSetupEditor editor;
  SetVideoSetupEditor(on ? &editor : nullptr);
  // A slot's clip that moves (the mixer's swap) opens again where it went.
  if (on)
    SongClipStreams::RegisterSlotSources();
  else
    songvideo::SetSlotSources({});
}
