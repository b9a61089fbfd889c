#pragma once
// What the main controller needs of the playback subsystem (the play engine,
// the setup playlists), which the playback service registers at start
// (CPlaybackService). While nothing is registered the controller has no playlists and
// no engine, and every operation that needs one gives its null answer.

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/base/WinTypes.h"

class CFileInfo;
class IPlaybackController;

// The playlist behind a browser list (the album list or the explorer side).
class ISetupPlaylist {
 public:
  virtual ~ISetupPlaylist();
  // The browser list it belongs to.
  virtual int GetListId() const = 0;
  // The controller that made it, whose player and tables it plays on; not
  // owned.
  virtual void SetMainController(IPlaybackController* main) { (void)main; }
  // A file or folder changed (see FileChangeRecord): the playlist adjusts
  // the entries of the old path. A playlist without paths keeps this.
  virtual void OnPathChanged(const char* oldPath, const char* newPath, int flags) {
    (void)oldPath;
    (void)newPath;
    (void)flags;
  }
  // The main window's transport works on the entries through these; a
  // playlist without entries keeps the defaults.
  virtual int GetEntryTotal() const { return 0; }
  // The entry of `path`, appended when the playlist has none; -1 when the
  // path gives no entry.
  virtual int AddPathEntry(const char* path) {
    (void)path;
    return -1;
  }
  // Position slot 0 or 1 (the decks) or 2 (the picture on show); -1 none.
  virtual int GetSlotEntry(int slot) const {
    (void)slot;
    return -1;
  }
  virtual void SetSlotEntry(int slot, int index) {
    (void)slot;
    (void)index;
  }
  // Copies entry `index`'s file record into `out`; false (and `out` as it
  // was) without that entry.
  virtual bool CopyEntryRecord(int index, CFileInfo& out) const {
    (void)index;
    (void)out;
    return false;
  }
  // The media class of entry `index` (1 sound, 2 video, 3 picture); 0 none.
  virtual int GetEntryClass(int index) const {
    (void)index;
    return 0;
  }
  // Where entry `index` was taken from in its list (see CPlaylistEntry);
  // empty without that entry or without a place.
  virtual void SetEntryLocation(int index, const char* text) {
    (void)index;
    (void)text;
  }
  virtual std::string GetEntryLocation(int index) const {
    (void)index;
    return std::string();
  }
  virtual void ClearPlayedMarks() {}
  // Moves slot `slot` by `delta` entries, wrapping at the start.
  virtual void MoveSlotEntry(int slot, int delta) {
    (void)slot;
    (void)delta;
  }
  virtual void RemoveAllEntries() {}
  // Repeat plays on from the start after the last entry; random picks the
  // next entry at random.
  virtual BOOL GetRepeat() const { return FALSE; }
  virtual void SetRepeat(BOOL on) { (void)on; }
  virtual BOOL GetShuffle() const { return FALSE; }
  virtual void SetShuffle(BOOL on) { (void)on; }
  // What its file keeps besides the entries (kStores... bits).
  static constexpr int kStoresVideoSetups = 0x1;
  virtual int GetStorageFlags() const { return 0; }
  // Takes the entries of the play-list or album file `path` in place of its
  // own; the number of entries, -1 when the file gives none.
  // A copy of the entries, slots and play settings, for a caller that
  // borrows the list and gives it back with RestoreFrom; null when the list
  // cannot be copied.
  virtual std::unique_ptr<ISetupPlaylist> SaveCopy() const { return nullptr; }
  virtual void RestoreFrom(const ISetupPlaylist& copy) { (void)copy; }
  virtual int LoadListFile(const char* path) {
    (void)path;
    return -1;
  }
};

