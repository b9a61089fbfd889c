#pragma once
// One page of a property sheet: a dialog template made as a child of the
// sheet. The sheet tells it with PSN_ notifications, which come back to
// these virtual functions.

#include <vector>

#include "platform/mfc/CDialog.h"

constexpr UINT PSN_FIRST = 0U - 200;
constexpr UINT PSN_SETACTIVE = PSN_FIRST - 0;
constexpr UINT PSN_KILLACTIVE = PSN_FIRST - 1;
constexpr UINT PSN_APPLY = PSN_FIRST - 2;
constexpr UINT PSN_RESET = PSN_FIRST - 3;
constexpr LRESULT PSNRET_NOERROR = 0;
constexpr LRESULT PSNRET_INVALID = 1;

struct PSHNOTIFY {
  NMHDR hdr;
  LPARAM lParam;
};

class CPropertySheet;

class CPropertyPage : public CDialog {
 public:
  explicit CPropertyPage(UINT templateId, UINT captionId = 0);
  // A page from a template in memory, with its tab's caption.
  CPropertyPage(const void* dialogTemplate, LPCSTR caption);

  // The page becomes the one shown; FALSE keeps the sheet where it was.
  virtual BOOL OnSetActive();
  // The page is left (and before Apply): FALSE keeps it shown. By default
  // its data exchange, which stops at a value that fails its check.
  virtual BOOL OnKillActive();
  // OK or Apply: TRUE when the page took its values (by default after OnOK).
  virtual BOOL OnApply();
  virtual void OnReset();
  void OnOK() override;
  void OnCancel() override;
  // Marks the page changed, which enables the sheet's Apply button.
  void SetModified(BOOL changed = TRUE);
  BOOL IsModified() const { return m_bModified; }
  // The tab's caption: the one given, else the template's title.
  CString GetCaption() const;

  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

 private:
  friend class CPropertySheet;
  // Makes the page's window as a child of the sheet inside `area`.
  BOOL CreatePage(CWnd* sheet, const RECT& area);

  CString m_caption;
  bool m_bModified = false;
  CPropertySheet* m_pSheet = nullptr;
  std::vector<BYTE> m_childTemplate;
};
