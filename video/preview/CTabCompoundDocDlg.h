#pragma once
// The document panel above the explorer list: the preview of the current
// picture (control 4362) and, in the headline view, the folder's headline
// and status lines. It lays out the preview and the list below it: the
// preview shows in the preview view, or while the list shows its strip.
// Keys, commands and the working image's load messages go on to the parent.

#include <memory>

#include "platform/base/CString.h"
#include "platform/mfc/CWnd.h"
#include "video/preview/CAnimateWnd.h"

class CRV_RVTLCBaseListbox;

class CTabCompoundDocDlg : public CWnd {
 public:
  static constexpr UINT kTemplateId = 1529;
  static constexpr UINT kPreviewId = 4362;
  static constexpr UINT kHeadlineId = 4363, kStatusId = 6083, kSortStatusId = 6084;
  // The strip of thumbnails under the preview keeps at least this height.
  static constexpr int kStripHeight = 170;
  // The view kind of a list that shows its strip.
  static constexpr int kStripView = 4;

  // Where the layout puts the preview and the list.
  struct Layout {
    bool showPreview = false;
    int listTop = 0;
  };
  // The preview's rectangle `preview` in the panel; a list in its strip or
  // the preview view keeps the preview and starts at its bottom, else the
  // preview hides and the list starts at its top.
  static Layout ComputeLayout(unsigned previewMode, int listView, const RECT& preview);
  // The preview's place in an area of `client`: the width of the area, the
  // height the strip leaves.
  static RECT PreviewRect(const RECT& client);

  CTabCompoundDocDlg();
  ~CTabCompoundDocDlg() override;

  using CWnd::Create;
  BOOL Create(CWnd* parent);
  void SetHeadlineText(const char* text) { m_headline = text ? text : ""; }
  void SetStatusText(const char* text) { m_status = text ? text : ""; }
  void SetSortStatusText(const char* text) { m_sortStatus = text ? text : ""; }
  void SetListBox(CRV_RVTLCBaseListbox* list) { m_listBox = list; }
  CAnimateWndOnExplorerTab& GetPreview() { return m_preview; }
  void SetPreviewBackground(COLORREF colour) { m_preview.SetBackground(1, colour); }
  void SetPreviewActive(bool on);
  void SetPreviewMode(unsigned mode);
  unsigned GetPreviewMode() const { return m_previewMode; }
  // Lays out the panel in the area's `client` and returns the list's top.
  int LayOut(const RECT& client);

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  unsigned m_previewMode = 0;
  CAnimateWndOnExplorerTab m_preview;
  CRV_RVTLCBaseListbox* m_listBox = nullptr;
  CString m_headline, m_status, m_sortStatus;
};
