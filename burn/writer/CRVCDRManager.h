#pragma once
// The bridge to the outside CD writer: a program named by the setting
// "Burn"/"ExternalWriter" (none by default, so the program's own burn
// dialogs run). The writer gets its switches as separate arguments and
// the files to burn in an exchange file, one path per line; both that
// file and a picture disc's ".m3x" list lie in a fresh temporary folder
// of their own. A waiting thread sees the writer end and reports it.

#include <functional>
#include <string>

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

class CFileNameList;
class TAryOfBurnArrays;

class CRVCDRManager {
 public:
  // Runs on the waiting thread with the writer's exit code once it ended.
  using FinishedHandler = std::function<void(int exitCode)>;

  static constexpr const char* kExchangeFileName = "RVCDRExchange.txt";

  virtual ~CRVCDRManager() = default;

  // 1 when the setting names a program file that exists.
  static int IsWriterAvailable();
  // The writer in Linux form; empty when the setting is empty or names no
  // file.
  static std::string FindCDWriterProgram();
  // The writer's switch of a burn kind; null for a kind it does not burn.
  static const char* GetModeSwitch(int mode);

  // 1 when the writer runs; 0 with the reason in `error` when the kind has
  // no switch, no file is listed, the folder or a list cannot be written,
  // or the program cannot be started. `onFinished` runs only after a 1.
  int BurnFileLists(const TAryOfBurnArrays& lists, int mode, const char* name, FinishedHandler onFinished,
                    CString& error);
  // The folder the last call made (drive form, ending in a backslash).
  const CString& GetExchangeFolder() const { return m_folder; }

 private:
  BOOL MakeExchangeFolder();
  BOOL WriteM3x(const TAryOfBurnArrays& lists, const char* name, CFileNameList& files);
  int LaunchCDWriter(CFileNameList& files, const char* modeSwitch, FinishedHandler onFinished, CString& error);

  CString m_folder;
};
