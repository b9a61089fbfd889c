#pragma once
// A song of the play engine: its header (tempo, pitch, markers), its own
// media-file record, 24 slots holding its audio objects, videos and effect
// setups, nine track settings, controller names and its sequencer. It
// loads and saves whole songs in the song file ("MAKE" form, LIST "STUP")
// and tells its listeners of changes. The program makes one as the
// rendering engine's own song; the playlist player makes its two decks.
//
// Lock order: the setup mutex is taken before the player lock, never the
// reverse; listeners are called without the setup mutex.

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/setup/CEffectSetupRecord.h"
#include "engine/setup/IVideoArrangement.h"
#include "foundation/listeners/CListenerAccu.h"
#include "foundation/records/PlayerFileRecord.h"
#include "playback/engine/TPlaySlot.h"
#include "playback/midi/CMidiSong.h"
#include "playback/setup/ITessoSetupListener.h"
#include "playback/setup/SongSlot.h"
#include "platform/base/WinTypes.h"

class CAudioBuffer;
class CAudioFileInfo;
class CMidiProcessor;
class ISongVideoPlayer;
class CEffectMask;
class CPlayEngine;
class IPlaybackHost;

// An offline export of the playing song into an audio file.
struct TExportJob {
  const uint8_t* sourceRecord = nullptr;  // 1,328-byte player file record
  std::string targetFile;
  int encoderType = 0;
  int options = 0;
  // Why the export did not run, when it did not.
  std::string failure;
};