// The play engine as the audio pump's step drives it: the refill of the
// units' ring, the render and the writes to the sound devices.
class IPlayEngine {
 public:
  virtual ~IPlayEngine();
  // The engine's clock, in milliseconds.
  virtual INT64 GetEngineTime() = 0;
  // The same clock in frames (44,100 a second), where the decks start and
  // stop.
  virtual INT64 GetSampleClock() { return GetEngineTime() * 441 / 10; }
  // While the engine renders offline (an export), nothing plays live.
  virtual BOOL IsOffline() { return FALSE; }
  // Starts the device output when it is stopped; false when it cannot run.
  virtual bool EnsureOutput() { return !IsStopped(); }
  // Applies a unit mode requested since the last step.
  virtual void ApplyUnitMode() = 0;
  // The window the engine's sound belongs to: the main window, once it is
  // made.
  virtual void SetOwnerWindow(HWND window) { (void)window; }
  // Asks for a unit mode, applied at the next step; the meaning of the
  // modes is the engine's (1: the program is in the background, 3: it is
  // in front).
  virtual void RequestUnitMode(int mode) { (void)mode; }
  // Marks the engine busy while the controller changes what a setup holds.
  virtual void SetBusy(BOOL busy) { (void)busy; }
  // The crossfader between the two setups' buses: 0 setup 0 only, 126
  // setup 1 only.
  virtual void SetCrossfade(int position) { (void)position; }
  // Frames to render now; 0 while the device is full or absent.
  virtual int ComputeRefillFrames(BOOL late) = 0;
  virtual void RenderBlock(int frames, int ringPosition, BOOL late) = 0;
  virtual void WriteBlockToDevice(int unit, int ringPosition, int frames, BOOL late) = 0;
  virtual int GetUnitCount() = 0;
  // The units' ring, in frames, and its write position.
  virtual int GetRingFrames() = 0;
  virtual int GetRingPosition() = 0;
  virtual void SetRingPosition(int position) = 0;
  virtual BOOL IsStopped() = 0;
  // The player lock, re-entrant, around the device writes.
  virtual void LockPlayer() = 0;
  virtual void UnlockPlayer() = 0;
  // An export of a whole playlist: the engine renders only when asked, and
  // its first play unit starts afresh marked as rendering the playlist, a
  // mark the player takes off after the last entry. False when it cannot.
  virtual bool BeginPlaylistRender() { return false; }
  // Leaves that mode; the engine goes back online when it was before.
  virtual void EndPlaylistRender() {}
  // True until the playlist being exported has ended.
  virtual bool IsPlaylistRendering() { return false; }
  // Mixes the next `frames` (at most GetExportBlockFrames) into `out` as
  // 16-bit stereo; false when nothing could be mixed.
  virtual bool RenderExportBlock(int frames, int16_t* out) {
    (void)frames, (void)out;
    return false;
  }
  virtual int GetExportBlockFrames() { return 0; }
};

class CFileInfo;
class CTessoSetup;
class CEffectSetupRecord;
class IMasterSound;

// The playlist player as its owner, the controller, drives it: its two
// decks (the songs 0 and 1) and its step on every block of the audio pump.
class IControllerPlaylistPlayer {
 public:
  virtual ~IControllerPlaylistPlayer();
  // Deck 0 or 1; null for any other index.
  virtual CTessoSetup* GetDeck(int index) = 0;
  // Called by the pump's step under the setup lock.
  virtual void OnAudioBlock(int frames, int context) = 0;
  // The playlist the player plays (the controller's active list).
  virtual ISetupPlaylist* GetActivePlaylist() = 0;
  // Whether deck `index` has a play state other than stopped.
  virtual bool IsDeckActive(int index) = 0;
  // Whether deck `index` holds a video; a player without video holds none.
  virtual bool IsDeckVideo(int index) {
    (void)index;
    return false;
  }
  // The record of the video deck `index` holds; false (and `out` as it
  // was) when it holds none.
  virtual bool GetDeckVideoRecord(int index, CFileInfo& out) {
    (void)index;
    (void)out;
    return false;
  }
  // The album entry that deck `index` plays keeps `layers` (video slots A
  // and B) as its linked clips, and the deck takes them; false when the
  // deck plays no entry of the player's list or a slot is locked.
  virtual bool StoreDeckVideoSlots(int index, const std::vector<CEffectSetupRecord>& layers) {
    (void)index;
    (void)layers;
    return false;
  }
  // Both decks and the standing playlists take the crossfade time.
  virtual void SetCrossfadeTime(int milliseconds) = 0;

