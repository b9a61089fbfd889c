// An assistant panel with three topics, each hosting a plain window of its
// own colour, on the real display. The demo prints where each topic button
// and content lies once shown, and again once the panel has come to rest
// after a topic closed, so that a test can click and compare. Closing the
// third topic ends the demo.

#include <cstdarg>
#include <cstdio>
#include <vector>

#include "gfx/dib/CRV_DIB.h"
#include "platform/display/Display.h"
#include "platform/mfc/Mfc.h"
#include "platform/user/DialogTemplate.h"
#include "skin/controls/button/UniButtonFlags.h"
#include "skin/controls/defaults/ToolkitDefaults.h"
#include "skin/core/assistant/CRV_AssistantButton.h"
#include "skin/core/assistant/CRV_AssistantTopic.h"
#include "skin/core/assistant/CRV_AssistantWnd.h"
#include "skin/core/assistant/CRV_AssistantWndListener.h"
#include "skin/core/templates/tagsRVBTemplate.h"

namespace {

// Checked against its arguments as printf is.
__attribute__((format(printf, 1, 2))) void Say(const char* format, ...) {
  va_list values;
  va_start(values, format);
  std::vprintf(format, values);
  va_end(values);
  std::fflush(stdout);
}

void Report(const char* what, int index, CWnd& window) {
  RECT r;
  window.CWnd::GetWindowRect(&r);
  Say("%s %d %d %d %d %d\n", what, index, static_cast<int>(r.left), static_cast<int>(r.top),
      static_cast<int>(r.right - r.left), static_cast<int>(r.bottom - r.top));
}

// A plain page of one colour.
class CPage : public CWnd {
 public:
  bool Make(CWnd* parent, int height, COLORREF color) {
    LPCSTR cls = AfxRegisterWndClass(0, nullptr, CreateSolidBrush(color));
    return CreateEx(0, cls, "page", WS_CHILD | WS_VISIBLE, RECT{0, 0, 180, height}, parent, 0) != FALSE;
  }
};

class CDemoPanel : public CRV_AssistantWnd, public CRV_AssistantWndListener {
 public:
  void OnTopicClosed(const CRV_Sender&, CRV_AssistantTopic* topic) override {
    closed_ = topic->GetIndex();
    Say("CLOSED %d\n", closed_);
  }
  int TakeClosed() {
    const int index = closed_;
    closed_ = -1;
    return index;
  }

 private:
  int closed_ = -1;
};

class CAssistantDialog : public CDialog {
 public:
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    face_.Create(40, 16, 24, 0);
    face_.Fill(RGB(30, 30, 160));
    pressed_.Create(40, 16, 24, 0);
    pressed_.Fill(RGB(160, 30, 30));
    tagsRVBTemplate button;
    button.options = RVB_OPT_INIT;
    button.flags = RVB_STATUS;
    button.standardDib = &face_;
    button.pressedDib = &pressed_;
    button.placement = RECT{0, 0, 40, 16};

    panel_.CRV_ListenerAccu::RegisterListener(static_cast<CRV_AssistantWndListener*>(&panel_));
    CRV_AssistantCreateInfo info;
    info.apply = RVASSIST_APPLY_CREATE | RVASSIST_APPLY_FLAGS_TOPICS | RVASSIST_APPLY_BUTTONS;
    info.rect = RECT{10, 10, 210, 470};
    info.parent = this;
    info.show = 1;
    info.style = WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    info.optionFlags = RVASSIST_ANIMATE_RESIZE | RVASSIST_ANIMATE_MOVE | RVASSIST_VEILS;
    info.setupRecord = &button;
    if (!panel_.Create(info)) {
      Say("FAILED panel\n");
      EndDialog(IDABORT);
      return TRUE;
    }
    const COLORREF colors[] = {RGB(220, 180, 40), RGB(40, 200, 120), RGB(200, 60, 200)};
    for (int i = 0; i < 3; ++i) {
      pages_[i].Make(this, 100, colors[i]);
      CRV_AssistantTopicInfo topic;
      topic.id = i;
      topic.caption = "Topic";
      topic.window = &pages_[i];
      topic.followSize = 1;
      panel_.AddTopic(topic);
    }
    SetTimer(1, 200, nullptr);
    SetTimer(2, 90000, nullptr);  // never outlives a forgotten test
    return TRUE;
  }

 protected:
  void ReportAll(const char* word) {
    for (int i = 0; i < panel_.GetTopicCount(); ++i) {
      CRV_AssistantTopic* topic = panel_.GetTopic(i);
      if (topic->GetButton()) Report(word, i, *topic->GetButton());
    }
    for (int i = 0; i < panel_.GetTopicCount(); ++i) Report("CONTENT", i, panel_.GetTopic(i)->GetContent());
    Say("%s done\n", word);
  }
  bool Animating() {
    RVAssistantTimerEntry entry;
    panel_.GetTimerEntry(0, &entry);
    return entry.id != 0;
  }
  afx_msg void OnTimer(UINT_PTR id) {
    if (id == 2) {
      EndDialog(IDABORT);
      return;
    }
    if (id == 1) {
      KillTimer(1);
      ReportAll("READY");
      SetTimer(3, 100, nullptr);
      return;
    }
    // Watching for a closed topic to come to rest.
    if (waiting_ < 0) waiting_ = panel_.TakeClosed();
    if (waiting_ < 0 || Animating()) return;
    if (waiting_ == 2) {
      EndDialog(IDOK);
      return;
    }
    ReportAll("SETTLED");
    waiting_ = -1;
  }
  DECLARE_MESSAGE_MAP()

 private:
  CRV_DIB face_, pressed_;
  CPage pages_[3];
  CDemoPanel panel_;
  int waiting_ = -1;
};

BEGIN_MESSAGE_MAP(CAssistantDialog, CDialog)
  ON_WM_TIMER()
END_MESSAGE_MAP()

}  // namespace

int main() {
  SetDrawControls(true);
  SetAnimatedControls(true);
  SetShapedControls(true);
  lumira::display::StartDisplay();
  lumira::user::DialogDescription d;
  d.style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
  d.x = 20, d.y = 20, d.cx = 220, d.cy = 480;
  d.title = "Lumira assistant demo";
  const std::vector<BYTE> bytes = d.Build();
  CAssistantDialog dialog;
  dialog.InitModalIndirect(bytes.data());
  const INT_PTR result = dialog.DoModal();
  lumira::display::StopDisplay();
  Say("ENDED %d\n", static_cast<int>(result));
  return result == IDOK ? 0 : 1;
}
