// The news synchronizer: which entries of a delivery become items (dates
// absolute and relative to the installation or the entry's own start), the
// counts per category, new items told apart from known ones, the marks
// kept across deliveries, and a fetch from the test service that comes back
// through the poster.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "online/client/OnlineAlbumClient.h"
#include "online/news/CRV_NewsFeedCollectionSynchronizer.h"
#include "online/news/CRV_NewsFeedItemsCollection.h"
#include "online/news/INewsFeedItem.h"
#include "tests/online/WLBTestServer.h"
#include "tests/support/Prerequisite.h"
#include "tests/support/RunProgram.h"

namespace {

// Drives the news synchronizer by two routes. Most tests hand parsed entries to OnNewsEntries
// under a fixed clock; Fixture ties together that clock, the saved marks, the collection that
// receives the items and a listener that records the reports. The others start a real fetch
// against a local test server: the fetch callback asks the server, the poster callback hands back
// a delivery, and the collection stays untouched until Deliver is called with it. Init comes
// before either route.
constexpr int64_t kDay = 86400;
constexpr int64_t kSyncNow = 1800000000;

// Builds an entry whose dates go through ParseNewsDate. The flag is false for the start and true
// for the end, and of the two it is the ends that are written here as "start+3", counted from the
// entry's own start. A bad date is reported with EXPECT, as ASSERT cannot be used in a function
// that returns a value.
wlb::NewsEntry FeedEntry(int32_t id, int32_t category, const std::string& start, const std::string& end) {
  wlb::NewsEntry entry;
  entry.id = id;
  entry.category = category;
  entry.linkKind = 1;
  entry.title = "item " + std::to_string(id);
  EXPECT_TRUE(wlb::ParseNewsDate(start, false, entry.start)) << start;
  EXPECT_TRUE(wlb::ParseNewsDate(end, true, entry.end)) << end;
  return entry;
}

// Keeps the listener's calls in order, so a test can compare the whole history or just the last
// call.
struct Received : CRV_NewsFeedCollectionSynchronizerListener {
  void OnEntriesReceived(void*, int count, bool counted, bool newItems) override {
    calls.push_back({count, counted, newItems});
  }
  struct Call {
    int count;
    bool counted, newItems;
    bool operator==(const Call&) const = default;
  };
  std::vector<Call> calls;
};

// Passes empty functions for the fetch and the poster, since its tests feed entries straight to
// OnNewsEntries. The clock lambda reads the member now at each call, so a test moves time by
// assigning to it. now, saved and collection are declared before synchronizer and so outlive it;
// keep that order, as it is given the addresses of the last two.
struct Fixture {
  explicit Fixture(const std::string& installDate = "", NewsFeedMarks marks = {})
      : synchronizer({}, {}, [this] { return now; }) {
    tagsRVNewsFeedSettings settings;
    saved = std::move(marks);
    settings.savedMarks = &saved;
    settings.installDate = installDate;
    EXPECT_TRUE(synchronizer.Init(settings, &collection));
    synchronizer.SetListener(&received);
  }
  std::vector<int32_t> Ids() const {
    std::vector<int32_t> ids;
    for (int i = 0; i < collection.GetCount(); ++i) ids.push_back(collection.GetAt(i)->GetId());
    return ids;
  }
  int64_t now = kSyncNow;
  NewsFeedMarks saved;
  CRV_NewsFeedItemsCollection collection;
  CRV_NewsFeedCollectionSynchronizer synchronizer;
  Received received;
};

// An entry is taken when its start is not after now and its end lies ahead. Entry 6 starts at
// exactly now, because +0 counts from the installation date, so the start bound is inclusive.
TEST(CRV_NewsFeedCollectionSynchronizer, TakesTheEntriesThatAreDue) {
  const std::string past = std::to_string(kSyncNow - kDay), future = std::to_string(kSyncNow + kDay);
  Fixture f("");
  const std::vector<wlb::NewsEntry> entries = {
      FeedEntry(1, 1, past, future),                           // due
      FeedEntry(2, 2, future, std::to_string(kSyncNow + 2 * kDay)),  // starts tomorrow
      FeedEntry(3, 3, std::to_string(kSyncNow - 3 * kDay), past),  // ended yesterday
      FeedEntry(4, 1, std::to_string(kSyncNow - 2 * kDay), "start+3"),  // ends a day after now
      FeedEntry(5, 2, std::to_string(kSyncNow - 4 * kDay), "start+3"),  // ended a day ago
      FeedEntry(6, 3, "+0", "+1"),  // the installation date is the time of Init
  };
  EXPECT_EQ(f.synchronizer.OnNewsEntries(entries, true), 0);
  EXPECT_EQ(f.Ids(), (std::vector<int32_t>{1, 4, 6}));
  // Counted whether taken or not.
  EXPECT_EQ(f.synchronizer.GetReceivedCount(1), 2);
  EXPECT_EQ(f.synchronizer.GetReceivedCount(2), 2);
  EXPECT_EQ(f.synchronizer.GetReceivedCount(3), 2);
  EXPECT_EQ(f.synchronizer.GetReceivedCount(4), 0);
  int64_t end = 0;
  // 1800000000 - 2 * 86400 + 3 * 86400 = 1800086400. Counted from the installation date instead of
  // the entry's start, the end would be three days after now.
  EXPECT_EQ(f.collection.FindById(4)->GetEnd(end), kSyncNow + kDay);
  // Categories become types 3, 1, 2.
  EXPECT_EQ(f.collection.FindById(1)->GetType(), 3);
  EXPECT_EQ(f.collection.FindById(6)->GetType(), 2);
  // The count of 6 is the size of the delivery, not the three items taken from it.
  EXPECT_EQ(f.received.calls, (std::vector<Received::Call>{{6, true, true}}));

  // An uncounted delivery counts nothing; the same ids bring nothing new.
  EXPECT_EQ(f.synchronizer.OnNewsEntries(entries, false), 0);
  // The 2 of the counted delivery is gone: a delivery resets the counts and does not add to them.
  EXPECT_EQ(f.synchronizer.GetReceivedCount(1), 0);
  EXPECT_EQ(f.received.calls.back(), (Received::Call{6, false, false}));

  // An empty delivery leaves the items and reports nothing.
  EXPECT_NE(f.synchronizer.OnNewsEntries({}, true), 0);
  EXPECT_EQ(f.Ids(), (std::vector<int32_t>{1, 4, 6}));
  // The listener still gets a call, and counted is false in it although true was passed in.
  EXPECT_EQ(f.received.calls.back(), (Received::Call{0, false, false}));
}

TEST(CRV_NewsFeedCollectionSynchronizer, ReadsTheInstallationDate) {
  const struct Case {
    const char* what;
    const char* text;
    bool taken;  // a local midnight rather than the time of Init
  } cases[] = {
      {"month/day/year", "3/14/2025", true},
      {"a month of 0", "0/14/2025", false},
      {"a day of 0", "3/0/2025", false},
      {"two numbers", "3/14", false},
      {"not a date", "yesterday", false},
  };
  for (const Case& c : cases) {
    Fixture f(c.text);
    EXPECT_EQ(f.synchronizer.GetInstallationDate() != kSyncNow, c.taken) << c.what;
    if (c.taken) {
      // The date becomes a midnight in local time, so its value depends on the machine's time
      // zone. 1741910400 is midnight UTC of that day and 1741996800 the next one; a further day of
      // slack on both sides covers the offsets.
      EXPECT_LT(f.synchronizer.GetInstallationDate(), 1741996800 + kDay) << c.what;
      EXPECT_GT(f.synchronizer.GetInstallationDate(), 1741910400 - kDay) << c.what;
    }
  }
  // A relative entry counts its days from there: due 3 days after it.
  Fixture f("3/14/2025");
  // Moves the clock to exactly three days after the installation. Entry 1 starts at this very
  // second and is taken; entry 2 starts a day later and is not.
  f.now = f.synchronizer.GetInstallationDate() + 3 * kDay;
  f.synchronizer.OnNewsEntries({FeedEntry(1, 1, "+3", "+4"), FeedEntry(2, 1, "+4", "+5")}, false);
  EXPECT_EQ(f.Ids(), (std::vector<int32_t>{1}));
}

TEST(CRV_NewsFeedCollectionSynchronizer, KeepsTheMarksById) {
  const std::string past = std::to_string(kSyncNow - kDay), future = std::to_string(kSyncNow + kDay);
  Fixture f("", {{2, INewsFeedItem::kRead}, {3, INewsFeedItem::kDeleted}, {9, INewsFeedItem::kRead}});
  const std::vector<wlb::NewsEntry> entries = {FeedEntry(1, 1, past, future), FeedEntry(2, 1, past, future),
                                               FeedEntry(3, 1, past, future)};
  f.synchronizer.OnNewsEntries(entries, false);
  // A delivery builds its items without marks; they get them from this separate call, matched by
  // id.
  ASSERT_TRUE(f.synchronizer.RestoreMarks(&f.collection));
  EXPECT_EQ(f.collection.FindById(1)->GetFlags(), 0u);
  EXPECT_TRUE(f.collection.FindById(2)->IsRead());
  EXPECT_TRUE(f.collection.FindById(3)->IsDeleted());

  // Marks set now survive the next delivery of the same items.
  f.collection.FindById(1)->SetRead(true);
  ASSERT_TRUE(f.synchronizer.SaveMarks(&f.collection));
  // Saving replaces the earlier marks with those of the collection: id 1 is added, and id 9, which
  // has no item, drops out.
  EXPECT_EQ(f.synchronizer.GetSavedMarks(),
            (NewsFeedMarks{{1, INewsFeedItem::kRead}, {2, INewsFeedItem::kRead}, {3, INewsFeedItem::kDeleted}}));
  f.synchronizer.OnNewsEntries(entries, false);
  // The delivery leaves item 1 unmarked again, so the saved mark shows only after RestoreMarks.
  EXPECT_FALSE(f.collection.FindById(1)->IsRead());
  f.synchronizer.RestoreMarks(&f.collection);
  EXPECT_TRUE(f.collection.FindById(1)->IsRead());
  EXPECT_TRUE(f.collection.FindById(3)->IsDeleted());
  EXPECT_FALSE(f.synchronizer.SaveMarks(nullptr));
  EXPECT_FALSE(f.synchronizer.RestoreMarks(nullptr));
}

TEST(CRV_NewsFeedCollectionSynchronizer, FetchesFromTheServiceThroughThePoster) {
  LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("openssl") && lumira::test::HaveProgram("python3"),
                      "openssl, python3");
  lumira::test::WLBTestServer server;
  ASSERT_TRUE(server.Running());
  // No clock function is passed below, so these dates are not judged by the fixed time. The first
  // two entries start in 1970 and end some hundred years after their start or after the
  // installation, which keeps them due. The last two cannot become items.
  server.SetNews(
      "<news>"
      "<entry id=\"1\" category=\"1\" kind=\"1\" start=\"1000\" end=\"start+36500\" title=\"a&lt;b &amp; c\" "
      "teaser=\"&lt;script&gt;\" description=\"d\" link=\"https://127.0.0.1/offer\"/>"
      "<entry id=\"2\" category=\"2\" kind=\"2\" start=\"1000\" end=\"+36500\" title=\"Tour\" "
      "link=\"CMD_OPEN_TORVAN\"/>"
      "<entry category=\"3\" start=\"1000\" end=\"+1\" title=\"no id\"/>"
      "<entry id=\"3\" category=\"3\" start=\"yesterday\" end=\"+1\" title=\"no date\"/>"
      "</news>");
  wlb::ClientSettings client;
  client.serviceUrl = server.BaseUrl();
  client.caFile = server.CaFile();
  client.timeoutMs = 5000;

