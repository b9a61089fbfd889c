#pragma once
// What the slideshow player needs of the program around it: the playlist
// models and list boxes of the main window's lists, the picture display
// with its slide settings and texts, the decks for video slides and the
// slide-change message. The controller's host is the program's; tests give
// their own.

#include <optional>
#include <string>
#include <vector>

#include "platform/base/WinTypes.h"

class CFileInfoArray;
class CSetupPlaylist;
class CSlideshowParameter;

class ISlideshowHost {
 public:
  virtual ~ISlideshowHost() = default;
  virtual int GetActiveListId() = 0;
  // The playlist model of a playlist list (2951); null without one.
  virtual CSetupPlaylist* GetPlaylist(int listId) = 0;
  // The pictures and videos of list box `listId` in list order, and which
  // of them are selected; false when that list box does not exist.
  virtual bool CollectListItems(int listId, CFileInfoArray& items, std::vector<bool>& selected) = 0;
  // Shows a picture slide with its settings, `next` loaded ahead (may be
  // empty); false when it cannot be shown.
  virtual bool ShowSlide(const char* path, int listId, const char* next, const CSlideshowParameter& parameter) = 0;
  // How long the rendering engine pans across the photo, in milliseconds;
  // nothing for a photo that does not pan by itself.
  virtual std::optional<int> GetMotionRunTimeMs(const char* path) = 0;
  // What became of a video slide: it plays, it cannot play, or the deck it
  // takes is still busy with a load in the background (the playlist's next
  // entry, loaded ahead while the music played), which the slide waits for.
  enum class VideoStart { kPlays, kCannotPlay, kLoading };
  // Plays a video slide on an idle deck.
  virtual VideoStart PlayVideoSlide(const char* path, int listId) = 0;
  // Whether the deck of the last slide that answered kLoading still loads;
  // the audio pump asks on its blocks until it does not.
  virtual bool IsVideoSlideLoading() = 0;
  // Resumes the decks a video slide paused; ends a video slide's deck.
  virtual void ResumeDecks() = 0;
  virtual void EndVideo() = 0;
  // Text `id` (English `fallback` without one) over the picture.
  virtual void ShowText(UINT id, const char* fallback, UINT milliseconds) = 0;
  // Starts the sound output, whose rendered blocks are the slideshow's
  // clock, when it is not running yet; false when it cannot start.
  virtual bool StartClock() = 0;
  // Posts the slide change (1362) to the main window; any thread.
  virtual void PostNextSlide() = 0;
  // The slideshow started or stopped: the main window's controls follow.
  virtual void SlideshowChanged() = 0;
  // The slideshow stopped on the slide `path` of list `listId`: the list
  // selects it, so that a step in the list (the arrow keys) goes on from
  // the slide the user saw last, not from the row chosen before the start.
  virtual void SelectStoppedSlide(const char* path, int listId) = 0;
  // No list yields a slide: asks whether to choose pictures now.
  virtual void OfferPictureChoice() = 0;
};
