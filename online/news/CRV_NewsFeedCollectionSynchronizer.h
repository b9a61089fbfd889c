#pragma once
// Connects the news feed to the online service: a synchronisation fetches
// the service's news on a thread of its own, and the delivery comes back to
// the GUI thread only through the poster the owner gives (a posted message);
// there every entry that is due becomes an item of the collection. The read
// and deleted marks are kept per item id across deliveries.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "online/client/NewsAnswer.h"
#include "online/news/NewsFeedSettings.h"

class INewsFeedItemsCollection;

class CRV_NewsFeedCollectionSynchronizerListener {
 public:
  virtual ~CRV_NewsFeedCollectionSynchronizerListener() = default;
  virtual void OnEntriesReceived(void* sender, int count, bool counted, bool newItems) = 0;
};

// A finished fetch on its way to the GUI thread.
struct NewsFeedDelivery {
  uint64_t synchronizer = 0;  // the serial of the synchronizer that asked
  bool fetched = false;
  bool counted = false;
  std::vector<wlb::NewsEntry> entries;
};

class CRV_NewsFeedCollectionSynchronizer {
 public:
  // Runs on the fetch thread: the service's entries; false when none came.
  // `cancel` is set when the synchronizer goes: the fetch should end soon.
  using Fetch = std::function<bool(const std::string& newsUrl, const std::string& product, bool listing,
                                   const std::atomic<bool>& cancel, std::vector<wlb::NewsEntry>& entries)>;
  // Called on the fetch thread; must hand the delivery to the GUI thread,
  // which gives it to Deliver (or drops it).
  using Post = std::function<void(std::unique_ptr<NewsFeedDelivery>)>;
  using Clock = std::function<int64_t()>;

  CRV_NewsFeedCollectionSynchronizer(Fetch fetch, Post post, Clock clock = {});
  ~CRV_NewsFeedCollectionSynchronizer();
  CRV_NewsFeedCollectionSynchronizer(const CRV_NewsFeedCollectionSynchronizer&) = delete;
  CRV_NewsFeedCollectionSynchronizer& operator=(const CRV_NewsFeedCollectionSynchronizer&) = delete;

  bool Init(const tagsRVNewsFeedSettings& settings, INewsFeedItemsCollection* collection);
  // Starts a fetch; false without a collection or a fetcher, or while one
  // runs.
  bool Start(INewsFeedItemsCollection* collection, bool counted);
  // On the GUI thread: a delivery of this synchronizer (others are
  // ignored); 0, or E_FAIL when nothing was taken.
  int32_t Deliver(const NewsFeedDelivery& delivery);
  int32_t OnNewsEntries(const std::vector<wlb::NewsEntry>& entries, bool counted);
  bool SaveMarks(INewsFeedItemsCollection* collection);
  bool RestoreMarks(INewsFeedItemsCollection* collection);
  int GetReceivedCount(int category) const;
  const NewsFeedMarks& GetSavedMarks() const { return m_savedMarks; }
  int64_t GetInstallationDate() const { return m_installDate; }
  uint64_t Serial() const { return m_serial; }
  bool IsFetching() const { return m_fetching; }

  void SetListener(CRV_NewsFeedCollectionSynchronizerListener* listener) { m_listener = listener; }

  // The entry's start and end as seconds since 1970; false when either has
  // no form the program knows.
  bool WorkOutDates(const wlb::NewsEntry& entry, int64_t& start, int64_t& end) const;

 private:
  void JoinFetch();

  Fetch m_fetch;
  Post m_post;
  Clock m_clock;
  const uint64_t m_serial;
  CRV_NewsFeedCollectionSynchronizerListener* m_listener = nullptr;
  INewsFeedItemsCollection* m_collection = nullptr;
  std::string m_newsUrl;
  std::string m_product;
  bool m_listing = false;
  int64_t m_installDate = 0;
  NewsFeedMarks m_savedMarks;
  int m_lastCount = 0;
  int m_received[3] = {};
  std::thread m_thread;
  std::atomic<bool> m_fetching{false};
  std::atomic<bool> m_cancel{false};
};
