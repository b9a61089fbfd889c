#pragma once
// The process-wide controller behind the main window: the setup playlists of
// the album and the explorer side, the playlist player's two setups (the
// decks that are crossfaded), the crossfade, the audio time steps and the id
// of the active browser list. Everything reaches it through GetInstance.
//
// The player, its setups and the playlists belong to the playback subsystem,
// which registers itself through IPlaybackServices; without it the
// controller holds no playlists and every operation that needs the player
// gives its null answer (0, false or null), as it would without a player.

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "mainwnd/controller/CFadeTimer.h"
#include "platform/base/WinTypes.h"
#include "playback/service/IPlaybackController.h"

class CFileInfo;
class CFileInfoArray;
class CRV_RVTLCBaseListbox;
class CSetupFileRelease;
class CTessoSetup;
class CEffectSetupRecord;
class IControllerPlaylistPlayer;
class IControllerSlideshowPlayer;
class IPlayEngine;
class ISetupPlaylist;
struct SlideLook;

class CTessoMain : public IPlaybackController {
 public:
  static constexpr int kCrossfaderMiddle = 64;
  static constexpr int kCrossfaderEnd = 126;

  // Made on the first call, which happens on the GUI thread during start-up,
  // and registered with playback until DeleteInstance; null when it cannot
  // be made.
  static CTessoMain* GetInstance();
  static bool HasInstance();
  // At shutdown, once the main window is gone.
  static void DeleteInstance();

  CTessoMain();
  ~CTessoMain() override;
  CTessoMain(const CTessoMain&) = delete;
  CTessoMain& operator=(const CTessoMain&) = delete;

  // 2950, 2954 and 2962: the explorer playlist; 2951: the album playlist;
  // any other id none.
  ISetupPlaylist* GetSetupPlaylist(int listId) const override;
  // The playlist the player plays; null without a player.
  ISetupPlaylist* GetPlayerPlaylist() const;
  // Setup 0 or 1 of the player; null for other indices or without a player.
  CTessoSetup* GetSetup(int index) const override;
  // The first setup (0, then 1) that holds a song; -1 when neither does.
  int FindLoadedSong() const;
  // While the player plays the album: the album entry of each deck that
  // holds a song keeps `layers`, the video slots A and B of the rendering
  // engine's own song, and the deck takes them. The result of the last
  // deck's store; false when no deck was stored.
  bool StoreVideoSetupsInAlbum(const std::vector<CEffectSetupRecord>& layers);
  // The playlist player, made with the controller while a play engine
  // runs; null without one.
  IControllerPlaylistPlayer* GetPlaylistPlayer() const override { return m_player.get(); }
  // The slideshow player, made on the first call once the playback
  // subsystem is registered; null before. GUI thread.
  IControllerSlideshowPlayer* GetSlideshowPlayer() override;
  // Whether a slideshow runs; any thread.
  bool IsSlideshowRunning() const override;
  // The running slideshow goes on to its next slide (a video slide ended);
  // nothing without one. Any thread: no slideshow player is made here.
  void RequestNextSlide() override;
  // Once a play engine runs (made with the controller, or by the engine's
  // start when the controller came first); nothing when it exists.
  void CreatePlaylistPlayer() override;
  // Before the play engine goes: the player's decks hold its voices.
  void DestroyPlaylistPlayer() override;
  // The setup lock of the program (the pump's step holds it); null in a
  // program without the playback subsystem.
  std::recursive_mutex* GetSetupLock() const override;
  // Holds the setup lock until the result goes; holds nothing without one.
  std::unique_lock<std::recursive_mutex> HoldSetupLock() const override;
  // The main window's list box of `listId`; null without a main window.
  CRV_RVTLCBaseListbox* GetListbox(int listId) const override;
  CTessoSetup* GetFirstMarkedSetup() const override;
  // Sets or clears bit `index` of the setup mask from any thread; a change
  // has the main window refresh its setup displays.
  void SetSetupMark(int index, bool on) override;
  DWORD GetSetupMask() const override { return m_setupMask.load(); }
  int SetPlayMode(int mode) {
    m_playMode = mode;
    return 1;
  }
  int GetPlayMode() const { return m_playMode; }
  int GetCrossfadeLength() const;
  int CountLoadedSetups() const;
  bool AreSetupsEmpty() const override { return CountLoadedSetups() == 0; }
  // Whether setup 0 or setup 1 holds a video, the record of the last one
  // found in `out`; false without a player.
  bool GetLoadedVideo(CFileInfo& out) const;
  bool IsVideoLoaded() const;
  // Stops each deck of the playlist player that holds a video.
  void StopLoadedVideos() override;

