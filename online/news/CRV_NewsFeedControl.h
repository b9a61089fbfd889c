#pragma once
// The engine of the news feed: given the host's settings it makes the news
// collection, the synchronizer and the news center view, attaches the
// view's drop-down to the host's news button, runs synchronisations, keeps
// the read and deleted marks and tells its listener what the user did.

#include <memory>
#include <string>

#include "online/news/CRV_NewsFeedCenterDlgView.h"
#include "online/news/CRV_NewsFeedCollectionSynchronizer.h"
#include "online/news/NewsFeedSettings.h"

class CRV_NewsFeedItemsCollection;

struct tagsRVNewsFeedAction {
  enum Kind { kOpenAddress = 1, kRunCommand = 2, kHelp = 3, kUpdate = 4, kDelete = 5 };
  int32_t type = 0;
  int32_t kind = 0;
  int32_t confirm = 0;
  int32_t centerTemplateId = 0;
  std::string text;  // at most 2,047 bytes
};

class CRV_NewsFeedControlListener {
 public:
  // Bits of OnCollectionUpdated.
  static constexpr unsigned kCounted = 1, kNewItems = 2, kAskedByUser = 4;
  virtual ~CRV_NewsFeedControlListener() = default;
  virtual bool OnItemAction(void* sender, tagsRVNewsFeedAction* action) = 0;
  virtual bool OnCollectionUpdated(void* sender, unsigned bits) = 0;
  // An item's marks changed without an action (it was read in place).
  virtual void OnMarksChanged(void* /*sender*/) {}
};

class CRV_NewsFeedControl : public CRV_NewsFeedCollectionSynchronizerListener, public CRV_NewsFeedViewListener {
 public:
  CRV_NewsFeedControl(CRV_NewsFeedCollectionSynchronizer::Fetch fetch, CRV_NewsFeedCollectionSynchronizer::Post post,
                      CRV_NewsFeedCollectionSynchronizer::Clock clock = {});
  ~CRV_NewsFeedControl() override;
  CRV_NewsFeedControl(const CRV_NewsFeedControl&) = delete;
  CRV_NewsFeedControl& operator=(const CRV_NewsFeedControl&) = delete;

  void SetListener(CRV_NewsFeedControlListener* listener) { m_listener = listener; }
  bool Init(const tagsRVNewsFeedSettings& settings);
  bool Synchronize(bool counted);
  void SetEnabled(bool enabled) { m_enabled = enabled; }
  // A delivery posted by the fetch thread; others' are ignored.
  void Deliver(const NewsFeedDelivery& delivery);
  void CloseDropDown();
  void SaveMarks(NewsFeedMarks& marks);
  int GetReceivedCount(int category) const;
  bool HasNewsRows();
  bool GetSelectedTitle(std::string& text);
  void SetShowTeaser(bool show);
  void UpdateButton();
  int CountUnread() const;

  INewsFeedItemsCollection* GetCollection() const;
  CRV_NewsFeedCenterDlgView* GetView() const { return m_view.get(); }
  CRV_NewsFeedCollectionSynchronizer* GetSynchronizer() const { return m_synchronizer.get(); }

  void OnEntriesReceived(void* sender, int count, bool counted, bool newItems) override;
  void OnViewAction(void* sender, tagsRVNewsFeedViewAction* action) override;
  void OnItemRead(void* sender) override;

 private:
  void Notify(tagsRVNewsFeedAction& action);

  CRV_NewsFeedCollectionSynchronizer::Fetch m_fetch;
  CRV_NewsFeedCollectionSynchronizer::Post m_post;
  CRV_NewsFeedCollectionSynchronizer::Clock m_clock;
  // Destroyed in this order: the collection, the synchronizer, the view.
  std::unique_ptr<CRV_NewsFeedCenterDlgView> m_view;
  std::unique_ptr<CRV_NewsFeedCollectionSynchronizer> m_synchronizer;
  std::unique_ptr<CRV_NewsFeedItemsCollection> m_collection;
  CRV_NewsFeedControlListener* m_listener = nullptr;
  tagsRVNewsFeedSettings m_settings;
  tagsRVNewsFeedAction m_action;
  bool m_enabled = true;
  bool m_synchronised = false;
  bool m_hasRows = false;
  unsigned m_pending = 0;
};
