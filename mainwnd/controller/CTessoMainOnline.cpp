// The controller's side of the online album service: what a selection or
// the album hands to the service, the usage counters of the uploads, and
// the service's news after an upload, asked at most once a calendar day.

#include <memory>
#include <string>
#include <vector>

#include "app/update/UpdateReminder.h"
#include "browser/lists/CFilesListbox.h"
#include "files/arrays/CFileInfoArray.h"
#include "files/model/CFileInfo.h"
#include "files/model/MediaTypes.h"
#include "files/ops/IMainWindowProgress.h"
#include "foundation/progress/CProgressBoxCallback.h"
#include "foundation/text/ProgramText.h"
#include "foundation/usage/CCRMInt.h"
#include "foundation/usage/NamedUsageCounter.h"
#include "mainwnd/controller/CTessoMain.h"
#include "playback/service/IPlaybackServices.h"
#include "mainwnd/window/CKestruneDlg.h"
#include "audio/convert/IConversionService.h"
#include "app/mode/IMainWindowHost.h"
#include "mainwnd/window/IOnlineCommands.h"
#include "platform/files/FileApi.h"
#include "platform/files/PathConversion.h"
#include "platform/kernel/Time.h"
#include "platform/user/User.h"
#include "ui/info/InfoMessageBox.h"

namespace {

constexpr unsigned kOnlineCategory = 19;
constexpr char kNewsSection[] = "Services";
constexpr int kAlbumHint = 3;
// The soundtrack of an album upload: an MP3 at 160 kbit/s.
constexpr DWORD kSoundtrackEncoder = 7, kSoundtrackBitRate = 160000;
constexpr char kSoundtrackName[] = "WLBSndtrck";
constexpr UINT kSoundtrackQuestion = 59898, kSoundtrackProgressText = 59844, kSoundtrackProgressTemplate = 3094;

// Returned by reference, so the ++ and += of the callers act on the named counter itself.
CCRMInt& OnlineCounter(const char* name) { return NamedUsageCounter(kOnlineCategory, name); }

}  // namespace

// Turns records into the Linux paths that UploadToWLB takes. A null record, or one whose path
// cannot be converted, is skipped silently, so the result can be shorter than the input or empty;
// UploadToWLB answers an empty one with false and no message.
std::vector<std::string> CTessoMain::OnlineMediaFiles(const CFileInfoArray& records) {
  // Folders, play lists and unknown files have no media class: they do not
  // go.
  std::vector<std::string> files;
  for (int i = 0; i < records.GetCount(); ++i) {
    const CFileInfo* record = records.GetAt(i);
    std::string path;
    if (record && GetMediaClassOfType(record->GetType()) != 0 && platform::ToLinuxPath(record->GetPath(), path))
      files.push_back(path);
  }
  return files;
}

// Makes the mix by playing it: the album's setup list is borrowed and filled with the songs, deck
// 0 starts on the first, and the conversion service draws the sound through RenderAudio. The
// album's entries and the player list are put back afterwards. The result is the service's own
// answer, and false if the export was never reached.
bool CTessoMain::ExportMix(const CFileInfoArray& playlist, DWORD encoderType, DWORD bitRate, const char* folder,
                           const char* name, const char* text, std::string& made) {
  made.clear();
  IConversionService* service = GetConversionService();
  IPlayEngine* engine = Engine();
  ISetupPlaylist* album = GetSetupPlaylist(kAlbumList);
  if (!service || !engine || !m_player || !album || playlist.GetCount() == 0) return false;
  // The setups go before the album's list is rewritten. They stay released even if one of the next
  // two checks ends the call.
  ReleaseAllSetups();
  if (!engine->EnsureOutput()) return false;
  // From RemoveAllEntries until RestoreFrom this copy is the only holder of the user's album, so
  // no path in between may return early. If no copy can be had, the album is left untouched.
  std::unique_ptr<ISetupPlaylist> saved = album->SaveCopy();
  if (!saved) return false;
  const int playerList = GetPlayerList();
  album->RemoveAllEntries();
  for (int i = 0; i < playlist.GetCount(); ++i)
    if (const CFileInfo* record = playlist.GetAt(i); record && record->GetPath()) album->AddPathEntry(record->GetPath());
  // Once through, in order: the export ends after the last song.
  album->SetRepeat(FALSE);
  album->SetShuffle(FALSE);
  bool done = false;
  // Records without a path were passed over, so the list can be empty although the playlist was
  // not; then nothing is rendered and the result stays false.
  if (album->GetEntryTotal() > 0) {
    PrepareAlbumPlayback();
    // Once this succeeds, EndPlaylistRender has to follow, which is why it stands outside the
    // check on the deck's start.
    if (engine->BeginPlaylistRender()) {
      if (m_player->PlayDeckEntry(0, -1) == 1) {
        CKestruneDlg* window = CKestruneDlg::GetMainDlg();
        CWnd* parent = window && window->GetSafeHwnd() ? window : nullptr;
        IMainWindowProgress* progressWindow = GetMainWindowProgress();
        IProgressDlg* box = progressWindow
                                ? progressWindow->ShowProgressMessageText(text, kSoundtrackProgressTemplate, TRUE)
                                : nullptr;
        CProgressBoxCallback progress(box);
        // The main window takes no input while the album holds borrowed entries and the deck feeds
        // the export.
        if (parent) parent->EnableWindow(FALSE);
        m_renderIdleFrames = 0;
        // The service asks for the sound block by block: the lambda passes its buffer and byte
        // count on to RenderAudio.
        done = service->ExportMix(
            playlist, [this](void* buffer, DWORD bytes) { return RenderAudio(buffer, bytes); }, encoderType, bitRate,
            folder, name, &progress, made);
        if (parent) parent->EnableWindow(TRUE);
        if (progressWindow && box) progressWindow->CloseProgressMessage();
      }
      // The decks let go of the borrowed entries before the render ends and the album gets its own
      // entries back.
      ReleaseAllSetups();
      engine->EndPlaylistRender();
    }
  }
  // Reached whether or not the render worked. The window is refreshed last, when entries and
  // player list are the user's again.
  album->RestoreFrom(*saved);
  SetPlayerList(playerList);
  RefreshMainWindowSetups();
  return done;
}

