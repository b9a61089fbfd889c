#pragma once
// The news center inside the news button's drop-down: the news items as
// rows of markup text (a bold title while unread, the description and a
// link), buttons for the previous and next item, update, delete and help,
// and a caption that counts the items. An item counts as read once it has
// been the selected row for four ticks of a second, three of them with the
// news center visible.

#include <functional>
#include <memory>
#include <string>

#include "gfx/markup/IGraphicalEntityActionEventListener.h"
#include "online/news/NewsFeedSettings.h"
#include "skin/core/dialogs/CRV_BeautyDialog.h"
#include "skin/treelist/CRV_RVTLCBaseListbox.h"
#include "skin/treelist/CRV_RVTLCBaseListboxListener.h"

class CRV_NFC_RVTLCViewItem;
class CRV_RVTLCView;
class INewsFeedItem;

class CRV_NewsFeedCenterDlg : public CRV_BeautyDialog,
                              public CRV_RVTLCBaseListboxListener,
                              public IGraphicalEntityActionEventListener {
 public:
  static constexpr UINT_PTR kReadTimer = 1;
  // Posted to itself for a row whose markup cannot be read.
  static constexpr UINT kRemoveRowMessage = WM_USER + 0x1144;
  // Posted when the drop-down opens: the whole news center is drawn anew.
  static constexpr UINT kRedrawMessage = WM_USER + 0x1147;
  static constexpr UINT kReadTick = 1000;
  static constexpr int kReadTicks = 3;
  static constexpr int kRowWidth = 355, kRowHeight = 70;
  static constexpr int kMarginLeft = 12, kMarginTop = 8;
  // Flag bits.
  static constexpr unsigned kPlaceholderShown = 2;
  static constexpr unsigned kNewsListed = 4;
  // Indexes of the control bindings.
  enum Control { kList, kTitleCaption, kDescriptionCaption, kHelp, kPrevious, kNext, kUpdate, kDelete };

  explicit CRV_NewsFeedCenterDlg(const tagsRVNewsFeedSettings& settings);
  ~CRV_NewsFeedCenterDlg() override;

  BOOL OnInitDialog() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  void AddRow(INewsFeedItem* item);
  void RemoveRow(INewsFeedItem* item);
  void Clear();
  bool Refresh();
  INewsFeedItem* GetCaretItem();
  INewsFeedItem* GetFirstSelectedItem();
  INewsFeedItem* GetNextSelectedItem();
  void GetLastLink(int& kind, std::string& target) const;
  int GetRowCount();
  unsigned GetFlags() const { return m_flags; }
  int ControlId(Control control) const { return m_settings.controlIds[control]; }
  CRV_RVTLCBaseListbox& GetList() { return m_list; }
  // The markup a row shows now.
  std::string RowMarkup(CRV_NFC_RVTLCViewItem& row);
  // One tick of the read timer (the timer's message calls it).
  void OnReadTick();
  // Told when an item became read in the news center.
  void SetOnItemRead(std::function<void()> onRead) { m_onItemRead = std::move(onRead); }
  // Moves the caret one row up (-1) or down (1).
  void StepCaret(int step);

  bool OnListMeasureItem(const CRV_Sender&, tagsTLCNMeasure* record) override;
  bool OnListDrawElement(const CRV_Sender&, CDC* dc, const RECT& rect, UINT flags, CRV_RVTLCViewItem* item) override;
  bool OnListSelectionChanged(const CRV_Sender&, int cause) override;
  bool OnListButtonUp(const CRV_Sender&, POINT point, CRV_RVTLCViewItem* item) override;
  bool OnListDeleteKey(const CRV_Sender&, const tagsTLCNSelection* record) override;
  bool OnListSetCursor(const CRV_Sender&, const tagsTLCNSelection* record) override;
  void OnEntityHover(const MouseEvent& event) override;
  // The mouse at `screen` over the list: the row under it hears the move,
  // and the cursor it should show comes back (the link cursor over a
  // hyperlink, else the arrow).
  HCURSOR TrackPointer(POINT screen);
  void OnEntityAction(const ActionEvent& event) override;

 private:
  void CreateList(const RECT& rect);
  void UpdateCaption();
  CRV_NFC_RVTLCViewItem* Row(CRV_RVTLCViewItem* item) const;
  CRV_NFC_RVTLCViewItem* FindRow(INewsFeedItem* item);
  void Invalidated(CRV_NFC_RVTLCViewItem* row);
  int CaretIndex();
  void ShowRow(CRV_RVTLCViewItem* item);
  // The caret moved: the caption follows and the reading starts anew.
  void OnCaretMoved();

  tagsRVNewsFeedSettings m_settings;
  std::unique_ptr<CRV_RVTLCView> m_view;
  CRV_RVTLCBaseListbox m_list;
  std::string m_captionPrefix;
  int m_lastLinkKind = 0;
  std::string m_lastLink;
  int m_readTicks = 0;
  unsigned m_flags = kPlaceholderShown;
  CRV_RVTLCViewItem* m_selectionWalk = nullptr;
  bool m_overLink = false;
  std::function<void()> m_onItemRead;
};
