/*
 * Joins the synchronizer, the collection and the view, and passes news between them and the
 * listener. Init builds and connects the three; Synchronize starts a fetch whose result comes back
 * through Deliver and ends in OnEntriesReceived, which restores the marks, refills the view and
 * updates the button. In the other direction the view reports user actions to OnViewAction, which
 * sets item flags and passes the action on in m_action. The flags live on the items and are copied
 * to the synchronizer, since a successful delivery makes new items.
 */
#include "online/news/CRV_NewsFeedControl.h"

#include "online/news/CRV_NewsFeedItemsCollection.h"
#include "online/news/INewsFeedItem.h"

CRV_NewsFeedControl::CRV_NewsFeedControl(CRV_NewsFeedCollectionSynchronizer::Fetch fetch,
                                         CRV_NewsFeedCollectionSynchronizer::Post post,
                                         CRV_NewsFeedCollectionSynchronizer::Clock clock)
    : m_fetch(std::move(fetch)), m_post(std::move(post)), m_clock(std::move(clock)) {}

CRV_NewsFeedControl::~CRV_NewsFeedControl() {
  // The fetch thread ends before the collection it fills goes.
  if (m_synchronizer) m_synchronizer->SetListener(nullptr);
  m_synchronizer.reset();
  if (m_view) m_view->SetListener(nullptr);
  m_collection.reset();
  m_view.reset();
}

INewsFeedItemsCollection* CRV_NewsFeedControl::GetCollection() const { return m_collection.get(); }

bool CRV_NewsFeedControl::Init(const tagsRVNewsFeedSettings& settings) {
  if (!settings.anchor || !settings.mainWindow) return false;
  m_settings = settings;
  m_action.centerTemplateId = settings.centerTemplateId;
  m_collection = std::make_unique<CRV_NewsFeedItemsCollection>();
  m_view = std::make_unique<CRV_NewsFeedCenterDlgView>();
  m_view->SetListener(this);
  if (settings.flags & tagsRVNewsFeedSettings::kTeaserFromStart) m_view->SetShowTeaser(true);
  if (!m_synchronizer) m_synchronizer = std::make_unique<CRV_NewsFeedCollectionSynchronizer>(m_fetch, m_post, m_clock);
  if (!m_synchronizer->Init(settings, m_collection.get())) return false;
  m_synchronizer->SetListener(this);
  m_view->Create(settings, settings.mainWindow);
  m_view->Fill(m_collection.get());
  m_view->Fill(m_collection.get());
  // Refresh gives 0 when nothing is selected or the selected item has type 0, so HasRows is asked
  // as well.
  m_hasRows = m_view->Refresh() != 0 || m_view->HasRows();
  if (!m_view->AttachAnchor(settings.anchor)) return false;
  UpdateButton();
  return true;
}

bool CRV_NewsFeedControl::Synchronize(bool counted) {
  if (!m_enabled || !m_synchronizer) return false;
  // Before the first answer the collection is empty, and saving it would wipe the marks that Init
  // took from the settings.
  if (m_synchronised) m_synchronizer->SaveMarks(m_collection.get());
  return m_synchronizer->Start(m_collection.get(), counted);
}

void CRV_NewsFeedControl::Deliver(const NewsFeedDelivery& delivery) {
  if (m_synchronizer) m_synchronizer->Deliver(delivery);
}

void CRV_NewsFeedControl::OnEntriesReceived(void*, int, bool counted, bool newItems) {
  m_synchronised = true;
  // The new items start with no flags, so the marks go back before the view is filled and the
  // unread items are counted.
  m_synchronizer->RestoreMarks(m_collection.get());
  if (m_view) {
    m_view->Fill(m_collection.get());
    m_hasRows = m_view->Refresh() != 0 || m_view->HasRows();
  }
  // m_pending remembers, for as long as the fetch takes, that the user asked. An asked, counted
  // delivery with new items gives 1 + 2 + 4 = 7.
  unsigned bits = m_pending;
  if (counted) bits |= CRV_NewsFeedControlListener::kCounted;
  if (newItems) bits |= CRV_NewsFeedControlListener::kNewItems;
  if (m_listener) m_listener->OnCollectionUpdated(this, bits);
  SetShowTeaser(newItems && counted);
  UpdateButton();
  m_pending = 0;
}

