// A skinned button and two skinned vertical scroll bars on the real
// display: bar A leaves scrolling to its owner (it only reports line and
// page requests), bar B moves its own thumb ten lines per arrow press. The
// demo prints where each part is once shown and every scroll message and
// click, so that a test can press them and read the outcome.

#include <cstdio>
#include <memory>

#include "gfx/dib/CRV_DIB.h"
#include "platform/display/Display.h"
#include "platform/mfc/Mfc.h"
#include "platform/user/DialogTemplate.h"
#include "skin/controls/button/CRV_UniButton.h"
#include "skin/controls/defaults/ToolkitDefaults.h"
#include "skin/controls/fader/CRV_Fader.h"
#include "skin/controls/scrollbar/CRV_ScrollBar.h"
#include "skin/core/templates/tagsRVBTemplate.h"

namespace {

enum : UINT { kButton = 100, kBarA = 101, kBarB = 102 };

// Flushes after each line, because stdout is usually fully buffered when it is a pipe, and a
// waiting test would otherwise see nothing until the program ends.
void Say(const char* format, auto... values) {
  std::printf(format, values...);
  std::fflush(stdout);
}

std::unique_ptr<CRV_DIB> Solid(int w, int h, COLORREF colour) {
  auto dib = std::make_unique<CRV_DIB>();
  dib->Create(w, h, 24, 0);
  dib->Fill(colour);
  return dib;
}

class CSkinnedDialog : public CDialog {
 public:
  // The templates filled in here carry raw pointers to the pictures, so the pictures are made
  // first and kept in members instead of locals.
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    face_ = Solid(80, 28, RGB(200, 200, 200));
    pressedFace_ = Solid(80, 28, RGB(220, 40, 40));
    arrow_ = Solid(16, 16, RGB(90, 90, 160));
    arrowPressed_ = Solid(16, 16, RGB(30, 30, 90));
    track_ = Solid(16, 168, RGB(40, 40, 40));
    thumb_ = Solid(16, 16, RGB(250, 250, 120));

    tagsRVBTemplate button;
    button.options = RVB_OPT_CREATE | RVB_OPT_INIT;
    button.style = WS_CHILD | WS_VISIBLE;
    button.rect = RECT{20, 20, 100, 48};
    button.standardDib = face_.get();
    button.pressedDib = pressedFace_.get();
    button.placement = RECT{0, 0, 80, 28};
    button_.CreateFromTemplate(this, kButton, &button);

    // The two bars differ only in this flag and in the line steps. Bar A gets
    // RVSB_FLAG_NOINTERNALUPDATE and no SetLineSteps call, so its thumb stays put until its owner
    // moves it.
    MakeBar(barA_, kBarA, 140, RVSB_FLAG_NOINTERNALUPDATE);
    MakeBar(barB_, kBarB, 200, 0);
    barB_.SetLineSteps(POINT{10, 10});
    close_.Create("Close", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(20, 160, 100, 184), this, IDCANCEL);
    // OnInitDialog runs before the dialog is on the screen, so the positions are reported 200 ms
    // later from timer 1. Timer 2 ends the dialog with IDABORT after 90 seconds.
    SetTimer(1, 200, nullptr);
    SetTimer(2, 90000, nullptr);  // never outlives a forgotten test
    return TRUE;
  }

