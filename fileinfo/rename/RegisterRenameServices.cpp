/*
 * Connects the rename dialog and the rename engine to the service interfaces through which other
 * parts reach them. RegisterRenameServices hands over one object for each: MultiRenameDialog shows
 * the modal dialog for the given records, and RenameService creates runs. A run owns its engine
 * and forwards to it, so runs do not share an engine.
 */
#include "fileinfo/rename/RegisterRenameServices.h"

#include "audio/rename/IRenameService.h"
#include "fileinfo/rename/CMultiRenameDlg.h"
#include "fileinfo/rename/CRenameEx.h"
#include "mainwnd/window/IMultiRenameDialog.h"

namespace {

class MultiRenameDialog : public IMultiRenameDialog {
 public:
  void Run(const CFileInfoArray& records, CWnd* parent) override {
    CMultiRenameDlg dialog(records, parent);
    dialog.DoModal();
  }
};

class RenameRun : public IRenameRun {
 public:
  explicit RenameRun(const CFileInfoArray& records) : m_engine(CRenameEx::CRenameExFromArray(records)) {}
  void SetMask(const char* mask) override { m_engine->SetMask(mask); }
  // The sense is reversed: a true result of CheckUnique makes the preparation fail.
  bool Prepare() override { return !m_engine->CheckUnique(); }
  void Start() override { m_engine->ResetIteration(); }
  int Next(CString& newPath, CString& oldPath, int counter) override {
    return m_engine->GetNextNameWithPath(nullptr, newPath, oldPath, counter);
  }

 private:
  std::unique_ptr<CRenameEx> m_engine;
};

class RenameService : public IRenameService {
 public:
  std::unique_ptr<IRenameRun> Create(const CFileInfoArray& records) override {
    return std::make_unique<RenameRun>(records);
  }
};

}  // namespace

void RegisterRenameServices() {
  // Static, because the setters are given addresses that must outlast this call.
  static MultiRenameDialog dialog;
  static RenameService service;
  SetMultiRenameDialog(&dialog);
  SetRenameService(&service);
}
