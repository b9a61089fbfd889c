#pragma once
// Shows the pictures and videos of a list one after the other, each for
// its own time counted on the audio clock: the audio pump counts the
// countdown down by every block it renders and asks for the next slide
// (message 1362) once when it runs out; the main window then calls
// NextSlide on the GUI thread. The countdown is shared by the two threads
// and changes only by single atomic operations, each decision taken on the
// value the operation returned.
//
// A slideshow over the photo album (2951) walks the album's playlist; one
// over a list box (the explorer 2950 or the database list 2954) walks the
// pictures and videos the list box held when it started.

#include <atomic>
#include <cstdint>
#include <memory>

#include "playback/service/IPlaybackServices.h"
#include "playback/player/ISlideshowHost.h"

class CSetupPlaylist;
class CSlideshowParameter;

class CSlideshowPlayer : public IControllerSlideshowPlayer {
 public:
  enum : int { kExplorerList = 2950, kAlbumList = 2951, kDatabaseList = 2954 };
  // The countdown of a slide that ends by itself (a video).
  static constexpr int32_t kNoLimit = INT32_MAX;
  static constexpr UINT kNextSlideMessage = 1362;
  static constexpr UINT kTextMs = 1500;
  static constexpr UINT kStartedText = 62115, kStoppedText = 62116, kFinalText = 62467;

  explicit CSlideshowPlayer(ISlideshowHost& host);
  explicit CSlideshowPlayer(std::unique_ptr<ISlideshowHost> host);
  ~CSlideshowPlayer() override;

  void OnAudioBlock(int frames) override;
  int Start(bool showMessage, bool fromGivenOnly, bool tryOtherList, bool item, const char* file) override;
  int Stop() override;
  HRESULT NextSlide() override;
  bool IsRunning() const override { return Running.load() != 0; }

  void RequestNextSlide() override;
  // Makes a file of the running list the current slide.
  int JumpToFile(const char* file, int listId);
  int ShowPicture(const char* file, int listId, const CSlideshowParameter& parameter, const char* next = "");
  int PlayVideoSlide(const char* file, int listId);
  void AddToCountdown(int64_t delta);
  // A new default duration; with `applyToAll` every picture of the running
  // list takes at least it.
  void SetDefaultDuration(int64_t frames, bool applyToAll) override;
  int64_t GetDefaultDuration() const override;

  int32_t GetCountdown() const { return Countdown.load(); }
  int GetListId() const { return ListId; }
  // The model the running slideshow walks; null while none runs.
  CSetupPlaylist* GetModel();

 private:
  void Arm(int32_t frames);
  // The first slide of list box `listId`, its model made; false for none.
  bool FindInListbox(int listId, bool fromGivenOnly, const char* file, bool& listboxExists);
  bool FindInPlaylist(bool fromGivenOnly);
  // Shows slot 2 of the model: a picture or a video.
  int ShowCurrent(const char* next);
  std::string PeekNext();

  std::unique_ptr<ISlideshowHost> m_ownHost;
  ISlideshowHost& m_host;
  std::atomic<int> Running{0};
  std::atomic<int32_t> Countdown{0};
  int ListId = 0;
  // A film slide that waits for its deck's load: set on the GUI thread,
  // turned to kFilmLoaded by the pump's block that finds the load ended
  // (which asks for the slide again) and taken by the next slide change.
  enum : int { kNoFilmWait, kFilmLoading, kFilmLoaded };
  std::atomic<int> m_filmWait{kNoFilmWait};
  // The slides of a list box slideshow.
  std::unique_ptr<CSetupPlaylist> m_listboxSlides;
};