  std::mutex lock;
  std::condition_variable arrived;
  std::unique_ptr<NewsFeedDelivery> delivery;
  // The fetch holds its own copy of the client settings and makes a client for each call. A
  // negative result of GetNews counts as a failed fetch.
  CRV_NewsFeedCollectionSynchronizer synchronizer(
      [client](const std::string& url, const std::string& product, bool listing, const std::atomic<bool>&,
               std::vector<wlb::NewsEntry>& entries) {
        wlb::OnlineAlbumClient service(client);
        return service.GetNews(url, product, listing, entries) >= 0;
      },
      [&](std::unique_ptr<NewsFeedDelivery> posted) {
        // The poster may run on another thread than the test, so the pointer is set under the lock
        // that the waiting test uses.
        std::lock_guard guard(lock);
        delivery = std::move(posted);
        arrived.notify_all();
      });
  CRV_NewsFeedItemsCollection collection;
  NewsFeedMarks marks;
  tagsRVNewsFeedSettings settings;
  settings.savedMarks = &marks;
  // The space and the ampersand would break a query string if they were sent unescaped; the
  // request log at the end must show them intact.
  settings.productNumber = "P 1&2";
  settings.flags = tagsRVNewsFeedSettings::kListing;
  ASSERT_TRUE(synchronizer.Init(settings, &collection));
  ASSERT_TRUE(synchronizer.Start(&collection, true));
  {
    std::unique_lock guard(lock);
    // The predicate also covers a delivery that arrived before the wait began.
    arrived.wait(guard, [&] { return delivery != nullptr; });
  }
  // The collection changes only when the delivery reaches it.
  EXPECT_EQ(collection.GetCount(), 0);
  ASSERT_TRUE(delivery->fetched);
  EXPECT_EQ(synchronizer.Deliver(*delivery), 0);
  ASSERT_EQ(collection.GetCount(), 2);
  EXPECT_EQ(collection.FindById(1)->GetTitle(), "a<b & c");
  EXPECT_EQ(collection.FindById(1)->GetTeaser(), "<script>");
  EXPECT_EQ(collection.FindById(2)->GetKind(), INewsFeedItem::kKindCommand);
  EXPECT_EQ(collection.FindById(2)->GetLink(), "CMD_OPEN_TORVAN");
  // Two entries of category 3 were sent and neither became an item, yet one of them is counted.
  EXPECT_EQ(synchronizer.GetReceivedCount(3), 1);