  int GetActiveListId() const override { return m_activeListId; }
  // The clipboard of the active list: a paste into the explorer (also for
  // the desktop tree), the album or the database tree; a cut or copy from
  // the explorer, the tree, the database tree, the photo folders or the
  // album. False when the list takes none.
  bool PasteIntoActiveList();
  bool CopyFromActiveList(bool cut);
  // The active file list's "Copy into folder...": asks for the folder.
  void CopyActiveSelectionToFolder();
  // False when the main window has no window or the list was already
  // active; either way the window is told the active list and asked to
  // refresh its setup displays.
  bool SetActiveListId(int listId) override;

  void SetCrossfadeLength(int milliseconds) override;
  // 1 when setup `index` is done fading in: at once without a crossfade
  // time, else once the fade timer has run out; while it runs the crossfader
  // follows it (deck 1 fades the other way).
  int StepCrossfade(int index) override;
  void SetCrossfader(int position);
  int GetCrossfader() const { return m_crossfader.load(); }
  // The play engine takes the stored crossfader position again.
  void ApplyCrossfader();
  void ResetLastSentCrossfader() override { m_lastSentCrossfader = 0; }
  CFadeTimer& GetFadeTimer() { return m_fadeTimer; }
  void NextTitle();
  void PreviousTitle();

  // ---- the transport ------------------------------------------------------------
  // The deck the player plays; -1 without a player.
  int GetPlayingSetup() const override;
  // The list the player plays its entries from; -1 without a player.
  int GetPlayerList() const;
  void SetPlayerList(int listId) override;
  // Stops `setup` at the engine's clock, read once under the setup lock;
  // with `both` the other setup stops at the same clock. The clock used.
  INT64 StopSetup(int setup, bool both);
  // Puts `path` into list `listId`'s playlist and plays it on `setup`: the
  // player plays from that list from now on. 1 when it started.
  int PlayFile(int listId, const char* path, int setup);
  // The explorer playlist takes the sounds of the shown folder, in order.
  // `locations`, when given, says where each path's row stands in its list
  // (one per path), so that a player that reaches the entry finds the row.
  void FillExplorerPlaylist(const std::vector<std::string>& paths, const std::vector<std::string>& locations = {});
  // Stops setup 0 and 1 where they stand, under the setup lock.
  void RelocateAllSetups();
  // The list action on an entry of list `listId` (`mediaClass` 1 sound,
  // 2 video, 3 picture, 4 play list or album): an album loads into the
  // album playlist, a sound or video plays on setup 0. 1 when it played or
  // loaded; 0 for a picture, which is the picture view's.
  int PlayListEntry(int listId, const char* path, int mediaClass);
  // A sound or video chosen in list `listId` waits on a free setup, loaded
  // but not started: setup 0 unless it plays, else setup 1 unless that
  // plays; the player plays from that list from now on. The setup it waits
  // on; -1 when both play, the setup is loading or the path gives no entry.
  int CueListEntry(int listId, const char* path);
  // A list action on the explorer row of `path`, or the database item of
  // `path` (`database`): false for the one that plays now, which goes on
  // playing; else it is remembered as the one that plays.
  bool TakePlayedItem(const std::string& path, bool database);
  const std::string& GetPlayedRow() const { return m_playedRow; }
  const std::string& GetPlayedItem() const { return m_playedItem; }
  // The album `path` replaces the album playlist's entries; 1 when loaded.
  int LoadAlbum(const char* path);
  // A newly loaded album is what the player plays: its first entries wait
  // on setup 0 and 1. Nothing for an empty album.
  void PrepareAlbumPlayback();
  // When a setup holds content and the player plays list `listId` (or,
  // with `same` false, another list): both setups stop and let go of their
  // files.
  void StopPlaybackForList(int listId, bool same);
  // Whether setup 0 or 1 holds the file `path`, playing or not.
  bool IsFileInSetups(const char* path) const;
  // Before a file operation on `path` (a file or a folder): every setup
  // whose song or one of whose video slots' files lies there, compared
  // without case over the length of `path`, stops and lets go of them.
  // The number of setups released.
  int ReleaseSetupsUsingPath(const char* path);
  // Whether a setup plays or holds a file.
  bool HaveSetupContent() const;
  // A tag edit of a file that setup 0 or 1 has loaded as its song: `write`
  // runs while the setups are held, and each such setup's displays take the
  // record's tags. Its result, or nothing (`write` not run) when no setup
  // has the file loaded.
  std::optional<bool> WriteTagsToLoadedTracks(const CFileInfo& record, const std::function<bool()>& write);
  // Both setups stop and let go of their songs; 0 without a player.
  int ReleaseAllSetups() override;
  BOOL LoadSetupFile(int mode, CFileInfo* record, CPlaylistEntry& entry, CTessoSetup* setup,
                     bool keepEngine) override;
  // The unit mode the engine writes with while a setup loads: its relaxed
  // buffer, as behind other programs, until the window's next housekeeping
  // tick asks for the mode of its place again.
  static constexpr int kLoadingUnitMode = 1;
  void SetFastForward(int setup, BOOL on) override;
  void SetRewind(int setup, BOOL on) override;
  // `value`: the bits of a float percentage.
  void AdjustSetupRate(int setup, DWORD value);
  // A transport or note event from `source` (1 the keyboard, 10-12 setups
  // 0-2, 1000/1001 direct for song 0/1, 2000 direct for the current song);
  // the song it went to, -1 when it went nowhere.
  int RouteMidiEvent(int source, DWORD event, LONGLONG time);
  // The same, stamped with the engine's sample clock now.
  int RouteMidiMessage(int source, DWORD event);
  // While the engine renders offline (an export) nothing plays live; false
  // without an engine.
  bool IsEngineOffline() const;
  // The velocity a keyboard's notes play with.
  void SetKeyboardVelocity(int velocity) { m_keyboardVelocity = velocity & 0x7F; }
  // The wind step of a setup, in frames, and its least spacing in engine time.
  static constexpr int kWindFrames = 44000;
  static constexpr INT64 kWindSpacingMs = 100;

