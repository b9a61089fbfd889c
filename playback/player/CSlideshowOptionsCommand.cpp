#include "playback/player/CSlideshowOptionsCommand.h"

#include <algorithm>
#include <string>
#include <vector>

#include "browser/lists/CFilesListbox.h"
#include "effects/crossfade/CCrossfadeList.h"
#include "effects/crossfade/IVideoCrossfade.h"
#include "engine/core/CVideoEngine.h"
#include "engine/thread/CVideoEngineThread.h"
#include "files/arrays/CFileInfoArray.h"
#include "files/model/CFileInfo.h"
#include "files/model/MediaTypes.h"
#include "mainwnd/controller/CTessoMain.h"
#include "mainwnd/controller/IPlaybackServices.h"
#include "platform/user/User.h"
#include "playback/player/CSlideshowPlayer.h"
#include "playback/playlist/CPlaylistEntry.h"
#include "playback/playlist/CSetupPlaylist.h"
#include "playback/playlist/CSlideshowParameter.h"
#include "ui/dialogs/PlaceBeside.h"

namespace {

using Record = CKontextDlgSlideShow::Record;
// Stream positions are in 100 ns, slide lengths in samples at 44.1 kHz.
constexpr int64_t kTicksPerSample100 = 100000, kSamplesPer100 = 441;

int64_t ToSamples(int64_t ticks) { return ticks * kSamplesPer100 / kTicksPerSample100; }
int64_t ToTicks(int64_t samples) { return samples * kTicksPerSample100 / kSamplesPer100; }

std::vector<CKontextDlgSlideShow::Transition> EngineTransitions() {
  std::vector<CKontextDlgSlideShow::Transition> transitions;
  CVideoEngine* engine = CVideoEngineThread::GetEngine();
  if (!engine) return transitions;
  const CCrossfadeList& list = engine->GetCrossfades();
  for (size_t i = 0; i < list.GetCount(); ++i)
    if (const IVideoCrossfade* crossfade = list.GetAt(i)) transitions.push_back({crossfade->GetID(), crossfade->GetName()});
  return transitions;
}

CSetupPlaylist* AlbumModel() {
  CTessoMain* controller = CTessoMain::HasInstance() ? CTessoMain::GetInstance() : nullptr;
  return controller ? dynamic_cast<CSetupPlaylist*>(controller->GetSetupPlaylist(CSlideshowPlayer::kAlbumList))
                    : nullptr;
}

}  // namespace

Record CSlideshowOptionsCommand::RecordOf(const CFileInfo& file) {
  Record record;
  record.path = file.GetPath();
  record.lengthSamples = ToSamples(file.m_length);
  record.displayMs = static_cast<int32_t>(std::min<int64_t>(file.m_length / 10000, INT32_MAX));
  record.playEnd = (file.m_streamFlags & CStreamInfo::OutMarkerValid) ? ToSamples(file.m_outMarker) : 0;
  return record;
}

void CSlideshowOptionsCommand::ApplyRecord(const Record& record, CFileInfo& file) {
  file.SetLen(ToTicks(record.lengthSamples));
  if (record.playEnd != 0 && record.playEnd != record.lengthSamples) file.SetOutMarker(ToTicks(record.playEnd));
  else if (file.m_streamFlags & CStreamInfo::OutMarkerValid) file.SetOutMarker(0);
}

void CSlideshowOptionsCommand::ApplyToAll(CSetupPlaylist& album, const CSlideshowParameter& parameters) {
  for (int i = 0; i < album.GetEntryCount(); ++i) {
    CPlaylistEntry* entry = album.GetEntry(i);
    CFileInfo* file = entry ? entry->GetFileInfo(TRUE) : nullptr;
    if (!file || (file->GetType() != CPlaylistEntry::kPictureType && file->GetMediaClass() != MediaClassPicture))
      continue;
    entry->SetSlideshowParameter(&parameters);
    Record record = RecordOf(*file);
    record.lengthSamples = parameters.DurationInSamples;
    record.displayMs = static_cast<int32_t>(std::min<int64_t>(parameters.DurationInSamples * 10 / 441, INT32_MAX));
    if (record.playEnd == 0 || record.playEnd > record.lengthSamples) record.playEnd = record.lengthSamples;
    ApplyRecord(record, *file);
  }
}

