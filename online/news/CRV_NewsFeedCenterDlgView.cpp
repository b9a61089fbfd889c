/*
 * Puts the news center into a drop-down opened by a button, and keeps that button's caption and
 * icon in step with the news. Fill and Refresh settle m_hasRows, from which UpdateButton chooses
 * its text, so they have to run before it. Commands from the news center arrive in
 * OnDropDownCommand as mapped codes and go to the listener together with the items they concern.
 * The rows point at items of the collection given to Fill, so these must stay alive while they are
 * listed.
 */
#include "online/news/CRV_NewsFeedCenterDlgView.h"

#include "online/news/CRV_NewsFeedCenterDlg.h"
#include "online/news/INewsFeedItem.h"
#include "online/news/INewsFeedItemsCollection.h"
#include "platform/mfc/CWnd.h"
#include "skin/controls/button/CRV_UniButton.h"
#include "skin/controls/dropdown/CRV_DropDownContainer.h"
#include "skin/controls/dropdown/CRV_DropDownDialog.h"

CRV_NewsFeedCenterDlgView::CRV_NewsFeedCenterDlgView() = default;

CRV_NewsFeedCenterDlgView::~CRV_NewsFeedCenterDlgView() {
  DetachAnchor();
  m_dropDown.reset();
}

bool CRV_NewsFeedCenterDlgView::Create(const tagsRVNewsFeedSettings& settings, CWnd* mainWindow) {
  if (!mainWindow) return false;
  m_flags = settings.flags;
  m_dropDown = std::make_unique<CRV_DropDownContainer>();
  m_dropDown->Create(mainWindow, 0, true);
  m_dropDown->RegisterListener(static_cast<CRV_DropDownContainerListener*>(this), 0);
  int placement = 8;
  // The first flag that is set wins, in the order tested here; with none of them the placement
  // stays 8.
  if (m_flags & tagsRVNewsFeedSettings::kBelowRightAligned)
    placement = 16;
  else if (m_flags & tagsRVNewsFeedSettings::kPlacement4)
    placement = 4;
  else if (m_flags & tagsRVNewsFeedSettings::kPlacement2)
    placement = 2;
  m_dropDown->SetPlacement(placement, 0);
  m_dropDown->SetFlags(RVDDC_OPENONPRESS | RVDDC_FADEIN);
  const int* ids = settings.controlIds;
  // The link has no button of its own: the news center posts it under the list's id with
  // notification code 0.
  m_dropDown->MapCommand(ids[CRV_NewsFeedCenterDlg::kList], tagsRVNewsFeedViewAction::kLink, 0);
  m_dropDown->MapCommand(ids[CRV_NewsFeedCenterDlg::kHelp], tagsRVNewsFeedViewAction::kHelp, BN_CLICKED);
  m_dropDown->MapCommand(ids[CRV_NewsFeedCenterDlg::kUpdate], tagsRVNewsFeedViewAction::kUpdate, BN_CLICKED);
  m_dropDown->MapCommand(ids[CRV_NewsFeedCenterDlg::kDelete], tagsRVNewsFeedViewAction::kDelete, BN_CLICKED);
  m_newsText = settings.newsText;
  m_type3Text = settings.type3Text;
  m_type2Text = settings.type2Text;
  m_type1Text = settings.type1Text;
  auto center = std::make_unique<CRV_NewsFeedCenterDlg>(settings);
  CWnd* popup = m_dropDown->GetPopup();
  // The popup paints its colour key around the news center, never over it.
  if (popup && popup->GetSafeHwnd()) popup->ModifyStyle(0, WS_CLIPCHILDREN);
  // If the window cannot be made, the unique_ptr frees the news center and m_center is not set.
  if (!center->Create(static_cast<UINT>(settings.centerTemplateId), popup && popup->GetSafeHwnd() ? popup : mainWindow))
    return false;
  m_center = center.release();
  // The listener is looked up at each call, so it may be set or changed after Create.
  m_center->SetOnItemRead([this] {
    if (m_listener) m_listener->OnItemRead(this);
  });
  return m_dropDown->SetDialog(m_center);
}

void CRV_NewsFeedCenterDlgView::DetachAnchor() {
  if (m_dropDown) m_dropDown->SetButton(nullptr);
}

bool CRV_NewsFeedCenterDlgView::AttachAnchor(CWnd* window) {
  // The former button is let go first, so a null window or one that is no CRV_UniButton leaves the
  // view without an anchor.
  DetachAnchor();
  auto* button = dynamic_cast<CRV_UniButton*>(window);
  if (!button || !m_dropDown) return false;
  return m_dropDown->SetButton(static_cast<CRV_UniButtonListenerAccu*>(button));
}

CWnd* CRV_NewsFeedCenterDlgView::GetAnchor() const { return m_dropDown ? m_dropDown->GetButton() : nullptr; }

// False means there is no news; rows without a selected item give true and an empty text.
bool CRV_NewsFeedCenterDlgView::GetSelectedTitle(std::string& text) {
  if (!m_center || m_center->GetRowCount() <= 0) return false;
  INewsFeedItem* item = m_center->GetFirstSelectedItem();
  text = item ? item->GetTitle() : std::string();
  return true;
}