  // Advances the songs' sequencers and the players by a block: the audio
  // pump's step (in the playback service) calls it before each block.
  void OnAudioTick(int frames) override;
  // An export's offline render of the playlist the player plays: block by
  // block (at most 1,764 bytes) the players step and the engine mixes, into
  // `buffer` as 16-bit stereo, until `bytes` are filled or the playlist has
  // ended. The bytes left unfilled.
  DWORD RenderAudio(void* buffer, DWORD bytes);
  static constexpr DWORD kRenderChunkBytes = 1764;
  // Both decks idle this long (frames) end a render: the player goes on
  // to a next song within two seconds.
  static constexpr LONGLONG kMostIdleRenderFrames = 3 * 44100;
  // A song's event (types 1000 and 1001) goes to the route its song's
  // processing registered; without one, and for other types, nowhere.
  void DispatchMidiEvent(int type, DWORD message, LONGLONG dueTime) override;
  // The route of song `song`'s events (0 or 1); null withdraws it. Not owned.
  void SetSongEventRoute(int song, IMidiEventDispatch* route) override;
  // The route of the rendering engine's own song while the engine shows
  // it, else null: it also plays the events sent to the decks.
  using OwnSongRoute = IMidiEventDispatch* (*)();
  static void SetOwnSongRoute(OwnSongRoute route);
  // Called when the player is taken away, before its decks go: the
  // rendering engine lets go of the songs it shows. Null withdraws it.
  using PlayerReleaseHook = void (*)();
  static void SetPlayerReleaseHook(PlayerReleaseHook hook);
  // A note of video slot `slot` of song `song` goes to the song the engine
  // shows when that is its own, else to the deck's.
  void PassVideoNote(int song, int slot, DWORD message, BOOL on);

