// The limit of files a large view shows: up to 500 files all; above, what
// the memory left allows, offered to the user, who may see all the same or
// may have chosen never to be asked. The database lists ask the window
// through the browser's registration.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "browser/items/IBrowserMainWindow.h"
#include "mainwnd/window/CKestruneDlg.h"
#include "tests/mainwnd/window/ListsWindowFixture.h"
#include "tests/support/ModalAnswers.h"
#include "ui/info/CNotToShowAgainStore.h"

namespace mainwnd_test {
namespace {

using lumira::test::ModalAnswers;

constexpr UINT64 kLargeViewMiB = UINT64{1} << 20, kLargeViewGiB = UINT64{1} << 30;

TEST(LargeViewLimit, TheMemoryLeftAndTheFactorBoundTheFilesShown) {
  const struct {
    const char* what;
    int factor;
    UINT64 available, physical;
    int limit;
  } cases[] = {
      {"1 GB free, factor 100: four times the factor", 100, kLargeViewGiB, 16 * kLargeViewGiB, 400},
      {"1 GB free, factor 10: never fewer than 100", 10, kLargeViewGiB, 16 * kLargeViewGiB, 100},
      {"a tenth of the memory when less than what is free, whole hundreds", 1000, 8 * kLargeViewGiB,
       400 * kLargeViewMiB, 1300},
      {"little memory free", 1000, 20 * kLargeViewMiB, 16 * kLargeViewGiB, 600},
      {"almost nothing free still shows 100", 1000, kLargeViewMiB, 16 * kLargeViewGiB, 100},
      {"never more than 5000", 100000, 16 * kLargeViewGiB, 64 * kLargeViewGiB, 5000},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CKestruneDlg::LargeViewLimit(c.factor, c.available, c.physical), c.limit) << c.what;
}

class LargeViewQuestion : public ListsWindow {
 protected:
  // The window's answer for `count` files, the boxes it showed answered
  // with `button`.
  int Limit(int count, int button, std::vector<std::string>& texts) {
    ModalAnswers answers({ModalAnswers::Box(button, &texts)});
    return GetBrowserMainWindow()->GetLargeViewLimit(count, 10);
  }
};

TEST_F(LargeViewQuestion, TheUserChoosesBetweenTheLimitAndAllFiles) {
  ASSERT_NE(GetBrowserMainWindow(), nullptr) << "the window stands in the browser's registration";
  const struct {
    const char* what;
    int count;
    int button;
    int shown;
    bool asked;
  } cases[] = {
      {"500 files pass unasked", 500, IDYES, 500, false},
      {"Yes limits 4000 files to 100", 4000, IDYES, 100, true},
      {"No shows all 4000", 4000, IDNO, 4000, true},
  };
  for (const auto& c : cases) {
    std::vector<std::string> texts;
    EXPECT_EQ(Limit(c.count, c.button, texts), c.shown) << c.what;
    ASSERT_EQ(texts.size(), c.asked ? 1u : 0u) << c.what;
    if (c.asked) {
      EXPECT_NE(texts[0].find("with 4000 files"), std::string::npos) << texts[0];
      EXPECT_NE(texts[0].find("to the first 100 files?"), std::string::npos) << texts[0];
    }
  }
}

TEST_F(LargeViewQuestion, AUserWhoChoseNeverToBeAskedSeesAllFiles) {
  CreateNotToShowAgainStore();
  GetNotToShowAgainStore()->Remember(62309, IDYES);
  std::vector<std::string> texts;
  EXPECT_EQ(Limit(4000, IDYES, texts), 4000);
  EXPECT_TRUE(texts.empty());
  GetNotToShowAgainStore()->Erase(62309);
  DestroyNotToShowAgainStore();
}

}  // namespace
}  // namespace mainwnd_test
