/*
 * Drives the archive class one entry at a time and reports progress after each. Pack notes a file
 * it cannot add and goes on, while Unpack stops at the first entry that fails. A cancel in either
 * ends through CloseAfterException instead of the normal Close.
 */
#include "foundation/zip/CTessoZipArchive.h"

#include "foundation/progress/IProgressDlg.h"

namespace {

// The second bar's share of the work done so far; false when the user
// cancelled.
bool Step(IProgressDlg* dialog, size_t index, size_t count) {
  // Without a dialog nothing can cancel. The index is that of the entry just handled, so four
  // files show 0, 25, 50 and 75; a count of 0 gives 100 instead of a division by zero. Messages
  // are pumped before the question, so that a waiting cancel click can be noticed.
  if (!dialog) return true;
  dialog->SetSubPos(count ? static_cast<int>(index * 100 / count) : 100);
  dialog->PumpMessages();
  return !dialog->IsCancelled();
}

}  // namespace

BOOL CTessoZipArchive::Pack(LPCTSTR archivePath, const std::vector<CString>& files, LPCTSTR rootPath,
                            LPCTSTR password, IProgressDlg* dialog, std::vector<CString>* skipped) {
  try {
    Open(archivePath, zipCreate);
  } catch (CException* e) {
    e->Delete();
    return FALSE;
  }
  if (password && *password && !SetPassword(password)) {
    CloseAfterException();
    return FALSE;
  }
  SetRootPath(rootPath);
  if (dialog) dialog->SetTextById(kAddingText);

  bool complete = true;
  for (size_t i = 0; i < files.size(); ++i) {
    // Stays false when AddNewFile throws, so an exception and a plain refusal are both handled as
    // a skipped file.
    bool added = false;
    try {
      added = AddNewFile(files[i]);
    } catch (CException* e) {
      e->Delete();
    }
    if (!added) {
      complete = false;
      if (skipped) skipped->push_back(files[i]);
    }
    // A file that broke the archive mid-way makes it unusable; the rest
    // would be lost work.
    if (IsClosed()) return FALSE;
    if (!Step(dialog, i, files.size())) {
      CloseAfterException();
      return FALSE;
    }
  }
  if (dialog) {
    dialog->SetTextById(kEncodingText);
    // Cancelling is not checked any more from here on, so the button is switched off before the
    // archive is finished.
    dialog->EnableCancel(FALSE);
  }
  try {
    Flush();
    Close();
  } catch (CException* e) {
    e->Delete();
    return FALSE;
  }
  return complete ? TRUE : FALSE;
}

BOOL CTessoZipArchive::Unpack(LPCTSTR archivePath, LPCTSTR targetFolder, LPCTSTR password, IProgressDlg* dialog) {
  try {
    Open(archivePath, zipOpenReadOnly);
  } catch (CException* e) {
    e->Delete();
    return FALSE;
  }
  if (password && *password) SetPassword(password);
  if (dialog) dialog->SetTextById(kUnzippingText);

  bool error = false;
  const size_t count = static_cast<size_t>(GetCount());
  for (size_t i = 0; i < count && !error; ++i) {
    try {
      error = !ExtractFile(static_cast<int>(i), targetFolder, true, nullptr, 65536);
    } catch (CException* e) {
      e->Delete();
      error = true;
    }
    if (!Step(dialog, i, count)) {
      CloseAfterException();
      return FALSE;
    }
  }
  Close();
  return error ? FALSE : TRUE;
}