  // ---- pictures ---------------------------------------------------------------
  // Shows the picture `path` of list `listId` (0: the active list) in the
  // picture view, `next` loaded ahead; 1 when it was handed over. With
  // `stopMarked` the decks that show their own films stop and let go of
  // them first, as the photo could not be seen over them.
  int OpenPicture(const char* path, int listId, const char* next, bool stopMarked = false) override;
  int ShowPicture(const char* path, int listId, const char* next);
  // The same as a slide of a slideshow, with its look.
  int ShowSlide(const char* path, int listId, const char* next, const SlideLook& look) override;
  // Whether the picture on show may give way to `path`. With the
  // destructive mode on ("Setup"/"DestructiveVuvoFX") and edits on the
  // photo on show, the user chooses: write them into the photo, drop them,
  // save a copy with them (the photo then drops them) or stay; a failed
  // save asks again.
  bool ConfirmDestructiveChange(const char* path);
  // The same question for the photo on show, with no other to come; a
  // failed save is told once instead of asked again.
  bool QueryDestructiveSave();
  // A copy of the photo on show with its edits, which the photo then drops.
  bool SaveCurrentPictureAs();
  void SetPendingReveal(const char* path, int listId);
  const std::string& GetShownPicture() const { return m_shownPicture; }
  // Selects the picture on show again in its list, else in the explorer,
  // which changes to its folder when it must.
  void ReselectShownPicture();

  // ---- spoken comments ----------------------------------------------------------
  // The spoken comment beside `picture` plays when the commentary play mode
  // says so: always, or only for the album's pictures. A comment still
  // playing ends first.
  void PlayAudioCommentFor(const char* picture, int listId);
  // Plays the sound file `comment` beside the current song; false when it
  // cannot be played (or no player runs).
  bool PlayAudioComment(const char* comment);
  void StopAudioComments();
  bool IsAudioCommentPlaying() const;
  // Whether play mode `mode` (the command ids 35013-35015) plays the
  // comments of list `listId`'s pictures.
  static bool PlaysCommentsOf(UINT mode, int listId);

  bool IsStartupContentLoaded() const { return m_startupContentLoaded; }
  bool IsFirstPass() const { return m_firstPass; }
  void SetFirstPass(bool firstPass) { m_firstPass = firstPass; }
  int GetAutoplayRequest(int which) const { return m_autoplay[which == 1 ? 1 : 0]; }
  void ClearAutoplayRequests() { m_autoplay[0] = m_autoplay[1] = 0; }
  // The play engine's unit mode by the program's place on the desktop;
  // nothing while the engine renders offline. False without an engine.
  bool RequestUnitMode(int mode);

  // ---- handing files on (CTessoMainShare.cpp) -------------------------------
  // The album's entries; false without an album or without entries.
  bool GetAlbumRecords(CFileInfoArray& records) const;
  // A new message of the user's mail program with the files attached, its
  // pictures first made smaller into the temporary folder's "EMail"
  // (the e-mail profile's page asked first); `asZip` packs them into one
  // archive there. False when nothing was handed to the mail program.
  bool SendByEMail(const CFileInfoArray& playlist, bool asZip);
  bool SendFilesByEMail(const CFileInfoArray& files, bool asZip);
  // The album; an empty one gets the album hint.
  bool SendAlbumByEMail(bool asZip);
  // The photos to the photo printing; none gives the album hint.
  bool PrintPhotos(const CFileInfoArray& playlist, int mode);
  // The files, the album or nothing chosen yet to the phone export.
  // `asAlbum`: the records are the album (the dialog's album choice is
  // then fixed on), not a selection of files.
  void ExportToMobile(const CFileInfoArray& playlist, bool asAlbum = true);
  void ExportCurrentToMobile();
  void ExportToMobileDialog();
  // The album's selected rows (or all its entries) to the conversion.
  void ConvertAlbum(bool selection);
  // The conversion of the photos or of the other files: asked once when
  // there are both. `videoSetupsStored` is the album's own mark that it
  // keeps its video setups, which the dialog is told of. False when
  // nothing was handed to the conversion.
  bool ConvertPlaylistWithChoice(const CFileInfoArray& playlist, bool videoSetupsStored = false);
  // The conversion dialog's options for an album: effects, automatic,
  // browse, loudness and the remembered folder; with the album's video
  // setups also the picture comments.
  static constexpr DWORD kAlbumConvertFlags = 0x501A, kAlbumConvertVideoSetupFlags = 0x521A;
  // The answers of the question, 0 when cancelled.
  static constexpr int kConvertAudio = 1000, kConvertPhotos = 1001;
  int ChooseConversionKind(const CFileInfoArray& playlist);