// The setup is also its song's event route: the main controller hands it
// the song's events (its own sequencer's and the program's), which its
// MIDI processor turns into voices and video notes.
class CTessoSetup : public CListenerAccu<ITessoSetupListener>,
                    public IVideoArrangement,
                    public IMidiSongSetup,
                    public IMidiEventDispatch {
 public:
  static constexpr int kSlots = 24;
  static constexpr int kTracks = 9;
  static constexpr int kVideoSlot1 = 16;
  static constexpr int kVideoSlot2 = 17;
  static constexpr int kAudioTrackSlot = 20;
  static constexpr int kVideoPreviewSlot = 22;
  static constexpr int kAudioPreviewSlot = 23;
  static constexpr int kControllerNames = 127;
  static constexpr size_t kControllerNameBytes = 260;
  static constexpr size_t kSequencerSettingsBytes = 32;
  static constexpr size_t kSequencerEventBytes = 12;
  static constexpr int kSourceTypeLocked = 7;
  static constexpr UINT kNotPermittedString = 12220;
  static constexpr int32_t kRefusedVideoType = 32;

  // `engine` and `host` may be null (a setup that only shows or inspects a
  // file); messages then go to the debug log. `setupLock` is the program's
  // lock around the decks, which the MIDI processor takes before it starts
  // or stops voices.
  explicit CTessoSetup(CPlayEngine* engine = nullptr, IPlaybackHost* host = nullptr,
                       std::recursive_mutex* setupLock = nullptr);
  ~CTessoSetup() override;
  CTessoSetup(const CTessoSetup&) = delete;
  CTessoSetup& operator=(const CTessoSetup&) = delete;

  // Life and content.
  void ResetToEmptySong(int songNumber, int kind);
  int SetKind(int kind);
  void ClearSlots(int first, int last) override;
  void ClearIfVideoActive();
  void ResetSlots(int first, int last);
  void ResetSlot(int slot);
  void FreeSlotAudio(int slot);
  // A spoken comment in the audio preview slot, started now; false when
  // it cannot be read or no voice is free. The next comment, StopComment
  // and the song's stop end it.
  bool PlayComment(const std::string& path);
  void StopComment();
  bool IsCommentPlaying();
  // `storedRecord` is a 1,328-byte player file record; 1 / 0.
  int LoadSlotFile(int slot, const uint8_t* storedRecord, int flags, BOOL showErrors);
  int LoadSong(const char* path, int first, int last) override;
  // LoadSong with the path of a stored player file record.
  int LoadSongFile(const uint8_t* storedRecord, int first, int last);
  int SaveSong(const char* path) override;
  void SyncTrackSettings(BOOL toTracks);

  // Loads an audio file (a stored player file record) as the song's audio
  // track; 1 / 0.
  int LoadFile(int deck, const uint8_t* storedRecord, BOOL synchronous);

  // Play control on the play engine's sample clock.
  int StartSong(LONGLONG startTime, int crossfade);
  int StopSong(LONGLONG stopTime);
  int PauseSong();
  void StartHeldObjects(LONGLONG startBytes, LONGLONG startTime);
  void SendNotesOff(LONGLONG time, int first, int last);
  void SetTempoAdjust(double percent);
  void SetCrossfadeLength(int milliseconds);
  void ScrubStep(int frames);
  void SetScrub(int direction);
  int GetScrub() const { return m_scrubDirection; }
  LONGLONG GetCrossfadeFrames() const { return m_crossfadeFrames; }
  void SetPlayStart(int cue, LONGLONG countdown);
  // The playlist player's cue of this deck: its state, the countdown in
  // frames and the clock value the countdown was last brought up to date at.
  struct TPlayCue {
    int state = 0;
    LONGLONG countdown = 0;
    LONGLONG reference = 0;
  };
  TPlayCue GetPlayCue() const;
  void SetPlayCue(const TPlayCue& cue);
  // The cue as it stood before a load that brings its own song data, to be
  // put back after it. The player sets a new start (SetPlayStart) from
  // other threads while such a load runs; that start wins over the mark.
  struct TPlayCueMark {
    TPlayCue cue;
    unsigned starts = 0;
  };
  TPlayCueMark MarkPlayCue() const;
  // Puts the marked cue back unless a start was set since the mark; returns
  // whether it did.
  bool RestorePlayCue(const TPlayCueMark& mark);
  // Set while a background load into this deck is queued or runs: the pump
  // keeps away from a deck marked so, as from one whose mutex is held.
  void SetLoadPending(BOOL pending) { m_loadPending = pending != FALSE; }
  BOOL IsLoadPending() const { return m_loadPending.load(); }
  void SetPositionByPercent(float percent);
  void SetOutputRouting(int unit, BOOL on);
  BOOL IsRoutedTo(int unit) const { return (m_routing >> (unit + 1)) & 1; }
  // Once per block: the sequencer moves on by `frames` engine frames.
  void OnSequencerTick(HWND mainWindow, int frames);
  // Events of the song. Control changes of the crossfader (channel 0,
  // controller 16) and of the hold controller (64) set the engine's mix and
  // the processor; notes and program changes go to the MIDI processor.
  void DispatchMidiEvent(int type, DWORD message, LONGLONG dueTime) override;
  DWORD TranslateMidiInput(int type, DWORD message, LONGLONG now) override;
  void OnVideoNote(DWORD message, int slot, int song, BOOL on) override;
  void SendMidiEvent(DWORD message, LONGLONG dueTime);
  // As SendMidiEvent, unless the setup is busy (a load holds it).
  void SendEngineEvent(DWORD message, LONGLONG dueTime, BOOL flag);
  // A note-on of its root key for every audio object that waits for one.
  void SendPendingNoteOns(LONGLONG time);
  // A note of a video slot: its root key holds the clip's note, the eight
  // notes from root - 11 trigger the clip's effect scenes.
  void OnVideoNoteOn(DWORD event, int slot, int song);
  void OnVideoNoteOff(DWORD event, int slot, int song);
  CMidiProcessor* GetMidiProcessor() { return m_processor.get(); }

  // The audio encoders come with the conversion subsystem; until one is
  // registered the export answers false ("encoder missing") and writes
  // nothing.
  bool ExportAudio(TExportJob& job);
  void SetStartPending(BOOL pending) { m_startPending = pending; }
  // The longest song, in frames, held whole in memory; longer ones stream
  // from their files (ten minutes unless set).
  void SetWholeLoadLimit(DWORD frames) { m_wholeLoadLimit = frames; }
  TPlaySlot* GetPlaySlot(int slot) { return InRange(slot) ? &m_playSlots[static_cast<size_t>(slot)] : nullptr; }

  // What the sequencer asks of its song.
  double GetSpeed() override { return GetTempoRatio(); }
  LONGLONG GetStartMarker() override { return GetPlayStart(); }
  LONGLONG GetStopPosition() override;
  void SilenceSong(LONGLONG clock) override;
  void PauseVoices(BOOL pause) override;

  // Loads a media file (a stored player file record) as the song's content
  // by its type: videos of the player's kinds through the video player,
  // sound files as the audio track; 1 when something was loaded.
  int LoadMedia(const uint8_t* storedRecord);
  BOOL IsFileLoaded(const uint8_t* storedRecord) const;
  void ReleaseVideoSlots(int first, int last);
  int CopySlot(int slot, const CEffectSetupRecord& from);
  // A video layer of the rendering engine's own setup plays with this song
  // as its slot: copied, and in use when it is a video layer.
  int ConnectVideoLayer(int slot, const CEffectSetupRecord& from);
  int CopyLayer(int layer, const CEffectSetupRecord& from) override { return CopySlot(layer, from); }
  // Opens (`open`) or resets the source of video slot `slot` by its effect
  // flags: a file-based clip opens from the slot's file record, a file not
  // found on its drive is looked for on the default drive, and a slot whose
  // file cannot be opened is reset, as is a live-input slot. 1 / 0.
  int LoadVideoSlotFile(int slot, BOOL open);
  // The layer's streams of an earlier file go first, so that a file that
  // cannot be opened leaves the layer empty.
  int OpenVideoLayer(int layer) override;
  void CopyVideoSlots(CTessoSetup& other);
  // Slots 16 and 17 exchange their records and keep their numbers.
  void SwapVideoSlots();
  void SetAsStreamingVideo(int slot, const char* address);

  // The song's own video through the video player (a stored player file
  // record); 1 / 0.
  int OpenVideo(const uint8_t* storedRecord);
  BOOL GetVideoFrameSize(int& width, int& height);
  // Lets the video player paint into the window.
  // The bars beside the picture, which the window fills, come back in
  // `first` and `second` (empty when the picture covers the window).
  void PaintVideo(HWND window, RECT* first = nullptr, RECT* second = nullptr);
  void SetVideoVolume(float factor);
  // Hands the window to the player when it differs, waiting up to `waitMs`
  // for the setup mutex; 1 when handed.
  int SetVideoTarget(HWND window, DWORD waitMs);

  // The song file.
  int WriteSongFile(std::vector<uint8_t>& out);
  int WriteSongList(std::vector<uint8_t>& out);
  // Reads a LIST "STUP" body; `wholeSong` also takes the header, the
  // song's file record and the sequencer. 1 / 0 (what was read stays).
  int ReadSongList(const uint8_t* body, size_t size, BOOL wholeSong, int first, int last);

  // Queries (without the setup mutex).
  uint8_t* GetSongHeader() { return m_songRecord; }
  const uint8_t* GetHeaderBlock() const { return m_header; }
  CEffectSetupRecord* GetVideoSetup(int slot) override;
  uint8_t* GetSlotFileRecord(int slot);
  const uint8_t* GetTrackRecord(int track) const;
  CMidiSong* GetSequencer() { return m_sequencer.get(); }
  double GetTempo() const;
  double GetBaseTempo() const;
  double GetPitchShift() const;
  int GetSongIndex() const { return m_songNumber; }
  int GetKind() const { return m_kind; }
  int HasSongContent() const override;
  long long GetSongPosition() const override;
  double GetTempoRatio() const;
  LONGLONG GetSongLength() const;
  LONGLONG GetPlayStart() const;
  LONGLONG GetPlayEnd() const;
  LONGLONG GetPlayDurationMs() const;
  LONGLONG GetPosition() const;
  std::string GetSongName() const override;
  // A video slot whose clip is used.
  bool IsVideoLayerInUse(int layer) override;
  // The source files of the slots in use that show a video, in slot order;
  // no tracks are marked for a new build by asking.
  std::vector<std::string> GetVideoFilesInUse() const;
  bool IsLoading() const override { return m_loading != 0 || m_loadPending.load(); }
  const std::string& GetControllerName(int index) const;
  BOOL HasControllerNames() const { return m_controllerNamesSet; }
  BOOL IsModified() const { return m_modified; }
  // An edit made outside the setup's own loads (a clip chosen in the video
  // dialog) asks for the song to be saved like a loaded file would.
  void MarkModified() { m_modified = TRUE; }
  BOOL IsBusy();
  BOOL TryLock(DWORD milliseconds);
  // 0 when the mutex was taken (WAIT_OBJECT_0), else WAIT_TIMEOUT.
  DWORD LockSetup(DWORD milliseconds);
  void UnlockSetup();
  BOOL IsVideoActive() const { return m_videoActive; }
  BOOL HasVideo() const;
  int GetRoutingMask() const { return m_routing; }

  // The stored form of a slot's volume: 0 for full volume down to about
  // -3,000 (integer division, as the files hold it).
  static int32_t VolumeToFile(int32_t volume);
  // The in-memory volume (0-32,767) whose stored form is `stored`.
  static int32_t VolumeFromFile(int32_t stored);

 private:
  // A new song's data, without making a sequencer.
  void ResetSongData(int songNumber, int kind);
  // Closes the file sources of the video slots first..last.
  void CloseVideoSources(int first, int last);
  void ResetSlotRecord(int slot, int kind);
  void CopySlotRecord(int slot, const CEffectSetupRecord& from);
  void ResetTracks();
  void NotifyContentChanged();
  void ShowMessage(const std::string& text, UINT type);
  void ReadSequencerChunks(const std::vector<uint8_t>& settings, const std::vector<uint8_t>& events);
  void WriteSequencerChunks(std::vector<uint8_t>& out);
  void ApplyLoadedSong(const std::string& path);
  bool InRange(int slot) const { return slot >= 0 && slot < kSlots; }
  // Streams the slot's file when its flags ask for it or it is too long to
  // hold whole; else reads it into memory.
  bool LoadSlotAudio(int slot, const std::string& path, LONGLONG startFrame);
  bool HasSlotAudio(int slot) const;
  LONGLONG GetSlotFrames(int slot) const;
  void SyncPlaySlot(int slot);
  void HookEngineSong();
  // The sequencer moves to `target` (song frames) and the song's voices
  // follow by `jumpFrames` (engine frames) at the next render.
  void MoveSequencer(LONGLONG target, LONGLONG jumpFrames);
  void CloseVideo();
  void StartVideo();
  void StopVideo();
  void PauseVideo(BOOL playing);
  void SeekVideo(LONGLONG songFrames);
  void SetVideoRate(double rate);
  // The processor's 24 tracks from the slots, as the slots stand now.
  void SyncMidiTracks();
  // Set by every change of the slots (and by handing one out), taken by
  // the next event's SyncMidiTracks.
  std::atomic<bool> m_tracksStale{true};
  void MarkTracksStale() { m_tracksStale = true; }
  void PlayVideoNote(DWORD event, int slot, int song, bool on);
  // The playlist player's current deck is this setup.
  bool IsCurrentDeck() const;

  CPlayEngine* m_engine;
  IPlaybackHost* m_host;
  std::unique_ptr<CEffectMask> m_catalogue;
  std::recursive_timed_mutex m_mutex;
  // The audio preview slot holds a spoken comment (not the song's own).
  bool m_commentInSlot = false;
  uint8_t m_header[songslot::kHeaderBytes] = {};
  uint8_t m_songRecord[PlayerFileRecord::Size] = {};
  std::unique_ptr<CEffectSetupRecord[]> m_slots;
  uint8_t m_tracks[kTracks][songslot::kTrackBytes] = {};
  std::unique_ptr<CMidiSong> m_sequencer;
  std::recursive_mutex m_ownDeckLock;
  std::unique_ptr<CMidiProcessor> m_processor;
  std::vector<std::string> m_controllerNames;
  BOOL m_controllerNamesSet = FALSE;
  int m_songNumber = 0;
  int m_kind = 0;
  BOOL m_modified = FALSE;
  int m_routing = 2;
  BOOL m_videoActive = FALSE;
  int m_loading = 0;
  BOOL m_startPending = FALSE;
  LONGLONG m_crossfadeFrames = 0;
  int m_scrubDirection = 0;
  // The cue is set by the player (under its own lock) and by the load
  // thread (under m_mutex, held for a whole load): this lock alone guards
  // the three fields, so that no reader sees a torn cue.
  mutable std::mutex m_cueLock;
  int m_cueState = 0;
  LONGLONG m_countdown = 0;
  LONGLONG m_referenceTime = 0;
  unsigned m_cueStarts = 0;
  std::atomic<bool> m_loadPending{false};
  std::array<TPlaySlot, kSlots> m_playSlots{};
  std::array<std::unique_ptr<CAudioBuffer>, kSlots> m_audio;
  std::array<std::unique_ptr<CAudioFileInfo>, kSlots> m_streams;
  DWORD m_wholeLoadLimit = 44100u * 60 * 10;
  std::unique_ptr<ISongVideoPlayer> m_videoPlayer;
  HWND m_videoTarget = nullptr;
  DWORD m_lastPositionNotice = 0;
};
