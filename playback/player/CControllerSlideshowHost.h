#pragma once
// The program's side of the slideshow player: the controller's lists and
// picture view, and the main window that changes the slides.

#include <atomic>

#include "playback/player/ISlideshowHost.h"

class IPlaybackController;

class CControllerSlideshowHost : public ISlideshowHost {
 public:
  static constexpr UINT kNoPicturesText = 59630, kAlbumText = 12180;
  static constexpr UINT kChoosePicturesCommand = 2806;

  explicit CControllerSlideshowHost(IPlaybackController& main) : m_main(main) {}

  int GetActiveListId() override;
  CSetupPlaylist* GetPlaylist(int listId) override;
  bool CollectListItems(int listId, CFileInfoArray& items, std::vector<bool>& selected) override;
  bool ShowSlide(const char* path, int listId, const char* next, const CSlideshowParameter& parameter) override;
  std::optional<int> GetMotionRunTimeMs(const char* path) override;
  VideoStart PlayVideoSlide(const char* path, int listId) override;
  bool IsVideoSlideLoading() override;
  void ResumeDecks() override;
  void EndVideo() override;
  void ShowText(UINT id, const char* fallback, UINT milliseconds) override;
  bool StartClock() override;
  void PostNextSlide() override;
  void SlideshowChanged() override;
  void SelectStoppedSlide(const char* path, int listId) override;
  void OfferPictureChoice() override;

 private:
  IPlaybackController& m_main;
  // The deck whose load a video slide waits for; -1 for none. Read by the
  // audio pump.
  std::atomic<int> m_loadingDeck{-1};
};
