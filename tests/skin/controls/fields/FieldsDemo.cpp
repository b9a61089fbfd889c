// A number edit, a skinned date picker and a combo box in its button look
// on the real display. The demo prints where each is once shown, the edit's
// text after every change, and when the picker's calendar or the combo's
// menu opens, so that a test can use them and read the outcome.

#include <cstdarg>
#include <cstdio>
#include <memory>

#include "gfx/dib/CRV_DIB.h"
#include "platform/display/Display.h"
#include "platform/mfc/Mfc.h"
#include "platform/user/DialogTemplate.h"
#include "skin/controls/button/CRV_UniButton.h"
#include "skin/controls/combo/CRV_ComboBox.h"
#include "skin/controls/datetime/CRV_DateTimeCtrl.h"
#include "skin/controls/defaults/ToolkitDefaults.h"
#include "skin/controls/edit/CRV_Edit.h"
#include "skin/core/menus/CRV_Menu.h"
#include "skin/core/menus/RouteMeasureItem.h"
#include "skin/core/templates/tagsRVBTemplate.h"

namespace {

enum : UINT { kEdit = 100, kPicker = 101, kCombo = 102, kComboButton = 103 };

// Checked against its arguments as printf is.
__attribute__((format(printf, 1, 2))) void Say(const char* format, ...) {
  // Each line is flushed at once, because stdout is normally block-buffered when it goes to a pipe
  // and a reading test would otherwise wait for text that still sits in the buffer.
  va_list values;
  va_start(values, format);
  std::vprintf(format, values);
  va_end(values);
  std::fflush(stdout);
}

// Makes a 24-bit picture filled with one colour. The caller owns it, while the control templates
// take only the raw pointer.
std::unique_ptr<CRV_DIB> Solid(int w, int h, COLORREF colour) {
  auto dib = std::make_unique<CRV_DIB>();
  dib->Create(w, h, 24, 0);
  dib->Fill(colour);
  return dib;
}

// Three timers drive the output. Timer 1 fires once and prints the READY lines, timer 3 then polls
// for the calendar, and timer 2 ends the dialog after 90 seconds.
class CFieldsDialog : public CDialog {
 public:
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    tagsRVEditInit edit;
    edit.options = RVE_OPT_CREATE | RVE_OPT_INIT;
    edit.style = WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL;
    edit.rect = RECT{20, 20, 140, 44};
    edit.flags = RVE_FLOAT_EDIT | RVE_NOTIFY_ENTER;
    edit.step = 1.0f;
    edit.maximum = CRV_Edit::kNoBound;
    edit.minimum = CRV_Edit::kNoBound;
    edit_.Init(this, kEdit, &edit);

    arrow_ = Solid(16, 20, RGB(40, 160, 40));
    tagsRVBTemplate button;
    button.options = RVB_OPT_INIT;
    button.standardDib = arrow_.get();
    // One picture serves both states, so pressing the drop button does not change its look.
    button.pressedDib = arrow_.get();
    button.placement = RECT{0, 0, 16, 20};
    tagsDTCSetup picker;
    picker.flags = RVDTC_CREATE | RVDTC_CHILDREN;
    picker.rect = RECT{20, 60, 200, 86};
    picker.parent = this;
    picker.id = kPicker;
    picker.style = WS_CHILD | WS_VISIBLE | WS_BORDER;
    picker.childFlags = RVDTC_CHILD_DROPBUTTON;
    picker.buttonTemplate = &button;
    picker_.Setup(picker);

    look_ = Solid(60, 22, RGB(60, 60, 200));
    pressedLook_ = Solid(60, 22, RGB(200, 60, 60));
    tagsRVComboInit combo;
    combo.options = RVCB_OPT_CREATE | RVCB_OPT_INIT;
    combo.style = WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST;
    combo.rect = RECT{220, 20, 340, 120};
    combo.comboStyle = RVCB_STYLE_OTHER;
    combo.normalLook = look_.get();
    combo.pressedLook = pressedLook_.get();
    combo.lookRect = RECT{0, 0, 60, 22};
    // The arrow takes the right 16 pixels of the 60 x 22 look, from x 44 to 60.
    combo.arrowRect = RECT{44, 0, 60, 22};
    combo.buttonId = kComboButton;
    combo_.Init(this, kCombo, &combo);
    // AddString answers the index of the new entry, which is the index that SetItemData needs for
    // marking it enabled.
    for (const char* e : {"Small", "Medium", "Large"}) combo_.SetItemData(combo_.AddString(e), RVCB_DATA_ENABLE);
    combo_.SetCurSel(0);