 protected:
  // Builds one vertical bar from two arrow pictures and a track with a thumb. The arrow, track and
  // setup records are locals that setup.parts points into, so they have to stay alive until Setup
  // returns.
  void MakeBar(CRV_ScrollBar& bar, UINT id, int x, DWORD flags) {
    tagsRVBTemplate arrow;
    arrow.options = RVB_OPT_INIT;
    arrow.flags = RVB_PRESS_BUTTON;
    arrow.standardDib = arrow_.get();
    arrow.pressedDib = arrowPressed_.get();
    arrow.placement = RECT{0, 0, 16, 16};
    tagsRVFInit track;
    track.options = RVF_OPT_INIT | RVF_OPT_BKGDIB | RVF_OPT_THUMBDIB;
    track.flags = RVF_GADGETFADER;
    track.background = {track_.get(), RECT{0, 0, 16, 168}};
    track.thumb = {thumb_.get(), RECT{0, 0, 16, 16}};
    ScrollBarSetup setup;
    setup.options = RVSB_OPT_CREATE | RVSB_OPT_INIT | RVSB_OPT_CREATERVCONTROLS | RVSB_OPT_BUTTONLESS |
                    RVSB_OPT_BUTTONMORE | RVSB_OPT_FADERSCROLL;
    // WS_VISIBLE is left out on purpose for the bar itself: it is shown by ShowWindow once its
    // parts exist. The parts carry WS_VISIBLE and appear together with it.
    setup.style = WS_CHILD | SBS_VERT;
    // The bar is 16 wide and 200 high. Two arrows of 16 leave 200 - 32 = 168, which is the height
    // of the track picture, so a change to one of these sizes needs the others changed too.
    setup.rect = RECT{x, 10, x + 16, 210};
    setup.barFlags = RVSB_FLAG_USERVCONTROLS | RVSB_FLAG_VERTICAL | RVSB_FLAG_NO_RVCONTROL_MESSAGES | flags;
    for (ScrollBarPartBlock& block : setup.parts) {
      block.style = WS_CHILD | WS_VISIBLE;
      block.rect = RECT{0, 0, 16, 16};
    }
    // Both arrows share one record and so look the same. The order of the parts matters: the two
    // buttons come first and the track is third.
    setup.parts[0].record = &arrow;
    setup.parts[1].record = &arrow;
    setup.parts[2].record = &track;
    bar.Setup(this, id, &setup);
    bar.ShowWindow(SW_SHOW);
    // Range 0 to 99, page 10, position 0. SIF_ALL makes the call take all of these at once.
    SCROLLINFO info{sizeof info, SIF_ALL, 0, 99, 10, 0, 0};
    bar.SetScrollInfo(&info, TRUE);
  }
  // Prints left, top, width and height in screen coordinates, which is what a test needs to aim a
  // real pointer at the part.
  void Report(const char* name, CWnd* window) {
    CRect r;
    window->CWnd::GetWindowRect(&r);
    Say("READY %s %d %d %d %d\n", name, static_cast<int>(r.left), static_cast<int>(r.top), r.Width(), r.Height());
  }
  afx_msg void OnTimer(UINT_PTR id) {
    if (id == 2) {
      EndDialog(IDABORT);
      return;
    }
    // A timer repeats until it is killed. Without this the READY lines would be printed again
    // every 200 ms.
    KillTimer(1);
    Report("button", &button_);
    Report("downA", barA_.GetButton(false));
    Report("downB", barB_.GetButton(false));
    Report("trackB", barB_.GetTrack());
    Report("close", &close_);
  }
  // The message carries no name, so the sender is told by comparing window handles. The bar
  // pointer is null when a scroll message does not come from a scroll bar control.
  afx_msg void OnVScroll(UINT code, UINT position, CScrollBar* bar) {
    const HWND from = bar ? bar->m_hWnd : nullptr;
    const char* name = from == barA_.m_hWnd ? "A" : from == barB_.m_hWnd ? "B" : "other";
    Say("SCROLL %s %u %u\n", name, code, position);
  }
  afx_msg void OnButton() { Say("CLICK\n"); }
  DECLARE_MESSAGE_MAP()

 private:
  // Members are destroyed in reverse order, so the pictures, declared before the controls, outlive
  // the controls that were given pointers to them.
  std::unique_ptr<CRV_DIB> face_, pressedFace_, arrow_, arrowPressed_, track_, thumb_;
  CRV_UniButton button_;
  CRV_ScrollBar barA_, barB_;
  CButton close_;
};

BEGIN_MESSAGE_MAP(CSkinnedDialog, CDialog)
  ON_WM_TIMER()
  ON_WM_VSCROLL()
  ON_COMMAND(kButton, OnButton)
END_MESSAGE_MAP()

}  // namespace

// The display has to run before the dialog opens. InitModalIndirect keeps only the pointer to the
// template, so bytes must live until DoModal returns. The Close button gives IDCANCEL and exit
// code 0; the 90 second timer gives IDABORT and exit code 1, so a run that timed out counts as
// failed.
int main() {
  // As the program switches them on at start-up.
  SetDrawControls(true);
  SetAnimatedControls(true);
  SetShapedControls(true);
  lumira::display::StartDisplay();
  lumira::user::DialogDescription d;
  d.style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
  d.x = 20, d.y = 20, d.cx = 170, d.cy = 150;
  d.title = "Lumira skinned controls demo";
  const std::vector<BYTE> bytes = d.Build();
  CSkinnedDialog dialog;
  dialog.InitModalIndirect(bytes.data());
  const INT_PTR result = dialog.DoModal();
  lumira::display::StopDisplay();
  Say("ENDED %d\n", static_cast<int>(result));
  return result == IDCANCEL ? 0 : 1;
}