void CSlideshowOptionsCommand::Run(int listId, CWnd* listWindow) {
  auto* list = dynamic_cast<CFilesListbox*>(listWindow);
  if (!list) return;
  CFileInfoArray selection, all;
  list->CollectSelectedFileInfos(selection, FALSE, FALSE, TRUE, FALSE);
  list->CollectSelectedFileInfos(all, FALSE, TRUE, TRUE, FALSE);
  std::vector<CFileInfo*> pictures;
  int index = -1;
  for (int i = 0; i < all.GetCount(); ++i) {
    CFileInfo* file = all.GetAt(i);
    if (file->IsFolder()) continue;
    for (int j = 0; j < selection.GetCount() && index < 0; ++j)
      if (std::string(selection.GetAt(j)->GetPath()) == file->GetPath()) index = static_cast<int>(pictures.size());
    pictures.push_back(file);
  }
  if (pictures.empty()) return;
  // Without a current item the first one becomes current.
  if (index < 0) index = 0;
  CSetupPlaylist* album = listId == CSlideshowPlayer::kAlbumList ? AlbumModel() : nullptr;
  CWnd* owner = CWnd::FromHandle(::GetAncestor(list->GetSafeHwnd(), GA_ROOT));
  CKontextDlgSlideShow dialog(owner);
  dialog.SetSingleFile(selection.GetCount() <= 1);
  dialog.SetTransitions(EngineTransitions());
  CSlideshowParameter& defaults = CSlideshowParameter::Default();
  dialog.LoadDefaults(defaults, CSlideshowParameter::Loop());
  if (!dialog.Create(CKontextDlgSlideShow::kTemplateId, owner)) return;
  PlaceBeside(dialog, list);
  dialog.ShowWindow(SW_SHOW);
  for (;;) {
    CFileInfo* file = pictures[static_cast<size_t>(index)];
    list->SelectItemByPath(file->GetPath(), true, false, nullptr, true);
    CPlaylistEntry* entry = album ? album->GetEntry(album->FindEntryByPath(file->GetPath())) : nullptr;
    CFileInfo* target = entry ? entry->GetFileInfo(TRUE) : file;
    CSlideshowParameter edited(entry && entry->GetSlideshowParameter() ? entry->GetSlideshowParameter() : &defaults);
    Record record = RecordOf(*target);
    const int result = dialog.Run(&edited, &record, list);
    if (result == IDCANCEL) break;
    if (result == CKontextDlgSlideShow::kPrevious || result == CKontextDlgSlideShow::kNext) {
      index = std::clamp(index + (result == CKontextDlgSlideShow::kNext ? 1 : -1), 0,
                         static_cast<int>(pictures.size()) - 1);
      continue;
    }
    if (result == CKontextDlgSlideShow::kApplyToAll) {
      if (album) ApplyToAll(*album, edited);
      continue;
    }
    // OK: the running slideshow's pictures last at least the new time.
    if (CTessoMain* controller = CTessoMain::HasInstance() ? CTessoMain::GetInstance() : nullptr)
      if (auto* player = dynamic_cast<CSlideshowPlayer*>(controller->GetSlideshowPlayer()))
        player->SetDefaultDuration(edited.DurationInSamples, false);
    if (entry) {
      entry->SetSlideshowParameter(&edited);
      ApplyRecord(record, *target);
    }
    dialog.StoreDefaults(defaults, CSlideshowParameter::Loop());
    break;
  }
  dialog.DestroyWindow();
}

void RegisterSlideshowOptions(bool on) {
  static CSlideshowOptionsCommand command;
  SetSlideshowOptions(on ? &command : nullptr);
}