// Picks the songs out of Linux paths, asks the user and mixes them into one MP3 in the temporary
// folder. False means there is no soundtrack, be it by refusal, failure or too few songs, and
// UploadToWLB then sends the songs singly. On success the caller has to delete the file.
bool CTessoMain::MakeWLBSoundtrack(const std::vector<std::string>& files, std::string& made) {
  made.clear();
  IMainWindowHost* host = GetMainWindowHost();
  std::string folder = host ? host->GetTempFolder() : std::string();
  if (folder.empty() || !GetConversionService()) return false;
  // The file name is appended directly to the folder further down, so the separator must be there.
  if (folder.back() != '\\') folder += '\\';
  CFileInfoArray songs;
  for (const std::string& file : files) {
    const std::string path = platform::ToDrivePath(file);
    const DWORD type = GetFileTypeOfExtension(path.c_str());
    if (GetMediaClassOfType(type) != MediaClassAudio) continue;
    auto* song = new CFileInfo;
    song->SetPath(path.c_str());
    song->SetType(type);
    songs.Add(song);
  }
  // One song has nothing to be joined with, so the question comes only from two songs on.
  if (songs.GetCount() < 2) return false;
  CKestruneDlg* window = CKestruneDlg::GetMainDlg();
  CWnd* parent = window && window->GetSafeHwnd() ? window : nullptr;
  if (InfoMessageBox(ProgramText(kSoundtrackQuestion,
                                 "The album holds several songs. Should they go to the online album as one "
                                 "soundtrack?")
                         .GetString(),
                     0, MB_YESNO | MB_ICONQUESTION, IDYES, parent, nullptr) != IDYES)
    return false;
  std::string mix;
  if (!ExportMix(songs, kSoundtrackEncoder, kSoundtrackBitRate, folder.c_str(), kSoundtrackName,
                 ProgramText(kSoundtrackProgressText, "Converting audio files...").GetString(), mix))
    return false;
  // One name, whatever name the conversion had to take beside an old one.
  const std::string soundtrack = folder + kSoundtrackName + ".mp3";
  // Windows file names ignore case, so a mix that differs only in case already has the right name.
  // Otherwise it replaces an older soundtrack; if that fails, the mix is deleted rather than left
  // in the temporary folder.
  if (CString(mix.c_str()).CompareNoCase(soundtrack.c_str()) != 0 &&
      !MoveFileEx(mix.c_str(), soundtrack.c_str(),
                  MOVEFILE_REPLACE_EXISTING | MOVEFILE_COPY_ALLOWED | MOVEFILE_WRITE_THROUGH)) {
    DeleteFile(mix.c_str());
    return false;
  }
  return platform::ToLinuxPath(soundtrack, made);
}

