#pragma once
// The tool window of the dialog design mode: a property list of the
// selected control (or of the dialog), editable in place, a message area,
// and buttons for making a new control and for leaving the mode. Every
// accepted edit becomes a change request to the dialog's design mode; the
// list shows the result when the designer asks for a refresh.

#include <string>

#include "platform/mfc/CButton.h"
#include "platform/mfc/CDialog.h"
#include "platform/mfc/CEdit.h"
#include "platform/mfc/CListCtrl.h"
#include "skin/core/dialogs/CRV_BeautyDialogDesignerListener.h"

class CRV_BeautyDialogDesigner;
class CRV_BeautyDialogDesignerMode;

class CRV_BeautyDialogDesignerInfo : public CDialog, public CRV_BeautyDialogDesignerListener {
 public:
  // The designer's value event that asks its listeners to show the design again.
  static constexpr DWORD kRefreshEvent = 2;
  static constexpr int kRows = 20;
  enum : UINT { kListId = 2734, kMessageId = 2735, kNewId = 2736, kExitId = 2737 };
  // State bits.
  static constexpr DWORD kBrowse = 0x1;
  static constexpr DWORD kForm = 0x2;
  static constexpr DWORD kShowsControl = 0x10;
  static constexpr DWORD kShowsDialog = 0x20;
  // Rows.
  enum Row : int {
    kName = 0, kType, kTemplate, kPosition, kSize, kClient, kCreate, kAddress, kHandle, kText,
    kStyle, kStyleEx, kState, kInfoComplete, kGeneralTemplates, kDialogTemplates, kGeneralControls,
    kDirectory, kDialogFile, kDialogIniFlags
  };

  static constexpr const char* kWelcome = "If you like to create a new control, feel free to press New.";
  static constexpr const char* kFormPrompt = "Please, submit the properties for the new control then press Create.";
  static constexpr const char* kCreated = "Control successfully created.";
  static constexpr const char* kRejected = "Creation of the control rejected. Possibly, wrong parameter.";
  static constexpr const char* kInvalid = "The value is invalid.";

  CRV_BeautyDialogDesignerInfo();
  ~CRV_BeautyDialogDesignerInfo() override;

  // Beside `dialog` (a skinned dialog in design mode), 200 pixels wide;
  // listens to the dialog's designer until it goes.
  using CDialog::Create;
  bool Create(CWnd* dialog);
  // Hides the window and deletes it once the message being handled has
  // returned; the object must not be used afterwards.
  void DestroyLater();

  DWORD GetState() const { return m_state; }
  CString GetValue(int row) const;
  CString GetMessageText() const;
  void ReloadList();
  void EnterBrowseState(bool created);
  void EnterFormState();
  // Whether the row takes the text; `normalised` gets the text to show.
  bool ValidateValue(int row, const char* text, std::string* normalised) const;
  void FormEdit(int row, const char* text);
  void ApplyEdit(int row, const char* text);
  bool CreateFromForm();
  void ShowMessage(const char* text);

  void OnNotifyValue(const CRV_Sender& sender, DWORD value) override;
  BOOL PreTranslateMessage(MSG* message) override;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void PostNcDestroy() override;

 private:
  CRV_BeautyDialogDesigner* Designer() const;
  CRV_BeautyDialogDesignerMode* Mode() const;
  void Layout();
  void SetValue(int row, const std::string& text);
  void ClearValues();
  void OnButton(UINT id);
  RECT RectFromRows(const std::string& position, const std::string& size) const;

  CListCtrl m_list;
  CEdit m_message;
  CButton m_new;
  CButton m_exit;
  CWnd* m_dialog = nullptr;
  // Kept from creation: the dialog may be part way through its destruction
  // when this window goes, and a cast would no longer find it.
  CRV_BeautyDialogDesigner* m_designer = nullptr;
  DWORD m_state = 0;
  bool m_deleteSelf = false;
};
