#pragma once
// The main window's "Slideshow options...": runs the options dialog over
// the active list's pictures. An album picture keeps its own settings in
// its entry; the pictures of other lists share the program's defaults.

#include <cstdint>
#include <functional>
#include <string>

#include "playback/player/ISlideshowOptions.h"
#include "playback/player/CKontextDlgSlideShow.h"

class CFileInfo;
class CPlaylistEntry;
class CSetupPlaylist;

class CSlideshowOptionsCommand : public ISlideshowOptions {
 public:
  void Run(int listId, CWnd* list) override;

  // The record fields the dialog edits, from a picture's record and back.
  static CKontextDlgSlideShow::Record RecordOf(const CFileInfo& file);
  static void ApplyRecord(const CKontextDlgSlideShow::Record& record, CFileInfo& file);
  // The length of a photo's spoken comment, in samples; 0 without one.
  using CommentLength = std::function<int64_t(const char* photoPath)>;
  // Whether the display time of the photo named may grow to hold its
  // whole comment.
  using LongerQuestion = std::function<bool(const std::string& name)>;
  // The comment beside the photo (its companion sound) as the file tells.
  static int64_t CommentSamples(const char* photoPath);
  // The display time for a photo with a comment of `commentSamples`: the
  // comment and 999 ms more when it is longer than `chosen` and `ask`
  // agrees, else `chosen`.
  static int64_t FitToComment(int64_t chosen, int64_t commentSamples, const std::string& name,
                              const LongerQuestion& ask);
  // "Apply to all": every picture entry of the album takes `parameters`,
  // each with a display time that fits its comment when the user wants.
  static void ApplyToAll(CSetupPlaylist& album, const CSlideshowParameter& parameters,
                         const CommentLength& comment = {}, const LongerQuestion& ask = {});
};

void RegisterSlideshowOptions(bool on);
