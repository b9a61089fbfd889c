#pragma once
// The file the rendering engine plays, and its reload after the file
// changed on disk. The engine stands above the main window, so the program
// registers this at start; until it does no file is watched.

#include <string>

class IPlayingFileReload {
 public:
  virtual ~IPlayingFileReload() = default;
  // The path of the file on show; empty when none.
  virtual std::string GetPlayingFile() = 0;
  // Reads the file on show again from disk.
  virtual void ReloadPlayingFile() = 0;
};

void SetPlayingFileReload(IPlayingFileReload* reload);
IPlayingFileReload* GetPlayingFileReload();
