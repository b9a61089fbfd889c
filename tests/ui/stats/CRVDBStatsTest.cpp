#include <gtest/gtest.h>

#include "platform/user/User.h"
#include "tests/ui/dialogs/ScriptedDialog.h"
#include "tests/ui/stats/StatsDialogText.h"
#include "ui/stats/CRVDBStats.h"

namespace {

TEST(CRVDBStats, ShowsCountsSizesAndLengthsInTheirTemplates) {
  DatabaseStatistics statistics;
  statistics.audioFiles = 12;
  statistics.audioSizeMB = 120;
  statistics.audioMinutes = 1500;
  statistics.genres = 3;
  statistics.artists = 4;
  statistics.albums = 5;
  statistics.pictures = 7;
  statistics.pictureSizeMB = 3000;
  const ui_test::StatsTexts texts = ui_test::ShowStatistics(statistics);
  EXPECT_EQ(texts.audio,
            CString("12 Audio files\n\n* Total size\t\t: 120 MB \n* Total play length\t: 1:01:00\n* Genres\t\t\t: "
                    "3\n* Artists\t\t\t: 4\n* Albums\t\t: 5\n"));
  EXPECT_EQ(texts.pictures, CString("7 picture files\n\n* Total size\t\t: 2.93 GB"));
  EXPECT_EQ(texts.video, CString("0 Video files\n\n* Total size\t\t: 0 GB\n* Total play length\t: 00:00"))
      << "no videos";
  EXPECT_EQ(texts.caption, CString("Statistics"));
  EXPECT_TRUE(texts.hasIcon);
  EXPECT_EQ(texts.helpName, CString("DB_Statistics"));
}

}  // namespace