    // With the id IDCANCEL the button needs no handler here: CDialog's own cancel handling ends
    // the dialog with that id, and main turns it into exit code 0.
    close_.Create("Close", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(260, 170, 340, 194), this, IDCANCEL);
    // OnInitDialog runs before the dialog is on the screen, so the positions are reported from a
    // timer 200 ms later.
    SetTimer(1, 200, nullptr);
    SetTimer(2, 90000, nullptr);  // never outlives a forgotten test
    return TRUE;
  }

 protected:
  // Prints name, left, top, width and height in screen coordinates. The qualified call uses CWnd's
  // own version even if the control overrides it.
  void Report(const char* name, CWnd* window) {
    CRect r;
    window->CWnd::GetWindowRect(&r);
    Say("READY %s %d %d %d %d\n", name, static_cast<int>(r.left), static_cast<int>(r.top), r.Width(), r.Height());
  }
  // Timers 2 and 3 return early; what follows them belongs to timer 1, which kills itself so that
  // the READY lines come once.
  afx_msg void OnTimer(UINT_PTR id) {
    if (id == 2) {
      EndDialog(IDABORT);
      return;
    }
    if (id == 3) {
      // Polled every 50 ms until the picker has a calendar. The timer then stops, so a second
      // opening prints nothing.
      if (picker_.GetMonthCalCtrl()) {
        KillTimer(3);
        Say("CALENDAR open\n");
      }
      return;
    }
    KillTimer(1);
    Report("edit", &edit_);
    Report("picker", &picker_);
    Report("drop", &picker_.GetDropButton());
    Report("combo", combo_.GetButton());
    Report("close", &close_);
    // Started only after the READY lines, so "CALENDAR open" cannot come before them.
    SetTimer(3, 50, nullptr);
  }
  afx_msg void OnEditChange() {
    CString text;
    edit_.GetWindowText(text);
    // A dash stands for an empty text, so the line has a second field in either case.
    Say("EDIT %s\n", text.IsEmpty() ? "-" : text.GetString());
  }
  afx_msg void OnMeasureItem(int, LPMEASUREITEMSTRUCT measure) { RouteMeasureItem(this, measure); }
  afx_msg void OnDrawItem(int, LPDRAWITEMSTRUCT draw) {
    if (draw->CtlType != ODT_MENU) return;
    // For a menu item hwndItem holds the menu handle, hence the cast. FromHandlePermanent finds
    // only an existing CMenu object, so DrawItem reaches the class that owns the menu; a temporary
    // wrapper would be a plain CMenu.
    if (CMenu* menu = CMenu::FromHandlePermanent(reinterpret_cast<HMENU>(draw->hwndItem))) menu->DrawItem(draw);
  }
  // Windows sends WM_ENTERIDLE to the owner again and again while a menu waits for input, so
  // menuSeen_ lets only the first one print. A count of -1 means that the combo had no menu.
  afx_msg LRESULT OnEnterIdle(WPARAM, LPARAM) {
    if (!menuSeen_) {
      menuSeen_ = true;
      Say("MENU open %d\n", combo_.GetMenu() ? combo_.GetMenu()->GetMenuItemCount() : -1);
    }
    return 0;
  }
  DECLARE_MESSAGE_MAP()

 private:
  // The controls were given raw pointers to these pictures. Members are destroyed in reverse
  // order, so standing before the controls keeps the pictures alive until the controls are gone.
  std::unique_ptr<CRV_DIB> arrow_, look_, pressedLook_;
  CRV_Edit edit_;
  CRV_DateTimeCtrl picker_;
  CRV_ComboBox combo_;
  CButton close_;
  bool menuSeen_ = false;
};

BEGIN_MESSAGE_MAP(CFieldsDialog, CDialog)
  ON_WM_TIMER()
  ON_EN_CHANGE(kEdit, OnEditChange)
  ON_WM_MEASUREITEM()
  ON_WM_DRAWITEM()
  ON_MESSAGE(WM_ENTERIDLE, OnEnterIdle)
END_MESSAGE_MAP()

}  // namespace

int main() {
  // As the program switches them on at start-up.
  SetDrawControls(true);
  SetAnimatedControls(true);
  SetShapedControls(true);
  lumira::display::StartDisplay();
  lumira::user::DialogDescription d;
  d.style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
  d.x = 20, d.y = 20, d.cx = 240, d.cy = 200;
  d.title = "Lumira fields demo";
  const std::vector<BYTE> bytes = d.Build();
  CFieldsDialog dialog;
  // The dialog gets a pointer to the template, so bytes has to stay in scope until DoModal
  // returns.
  dialog.InitModalIndirect(bytes.data());
  const INT_PTR result = dialog.DoModal();
  lumira::display::StopDisplay();
  Say("ENDED %d\n", static_cast<int>(result));
  // Closing the dialog gives 0; the 90-second timeout ends it with IDABORT and gives 1.
  return result == IDCANCEL ? 0 : 1;
}
