#pragma once
// The one progress window of the program: a modeless skinned dialog in one
// of the ten progress layouts (see ProgressIds.h). The working code runs on
// the GUI thread and calls PumpMessages between its steps; that keeps the
// window alive and lets the user press Cancel, while the owner windows take
// no input. Cancel does not close the window: the working code sees
// IsCancelled and ends the operation.
//
// The layout's texts are skinned labels, its bars LED meters with a range of
// 0 to 100 and its buttons skinned buttons; the skin's layout file
// ("Dialogs\<name>.ini" of the toolkit's default skin) gives them their
// look, and controls that the layout leaves plain are skinned here.

#include <memory>
#include <vector>

#include "foundation/progress/IProgressDlg.h"
#include "ui/dialogs/CRVTessoDialog.h"

class CRV_PeakMeterCtrl;

class CProgressMessageDlg : public CRVTessoDialog, public IProgressDlg {
 public:
  CProgressMessageDlg(UINT dialogId, CWnd* parent);
  ~CProgressMessageDlg() override;

  using CRV_BeautyDialog::Create;
  // IProgressDlg. Everything that touches the window does nothing while
  // there is none.
  BOOL Create(UINT dialogId, CWnd* parent) override;
  void SetText(LPCTSTR text) override;
  void SetTextById(UINT stringId) override;
  void SetSubText(LPCTSTR text) override;
  void SetSubTextById(UINT stringId) override;
  void SetPos(int percent) override;
  void SetSubPos(int percent) override;
  void EnableCancel(BOOL enable) override;
  void ShowCancel(int showCommand) override;
  BOOL IsCancelled() override { return m_bCancelled.load(); }
  void Close() override;
  void CloseIfCancelled() override;
  void PumpMessages() override;

  BOOL OnInitDialog() override;
  void OnCancel() override;
  UINT GetDialogId() const override { return m_dialogId; }
  // The layout file of the dialog id, relative to the skin folder; null
  // for an id without one.
  const char* GetIniFileName() const override;
  // Registers the layout's control names with their ids.
  void RegisterControls() override;
  // The folder of the skin the layout files belong to, in drive form with a
  // trailing backslash.
  virtual std::string GetSkinFolder() const;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  // The layout file of a dialog id; null for an id without one.
  static const char* LayoutFileOf(UINT dialogId);
  // Posted to itself: paints the window and its controls again.
  static constexpr UINT kRepaintMessage = WM_APP + 40;

 protected:
  void PostNcDestroy() override;
  CWnd* GetParentGiven() const { return m_parentGiven; }
  // The control base's text setting stays out of reach: a CString argument
  // would choose it over the progress text. Protected, so that derived
  // windows can hide it again.
  using CRV_ControlBase::SetText;

 private:
  void SetLine(int id, LPCTSTR text);
  void SetMeter(int id, int percent);
  void SkinPlainControls();
  void DisableOwner();
  void EnableOwner();
  void OnDestroyed();

  CWnd* m_parentGiven;
  UINT m_dialogId;
  // The top-level owner disabled together with the owner.
  HWND m_hTopLevelOwner = nullptr;
  // Skinned control objects made for controls the layout left plain.
  std::vector<std::unique_ptr<CWnd>> m_madeControls;
};

// The fields of the encoder layout, on any dialog window that has them;
// nothing happens when the window or the control is missing, and a null
// text clears the field.
void SetEncoderSpeedText(CWnd* window, LPCTSTR text);
void SetRemainingTimeText(CWnd* window, LPCTSTR text);
void SetUsedTimeText(CWnd* window, LPCTSTR text);
// Swaps Cancel for Close and labels the time as that of the last song.
void ShowEncoderFinished(CWnd* window);
