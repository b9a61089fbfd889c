#pragma once
// The class library's dialog: modal with DoModal (a loop of its own that
// lets PreTranslateMessage see each message) or modeless with Create, from
// a template of the resource table or one in memory.

#include "platform/mfc/CWnd.h"

class CDialog : public CWnd {
 public:
  CDialog() = default;
  explicit CDialog(UINT templateId, CWnd* parent = nullptr);
  ~CDialog() override;

  virtual INT_PTR DoModal();
  using CWnd::Create;
  BOOL Create(UINT templateId, CWnd* parent = nullptr);
  BOOL CreateIndirect(const void* dialogTemplate, CWnd* parent = nullptr);
  BOOL InitModalIndirect(const void* dialogTemplate, CWnd* parent = nullptr);
  void EndDialog(int result);

  virtual BOOL OnInitDialog();
  virtual void OnOK();
  virtual void OnCancel();
  BOOL PreTranslateMessage(MSG* message) override;

  UINT m_nIDHelp = 0;
  LPCSTR m_lpszTemplateName = nullptr;
  const void* m_lpDialogTemplate = nullptr;
  CWnd* m_pParentWnd = nullptr;

 protected:
  DECLARE_MESSAGE_MAP()

 protected:
  // The template the dialog is made from: given in memory or from the resource table.
  const void* TemplateBytes() const;

 private:
  HWND CreateWindowFromTemplate(HWND parent);
  static INT_PTR CALLBACK DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  bool m_modalRunning = false;
  bool m_ended = false;
  int m_nModalResult = -1;
};
