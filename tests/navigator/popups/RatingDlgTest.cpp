// The five-star popup on the headless display over a file of the real
// catalogue: a click on a star rates the file (51 per star; the first star
// of a file rated 1 gives it back its automatic rating), nothing is written
// while the catalogue cannot be opened though the stars and the count of
// given ratings follow, and the popup ends at the first check that finds
// the cursor outside it.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "files/manager/IDatabaseHandler.h"
#include "files/model/CFileInfo.h"
#include "foundation/usage/CCRMInt.h"
#include "navigator/popups/CRatingDlg.h"
#include "navigator/popups/PendingRatings.h"
#include "platform/display/Display.h"
#include "platform/mfc/Mfc.h"
#include "platform/user/Controls.h"
#include "platform/user/User.h"
#include "rvdba/server/RVDBConnection.h"
#include "rvdba/write/IRVDBWrite.h"
#include "tests/browser/database/DbListTestSupport.h"
#include "tests/mediadb/support/MediaDbTestEnv.h"

namespace {

using mediadb::test::MediaDbTestEnv;
using mediadb::test::Record;

constexpr RECT kBand{100, 200, 100 + CRatingDlg::kWidth, 200 + CRatingDlg::kHeight};

class RatingDlgTest : public ::testing::Test {
 protected:
  void SetUp() override {
    lumira::display::StartDisplay(lumira::display::DisplayKind::Headless);
    ASSERT_TRUE(owner_.Make());
    path_ = env_.File("mnt/disk", "D:", "p1.jpg");
    env_.ReadFromDisk(path_, record_.get());
    ASSERT_TRUE(env_.handler.WriteFileInfo(record_.get(), nullptr, FALSE, FALSE, nullptr));
    CRatingDlg::GivenRatings().Clear();
  }
  void TearDown() override {
    popup_.reset();
    owner_.DestroyWindow();
    SetDatabaseHandler(&env_.handler);
    lumira::display::StopDisplay();
  }
  // The popup over the band, modeless, with the cursor inside it.
  CRatingDlg& Open(RECT band = kBand) {
    ::SetCursorPos(band.left + 5, band.top + 5);
    popup_ = std::make_unique<CRatingDlg>(&owner_);
    popup_->SetPopupRect(band);
    popup_->SetOwnerWindow(owner_.GetSafeHwnd());
    popup_->SetFile(record_.get());
    EXPECT_TRUE(popup_->Create(CRatingDlg::kTemplateId, &owner_));
    return *popup_;
  }
  void Click(int star) { ::SendMessage(popup_->GetDlgItem(star)->GetSafeHwnd(), BM_CLICK, 0, 0); }
  std::string StoredRating() {
    return MediaDbTestEnv::IsqlValue(
        "SELECT COALESCE(C_UserRating, -1) FROM T_Files WHERE C_RefFilenameID=(SELECT C_FilenameID FROM "
        "T_Filename WHERE C_Filename='p1.jpg');");
  }

  MediaDbTestEnv env_;
  dblist_test::OwnerWindow owner_;
  std::string path_;
  Record record_;
  std::unique_ptr<CRatingDlg> popup_;
};

TEST_F(RatingDlgTest, AStarClickRatesTheFileInTheCatalogue) {
  const struct {
    int rated;  // stars before, 0 for none
    int star;   // the star clicked, 1 to 5
    int shown;
    const char* stored;
  } cases[] = {
      {0, 4, 4, "204"},
      {0, 1, 1, "51"},
      {3, 5, 5, "255"},
      {3, 2, 2, "102"},
      // The first star of a file rated 1 takes the rating away.
      {1, 1, 0, "-1"},
  };
  for (const auto& c : cases) {
    if (c.rated)
      record_.get()->m_rating.SetStars(c.rated);
    else
      record_.get()->m_rating.Clear();
    CRatingDlg& popup = Open();
    EXPECT_EQ(popup.GetShownStars(), c.rated) << "the stars show the file's rating when it opens";
    Click(CRatingDlg::kFirstStar + c.star - 1);
    EXPECT_EQ(popup.GetShownStars(), c.shown) << c.rated << " then star " << c.star;
    EXPECT_EQ(StoredRating(), c.stored) << c.rated << " then star " << c.star;
    EXPECT_EQ(record_.get()->m_rating.GetStars(), c.shown);
    popup.DestroyWindow();
  }
  EXPECT_TRUE(record_.get()->m_rating.IsExplicitlyCleared()) << "back to the automatic rating";
  EXPECT_EQ(CRatingDlg::GivenRatings().GetCount(), 5u);
}

TEST_F(RatingDlgTest, WithoutTheCatalogueTheStarsChangeButNothingIsWritten) {
  SetDatabaseHandler(nullptr);
  CRatingDlg& popup = Open();
  Click(CRatingDlg::kFirstStar + 2);
  EXPECT_EQ(popup.GetShownStars(), 3);
  EXPECT_FALSE(record_.get()->m_rating.IsRated());
  EXPECT_EQ(CRatingDlg::GivenRatings().GetCount(), 1u);
  SetDatabaseHandler(&env_.handler);
  EXPECT_EQ(StoredRating(), "-1");
}

TEST_F(RatingDlgTest, ThePopupEndsAtTheFirstCheckWithTheCursorOutside) {
  CRatingDlg& popup = Open();
  RECT placed{};
  popup.GetWindowRect(&placed);
  EXPECT_TRUE(::EqualRect(&placed, &kBand)) << "the popup sits on the band";
  popup.MoveWindow(0, 0, 300, 300);
  popup.GetWindowRect(&placed);
  EXPECT_TRUE(::EqualRect(&placed, &kBand)) << "and cannot be moved away";
  EXPECT_FALSE(popup.CheckCursorLeft()) << "the cursor rests inside";
  EXPECT_TRUE(popup.GetSafeHwnd());
  ::SetCursorPos(kBand.right + 10, kBand.top + 5);
  EXPECT_TRUE(popup.CheckCursorLeft());
  EXPECT_FALSE(popup.GetSafeHwnd());
  EXPECT_EQ(StoredRating(), "-1") << "leaving changes nothing";

  // A popup whose place was never set covers nothing.
  ::SetCursorPos(5, 5);
  CRatingDlg& unplaced = Open(RECT{0, 0, 0, 0});
  EXPECT_TRUE(unplaced.CheckCursorLeft());
}

// Run modally as the file lists run it, the popup's own 20 ms check ends
// it once the cursor is outside.
TEST_F(RatingDlgTest, TheModalPopupClosesWhenTheCursorLeaves) {
  ::SetCursorPos(kBand.right + 50, kBand.bottom + 50);
  CRatingDlg popup(&owner_);
  popup.SetPopupRect(kBand);
  popup.SetFile(record_.get());
  EXPECT_EQ(popup.DoModal(), IDCANCEL);
  EXPECT_EQ(StoredRating(), "-1");
}

}  // namespace

