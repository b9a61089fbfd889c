#pragma once
// The disc-burning code's view of a list of files.

#include <cstdint>

#include "platform/base/WinTypes.h"

class CFileInfo;

class IBurnFilesIface {
 public:
  virtual ~IBurnFilesIface() = default;
  virtual CFileInfo* GetFileInfo(int index) = 0;
  virtual int GetCount() = 0;
  virtual int GetName(char* buffer, int size) = 0;
  virtual BOOL IsPlaylist() = 0;
  virtual void SetEntryText(const char* text, int index) = 0;
  virtual const char* GetEntryText(int index) = 0;
  // The record of the list's own file, whose tags name a play list or
  // album; null for a list that has none.
  virtual const CFileInfo* GetOwnFileInfo() { return nullptr; }
  // How long the list plays, in 44.1 kHz sample frames, with its crossfades
  // and slide times as the player plays them; -1 when the list cannot tell.
  virtual int64_t GetPlayLengthSamples() { return -1; }
};
