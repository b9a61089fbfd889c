#include "playback/player/CControllerSlideshowHost.h"

#include <string>

#include "browser/database/CDBTreeListbox.h"
#include "browser/items/CYVTessoItem.h"
#include "browser/lists/CFilesListbox.h"
#include "engine/core/CVideoEngine.h"
#include "engine/thread/CVideoEngineThread.h"
#include "files/arrays/CFileInfoArray.h"
#include "files/model/CFileInfo.h"
#include "files/model/MediaTypes.h"
#include "foundation/records/PlayerFileRecord.h"
#include "playback/service/IPlaybackController.h"
#include "playback/service/IPlaybackWindow.h"
#include "playback/player/IPictureView.h"
#include "platform/base/CRT.h"
#include "platform/kernel/Errors.h"
#include "playback/engine/CPlayEngine.h"
#include "playback/player/CSlideshowPlayer.h"
#include "playback/player/CPlaylistPlayer.h"
#include "playback/playlist/CPlaylistEntry.h"
#include "playback/playlist/CSetupPlaylist.h"
#include "playback/setup/CTessoSetup.h"
#include "playback/playlist/CSlideshowParameter.h"
#include "playback/service/CPlaybackService.h"
#include "ui/info/InfoMessageBox.h"

namespace {

// What the player's transport gives for a paused deck.
constexpr int kDeckPaused = 2;

}  // namespace

int CControllerSlideshowHost::GetActiveListId() { return m_main.GetActiveListId(); }

CSetupPlaylist* CControllerSlideshowHost::GetPlaylist(int listId) {
  return dynamic_cast<CSetupPlaylist*>(m_main.GetSetupPlaylist(listId));
}

bool CControllerSlideshowHost::CollectListItems(int listId, CFileInfoArray& items, std::vector<bool>& selected) {
  auto* list = dynamic_cast<CFilesListbox*>(m_main.GetListbox(listId));
  if (!list) return false;
  // The database tree shows the pictures of one folder, never the whole
  // catalogue that its open folders may hold.
  if (auto* tree = dynamic_cast<CDBTreeListbox*>(list)) {
    const CDBTreeListbox::PictureSequence sequence = tree->PictureSequenceRows(tree->GetFirstSelectedFile());
    for (CRV_RVTLCViewItem* row : sequence.rows)
      if (auto* item = dynamic_cast<CYVTessoItem*>(row)) items.Add(item->GetFileInfo(TRUE));
    selected.assign(static_cast<size_t>(items.GetCount()), false);
    if (sequence.current < selected.size()) selected[sequence.current] = true;
    return true;
  }
  // The rows' records as they stand: only paths and kinds are read, and the
  // collect box that a fresh read shows stalled a second start behind it.
  list->CollectSelectedFileInfos(items, FALSE, TRUE, TRUE, FALSE);
  CFileInfoArray chosen;
  list->CollectSelectedFileInfos(chosen, FALSE, FALSE, TRUE, FALSE);
  selected.assign(static_cast<size_t>(items.GetCount()), false);
  for (int i = 0; i < items.GetCount(); ++i)
    for (int j = 0; j < chosen.GetCount(); ++j)
      if (_stricmp(items.GetPathAt(i), chosen.GetPathAt(j)) == 0) selected[static_cast<size_t>(i)] = true;
  return true;
}

bool CControllerSlideshowHost::ShowSlide(const char* path, int listId, const char* next,
                                         const CSlideshowParameter& parameter) {
  SlideLook look;
  look.fade = parameter.FadeBetweenBitmaps != 0;
  look.fadeMs = parameter.FadeTime;
  look.crossfadeId = parameter.SelectedCrossfadeID;
  look.keepProportions = parameter.KeepProportions != 0;
  if (m_main.ShowSlide(path, listId, next, look) == 0) return false;
  if (IPlaybackWindow* window = playback::GetWindow()) window->RefreshVideoMonitor();
  return true;
}

std::optional<int> CControllerSlideshowHost::GetMotionRunTimeMs(const char* path) {
  const CVideoEngine* engine = CVideoEngineThread::GetEngine();
  return engine ? engine->GetMotionRunTimeMs(path) : std::nullopt;
}

