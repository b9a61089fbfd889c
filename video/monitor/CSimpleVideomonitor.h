#pragma once
// "Preview": a plain, resizable window showing the engine's picture over its
// whole client area, opened by the camera import while the user looks at a
// photo of the device. Its preview renders the engine's frame ahead of the
// video monitor and the full-screen view while it is shown.

#include "ui/dialogs/CTessoDlg.h"
#include "video/preview/CAnimateWnd.h"

// The simple monitor's own kind of preview; it behaves as every preview.
class CSimpleVideoMonitorAnimateWnd : public CAnimateWnd {};

class CSimpleVideomonitor : public CTessoDlg {
 public:
  static constexpr UINT kTemplateId = 24147;
  static constexpr int kPreviewId = 4362;
  // The import's priority for the preview: above the video monitor (20)
  // and the full-screen view (30).
  static constexpr int kImportPriority = 35;

  explicit CSimpleVideomonitor(CWnd* parent);
  ~CSimpleVideomonitor() override;

  BOOL OnInitDialog() override;
  // Closing only hides the window: its owner keeps it for the next photo.
  void OnCancel() override;
  void OnOK() override { OnCancel(); }
  CAnimateWnd& GetPreview() { return m_preview; }
  // Shows the window in front of the others, its preview at `priority`,
  // and has the engine render its picture again for it.
  void ShowInFront(int priority);

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void FillClientArea();

  CSimpleVideoMonitorAnimateWnd m_preview;
};

// The simple monitor's preview while its window exists, else null: the
// picture commands then use the video monitor's.
CAnimateWnd* GetSimplePreviewWindow();
