#pragma once
// The normalising reader as the packed in-memory file uses it: any audio
// source read as 16-bit stereo at 44100 Hz, by frame position (4 bytes a
// frame). The reader is made by the maker that its implementation
// registers; without one no source can be opened.

#include <functional>
#include <memory>

#include "platform/base/WinTypes.h"

class CCDInfo;
struct WAVEFORMATEX;
class CFileInfo;

class CACMFile {
 public:
  using Maker = std::function<std::unique_ptr<CACMFile>()>;

  virtual ~CACMFile();

  // Opens `path` to deliver `target`; 0 on success, else a reader error.
  virtual int Open(BYTE sourceType, LPCSTR path, HWND owner, const WAVEFORMATEX* target, const CCDInfo* cd,
                   int reserved) = 0;
  virtual void Close() = 0;
  virtual DWORD GetFrameCount() = 0;
  // Frames read into `buffer`, fewer at the end; -1 on a read error.
  virtual int ReadFrames(DWORD frame, DWORD count, void* buffer) = 0;
  virtual double GetBitRate() = 0;
  virtual int IsVariableBitRate() = 0;
  virtual bool ReadTags(CFileInfo* info) = 0;

  // A new reader from the registered maker; null when none is registered.
  static std::unique_ptr<CACMFile> Create();
  // Registers the maker (an empty one withdraws it).
  static void SetMaker(Maker maker);
};
