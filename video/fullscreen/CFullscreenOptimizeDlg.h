#pragma once
// The optimisation dialog of the full-screen view: a frame around the
// photo navigator's optimisation header, topic menu and footer, docked at
// the view's left edge (the picture moves to its right) or floating with a
// caption. The strips talk to the photo-edit hub themselves; the dialog
// places them and closes on their Escape or close button. Its mouse moves
// still reach the view, so the tool bars come in over it.

#include <memory>

#include "ui/dialogs/CTessoDlg.h"
#include "video/fullscreen/IFullscreenOptimizeStrips.h"
#include "video/fullscreen/IFullscreenWndMouseMove.h"

class CFullscreenWnd;

class CFullscreenOptimizeDlg : public CTessoDlg, public IFullscreenOptimizeHost, public IFullscreenWndMouseMove {
 public:
  // The dialog's id and its docked frame; the floating frame's template.
  static constexpr UINT kTemplateId = 1214, kFloatingTemplateId = 1215;
  // The frame keeps this width; a user drag keeps at least this height.
  static constexpr int kWidth = 290, kMinHeight = 600;
  // Room left around the strips: left, top, right, bottom; and the
  // caption's height when floating.
  static constexpr int kMarginLeft = 5, kMarginTop = 1, kMarginRight = 6, kMarginBottom = 5, kCaptionHeight = 20;

  CFullscreenOptimizeDlg(CFullscreenWnd& owner, bool docked);
  ~CFullscreenOptimizeDlg() override;

  // Modeless, from the template; false without strips or a window.
  bool CreateDialog();
  bool IsDocked() const { return m_docked; }
  // A modal dialog of its own (a preset's name, a question) runs above it.
  bool IsRunningModal() const;
  // Ends that modal dialog with IDCANCEL.
  void EndModal();

  const char* GetIniFileName() const override {
    return m_docked ? "Dialogs\\FullscreenOptimize.ini" : "Dialogs\\FullscreenOptimizeCaption.ini";
  }
  BOOL OnInitDialog() override;
  bool OnInitSkinDialog() override;
  bool OnExitSkinDialog() override;
  void OnCancel() override { CloseOptimization(); }
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL PreTranslateMessage(MSG* message) override;

  // IFullscreenOptimizeHost.
  void CloseOptimization() override;

  // Where the strips go inside `client`.
  static RECT StripArea(const RECT& client, bool docked);
  // A dragged frame `rect` corrected: always kWidth wide, at least
  // kMinHeight high, the dragged edge's opposite staying put.
  static void ConstrainSizing(RECT& rect);

  IFullscreenOptimizeStrips* GetStrips() const { return m_strips.get(); }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void Layout();
  void ReleaseStrips();

  CFullscreenWnd& m_owner;
  bool m_docked;
  std::unique_ptr<IFullscreenOptimizeStrips> m_strips;
};
