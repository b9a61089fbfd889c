#pragma once
// The main window's "Slideshow options...": runs the options dialog over
// the active list's pictures. An album picture keeps its own settings in
// its entry; the pictures of other lists share the program's defaults.

#include "mainwnd/window/ISlideshowOptions.h"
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
  // "Apply to all": every picture entry of the album takes `parameters`.
  static void ApplyToAll(CSetupPlaylist& album, const CSlideshowParameter& parameters);
};

void RegisterSlideshowOptions(bool on);
