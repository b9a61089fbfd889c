/*
 * Turns the service's entries into collection items in two halves. Start runs the fetcher on a
 * thread and posts the result as a NewsFeedDelivery; Deliver, on the GUI thread, joins that thread
 * and hands the entries to OnNewsEntries, which rebuilds the collection and calls the listener. A
 * rebuild replaces the items and with them their flags, so a caller that wants to keep the marks
 * runs SaveMarks before the fetch and RestoreMarks after the delivery.
 */
#include "online/news/CRV_NewsFeedCollectionSynchronizer.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "online/news/CRV_NewsFeedItem.h"
#include "online/news/INewsFeedItemsCollection.h"

namespace {

constexpr int32_t kFail = static_cast<int32_t>(0x80004005);
constexpr int64_t kDay = 86400;

// Incremented before use in the constructor, so serials begin at 1 and a NewsFeedDelivery left at
// its default 0 matches no synchronizer.
std::atomic<uint64_t> g_serials{0};

int64_t Now() { return static_cast<int64_t>(std::time(nullptr)); }

// Local midnight of month/day/year; false unless all three are above 0.
bool InstallationMidnight(const std::string& text, int64_t& time) {
  int month = 0, day = 0, year = 0;
  if (std::sscanf(text.c_str(), "%d/%d/%d", &month, &day, &year) != 3) return false;
  if (month <= 0 || day <= 0 || year <= 0 || month > 12 || day > 31 || year > 9999) return false;
  std::tm local{};
  local.tm_year = year - 1900;
  local.tm_mon = month - 1;
  local.tm_mday = day;
  // Lets mktime work out whether daylight saving applies on that day; a fixed 0 would shift summer
  // midnights by an hour where it does.
  local.tm_isdst = -1;
  const std::time_t made = std::mktime(&local);
  if (made == static_cast<std::time_t>(-1)) return false;
  time = static_cast<int64_t>(made);
  return true;
}

// Categories and types are numbered differently: category 1 becomes type 3, 2 becomes 1 and 3
// becomes 2. GetReceivedCount takes categories, not types.
int32_t TypeOfCategory(int32_t category) {
  switch (category) {
    case 1: return 3;
    case 2: return 1;
    case 3: return 2;
    default: return 0;
  }
}

}  // namespace

CRV_NewsFeedCollectionSynchronizer::CRV_NewsFeedCollectionSynchronizer(Fetch fetch, Post post, Clock clock)
    : m_fetch(std::move(fetch)),
      m_post(std::move(post)),
      m_clock(clock ? std::move(clock) : Clock(Now)),
      m_serial(++g_serials),
      m_installDate(m_clock()) {}

CRV_NewsFeedCollectionSynchronizer::~CRV_NewsFeedCollectionSynchronizer() {
  // A stalled service must not hold the program up while it closes.
  m_cancel = true;
  JoinFetch();
}

void CRV_NewsFeedCollectionSynchronizer::JoinFetch() {
  if (m_thread.joinable()) m_thread.join();
}

bool CRV_NewsFeedCollectionSynchronizer::Init(const tagsRVNewsFeedSettings& settings,
                                              INewsFeedItemsCollection* collection) {
  if (!collection || !settings.savedMarks) return false;
  m_collection = collection;
  m_newsUrl = settings.newsUrl;
  m_savedMarks = *settings.savedMarks;
  m_product = settings.productNumber;
  m_listing = (settings.flags & tagsRVNewsFeedSettings::kListing) != 0;
  m_installDate = m_clock();
  // Leaves m_installDate at the current time when the text can't be read, since the time is
  // written only on success.
  InstallationMidnight(settings.installDate, m_installDate);
  return true;
}

bool CRV_NewsFeedCollectionSynchronizer::Start(INewsFeedItemsCollection* collection, bool counted) {
  if (!collection || !m_fetch || !m_post || m_fetching) return false;
  m_collection = collection;
  // A fetch that has ended still leaves a joinable thread, and assigning over a joinable
  // std::thread ends the program.
  JoinFetch();
  m_fetching = true;
  // The settings are copied into the thread, so a later Init can't change strings it is reading.
  m_thread = std::thread([this, counted, url = m_newsUrl, product = m_product, listing = m_listing] {
    auto delivery = std::make_unique<NewsFeedDelivery>();
    delivery->synchronizer = m_serial;
    delivery->counted = counted;
    delivery->fetched = m_fetch(url, product, listing, m_cancel, delivery->entries);
    // Cleared before the post, so the delivery may start the next fetch.
    m_fetching = false;
    m_post(std::move(delivery));
  });
  return true;
}