ISlideshowHost::VideoStart CControllerSlideshowHost::PlayVideoSlide(const char* path, int listId) {
  m_loadingDeck = -1;
  auto* player = dynamic_cast<CPlaylistPlayer*>(m_main.GetPlaylistPlayer());
  if (!player || !path || !*path) return VideoStart::kCannotPlay;
  // Music under the slideshow waits while the clip plays with its own
  // sound; the clip takes the last deck that is free.
  int slideDeck = -1;
  for (int deck = 0; deck < CPlaylistPlayer::kDecks; ++deck) {
    if (!player->IsDeckActive(deck)) {
      slideDeck = deck;
      continue;
    }
    const std::string playing = player->GetDeckFile(deck);
    const UINT kind = GetMediaClassOfType(GetFileTypeOfExtension(playing.c_str()));
    if (kind != MediaClassVideo && kind != MediaClassPicture && player->GetDeckTransport(deck) != kDeckPaused) {
      player->PauseResumeDeck(deck);
      OutputDebugString(("Slideshow: deck " + std::to_string(deck) + " waits for the film: " + playing + "\n").c_str());
    }
  }
  if (slideDeck < 0) slideDeck = 0;
  if (listId != IPlaybackController::kExplorerList && listId != IPlaybackController::kAlbumList)
    return VideoStart::kPlays;
  // The free deck may still be loading the playlist's next entry (often
  // this very film) on the loader's thread: a load of its own now would
  // wait for the deck's lock in vain or load the film twice over it. The
  // slide waits for that load to end and then looks again.
  if (player->IsDeckBusy(slideDeck)) {
    m_loadingDeck = slideDeck;
    return VideoStart::kLoading;
  }
  if (GetMediaClassOfType(GetFileTypeOfExtension(path)) != MediaClassPicture) {
    CSetupPlaylist* playlist = GetPlaylist(listId);
    // The explorer's playlist holds only what was played from the folder:
    // the film joins it, as a film double-clicked there does.
    int index = playlist ? playlist->FindEntryByPath(path) : -1;
    if (playlist && index < 0 && listId == IPlaybackController::kExplorerList) index = playlist->AddPathEntry(path);
    CPlaylistEntry* entry = index >= 0 ? playlist->GetEntry(index) : nullptr;
    CPlaylistPlayer::TLoadRequest request;
    request.entry = entry;
    request.deck = slideDeck;
    CFileInfo* record = entry ? entry->GetFileInfo(TRUE) : nullptr;
    BYTE stored[PlayerFileRecord::Size] = {};
    if (!record || !record->ExportPlayerRecord(stored)) return VideoStart::kCannotPlay;
    CTessoSetup* deck = player->GetDeck(slideDeck);
    if (!deck || (!deck->IsFileLoaded(stored) && !player->LoadEntry(request))) return VideoStart::kCannotPlay;
    // The music that sounded a moment ago may have sent the load to the
    // loader after all.
    if (player->IsDeckBusy(slideDeck)) {
      m_loadingDeck = slideDeck;
      return VideoStart::kLoading;
    }
  }
  // The slide ends with the deck's song; a deck that holds no picture would
  // never say so, and the slideshow would wait for good.
  if (!player->IsDeckVideo(slideDeck)) return VideoStart::kCannotPlay;
  if (IPictureView* view = GetPictureView()) view->PrepareForVideo();
  player->ToggleDeck(slideDeck, -1);
  const bool plays = player->IsDeckActive(slideDeck);
  const std::string said = std::string("Slideshow: the film ") + path +
                           (plays ? " plays on deck " : " did not start on deck ") + std::to_string(slideDeck) + "\n";
  OutputDebugString(said.c_str());
  return plays ? VideoStart::kPlays : VideoStart::kCannotPlay;
}

bool CControllerSlideshowHost::IsVideoSlideLoading() {
  const int deck = m_loadingDeck.load();
  IControllerPlaylistPlayer* player = deck >= 0 ? m_main.GetPlaylistPlayer() : nullptr;
  return player && player->IsDeckBusy(deck);
}

void CControllerSlideshowHost::ResumeDecks() {
  auto* player = dynamic_cast<CPlaylistPlayer*>(m_main.GetPlaylistPlayer());
  if (!player) return;
  bool resumed = false;
  for (int deck = 0; deck < CPlaylistPlayer::kDecks; ++deck) {
    if (player->GetDeckTransport(deck) != kDeckPaused) continue;
    player->ToggleDeck(deck, -1);
    resumed = true;
    OutputDebugString(
        ("Slideshow: deck " + std::to_string(deck) + " goes on: " + player->GetDeckFile(deck) + "\n").c_str());
  }
  // The pause buttons follow the decks.
  if (HWND window = playback::GetWindowHandle(); resumed && window)
    ::PostMessage(window, IPlaybackController::kRefreshSetupMessage, 1, static_cast<LPARAM>(-1));
}

void CControllerSlideshowHost::EndVideo() { m_main.StopLoadedVideos(); }

void CControllerSlideshowHost::ShowText(UINT id, const char* fallback, UINT milliseconds) {
  IPictureView* view = GetPictureView();
  if (!view) return;
  CString text;
  view->ShowOnScreenText(text.LoadString(id) ? text.GetString() : fallback, milliseconds);
}

bool CControllerSlideshowHost::StartClock() {
  auto* playback = dynamic_cast<CPlaybackService*>(GetPlaybackServices());
  CPlayEngine* engine = playback ? playback->GetEngine() : nullptr;
  return engine && (!engine->IsStopped() || engine->StartOutput());
}

void CControllerSlideshowHost::PostNextSlide() {
  if (HWND window = playback::GetWindowHandle()) ::PostMessage(window, CSlideshowPlayer::kNextSlideMessage, 0, 0);
}

void CControllerSlideshowHost::SlideshowChanged() {
  if (IPlaybackWindow* window = playback::GetWindow()) window->UpdateSlideshowButton();
}

void CControllerSlideshowHost::SelectStoppedSlide(const char* path, int listId) {
  auto* list = dynamic_cast<CTessoBaseListbox*>(m_main.GetListbox(listId));
  if (!list || !path || !*path) return;
  if (CRV_RVTLCViewItem* item = list->SelectItemByPath(path, true, false, nullptr, true)) list->EnsureItemVisible(item);
}

void CControllerSlideshowHost::OfferPictureChoice() {
  CString question, album;
  if (!question.LoadString(kNoPicturesText))
    question = "There are no pictures that can be shown as a slideshow, neither in the Explorer nor in %s.\n"
               "Would you like to choose pictures for the slideshow now?";
  if (!album.LoadString(kAlbumText)) album = "Photo album";
  CString text;
  text.Format(question.GetString(), album.GetString());
  if (InfoMessageBox(text.GetString(), 0, MB_YESNO | MB_ICONQUESTION, IDNO, playback::GetWindowOwner(), nullptr) != IDYES) return;
  if (HWND handle = playback::GetWindowHandle()) ::PostMessage(handle, WM_COMMAND, kChoosePicturesCommand, 0);
}