namespace {

// Another connection keeps the file's row written in a transaction it has
// not yet committed, until `commitWhen` returns.
class HeldRow {
 public:
  HeldRow(MediaDbTestEnv& env, const std::string& path, std::function<void()> commitWhen)
      : thread_([this, &env, path, commitWhen] {
          rvdba::IRVDBWrite* write = nullptr;
          if (rvdba::RVDBCreateWrite(&write) != 0u) {
            state_ = kFailed;
            return;
          }
          Record copy;
          env.ReadFromDisk(path, copy.get());
          written_ = env.handler.WriteFileInfo(copy.get(), write, FALSE, FALSE, nullptr);
          state_ = kHolding;
          commitWhen();
          write->Commit();
          write->Release();
          rvdba::RVDBLogout();
        }) {}
  ~HeldRow() { Join(); }
  // False, with the other connection gone, when it could not start.
  bool WaitHeld() {
    while (state_ == kStarting) std::this_thread::yield();
    if (state_ == kHolding) return written_;
    Join();
    return false;
  }
  void Join() {
    if (thread_.joinable()) thread_.join();
  }

 private:
  enum State { kStarting, kHolding, kFailed };
  std::atomic<State> state_{kStarting};
  std::atomic<bool> written_{false};
  std::thread thread_;
};

// Another part of the program (the media scan, a folder's listing) keeps
// the file's row written in a transaction it has not yet committed, for
// longer than the catalogue waits for a lock: the star clicked meanwhile
// must still reach the catalogue.
TEST_F(RatingDlgTest, AStarClickedWhileAnotherWriterHoldsTheRowIsKept) {
  HeldRow writer(env_, path_, [] { std::this_thread::sleep_for(std::chrono::seconds(4)); });
  ASSERT_TRUE(writer.WaitHeld()) << "the other writer holds the row";
  PendingRatings pending;
  Open().SetPendingRatings(&pending);
  Click(CRatingDlg::kFirstStar + 3);
  EXPECT_EQ(popup_->GetShownStars(), 4);
  popup_->DestroyWindow();
  writer.Join();
  // The program's end gives what is still refused a last chance.
  EXPECT_TRUE(pending.Flush(std::chrono::seconds(10)));
  EXPECT_EQ(StoredRating(), "204") << "the rating given while the row was held";
}

// A rating refused while the row was held waits; a later one of the same
// file, given once the row is free, is the one that stays.
TEST_F(RatingDlgTest, AnOlderWaitingRatingDoesNotOverwriteALaterOne) {
  std::atomic<bool> commit{false};
  HeldRow writer(env_, path_, [&commit] {
    while (!commit) std::this_thread::yield();
  });
  if (!writer.WaitHeld()) {
    commit = true;
    FAIL() << "the other writer could not hold the row";
  }
  PendingRatings pending;
  Open().SetPendingRatings(&pending);
  Click(CRatingDlg::kFirstStar + 1);
  commit = true;
  writer.Join();
  Click(CRatingDlg::kFirstStar + 4);
  EXPECT_EQ(popup_->GetShownStars(), 5);
  popup_->DestroyWindow();
  EXPECT_TRUE(pending.Flush(std::chrono::seconds(10)));
  EXPECT_EQ(StoredRating(), "255") << "the later rating";
}

}  // namespace