  // ---- the online album service (CTessoMainOnline.cpp) -------------------------
  // The records' media files as Linux paths: folders, play lists and
  // unknown files are left out.
  static std::vector<std::string> OnlineMediaFiles(const CFileInfoArray& records);
  // Mode 0 sends `files` into an online album the user chooses, mode 1
  // orders prints of the pictures among them (a photo book with
  // kPhotoBookFlags); true when one arrived, after which the service's news
  // are checked. No file to send shows that the service takes none.
  enum : int { kAlbumUpload = 0, kPrintOrder = 1 };
  static constexpr DWORD kAlbumUploadFlags = 0x300000, kPhotoBookFlags = 0x10000100;
  // With `allowSoundtrack`, an album upload of several songs offers to
  // send them as one soundtrack in their place (MakeWLBSoundtrack).
  bool UploadToWLB(const std::vector<std::string>& files, int mode, DWORD flags, bool allowSoundtrack = false);
  // The album list's files; an empty album shows the album hint. An album
  // upload may send its songs as one soundtrack.
  bool UploadAlbumToWLB(int mode, DWORD flags);
  // When `files` hold more than one song and the user agrees: the songs
  // mixed into one MP3 of 160 kbit/s, "WLBSndtrck.mp3" in the temporary
  // folder, made while the window waits under its progress box. `made`
  // gets its Linux path. False when none was made.
  bool MakeWLBSoundtrack(const std::vector<std::string>& files, std::string& made);
  // The songs of the playlist as the album plays them, crossfades and all,
  // rendered offline into one file `name` in `folder` (drive form) by the
  // encoder type at the bit rate, with the main window disabled under the
  // progress box `text` (template 3094), whose Cancel ends it. The album
  // lends its list for the time and gets its own entries back. `made` gets
  // the file's path (drive form).
  bool ExportMix(const CFileInfoArray& playlist, DWORD encoderType, DWORD bitRate, const char* folder,
                 const char* name, const char* text, std::string& made);
  void ShowWLBOverview();
  // Asks the service for its news unless it was asked on this calendar day
  // ("Services"/"LastCheckDay", "LastCheckMonth", "LastCheckYear").
  void CheckWLBNews(bool flag);
  void CheckWLBNews(bool flag, int day, int month, int year);

 private:
  IPlayEngine* Engine() const;
  // Frames a render ran with both decks idle.
  LONGLONG m_renderIdleFrames = 0;
  INT64 SampleClock() const;
  void WindSetups();
  void StepTitle(bool next);
  void RefreshMainWindowSetups();

  int m_playMode = 0;
  bool m_startupContentLoaded = false;
  int m_activeListId = kAlbumList;
  // Set on the GUI thread and by the fade on the pump; read by the loads.
  std::atomic<int> m_crossfader{kCrossfaderMiddle};
  // The crossfader value last sent while a fade ran; 0 after a start or stop.
  int m_lastSentCrossfader = 0;
  CFadeTimer m_fadeTimer;
  std::unique_ptr<ISetupPlaylist> m_albumPlaylist;
  std::unique_ptr<ISetupPlaylist> m_explorerPlaylist;
  // Made after the playlists, which it plays; read by the audio pump under
  // the setup lock.
  std::unique_ptr<IControllerPlaylistPlayer> m_player;
  std::unique_ptr<IControllerSlideshowPlayer> m_slideshow;
  // Made last and gone first: file operations reach the player through it.
  std::unique_ptr<CSetupFileRelease> m_fileRelease;
  int m_autoplay[2] = {0, 0};
  bool m_firstPass = true;
  std::atomic<DWORD> m_setupMask{0};
  // Set on the GUI thread, read by the audio pump's sequencers.
  std::atomic<IMidiEventDispatch*> m_songRoutes[kSongTypes] = {nullptr, nullptr};
  // An event for a deck from outside the songs: translated by the deck
  // unless `direct`, and played by the engine's own song too while shown.
  void DispatchSongInput(int song, DWORD event, LONGLONG time, bool direct);
  bool AskDestructiveSave(bool askAgainOnFailure);

  std::string m_shownPicture;
  int m_shownList = 0;
  // While the question's answer is carried out, no other picture is shown.
  bool m_busy = false;
  // Engine time of each setup's last wind step; read by the audio pump.
  INT64 m_lastWind[2] = {-kWindSpacingMs, -kWindSpacingMs};
  int m_keyboardVelocity = 100;
  // The explorer row and the database item last played by a list action.
  std::string m_playedRow;
  std::string m_playedItem;
};
