#pragma once
// The main controller as the playback subsystem and the video windows
// reach it: the browser lists' playlists and the active list, the decks'
// setups and their lock, the winding, the crossfade, the audio tick and the
// slideshow; its listeners are kept here. The controller stands
// above playback and implements this; it registers itself when it is made
// (on the first call, by whoever asks first) and withdraws when it goes.
// While none is registered every caller acts as without a controller: no
// playlist is played, no slide is shown and the audio tick moves nothing.

#include <mutex>

#include "foundation/listeners/CListenerAccu.h"
#include "platform/base/WinTypes.h"
#include "playback/midi/IMidiEventDispatch.h"
#include "playback/service/ITessoMainListener.h"

class CFileInfo;
class CPlaylistEntry;
class CRV_RVTLCBaseListbox;
class CTessoSetup;
class IControllerPlaylistPlayer;
class IControllerSlideshowPlayer;
class ISetupPlaylist;
struct SlideLook;

class IPlaybackController : public CListenerAccu<ITessoMainListener>, public IMidiEventDispatch {
 public:
  // Lists the controller knows.
  enum : int {
    kExplorerList = 2950,
    kAlbumList = 2951,
    kDatabaseList = 2954,
    kWebRadioJobsList = 2961,
    kWebRadioExplorerList = 2962,
  };
  // Private message to the main window: refresh the setup displays
  // (wParam 1 for all, lParam the setup or -1).
  static constexpr UINT kRefreshSetupMessage = 1259;

  // 2950, 2954 and 2962: the explorer playlist; 2951: the album playlist;
  // any other id none.
  virtual ISetupPlaylist* GetSetupPlaylist(int listId) const = 0;
  // The main window's list box of `listId`; null without a main window.
  virtual CRV_RVTLCBaseListbox* GetListbox(int listId) const = 0;
  virtual int GetActiveListId() const = 0;
  // False when the main window has no window or the list was already
  // active; either way the window is told the active list.
  virtual bool SetActiveListId(int listId) = 0;
  // The list the player plays its entries from.
  virtual void SetPlayerList(int listId) = 0;

  // The playlist player, made with the controller while a play engine
  // runs; null without one.
  virtual IControllerPlaylistPlayer* GetPlaylistPlayer() const = 0;
  // Once a play engine runs; nothing when the player exists.
  virtual void CreatePlaylistPlayer() = 0;
  // Before the play engine goes: the player's decks hold its voices.
  virtual void DestroyPlaylistPlayer() = 0;
  // Setup 0 or 1 of the player; null for other indices or without a player.
  virtual CTessoSetup* GetSetup(int index) const = 0;
  // The deck the player plays; -1 without a player.
  virtual int GetPlayingSetup() const = 0;
  // The program's setup lock; null without the playback subsystem.
  virtual std::recursive_mutex* GetSetupLock() const = 0;
  // Holds the setup lock until the result goes; holds nothing without one.
  virtual std::unique_lock<std::recursive_mutex> HoldSetupLock() const = 0;
  // The playlist player's one way to put a file into a setup (a deck):
  // `record` is entry `entry`'s file. The program holds still around the
  // load: the engine is marked busy and writes with its relaxed buffer
  // meanwhile, and unless `keepEngine` (another deck plays on, or the load
  // runs off the GUI thread) the setup's voices and the rendering thread
  // pause. Afterwards the crossfader is applied again. Song setups are the
  // player's own and load nothing here. The load's result.
  virtual BOOL LoadSetupFile(int mode, CFileInfo* record, CPlaylistEntry& entry, CTessoSetup* setup,
                             bool keepEngine) = 0;
  // Whether neither setup holds a song.
  virtual bool AreSetupsEmpty() const = 0;
  // The decks that show their own films (bit 0 setup 0, bit 1 setup 1),
  // set or cleared bit by bit from any thread, and the first such setup.
  virtual DWORD GetSetupMask() const = 0;
  virtual void SetSetupMark(int index, bool on) = 0;
  virtual CTessoSetup* GetFirstMarkedSetup() const = 0;
  // Setup `setup` winds while `on`.
  virtual void SetFastForward(int setup, BOOL on) = 0;
  virtual void SetRewind(int setup, BOOL on) = 0;
  // Both setups stop and let go of their songs; 0 without a player.
  virtual int ReleaseAllSetups() = 0;
  // Stops each deck of the playlist player that holds a video.
  virtual void StopLoadedVideos() = 0;
  // The route of song `song`'s events (0 or 1); null withdraws it. Not owned.
  virtual void SetSongEventRoute(int song, IMidiEventDispatch* route) = 0;
  // Advances the songs' sequencers and the players by a block of frames.
  virtual void OnAudioTick(int frames) = 0;

  virtual void SetCrossfadeLength(int milliseconds) = 0;
  // 1 when setup `index` is done fading in.
  virtual int StepCrossfade(int index) = 0;
  virtual void ResetLastSentCrossfader() = 0;

  // The slideshow player, made on the first call; null before the playback
  // subsystem is registered. GUI thread.
  virtual IControllerSlideshowPlayer* GetSlideshowPlayer() = 0;
  // Whether a slideshow runs; any thread.
  virtual bool IsSlideshowRunning() const = 0;
  // The running slideshow goes on to its next slide; any thread.
  virtual void RequestNextSlide() = 0;
  // Shows the picture `path` of list `listId` in the picture view, `next`
  // loaded ahead; 1 when it was handed over.
  virtual int OpenPicture(const char* path, int listId, const char* next, bool stopMarked = false) = 0;
  // The same as a slide of a slideshow, with its look.
  virtual int ShowSlide(const char* path, int listId, const char* next, const SlideLook& look) = 0;
};

namespace playback {

// The registered controller; null while none is. Any thread may ask.
IPlaybackController* GetController();
// Not owned; null unregisters.
void SetController(IPlaybackController* controller);

}  // namespace playback
