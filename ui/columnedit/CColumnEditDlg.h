#pragma once
// The in-place editor of a list cell: a borderless popup laid exactly over
// the cell with one control (edit, drop-down combo box or month calendar)
// that writes its value back when the user presses Enter or the control
// loses the focus; Escape discards it. Derived editors choose the control
// and write the value. Only one editor is open at a time: opening another
// destroys the first without writing, and a value is written at most once.
// The editor deletes itself when its window is gone.

#include "platform/base/CString.h"
#include "platform/mfc/CComboBox.h"
#include "platform/mfc/CEdit.h"
#include "platform/mfc/CListBox.h"
#include "ui/columnedit/CMyMonthCalCtrl.h"
#include "ui/dialogs/CTessoDlg.h"

class CColumnEditDlg : public CTessoDlg {
 public:
  static constexpr UINT kTemplateId = 24141;
  static constexpr int kListId = 5043;
  static constexpr int kComboId = 5036;
  static constexpr int kEditId = 4893;
  static constexpr int kCalendarId = 5027;
  // The command that closes the popup.
  static constexpr UINT kCloseCommand = 1590;
  // A window message forwarded to the popup (lParam points to its MSG).
  static constexpr UINT kForwardedMessage = 1372;
  // The edit is this much wider than its text.
  static constexpr int kEditSlack = 10;

  // `cell` in screen coordinates; `parent` is the list that opens it.
  CColumnEditDlg(const RECT& cell, CWnd* parent);
  ~CColumnEditDlg() override;
  CColumnEditDlg(const CColumnEditDlg&) = delete;
  CColumnEditDlg& operator=(const CColumnEditDlg&) = delete;

  // The editor that is open, null when none.
  static CColumnEditDlg* GetOpenEditor();

  // Creates the popup modeless over the cell. A column without an editor
  // leaves it hidden.
  BOOL Open();

  CWnd* GetActiveControl() const { return m_active; }
  CWnd* GetListWindow() const { return m_listWindow; }
  const RECT& GetCell() const { return m_cell; }

 protected:
  // Chooses the active control, fills it and gives the rectangle (screen
  // coordinates) it is to take; no active control means no editor.
  virtual void PrepareEditor(RECT& rect) = 0;
  // Writes the control's value back.
  virtual void CommitValue() = 0;
  // After a value was taken: the browser's editors sort their list again.
  virtual void OnValueTaken() {}

  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  void PostNcDestroy() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  // Helpers for the derived editors' PrepareEditor.
  void UseEdit(const char* text, bool numeric, RECT& rect);
  void UseCombo(RECT& rect);
  void UseCalendar(const SYSTEMTIME& date, RECT& rect);
  // Selects `text` in the combo box, or writes it into its edit part when
  // the list has no such entry.
  void SelectOrWriteComboText(const char* text);

  CString GetEditText() const;
  CString GetComboText() const;
  bool GetCalendarDate(SYSTEMTIME& date) const;

  CListBox m_list;
  CComboBox m_combo;
  CEdit m_edit;
  RECT m_cell;
  CWnd* m_active = nullptr;
  CString m_text;
  CMyMonthCalCtrl m_calendar;

 private:
  CWnd* m_listWindow;

  void GrowEdit();
  void OnCalendarFocusLost();
  // Ends the popup without writing anything.
  void DestroyWithoutWriting();
};
