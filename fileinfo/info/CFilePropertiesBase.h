#pragma once
// The base of the tag dialogs: each run ends with a command code (OK 1,
// Cancel 2, previous and next file, the "Replace" buttons), the values are
// taken over for every code but Cancel, and a modified flag tells the
// caller whether a value changed.

#include <vector>

#include "ui/dialogs/CRVTessoDialog.h"

class CFileInfo;

class CFilePropertiesBase : public CRVTessoDialog {
 public:
  static constexpr int kPreviousFile = 4509;
  static constexpr int kNextFile = 4510;

  CFilePropertiesBase(UINT templateId, CWnd* parent) : CRVTessoDialog(templateId, parent) {}

  virtual int ApplyToFile(CFileInfo* record, int command) = 0;
  BOOL IsModified() const { return m_modified; }
  void SetModified(BOOL modified) { m_modified = modified; }
  void SetStartPosition(int x, int y) {
    m_startX = x;
    m_startY = y;
    m_startSet = TRUE;
  }
  // The stored position: the start position, or where the dialog was moved
  // to last.
  void GetLastPosition(int& x, int& y) const {
    x = m_startX;
    y = m_startY;
  }
  void ShowNavigationButtons(BOOL show);
  // Takes the values (except for Cancel) and ends the run with `code`;
  // a refused value keeps the run going.
  void EndWithCommand(int code);
  // Whether `code` ends a run.
  static bool IsEndCommand(int code);

  void OnOK() override { EndWithCommand(IDOK); }
  void OnCancel() override { EndWithCommand(IDCANCEL); }

 protected:
  // FALSE when a value is refused (the run then goes on).
  virtual BOOL TakeValues() = 0;

  int m_startX = 0, m_startY = 0;
  BOOL m_startSet = FALSE;
  BOOL m_modified = FALSE;
};