int32_t CRV_NewsFeedCollectionSynchronizer::Deliver(const NewsFeedDelivery& delivery) {
  if (delivery.synchronizer != m_serial) return kFail;
  JoinFetch();
  // A failed fetch takes the empty path: the collection stays as it was and the listener hears a
  // count of 0.
  if (!delivery.fetched) return OnNewsEntries({}, false);
  return OnNewsEntries(delivery.entries, delivery.counted);
}

// The start is worked out first because an end may count from it. With a start 7 days after
// installation and an end 14 days after its own start, the entry runs from day 7 to day 21.
bool CRV_NewsFeedCollectionSynchronizer::WorkOutDates(const wlb::NewsEntry& entry, int64_t& start,
                                                      int64_t& end) const {
  using wlb::NewsDate;
  if (entry.start.form == NewsDate::kAbsolute)
    start = entry.start.time;
  else if (entry.start.form == NewsDate::kRelative && entry.start.reference == NewsDate::kInstallation)
    start = m_installDate + entry.start.days * kDay;
  else
    return false;
  if (entry.end.form == NewsDate::kAbsolute)
    end = entry.end.time;
  else if (entry.end.form == NewsDate::kRelative && entry.end.reference == NewsDate::kInstallation)
    end = m_installDate + entry.end.days * kDay;
  else if (entry.end.form == NewsDate::kRelative && entry.end.reference == NewsDate::kOwnStart)
    end = start + entry.end.days * kDay;
  else
    return false;
  return true;
}

int32_t CRV_NewsFeedCollectionSynchronizer::OnNewsEntries(const std::vector<wlb::NewsEntry>& entries, bool counted) {
  std::fill(std::begin(m_received), std::end(m_received), 0);
  if (!m_collection || entries.empty()) {
    if (m_listener) m_listener->OnEntriesReceived(this, 0, false, false);
    return kFail;
  }
  // The ids are noted before RemoveAll, as they decide what is new: with 4 and 5 held, a delivery
  // of 5 and 6 reports new items because of 6.
  std::vector<int32_t> known;
  for (int i = 0; i < m_collection->GetCount(); ++i) known.push_back(m_collection->GetAt(i)->GetId());
  m_collection->RemoveAll();
  m_lastCount = static_cast<int>(entries.size());
  bool newItems = false;
  const int64_t now = m_clock();
  for (const wlb::NewsEntry& entry : entries) {
    int64_t start = 0, end = 0;
    // Both limits are inclusive. An entry that isn't due gets no item but is still part of
    // m_lastCount and, in a counted delivery, of m_received.
    if (WorkOutDates(entry, start, end) && now >= start && now <= end) {
      auto item = std::make_unique<CRV_NewsFeedItem>();
      item->SetTitle(entry.title);
      item->SetTeaser(entry.teaser);
      item->SetDescription(entry.description);
      item->SetLink(entry.link);
      item->SetId(entry.id);
      item->SetStart(start);
      item->SetEnd(end);
      item->SetType(TypeOfCategory(entry.category));
      item->SetKind(entry.linkKind == 1 || entry.linkKind == 2 ? entry.linkKind : 0);
      item->SetBody(entry.body);
      if (std::find(known.begin(), known.end(), entry.id) == known.end()) newItems = true;
      m_collection->Add(item.release());
    }
    if (counted && entry.category >= 1 && entry.category <= 3) ++m_received[entry.category - 1];
  }
  if (m_listener) m_listener->OnEntriesReceived(this, m_lastCount, counted, newItems);
  return 0;
}

bool CRV_NewsFeedCollectionSynchronizer::SaveMarks(INewsFeedItemsCollection* collection) {
  if (!collection) return false;
  // The old marks are dropped, so an id absent from the collection loses its mark here.
  m_savedMarks.clear();
  for (int i = 0; i < collection->GetCount(); ++i) {
    const INewsFeedItem* item = collection->GetAt(i);
    m_savedMarks.push_back({item->GetId(), item->GetFlags()});
  }
  return true;
}

bool CRV_NewsFeedCollectionSynchronizer::RestoreMarks(INewsFeedItemsCollection* collection) {
  if (!collection) return false;
  for (const NewsFeedMark& mark : m_savedMarks)
    if (INewsFeedItem* item = collection->FindById(mark.id)) item->SetFlags(mark.flags);
  return true;
}

int CRV_NewsFeedCollectionSynchronizer::GetReceivedCount(int category) const {
  return category >= 1 && category <= 3 ? m_received[category - 1] : 0;
}