  // Another synchronizer's delivery is not taken.
  NewsFeedDelivery stranger = *delivery;
  stranger.synchronizer = synchronizer.Serial() + 1000;
  EXPECT_NE(synchronizer.Deliver(stranger), 0);

  bool logged = false;
  for (const std::string& line : server.Requests())
    if (line == "GET /wlb/news product=P 1&2 listing=1") logged = true;
  EXPECT_TRUE(logged);
}

TEST(CRV_NewsFeedCollectionSynchronizer, EndsAStalledFetchWhenItGoes) {
  LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("openssl") && lumira::test::HaveProgram("python3"),
                      "openssl, python3");
  lumira::test::WLBTestServer server;
  ASSERT_TRUE(server.Running());
  server.SetNews("stall");
  wlb::ClientSettings client;
  client.serviceUrl = server.BaseUrl();
  client.caFile = server.CaFile();
  // Longer than any test may run: only the cancel can end the request.
  client.timeoutMs = 24L * 3600 * 1000;
  // Declared outside the inner block, because it is read after the synchronizer has been
  // destroyed.
  std::unique_ptr<NewsFeedDelivery> delivery;
  CRV_NewsFeedItemsCollection collection;
  NewsFeedMarks marks;
  tagsRVNewsFeedSettings settings;
  settings.savedMarks = &marks;
  {
    CRV_NewsFeedCollectionSynchronizer synchronizer(
        [client](const std::string& url, const std::string& product, bool listing, const std::atomic<bool>& cancel,
                 std::vector<wlb::NewsEntry>& entries) {
          wlb::OnlineAlbumClient service(client);
          // The flag reaches into the running request; without it the request would go on until
          // its timeout.
          service.SetCancelFlag(&cancel);
          return service.GetNews(url, product, listing, entries) >= 0;
        },
        [&](std::unique_ptr<NewsFeedDelivery> posted) { delivery = std::move(posted); });
    ASSERT_TRUE(synchronizer.Init(settings, &collection));
    ASSERT_TRUE(synchronizer.Start(&collection, false));
    // The request has reached the service before the synchronizer goes.
    for (int i = 0; i < 1000; ++i) {
      bool asked = false;
      // rfind with position 0 can match at the start of the line alone, so this is a prefix test.
      // The loop polls for at most 1000 times 10 ms, about ten seconds.
      for (const std::string& line : server.Requests()) asked = asked || line.rfind("GET /wlb/news", 0) == 0;
      if (asked) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
  // A cancelled fetch is still posted, with fetched false.
  ASSERT_NE(delivery, nullptr);
  EXPECT_FALSE(delivery->fetched);
  EXPECT_EQ(collection.GetCount(), 0);
}

}  // namespace
