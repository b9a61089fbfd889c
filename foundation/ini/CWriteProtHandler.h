#pragma once
// Makes a list of paths writable before a batch of write operations: it
// detects read-only volumes, missing rights and read-only or system
// attributes, asks the user what to do, clears attributes where allowed,
// and puts the cleared attributes back when it is reset or destroyed.

#include <memory>
#include <string>
#include <vector>

#include "platform/base/WinTypes.h"

class IWriteProtHandlerUI;

class CWriteProtHandler {
 public:
  // One path asked for: the attributes cleared on it come back when the
  // record goes.
  class CCheckedFileOnStack {
   public:
    CCheckedFileOnStack(std::string path, DWORD clearedAttributes, bool result);
    virtual ~CCheckedFileOnStack();
    CCheckedFileOnStack(const CCheckedFileOnStack&) = delete;
    CCheckedFileOnStack& operator=(const CCheckedFileOnStack&) = delete;
    const std::string& GetPath() const { return m_path; }
    bool GetResult() const { return m_result; }

   private:
    std::string m_path;
    DWORD m_cleared;
    bool m_result;
  };

  CWriteProtHandler(BOOL batch, IWriteProtHandlerUI* ui);
  virtual ~CWriteProtHandler();
  CWriteProtHandler(const CWriteProtHandler&) = delete;
  CWriteProtHandler& operator=(const CWriteProtHandler&) = delete;

  bool PrepareWrite(LPCSTR path);
  bool PrepareWriteEx(LPCSTR path, BOOL batch, bool quiet);
  bool IsChecked(LPCSTR path, bool& result) const;
  void Reset();
  BOOL SetBatch(BOOL batch);
  // Swaps the question object (null: nothing is asked); the old one.
  IWriteProtHandlerUI* SetUI(IWriteProtHandlerUI* ui) {
    IWriteProtHandlerUI* old = m_ui;
    m_ui = ui;
    return old;
  }
  bool HasUI() const { return m_ui != nullptr; }
  // A question was cancelled: every later call fails.
  bool IsStopped() const { return m_cancelled != FALSE; }

 private:
  bool VolumeWritable(const std::string& path, BOOL batch, bool quiet);
  bool RightsGranted(const std::string& path, BOOL batch, bool quiet);

  BOOL m_readOnlyYesToAll = FALSE;
  BOOL m_readOnlyNoToAll = FALSE;
  BOOL m_systemYesToAll = FALSE;
  BOOL m_systemNoToAll = FALSE;
  BOOL m_cancelled = FALSE;
  BOOL m_folderSkipAll = FALSE;
  BOOL m_volumeSkipAll = FALSE;
  BOOL m_batch = FALSE;
  IWriteProtHandlerUI* m_ui;  // not owned
  std::vector<std::shared_ptr<CCheckedFileOnStack>> m_checked;
};