void CRV_NewsFeedControl::Notify(tagsRVNewsFeedAction& action) {
  if (m_listener) m_listener->OnItemAction(this, &action);
}

void CRV_NewsFeedControl::OnViewAction(void*, tagsRVNewsFeedViewAction* viewAction) {
  if (!viewAction) return;
  switch (viewAction->code) {
    case tagsRVNewsFeedViewAction::kLink:
      if (m_collection && !viewAction->items.empty() && viewAction->items.front()) {
        INewsFeedItem* item = viewAction->items.front();
        item->SetRead(true);
        m_action.text = viewAction->linkText.substr(0, 2047);
        m_action.kind = item->GetKind();
        m_action.type = item->GetType();
        Notify(m_action);
      }
      break;
    case tagsRVNewsFeedViewAction::kHelp:
      m_action.kind = tagsRVNewsFeedAction::kHelp;
      Notify(m_action);
      break;
    case tagsRVNewsFeedViewAction::kUpdate:
      m_action.kind = tagsRVNewsFeedAction::kUpdate;
      // Set before Notify, as the listener may start the fetch inside that call. If a fetch is
      // already running, its delivery takes the bit.
      m_pending |= CRV_NewsFeedControlListener::kAskedByUser;
      Notify(m_action);
      break;
    case tagsRVNewsFeedViewAction::kDelete:
      if (m_collection && !viewAction->items.empty()) {
        m_action.kind = tagsRVNewsFeedAction::kDelete;
        // Consent is the default: the listener can put confirm to 0 to refuse, and with no
        // listener the deletion goes ahead.
        m_action.confirm = 1;
        Notify(m_action);
        viewAction->confirmed = m_action.confirm != 0;
        // Deleted items stay in the collection with a flag, so their marks can be saved and given
        // back after the next delivery.
        if (viewAction->confirmed)
          for (INewsFeedItem* item : viewAction->items) item->SetDeleted(true);
      }
      break;
    default:
      return;
  }
  if (viewAction->code == tagsRVNewsFeedViewAction::kLink || viewAction->code == tagsRVNewsFeedViewAction::kDelete)
    m_synchronizer->SaveMarks(m_collection.get());
}

void CRV_NewsFeedControl::OnItemRead(void*) {
  if (m_synchronizer) m_synchronizer->SaveMarks(m_collection.get());
  if (m_listener) m_listener->OnMarksChanged(this);
  UpdateButton();
}

void CRV_NewsFeedControl::CloseDropDown() {
  if (m_view) m_view->DetachAnchor();
}

// Appends to marks without clearing them, so a caller that wants just this collection's marks
// empties the list first. The walk moves the collection's shared cursor.
void CRV_NewsFeedControl::SaveMarks(NewsFeedMarks& marks) {
  if (!m_collection) return;
  INewsFeedItem* item = nullptr;
  for (bool more = m_collection->GetFirst(item); more; more = m_collection->GetNext(item))
    marks.push_back({item->GetId(), item->GetFlags()});
}

int CRV_NewsFeedControl::GetReceivedCount(int category) const {
  return m_synchronizer ? m_synchronizer->GetReceivedCount(category) : 0;
}

bool CRV_NewsFeedControl::HasNewsRows() { return m_view && m_view->GetRowCount() > 0; }

bool CRV_NewsFeedControl::GetSelectedTitle(std::string& text) { return m_view && m_view->GetSelectedTitle(text); }

void CRV_NewsFeedControl::SetShowTeaser(bool show) {
  if (m_view) m_view->SetShowTeaser(show);
}

void CRV_NewsFeedControl::UpdateButton() {
  if (m_view) m_view->UpdateButton(CountUnread() == 0);
}

int CRV_NewsFeedControl::CountUnread() const {
  int count = 0;
  // The collection is missing until Init has made it, which gives a count of 0.
  for (int i = 0; m_collection && i < m_collection->GetCount(); ++i)
    if (!m_collection->GetAt(i)->IsRead()) ++count;
  return count;
}
