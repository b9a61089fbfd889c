/*
 * Runs the slideshow options dialog over the files of a list and writes the result to the album's
 * entries, the running slideshow player and the stored defaults. Run collects the files, then
 * shows the dialog for one file at a time until OK or Cancel. Each round works on copies of the
 * slide parameters and of the file's times, so leaving a picture by Previous, Next or Cancel
 * writes nothing to its entry. Display times are handled in samples and converted to stream ticks
 * when they go back to the file. A photo's audio comment can lengthen its display time, after a
 * question to the user.
 */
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
#include "browser/items/MediaFileNames.h"
#include "foundation/text/ProgramText.h"
#include "playback/service/IPlaybackController.h"
#include "playback/service/IPlaybackServices.h"
#include "platform/media/MediaProbe.h"
#include "platform/user/User.h"
#include "playback/player/CSlideshowPlayer.h"
#include "playback/playlist/CPlaylistEntry.h"
#include "playback/playlist/CSetupPlaylist.h"
#include "playback/playlist/CSlideshowParameter.h"
#include "ui/dialogs/PlaceBeside.h"
#include "ui/info/InfoMessageBox.h"

namespace {

using Record = CKontextDlgSlideShow::Record;
// Stream positions are in 100 ns, slide lengths in samples at 44.1 kHz.
constexpr int64_t kTicksPerSample100 = 100000, kSamplesPer100 = 441;

// One second is 10000000 ticks or 44100 samples. Both conversions drop the fraction, so a round
// trip can lose a sample: 1 sample gives 226 ticks, which give 0 samples.
int64_t ToSamples(int64_t ticks) { return ticks * kSamplesPer100 / kTicksPerSample100; }
int64_t ToTicks(int64_t samples) { return samples * kTicksPerSample100 / kSamplesPer100; }

// The list is empty while there is no engine, and empty places in the engine's list are left out.
std::vector<CKontextDlgSlideShow::Transition> EngineTransitions() {
  std::vector<CKontextDlgSlideShow::Transition> transitions;
  CVideoEngine* engine = CVideoEngineThread::GetEngine();
  if (!engine) return transitions;
  const CCrossfadeList& list = engine->GetCrossfades();
  for (size_t i = 0; i < list.GetCount(); ++i)
    if (const IVideoCrossfade* crossfade = list.GetAt(i)) transitions.push_back({crossfade->GetID(), crossfade->GetName()});
  return transitions;
}

constexpr UINT kCommentLongerText = 62457;
// A comment's last part of a second still shows with its photo.
constexpr int64_t kCommentTailSamples = 44099;

// Prefers the display name, then the part of the path after the last slash of either kind. Without
// a path the name is empty.
std::string SlideshowOptionsName(const CFileInfo& file) {
  if (file.GetDisplayName() && *file.GetDisplayName()) return file.GetDisplayName();
  const std::string path = file.GetPath() ? file.GetPath() : "";
  const size_t slash = path.find_last_of("\\/");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Any answer other than No counts as consent.
bool AskCommentLonger(const std::string& name) {
  const CString format = ProgramText(kCommentLongerText,
                                     "The selected display time is shorter than the audio comment for \"%s\".\n"
                                     "Do you want to increase the display time to accommodate the whole comment?");
  CString text;
  text.Format(format.GetString(), name.c_str());
  return InfoMessageBox(text, 0, MB_YESNO | MB_ICONQUESTION, -1, nullptr, nullptr) != IDNO;
}

// Null when there is no controller or its album list is not a CSetupPlaylist; callers then work
// without an album.
CSetupPlaylist* AlbumModel() {
  IPlaybackController* controller = playback::GetController();
  return controller ? dynamic_cast<CSetupPlaylist*>(controller->GetSetupPlaylist(CSlideshowPlayer::kAlbumList))
                    : nullptr;
}

}  // namespace

// A length of 50000000 ticks becomes 220500 samples and 5000 ms. The milliseconds are capped
// because their field has 32 bits. A playEnd of 0 means that the file has no valid out marker.
Record CSlideshowOptionsCommand::RecordOf(const CFileInfo& file) {
  Record record;
  record.path = file.GetPath();
  record.lengthSamples = ToSamples(file.m_length);
  record.displayMs = static_cast<int32_t>(std::min<int64_t>(file.m_length / 10000, INT32_MAX));
  record.playEnd = (file.m_streamFlags & CStreamInfo::OutMarkerValid) ? ToSamples(file.m_outMarker) : 0;
  return record;
}

// An out marker is set only where it differs from the full length. With a playEnd of 0 or equal to
// the length, a marker left from before is reset, so that it cannot cut the new length short.
void CSlideshowOptionsCommand::ApplyRecord(const Record& record, CFileInfo& file) {
  file.SetLen(ToTicks(record.lengthSamples));
  if (record.playEnd != 0 && record.playEnd != record.lengthSamples) file.SetOutMarker(ToTicks(record.playEnd));
  else if (file.m_streamFlags & CStreamInfo::OutMarkerValid) file.SetOutMarker(0);
}

// Returns 0 if there is no comment file, it cannot be probed or it has no audio; FitToComment then
// keeps the chosen time. Otherwise 2000 ms give 2000 * 441 / 10 = 88200 samples.
int64_t CSlideshowOptionsCommand::CommentSamples(const char* photoPath) {
  CString comment;
  if (!photoPath || !FindCompanionFile(photoPath, &comment) || comment.IsEmpty()) return 0;
  platform::MediaProbeResult probe;
  if (!platform::ProbeMediaFile(comment, probe) || !probe.hasAudio || probe.durationMs <= 0) return 0;
  return probe.durationMs * kSamplesPer100 / 10;
}

// The question is put only when the comment is longer than the chosen time; without a question
// function the time grows unasked. With 220500 chosen and a comment of 300000, consent gives
// 300000 + 44099 = 344099 samples, and refusal leaves 220500.
int64_t CSlideshowOptionsCommand::FitToComment(int64_t chosen, int64_t commentSamples, const std::string& name,
                                                const LongerQuestion& ask) {
  if (commentSamples <= chosen || (ask && !ask(name))) return chosen;
  return commentSamples + kCommentTailSamples;
}

void CSlideshowOptionsCommand::ApplyToAll(CSetupPlaylist& album, const CSlideshowParameter& parameters,
                                          const CommentLength& comment, const LongerQuestion& ask) {
  for (int i = 0; i < album.GetEntryCount(); ++i) {
    CPlaylistEntry* entry = album.GetEntry(i);
    CFileInfo* file = entry ? entry->GetFileInfo(TRUE) : nullptr;
    if (!file || (file->GetType() != CPlaylistEntry::kPictureType && file->GetMediaClass() != MediaClassPicture))
      continue;
    // Each picture starts from a fresh copy, so a time lengthened for one photo's comment does not
    // carry over to the next.
    CSlideshowParameter own(parameters);
    if (comment)
      own.DurationInSamples = FitToComment(own.DurationInSamples, comment(file->GetPath()), SlideshowOptionsName(*file), ask);
    entry->SetSlideshowParameter(&own);
    Record record = RecordOf(*file);
    record.lengthSamples = own.DurationInSamples;
    record.displayMs = static_cast<int32_t>(std::min<int64_t>(own.DurationInSamples * 10 / 441, INT32_MAX));
    // An end that is unset or past the new length moves to the length, which makes ApplyRecord
    // clear the marker. An earlier end inside the new length is kept.
    if (record.playEnd == 0 || record.playEnd > record.lengthSamples) record.playEnd = record.lengthSamples;
    ApplyRecord(record, *file);
  }
}

// Does nothing if the window is not a files list or has no files to show. Only the album list has
// entries to write to; for other lists, OK changes just the running player's duration and the
// defaults.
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
    // Finds the first listed file that is also selected. The index is taken from `pictures` before
    // the file is added, so skipped folders do not shift it.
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
  // This is a reference to the shared defaults, so StoreDefaults further down changes them in
  // place.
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
    // An entry's own parameters come before the defaults. The copy is made anew each round, so it
    // also picks up what ApplyToAll has just written.
    CSlideshowParameter edited(entry && entry->GetSlideshowParameter() ? entry->GetSlideshowParameter() : &defaults);
    Record record = RecordOf(*target);
    const int result = dialog.Run(&edited, &record, list);
    if (result == IDCANCEL) break;
    if (result == CKontextDlgSlideShow::kPrevious || result == CKontextDlgSlideShow::kNext) {
      // The index stops at both ends instead of wrapping round: with three pictures, Next on index
      // 2 shows index 2 again.
      index = std::clamp(index + (result == CKontextDlgSlideShow::kNext ? 1 : -1), 0,
                         static_cast<int>(pictures.size()) - 1);
      continue;
    }
    if (result == CKontextDlgSlideShow::kApplyToAll) {
      // Applying to all leaves the dialog open and does not store the defaults; only OK does that.
      if (album) ApplyToAll(*album, edited, &CommentSamples, &AskCommentLonger);
      continue;
    }
    // OK: the running slideshow's pictures last at least the new time.
    if (IPlaybackController* controller = playback::GetController())
      if (auto* player = dynamic_cast<CSlideshowPlayer*>(controller->GetSlideshowPlayer()))
        player->SetDefaultDuration(edited.DurationInSamples, false);
    if (entry) {
      const int64_t fitted = FitToComment(edited.DurationInSamples, CommentSamples(target->GetPath()),
                                          SlideshowOptionsName(*target), &AskCommentLonger);
      if (fitted != edited.DurationInSamples) {
        // The slide parameters and the file's record must carry the same length, so both take the
        // fitted time before they are written.
        edited.DurationInSamples = record.lengthSamples = fitted;
        if (record.playEnd == 0 || record.playEnd > fitted) record.playEnd = fitted;
      }
      entry->SetSlideshowParameter(&edited);
      ApplyRecord(record, *target);
    }
    dialog.StoreDefaults(defaults, CSlideshowParameter::Loop());
    CSlideshowParameter::StoreDefault();
    break;
  }
  dialog.DestroyWindow();
}

// The command is static, so the registered pointer stays valid after this function returns.
// Switching off registers null in its place.
void RegisterSlideshowOptions(bool on) {
  static CSlideshowOptionsCommand command;
  SetSlideshowOptions(on ? &command : nullptr);
}