bool CRV_NewsFeedCenterDlgView::Fill(INewsFeedItemsCollection* collection) {
  if (!m_center) return false;
  m_hasRows = false;
  m_center->Clear();
  if (!collection) return true;
  // Rows are added in the collection's order and the first becomes the selected one, so the
  // sorting also decides whose teaser the button shows.
  collection->Sort(INewsFeedItemsCollection::kByStartThenType);
  for (int i = 0; i < collection->GetCount(); ++i) {
    INewsFeedItem* item = collection->GetAt(i);
    if (item->IsDeleted()) continue;
    if (item->IsRead() && (m_flags & tagsRVNewsFeedSettings::kHideRead)) continue;
    m_center->AddRow(item);
    m_hasRows = true;
  }
  return true;
}

// Returns the selected item's type, the same number UpdateButton switches on, or 0 without news or
// a selection.
int CRV_NewsFeedCenterDlgView::Refresh() {
  if (!m_center) return 0;
  m_hasRows = m_center->Refresh();
  if (!m_hasRows) return 0;
  INewsFeedItem* item = m_center->GetFirstSelectedItem();
  return item ? item->GetType() : 0;
}

void CRV_NewsFeedCenterDlgView::UpdateButton(bool noUnread) {
  auto* button = dynamic_cast<CRV_UniButton*>(GetAnchor());
  // A button object without a window counts as none, yet m_caption is still worked out below.
  if (button && !button->GetSafeHwnd()) button = nullptr;
  if (button) button->StopAnimation(false);
  std::string caption;
  int type = 0;
  // When this is skipped, type stays 0 and the switch falls to the general news text.
  if (!noUnread && m_showTeaser && m_hasRows && m_center)
    if (INewsFeedItem* item = m_center->GetFirstSelectedItem()) {
      caption = item->GetTeaser();
      type = item->GetType();
    }
  // The frames of the button's icon strip that blink for the item's kind.
  RVIconAnimation blink;
  blink.cycles = kBlinkCycles;
  blink.period = kBlinkFrameMs;
  const std::string* fallback = nullptr;
  // Each type has a pair of frames starting at 6 - 2 * type. A type 2 item with an empty teaser
  // shows m_type2Text and blinks frames 2 and 3; a teaser that is not empty keeps its place as the
  // caption.
  switch (type) {
    case 1: fallback = &m_type1Text, blink.first = 4, blink.last = 5; break;
    case 2: fallback = &m_type2Text, blink.first = 2, blink.last = 3; break;
    case 3: fallback = &m_type3Text, blink.first = 0, blink.last = 1; break;
    default:
      caption = m_hasRows || (m_flags & tagsRVNewsFeedSettings::kNewsTextWhenEmpty) ? m_newsText : std::string();
  }
  if (fallback && caption.empty()) caption = *fallback;
  m_caption = caption;
  if (button) {
    // A skin without the icon strip takes no animation, and none starts.
    if (button->CRVAnimatedIconControl::SetAnimation(&blink)) button->StartAnimation();
    button->SetText(caption.c_str());
    button->CWnd::Invalidate();
  }
}

void CRV_NewsFeedCenterDlgView::ShowDropDown(bool show) {
  if (!m_dropDown || !m_dropDown->GetPopup() || !m_dropDown->GetPopup()->GetSafeHwnd()) return;
  // An open popup is left as it is, so repeated calls do not open it again.
  if (m_dropDown->GetPopup()->IsWindowVisible()) return;
  if (show) m_dropDown->Show(true);
}

int CRV_NewsFeedCenterDlgView::GetRowCount() { return m_center ? m_center->GetRowCount() : 0; }

bool CRV_NewsFeedCenterDlgView::OnDropDownCommand(const CRV_Sender&, int code) {
  tagsRVNewsFeedViewAction action;
  action.code = code;
  if (m_center && code == tagsRVNewsFeedViewAction::kLink) {
    // A link concerns the caret's item alone, while a deletion below takes the whole selection.
    if (INewsFeedItem* item = m_center->GetCaretItem()) action.items.push_back(item);
    int kind = 0;
    m_center->GetLastLink(kind, action.linkText);
  } else if (m_center && code == tagsRVNewsFeedViewAction::kDelete) {
    // The items are gathered before any row is removed, because the walk needs its last row to
    // still be in the list.
    for (INewsFeedItem* item = m_center->GetFirstSelectedItem(); item; item = m_center->GetNextSelectedItem())
      action.items.push_back(item);
  }
  // The listener answers within this call by setting action.confirmed and marking items as
  // deleted. It must not free them, since IsDeleted is asked of the same pointers afterwards.
  if (m_listener) m_listener->OnViewAction(this, &action);
  if (code != tagsRVNewsFeedViewAction::kDelete) return true;
  if (action.confirmed && m_center) {
    for (INewsFeedItem* item : action.items)
      if (item->IsDeleted()) m_center->RemoveRow(item);
    // After the last news row has gone, the button returns to its general text, and Refresh below
    // puts the placeholder into the list.
    if (m_center->GetRowCount() == 0 || !(m_center->GetFlags() & CRV_NewsFeedCenterDlg::kNewsListed)) {
      m_hasRows = false;
      UpdateButton(true);
    }
    Refresh();
  }
  return false;
}

void CRV_NewsFeedCenterDlgView::OnDropDownButtonDown(const CRV_Sender&, UINT, const CPoint&) {
  // Pressing the button takes the teaser off it, since the user is about to see the news itself.
  UpdateButton(true);
  // The news center is drawn whole once the popup it lies in is shown.
  if (m_center && m_center->GetSafeHwnd())
    ::PostMessage(m_center->GetSafeHwnd(), CRV_NewsFeedCenterDlg::kRedrawMessage, 0, 0);
}
