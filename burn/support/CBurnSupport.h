#pragma once
// The binding of a recording engine with its recorders, and the one fixed
// sequence a data disc is written in: open the project, insert the lists,
// add the jukebox when asked, make sure a suitable disc is in the
// recorder, write it (first as a simulation when asked), close.

#include <memory>

#include "burn/support/CBurnRecorder.h"
#include "burn/support/TBurnSettings.h"
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

class CBurnProject;
class TAryOfBurnArrays;

// The message of a burn result code; empty for a code without one.
CString BurnResultText(int code);

class CBurnSupport {
 public:
  virtual std::unique_ptr<CBurnRecorder> CreateRecorder() = 0;
  virtual ~CBurnSupport() = default;
  virtual int LoadSupport() = 0;
  virtual void UnloadSupport() = 0;
  virtual int BurnPlaylist(const TAryOfBurnArrays& lists, TBurnSettings& settings) = 0;
  virtual int GetRecorderCount() const = 0;
  virtual void GetRecorderName(int index, CString& out) const = 0;
  // Lower case, 0 for a wrong index.
  virtual char GetRecorderDriveLetter(int index) const = 0;
  // The engine's address of the recorder ("/dev/sr0", "stdio:<file>").
  virtual CString GetRecorderAddress(int index) const = 0;
  virtual void OpenRecorderTray(int index) = 0;
  virtual void CloseRecorderTray(int index) = 0;
  // A recorder that writes the disc into the image file `path` (drive form)
  // from the next LoadSupport on, for the user who has no recorder; false
  // when the engine writes no images.
  virtual bool AddImageRecorder(const CString& path) {
    (void)path;
    return false;
  }

  int BurnProjectOnRecorder(CBurnProject* project, CBurnRecorder* recorder, const TAryOfBurnArrays& lists,
                            TBurnSettings& settings);
  int RunBurn(CBurnProject* project, CBurnRecorder* recorder, TBurnSettings& settings);
  BOOL PrepareBlankDisc(TBurnSettings& settings);
  // Where copies and list files of a burn are made; "My BurnData" in the
  // program's temporary folder unless set.
  void SetTemporaryFolder(const char* folder) { m_temporaryFolder = folder ? folder : ""; }

  int Checked = 0;
  int VersionOk = 0;

 private:
  // BurnProjectOnRecorder inside the log's start and end lines.
  int BurnProject(CBurnProject* project, CBurnRecorder* recorder, const TAryOfBurnArrays& lists,
                  TBurnSettings& settings);
  // The disc checks before writing; FALSE when the user gave up.
  BOOL CheckDisc(CBurnRecorder& recorder, int recorderIndex, ULONGLONG projectSize, bool sizeCheck, BOOL& opened,
                 BOOL& overburn, int speed, int& speedIndex);
  CString m_temporaryFolder;
};
