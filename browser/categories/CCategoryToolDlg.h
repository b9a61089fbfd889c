#pragma once
// The small balloon dialog shown while the category list box's assign or
// remove tool is on: what a click on a file will do, and the category
// (symbol and name) it will go to or come from. "Do not show this message
// again" keeps it away for that tool.

#include "browser/categories/CYVCategoryItem.h"
#include "skin/controls/label/CRV_Static.h"
#include "ui/dialogs/CRVTessoDialog.h"

class CCategoryListbox;

// Paints the shown entry's symbol in a 32 x 32 square, else the static's
// own picture.
class CCategoryThumbnailStatic : public CRV_Static {
 public:
  // Not owned: the dialog holds the entry.
  void SetItem(CYVCategoryItem* item) { m_item = item; }
  CYVCategoryItem* GetItem() const { return m_item; }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  CYVCategoryItem* m_item = nullptr;
};

class CCategoryToolDlg : public CRVTessoDialog {
 public:
  static constexpr UINT kAssignTemplate = 32594, kRemoveTemplate = 32595;
  static constexpr int kTextId = 5317, kExplanationId = 5318, kTitleId = 5319, kLineId = 5321, kSymbolId = 4758,
                       kDontShowId = 4786;
  static constexpr UINT kCategoryText = 64346, kAssignNoCategory = 64347, kRemoveNoCategory = 64348;

  CCategoryToolDlg(UINT templateId, CWnd* parent, CCategoryListbox* box = nullptr);
  ~CCategoryToolDlg() override;

  UINT GetDialogId() const override { return m_templateId; }
  const char* GetIniFileName() const override { return "Dialogs\\CategoryToolDlg.ini"; }
  void RegisterControls() override;
  void DoDataExchange(CDataExchange* dx) override;
  // Remembers "do not show again", then closes the balloon around it.
  void OnCancel() override;

  // Shows the box's first selected category or rating entry, or asks for
  // one.
  static void UpdateToolDialog(CCategoryToolDlg* dialog, CCategoryListbox* box);

  const CString& GetCategoryText() const { return m_text; }
  CYVCategoryItem* GetShownItem() const { return m_shown; }

 private:
  UINT m_templateId;
  CCategoryListbox* m_box = nullptr;
  CCategoryThumbnailStatic m_symbol;
  CYVCategoryItem* m_shown = nullptr;
  CString m_text;
  int m_dontShow = 0;
};
