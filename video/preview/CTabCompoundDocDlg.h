#pragma once
// The document panel above the explorer list: a skinned child dialog with
// the preview of the current picture (control 4362, placed by the skin at
// "IDC_VIDEO_ON_MAIN") and, in the headline view, the folder's headline,
// status and sort lines. It lays out the preview and tells where the list
// below it starts: the preview shows in the preview view, or while the
// list shows its strip. Keys, commands and the working image's load
// messages go on to the parent.

#include "platform/base/CString.h"
#include "skin/core/dialogs/CRV_BeautyDialogDesignerListener.h"
#include "ui/dialogs/CRVTessoDialog.h"
#include "video/preview/CAnimateWnd.h"

class CRV_RVTLCBaseListbox;

class CTabCompoundDocDlg : public CRVTessoDialog, public CRV_BeautyDialogDesignerListener {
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
  // The panel's place in an area of `client`: the width of the area, the
  // height the strip leaves.
  static RECT PreviewRect(const RECT& client);

  CTabCompoundDocDlg();
  ~CTabCompoundDocDlg() override;

  // Made modeless as a child of `parent`, from the skin's layout.
  BOOL CreatePanel(CWnd* parent);
  const char* GetIniFileName() const override { return "Dialogs\\CompoundDoc.ini"; }
  UINT GetDialogId() const override { return kTemplateId; }
  void RegisterControls() override;
  BOOL OnInitDialog() override;

  void SetHeadlineText(const char* text) { SetLineText(kHeadlineId, text); }
  void SetStatusText(const char* text) { SetLineText(kStatusId, text); }
  void SetSortStatusText(const char* text) { SetLineText(kSortStatusId, text); }
  CString GetLineText(UINT id) const;
  // The headline's icon (0 to 5, by the kind of view).
  void SetHeadlineIcon(int index) { m_headlineIcon = index; }
  int GetHeadlineIcon() const { return m_headlineIcon; }
  // Holds a reference on the list laid out below the panel.
  void SetListBox(CRV_RVTLCBaseListbox* list);
  CAnimateWndOnExplorerTab& GetPreview() { return m_preview; }
  void SetPreviewBackground(COLORREF colour) { m_preview.SetBackground(1, colour); }
  void SetPreviewActive(bool on);
  void SetPreviewMode(unsigned mode);
  unsigned GetPreviewMode() const { return m_previewMode; }
  // Lays the panel out over `client` of its parent and returns the top of
  // the list's place there; the preview hides when the layout says so.
  int LayOut(const RECT& client);

  // CRV_BeautyDialogDesignerListener: the layout's preview.
  void OnCreateUnknownWindow(const CRV_Sender& sender, const std::string& name, const std::string& templateName,
                             const RECT& position, bool create, CWnd** window, int* id,
                             CRVControlTemplateCacheEntry* templateFile) override;
  void OnDestroyUnknownObject(const CRV_Sender&, const std::string&, const RECT&, bool) override {}
  void OnBeforeCreateButton(const CRV_Sender& sender, tagsRVTemplate* record, int* id,
                            const std::string& name) override {
    CRVTessoDialog::OnBeforeCreateButton(sender, record, id, name);
  }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  // Takes over the control the template or the layout put at the
  // preview's place.
  bool CreatePreview(const RECT& position);
  void SetLineText(UINT id, const char* text);
  void ShowLines(bool show);
  void RedrawLines();
  void EraseBackground(HDC dc);

  unsigned m_previewMode = 0;
  int m_headlineIcon = 0;
  CAnimateWndOnExplorerTab m_preview;
  CRV_RVTLCBaseListbox* m_listBox = nullptr;
};
