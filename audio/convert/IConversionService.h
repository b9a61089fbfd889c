#pragma once
// The conversion of media files as the main window's commands ask for it:
// the files of a list are handed over, the user chooses the encoder and the
// target, and the jobs run in the background with their progress window.
// The encoding subsystem registers it at start; while none is registered
// the commands are not offered.

#include <functional>
#include <memory>
#include <string>

#include "platform/base/WinTypes.h"
// Whole: the default MakeConvertDialog destroys what it would hand out.
#include "platform/mfc/CWnd.h"

class CFileInfoArray;
class CUserInterfaceCallback;

class IConversionService {
 public:
  virtual ~IConversionService() = default;
  // The records stay the caller's; `listId` is the list that receives the
  // results. False when nothing was queued.
  virtual bool ConvertFiles(const CFileInfoArray& records, int listId, CWnd* parent) = 0;
  // The songs or the photos among `records` converted while the main
  // window `parent` waits under its progress box, whose Cancel ends the run
  // between two files; `dialogFlags` are the conversion dialog's options
  // (the manager's flag word); `folder` gets the folder the results went
  // to. False when the user cancelled or a file failed (said once). Without
  // a waiting form of its own a service converts in the background.
  virtual bool ConvertAndWait(const CFileInfoArray& records, int listId, DWORD dialogFlags, CWnd* parent,
                              std::string& folder) {
    (void)dialogFlags;
    folder.clear();
    return ConvertFiles(records, listId, parent);
  }
  // The sound `render` gives (16-bit stereo at 44,100 Hz) encoded into one
  // file named `name` (with the encoder's extension) in `folder`, by
  // encoder `encoderType` at `bitRate` bits per second, while the caller
  // waits; the file takes the tags of the first song among `records`.
  // `render` fills up to `bytes` of its buffer and answers how many it left
  // unfilled: the sound ends there. `progress` (may be null) advances and
  // takes Cancel. `made` gets the file's path. False when nothing was made.
  using MixRender = std::function<DWORD(void* buffer, DWORD bytes)>;
  virtual bool ExportMix(const CFileInfoArray& records, const MixRender& render, DWORD encoderType, DWORD bitRate,
                         const char* folder, const char* name, CUserInterfaceCallback* progress, std::string& made) {
    (void)records, (void)render, (void)encoderType, (void)bitRate, (void)folder, (void)name, (void)progress;
    made.clear();
    return false;
  }
  // The window that shows the background conversions, created modeless
  // under `parent` (hidden); null when it cannot be made. The main window
  // keeps it (ShowConvertDialog). Defined where CWnd is whole: g++ needs
  // the type to instantiate the result's deleter.
  virtual std::unique_ptr<CWnd> MakeConvertDialog(CWnd* parent);
};

// Null until registered; not owned.
IConversionService* GetConversionService();
void SetConversionService(IConversionService* service);
