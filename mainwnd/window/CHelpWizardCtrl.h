#pragma once
// The help wizard: a pop-up outline of help topics read from the skin's
// "helpwizard.ini". Categories open and shut (opening one shuts the other
// top-level ones); activating a topic posts its item to the owner, which
// runs the topic's action. Escape or a lost activation hides the panel and
// tells the owner. Resting on a row asks the owner to show the row's tip.

#include <memory>
#include <string>
#include <vector>

#include "app/events/MainWindowMessages.h"
#include "mainwnd/window/HelpWizardFile.h"
#include "mainwnd/window/HelpWizardLook.h"
#include "platform/mfc/CDialog.h"
#include "skin/treelist/CRV_RVTLCBaseListboxListener.h"

class CTessoBaseListbox;
class CRV_RVTLCViewItem;

// The file name the help file's "Videos" section (LookUpHelpVideo) or
// "URL" section (LookUpHelpLink) gives the number, cut to the buffer; false,
// the buffer untouched, when it gives none. For owners without a panel,
// which would read the whole file and its icon bar for one key.
bool LookUpHelpVideo(int number, char* buffer, int size, const char* helpFile);
bool LookUpHelpLink(int number, char* buffer, int size, const char* helpFile);

class CHelpWizardCtrl : public CDialog, public CRV_RVTLCBaseListboxListener {
 public:
  static constexpr UINT kTemplateId = 3997;
  static constexpr UINT kListId = 1000;
  // Posted to the owner: a topic was activated (wParam: its item); the
  // panel was hidden (wParam 1 when the user closed it).
  static constexpr UINT kTopicMessage = 0x566;
  static constexpr UINT kHiddenMessage = 0x568;
  // Posted to the owner: show the row's tip (wParam: a
  // mainmsg::CHelpTipRecord that lives as long as the panel; lParam: the
  // screen point, x in the high word, y in the low word).
  static constexpr UINT kTipMessage = 0x567;

  explicit CHelpWizardCtrl(const char* helpFile);
  ~CHelpWizardCtrl() override;

  using CDialog::Create;
  BOOL Create(UINT templateId, CWnd* owner);
  // Moves to the screen point (kept when x < 0) and takes the height of
  // the shown rows and the margins.
  void FitHeight(int x, int y);
  bool LookUpVideo(int number, char* buffer, int size) const;
  bool LookUpLink(int number, char* buffer, int size) const;

  const std::vector<SHelpWizardItem>& Items() const { return m_items; }
  // A click on row `index`: a topic is posted, a row with ID 0 opens or
  // shuts.
  void ClickRow(size_t index);
  // Enter activates topic rows only, Space any row; rows with ID 0 none.
  void PressKey(size_t index, UINT virtualKey);
  // The mouse rests on row `index` at the screen point: a row it was not
  // on before is selected, and the row's tip is shown beside it.
  void HoverRow(size_t index, POINT screen);
  void Hide(int byUser);

  BOOL OnInitDialog() override;
  void OnCancel() override { Hide(1); }
  void OnOK() override {}
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  bool OnListButtonUp(const CRV_Sender&, POINT, CRV_RVTLCViewItem* item) override;
  bool OnListKey(const CRV_Sender&, const tagsTLCNKey* key) override;
  bool OnListHover(const CRV_Sender&, CRV_RVTLCViewItem* item) override;
  bool OnListItemSelectionChanged(const CRV_Sender&, CRV_RVTLCViewItem* item, bool select, bool extend) override;
  // Every row is as high as its item and drawn in the look of the file.
  bool OnListMeasureItem(const CRV_Sender&, tagsTLCNMeasure* record) override;
  bool OnListDrawElement(const CRV_Sender&, CDC* dc, const RECT& rect, UINT flags, CRV_RVTLCViewItem* row) override;
  const HelpWizardLook& Look() const { return m_look; }

 private:
  void FillList();
  int ListChrome() const;
  void SetRowOpen(size_t index, bool open);
  int IndexOf(CRV_RVTLCViewItem* row) const;
  void PostTip(size_t index, POINT screen);
  // The screen point of the row's tip; false when the row is not laid out.
  bool TipPlace(size_t index, POINT& at) const;

  std::string m_helpFile;
  RECT m_margins{0, 10, 0, 10};
  int m_topicHeight = 20;
  std::vector<SHelpWizardItem> m_items;
  std::vector<CRV_RVTLCViewItem*> m_rows;
  // One tip record per item, pointing into the item's text.
  std::vector<mainmsg::CHelpTipRecord> m_tips;
  int m_hoverRow = -1;
  POINT m_lastHover{0, 0};
  HelpWizardLook m_look;
  CTessoBaseListbox* m_list = nullptr;
  CWnd* m_owner = nullptr;
};