// Takes Linux paths, filters them for the mode, and returns whether the service took them. Of
// three pictures and two songs, an order sends the three pictures; an album upload sends all five,
// or four files if the songs become a soundtrack.
bool CTessoMain::UploadToWLB(const std::vector<std::string>& files, int mode, DWORD flags, bool allowSoundtrack) {
  IOnlineCommands* online = GetOnlineCommands();
  if (!online || files.empty() || (mode != kAlbumUpload && mode != kPrintOrder)) return false;
  CKestruneDlg* window = CKestruneDlg::GetMainDlg();
  CWnd* parent = window && window->GetSafeHwnd() ? window : nullptr;
  std::vector<std::string> sent;
  // Orders print pictures; the album takes every medium the service takes.
  for (const std::string& file : files)
    if (mode == kAlbumUpload || GetMediaClassOfType(GetFileTypeOfExtension(file.c_str())) == MediaClassPicture)
      sent.push_back(file);
  // Only an order can get here, since an album upload keeps every file of a list already known not
  // to be empty.
  if (sent.empty()) {
    InfoMessageBox(ProgramText(64515, "The selected files are in a format not supported by the Online Album.")
                       .GetString(),
                   0, MB_OK | MB_ICONINFORMATION, IDOK, parent, nullptr);
    return false;
  }
  std::string soundtrack;
  if (mode == kAlbumUpload && allowSoundtrack && MakeWLBSoundtrack(sent, soundtrack)) {
    // The soundtrack goes in the songs' place.
    std::vector<std::string> others;
    for (const std::string& file : sent)
      if (GetMediaClassOfType(GetFileTypeOfExtension(file.c_str())) != MediaClassAudio) others.push_back(file);
    others.push_back(soundtrack);
    sent.swap(others);
  }
  // All bits of kPhotoBookFlags must be set for a photo book; if only some are, the order is sent
  // without it.
  const bool arrived = mode == kAlbumUpload ? online->SendToAlbum(sent, parent)
                                            : online->SendOrder(sent, (flags & kPhotoBookFlags) == kPhotoBookFlags, parent);
  ++OnlineCounter(mode == kPrintOrder ? "UseQJX" : "UseWLB");
  OnlineCounter(mode == kPrintOrder ? "QJXExports" : "WLBExports") += static_cast<UINT>(sent.size());
  // The file was made for this upload alone, so it goes once the sending has returned, with or
  // without success. DeleteFile needs the drive path again.
  if (!soundtrack.empty()) DeleteFile(platform::ToDrivePath(soundtrack).c_str());
  if (arrived) CheckWLBNews(false);
  return arrived;
}

bool CTessoMain::UploadAlbumToWLB(int mode, DWORD flags) {
  CKestruneDlg* window = CKestruneDlg::GetMainDlg();
  CFileInfoArray records;
  if (auto* album = dynamic_cast<CFilesListbox*>(GetListbox(kAlbumList)))
    album->CollectSelectedFileInfos(records, FALSE, TRUE, TRUE, FALSE);
  // Also the way out when there is no album list, as the array then stays empty.
  if (records.GetCount() == 0) {
    if (window) window->ShowSelectionHint(kAlbumHint, false);
    return false;
  }
  return UploadToWLB(OnlineMediaFiles(records), mode, flags, mode == kAlbumUpload);
}

void CTessoMain::ShowWLBOverview() {
  CKestruneDlg* window = CKestruneDlg::GetMainDlg();
  if (IOnlineCommands* online = GetOnlineCommands()) online->ShowOverview(window);
}

void CTessoMain::CheckWLBNews(bool flag) {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  CheckWLBNews(flag, now.wDay, now.wMonth, now.wYear);
}

void CTessoMain::CheckWLBNews(bool flag, int day, int month, int year) {
  (void)flag;
  IMainWindowHost* host = GetMainWindowHost();
  if (!host) return;
  // The dates are compared as dates: a sum of days, months and years
  // weighted by 365 and 31 meets the stored one again on other days.
  const ReminderDate today{day, month, year};
  const ReminderDate last{host->GetSettingInt(kNewsSection, "LastCheckDay", 0),
                          host->GetSettingInt(kNewsSection, "LastCheckMonth", 0),
                          host->GetSettingInt(kNewsSection, "LastCheckYear", 0)};
  // A second call on the same day ends here, before the service is asked.
  if (DaysSinceLastCheck(today, last) == 0) return;
  IOnlineCommands* online = GetOnlineCommands();
  if (!online) return;
  online->RefreshNews();
  // The day is stored only after the service was asked. Without a service the old date stays, and
  // a later call that day tries again.
  host->WriteSettingInt(kNewsSection, "LastCheckDay", day);
  host->WriteSettingInt(kNewsSection, "LastCheckMonth", month);
  host->WriteSettingInt(kNewsSection, "LastCheckYear", year);
}