  // The transport of the main window. Times are on the engine's sample
  // clock (44,100 frames a second), -1 meaning now. A player without a
  // transport keeps the defaults: nothing plays.
  // The list the player plays its entries from (2950, 2951 or 2954).
  virtual int GetPlayerList() { return -1; }
  virtual void SetPlayerList(int listId) { (void)listId; }
  // The deck the player plays (0 or 1).
  virtual int GetCurrentDeck() { return 0; }
  virtual void SetCurrentDeck(int deck) { (void)deck; }
  // While the deck's mutex is held elsewhere (a load runs).
  virtual bool IsDeckBusy(int deck) {
    (void)deck;
    return true;
  }
  // 0 stopped, 1 playing, 2 paused.
  virtual int GetDeckTransport(int deck) {
    (void)deck;
    return 0;
  }
  // Starts a stopped deck, resumes a paused one, stops a playing one.
  virtual void ToggleDeck(int deck, INT64 time) {
    (void)deck;
    (void)time;
  }
  virtual void StopDeck(int deck, INT64 time) {
    (void)deck;
    (void)time;
  }
  virtual void PauseResumeDeck(int deck) { (void)deck; }
  // Loads the deck from its slot of the player's playlist and starts it at
  // `time`; 1 when it started.
  virtual int PlayDeckEntry(int deck, INT64 time) {
    (void)deck;
    (void)time;
    return 0;
  }
  // Loads the deck from its slot of the player's playlist; 1 when loaded.
  virtual int LoadDeckEntry(int deck) {
    (void)deck;
    return 0;
  }
  // The winding direction of the deck: +1, -1 or 0.
  virtual void SetDeckWinding(int deck, int direction) {
    (void)deck;
    (void)direction;
  }
  virtual int GetDeckWinding(int deck) {
    (void)deck;
    return 0;
  }
  // Moves the deck's position by `frames` (negative: back).
  virtual void WindDeck(int deck, int frames) {
    (void)deck;
    (void)frames;
  }
  // The deck's song: its length and position in milliseconds and whether
  // it can be sought; false without a song.
  struct TDeckTimes {
    INT64 lengthMs = 0;
    INT64 positionMs = 0;
    bool seekable = false;
  };
  virtual bool GetDeckTimes(int deck, TDeckTimes& times) {
    (void)deck;
    (void)times;
    return false;
  }
  // `fraction` 0..1 of the song.
  virtual void SeekDeck(int deck, float fraction) {
    (void)deck;
    (void)fraction;
  }
  // The file the deck plays; empty without one.
  virtual std::string GetDeckFile(int deck) {
    (void)deck;
    return {};
  }
  // The file the deck holds, playing or not: a stopped deck keeps its song
  // and its readers until it is released. Empty without one.
  virtual std::string GetDeckLoadedFile(int deck) { return GetDeckFile(deck); }
  // The files of the deck's video slots in use (its linked clips and its
  // own video), which the deck's readers hold open as well; none without
  // video.
  virtual std::vector<std::string> GetDeckVideoFiles(int deck) {
    (void)deck;
    return {};
  }
  // Stops the deck and lets go of its song, so that no reader of the deck
  // holds a file any longer.
  virtual void ReleaseDeck(int deck) { StopDeck(deck, -1); }
  // A spoken comment beside deck `deck`'s song, mixed with it; false when
  // it does not play. A player without decks plays none.
  virtual bool PlayDeckComment(int deck, const std::string& path) {
    (void)deck;
    (void)path;
    return false;
  }
  virtual void StopDeckComment(int deck) { (void)deck; }
  virtual bool IsDeckCommentPlaying(int deck) {
    (void)deck;
    return false;
  }
  virtual void SetDeckRate(int deck, float percent) {
    (void)deck;
    (void)percent;
  }
  // "Start slideshow" over a list with music: the slideshow of `listId`
  // starts or stops together with the list's songs; `showFirst` makes the
  // list show its first item when the music starts from the top.
  virtual void TogglePresentation(int listId, BOOL showFirst) {
    (void)listId;
    (void)showFirst;
  }
};

// The slideshow player as its owner, the controller, and the main window
// drive it: its step on every block of the audio pump (after the playlist
// player's), the start and stop of "Start slideshow" and the slide change
// of the main window's message 1362.
class IControllerSlideshowPlayer {
 public:
  virtual ~IControllerSlideshowPlayer();
  // Called by the pump's step under the setup lock.
  virtual void OnAudioBlock(int frames) = 0;
  // 1 when a slideshow runs (or ran already).
  virtual int Start(bool showMessage, bool fromGivenOnly, bool tryOtherList, bool item, const char* file) = 0;
  virtual int Stop() = 0;
  // On the GUI thread, for message 1362.
  virtual HRESULT NextSlide() = 0;
  virtual bool IsRunning() const = 0;
  // The time each picture shows, in samples at 44,100 Hz; a running
  // slideshow's pictures follow a new one (with `applyToAll` also the
  // pictures' own times), and the settings keep it for the next start.
  virtual int64_t GetDefaultDuration() const { return 0; }
  virtual void SetDefaultDuration(int64_t frames, bool applyToAll) {
    (void)frames;
    (void)applyToAll;
  }
  // A video slide's song has ended: the next slide is asked for while a
  // slideshow runs. Any thread.
  virtual void RequestNextSlide() {}
};

class IPlaybackServices {
 public:
  virtual ~IPlaybackServices();
  // A new playlist for list `listId`; null when it cannot be made.
  virtual std::unique_ptr<ISetupPlaylist> CreateSetupPlaylist(int listId) = 0;
  // Null while no engine runs.
  virtual IPlayEngine* GetPlayEngine() = 0;
  // The playlist player of `controller`, made once by it; null while no
  // engine runs.
  virtual std::unique_ptr<IControllerPlaylistPlayer> CreatePlaylistPlayer(IPlaybackController& controller) {
    (void)controller;
    return nullptr;
  }
  // The slideshow player of `controller`, made once by it.
  virtual std::unique_ptr<IControllerSlideshowPlayer> CreateSlideshowPlayer(IPlaybackController& controller) {
    (void)controller;
    return nullptr;
  }
  // The setup lock, taken before the player lock; null without one.
  virtual std::recursive_mutex* GetSetupLock() { return nullptr; }
  // The master output's equaliser and volume; null while no engine runs.
  virtual IMasterSound* GetMasterSound() { return nullptr; }
};

// Null until the playback subsystem registers; not owned.
IPlaybackServices* GetPlaybackServices();
void SetPlaybackServices(IPlaybackServices* services);
