#pragma once
// Plays the entries of the active playlist one after the other on two
// decks (songs 0 and 1), so that the next entry loads on the idle deck
// while the current one plays and the two can be crossfaded. The main
// controller owns it and drives it from the audio pump; the main window
// and the preview page listen to it.
//
// Every due time is an absolute position on the play engine's sample clock
// (44,100 frames a second), every delay a number of frames. A deck carries
// a cue (see TPlayCue of the song setup):
//   0 none, 1 start when the countdown runs out, 2 start once the
//   background load has finished, 3 load the next entry when the countdown
//   runs out while the other deck plays, 5 play the next entry when it runs
//   out.
// Lock order: the setup lock, then a deck's mutex, then the player lock.

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

#include "foundation/listeners/CListenerAccu.h"
#include "playback/service/IPlaybackServices.h"
#include "platform/base/WinTypes.h"
#include "playback/player/CSetupLoadThread.h"
#include "playback/player/IPlaylistPlayerListener.h"
#include "playback/setup/ITessoSetupListener.h"

class CFileInfo;
class CPlayEngine;
class CPlaylistEntry;
class CSetupPlaylist;
class IPlaybackController;
class CTessoSetup;
class IPlaybackHost;

class CPlaylistPlayer : public CListenerAccu<IPlaylistPlayerListener>,
                        public ITessoSetupListener,
                        public IControllerPlaylistPlayer,
                        public CSetupLoadThread::ITarget {
 public:
  // The lists the player serves.
  enum : int { kAlbumMode = 2950, kPlaylistMode = 2951, kExplorerMode = 2954 };
  enum : int { kCueNone = 0, kCueStart = 1, kCueStartAfterLoad = 2, kCueLoadNext = 3, kCuePlayNext = 5 };
  static constexpr int kDecks = 2;
  // Five seconds before the next entry loads; two before a retry.
  static constexpr LONGLONG kLoadAheadFrames = 220500;
  static constexpr LONGLONG kRetryFrames = 88200;
  static constexpr DWORD kLoadLockMs = 100;
  static constexpr UINT kDeckPositionMessage = 1254;
  static constexpr UINT kLoadingString = 17007;

  struct TLoadRequest {
    int context = 0;
    const CPlaylistEntry* entry = nullptr;
    int deck = 0;
  };

  // `engine` and `host` may be null (a player without sound: nothing
  // starts); `setupLock` is the program's setup lock.
  CPlaylistPlayer(IPlaybackController& main, CPlayEngine* engine, IPlaybackHost* host, std::recursive_mutex& setupLock);
  ~CPlaylistPlayer() override;
  CPlaylistPlayer(const CPlaylistPlayer&) = delete;
  CPlaylistPlayer& operator=(const CPlaylistPlayer&) = delete;

  // IControllerPlaylistPlayer.
  CTessoSetup* GetDeck(int index) override;
  void OnAudioBlock(int frames, int context) override;
  ISetupPlaylist* GetActivePlaylist() override;
  bool IsDeckActive(int index) override;
  bool IsDeckVideo(int index) override;
  bool GetDeckVideoRecord(int index, CFileInfo& out) override;
  bool StoreDeckVideoSlots(int index, const std::vector<CEffectSetupRecord>& layers) override;
  void SetCrossfadeTime(int milliseconds) override;
  int GetPlayerList() override { return m_mode; }
  void SetPlayerList(int listId) override { m_mode = listId; }
  int GetCurrentDeck() override;
  void SetCurrentDeck(int deck) override;
  bool IsDeckBusy(int deck) override;
  int GetDeckTransport(int deck) override;
  void ToggleDeck(int deck, INT64 time) override;
  void PauseResumeDeck(int deck) override;
  int PlayDeckEntry(int deck, INT64 time) override;
  int LoadDeckEntry(int deck) override;
  void SetDeckWinding(int deck, int direction) override;
  int GetDeckWinding(int deck) override;
  void WindDeck(int deck, int frames) override;
  bool GetDeckTimes(int deck, TDeckTimes& times) override;
  void SeekDeck(int deck, float fraction) override;
  std::string GetDeckFile(int deck) override;
  std::string GetDeckLoadedFile(int deck) override;
  std::vector<std::string> GetDeckVideoFiles(int deck) override;
  void ReleaseDeck(int deck) override;
  void SetDeckRate(int deck, float percent) override;
  bool PlayDeckComment(int deck, const std::string& path) override;
  void StopDeckComment(int deck) override;
  bool IsDeckCommentPlaying(int deck) override;

  CTessoSetup* GetCurrentSetup();
  int GetCurrentSongIndex();
  CSetupPlaylist* GetActivePlaylistModel();
  int GetMode() const { return m_mode; }
  void SetMode(int mode) { m_mode = mode; }

  // The slideshow-with-music command: the slideshow of list `listId` starts
  // or stops; music that plays goes on under a starting slideshow and
  // stops otherwise; without music the list plays from its first sound.
  void TogglePresentation(int listId, BOOL showFirst) override;
  int PlayEntryOnDeck(int context, int deck, LONGLONG time, BOOL useNow);
  void ToggleDeckPlay(int deck, LONGLONG time);
  // `time` -1: now.
  void StopDeck(int deck, LONGLONG time) override;
  void OnDeckEnded(int deck, LONGLONG time);
  void PauseDeck(int deck);
  int IsOtherDeckIdle(int deck);
  void NotifyEntryLoaded(int deck);
  int PrepareDeck(int deck);
  int LoadEntry(const TLoadRequest& request);
  int GetPendingDeck() const { return m_pendingDeck.load(); }
  // Where the player's messages to the main window go; by default the
  // main window's queue. False when the message was not taken (a text it
  // carries then stays the caller's).
  using WindowPost = std::function<bool(UINT message, WPARAM wParam, LPARAM lParam)>;
  void SetWindowPost(WindowPost post) { m_windowPost = std::move(post); }
  CSetupLoadThread& GetLoader() { return m_loader; }

  // The control change 0xB0 + channel + controller × 256 + value × 65,536
  // to the controller's event dispatch as an event of song `song`. The
  // crossfader is controller 16 on channel 0 of song 1 (0 … 126, 63 the
  // centre).
  void SendControlChange(int channel, int controller, int value, int song);

  // ITessoSetupListener: fanned out to the player's listeners.
  void OnRoutingChanged(CTessoSetup* setup) override;
  void OnContentChanged(CTessoSetup* setup) override;
  void OnReserved(CTessoSetup* setup) override;
  void OnPosition(CTessoSetup* setup) override;

  // CSetupLoadThread::ITarget: the deck of a table and the loader.
  CTessoSetup* GetSetupForLoad(int table) override { return GetDeck(table); }
  // A load in the background, while the other deck plays on.
  BOOL LoadEntryIntoSetup(int job, CFileInfo* record, CPlaylistEntry& entry, CTessoSetup* setup, int a, int b, int c,
                          int final) override;
  // By the entry's media type: a song-setup file as a whole song (or the
  // song the playlist file embeds); any other file goes through the
  // controller, which loads it as the deck's media.
  BOOL LoadIntoDeck(int job, CFileInfo* record, CPlaylistEntry& entry, CTessoSetup* setup, bool keepEngine);

 private:
  void StepDeck(int deck, LONGLONG now, LONGLONG blockEnd, int frames, int context);
  bool EnsureOutput();
  bool IsOffline() const;
  bool IsPlaylistRendering() const;
  void ClearRenderFlags(bool rendering, bool playlist);
  bool DeckIsBusy(int deck);
  int PlayState(int deck);
  void SetPlayState(int deck, int state);
  LONGLONG Now() const;
  LONGLONG StartPosition(int deck);
  void EmptyDeck(int deck);
  bool PostToMainWindow(UINT message, WPARAM wParam, LPARAM lParam);
  // The text travels with the message: the pump must not wait for the
  // window, which frees it.
  void PostTextToMainWindow(UINT message, WPARAM wParam, const char* text);
  // The main window's remembered full-screen request ends with the music
  // it was for.
  void ClearFullscreenRequest();
  void ShowFirstItem(int listId);
  // "The next track will be loaded..." on the deck's display.
  void ShowLoadingText(int deck);
  void RaisePosition(int deck, LONGLONG position);
  bool IsEntryLoaded(CTessoSetup* setup, CFileInfo* record);

  IPlaybackController& m_main;
  CPlayEngine* m_engine;
  std::recursive_mutex& m_setupLock;
  int m_mode = kPlaylistMode;
  WindowPost m_windowPost;
  std::unique_ptr<CTessoSetup> m_decks[kDecks];
  // The current-deck lock: a process-wide critical section of the player.
  std::mutex m_currentLock;
  int m_currentDeck = 0;
  HANDLE m_loadedEvent = nullptr;
  std::atomic<int> m_pendingDeck{0};
  // Stopped first in the destructor: it runs jobs on the decks.
  CSetupLoadThread m_loader;
};
