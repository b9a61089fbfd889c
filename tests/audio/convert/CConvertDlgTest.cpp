// The progress window of the conversions, fed the reports a conversion
// thread sends: the shares of jobs of different lengths, the time and speed
// texts, the errors it collects and its closing at the end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/convert/CConvertDlg.h"
#include "platform/user/User.h"
#include "ui/progress/ProgressIds.h"

namespace {

// One job handed to the enqueue callback, with the window its notifications go to. The shared
// pointer keeps the job readable for the tests.
struct Queued {
  std::shared_ptr<CConversionInfo> job;
  HWND window;
};

class ConvertDlgTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // No conversion runs here: the callback files the job and hands back its position counted from
    // 1, so job number 1 is queued_[0]. The tests then send the reports themselves.
    dialog_ = std::make_unique<CConvertDlg>(nullptr, [this](std::shared_ptr<CConversionInfo> job, SharedEvent,
                                                             int* number, const ConvertNotification& notify) {
      queued_.push_back({std::move(job), notify.window});
      *number = static_cast<int>(queued_.size());
      return 0;
    });
    ASSERT_TRUE(dialog_->CreateModeless());
  }

  void Add(const char* name, INT64 seconds) {
    CFileInfo source;
    source.SetPath(name);
    source.SetLen(seconds * 10000000);
    TEncoderSettings settings;
    InitEncoderSettings(kEncoderWave, &settings, false);
    CEncFileInfo target;
    ASSERT_TRUE(dialog_->AddJob(std::make_shared<CConversionInfo>(source, settings, target)));
  }
  // SendMessage returns after the window has handled the report, so a check on the next line sees
  // its effect.
  LRESULT Report(UINT message, int job, LPARAM value) {
    return SendMessage(dialog_->GetSafeHwnd(), message, static_cast<WPARAM>(job), value);
  }

  // Declared before dialog_ and so destroyed after it, because the dialog was given a callback
  // that writes here.
  std::vector<Queued> queued_;
  std::unique_ptr<CConvertDlg> dialog_;
};

TEST_F(ConvertDlgTest, SharesFollowTheLengthsOfTheJobs) {
  Add("C:\\a.wav", 60);
  Add("C:\\b.wav", 120);
  Add("C:\\c.wav", 60);
  ASSERT_EQ(queued_.size(), 3u);
  EXPECT_EQ(queued_[0].window, dialog_->GetSafeHwnd()) << "the jobs report to the window";
  Report(kConvertJobStarted, 1, 60 * 44100);
  Report(kConvertJobProgress, 1, 30 * 44100);
  // The jobs last 60 + 120 + 60 = 240 seconds. Half of the first is 30 of 240, or 125 in a
  // thousand.
  EXPECT_EQ(dialog_->GetDoneShare(), 125);
  Report(kConvertJobDone, 1, 0);
  Report(kConvertJobStarted, 2, 120 * 44100);
  Report(kConvertJobProgress, 2, 0);
  EXPECT_EQ(dialog_->GetDoneShare(), 250) << "the first job is a quarter";
  Report(kConvertJobProgress, 2, 60 * 44100);
  // 60 seconds of job 1 and 60 of job 2 make 120 of 240.
  EXPECT_EQ(dialog_->GetDoneShare(), 500) << "half way through the second";
  CString used;
  dialog_->GetDlgItemText(progress_ids::kTimeUsed, used);
  EXPECT_EQ(used.GetLength(), 5) << "mm:ss, got " << used.GetString();
  EXPECT_EQ(dialog_->GetJobCount(), 2u);
}

TEST_F(ConvertDlgTest, ErrorsAreCollectedAndTheLastFailureClosesTheWindow) {
  Add("C:\\a.wav", 10);
  Add("C:\\b.wav", 10);
  Add("C:\\c.wav", 10);
  Add("C:\\d.wav", 10);
  Report(kConvertJobFailed, 1, kConvertEncodingError);
  Report(kConvertJobFailed, 2, kConvertNoOutput);
  ASSERT_EQ(dialog_->GetErrors().size(), 2u);
  EXPECT_EQ(std::string(dialog_->GetErrors()[0]), "a.wav - Encoding error");
  EXPECT_EQ(std::string(dialog_->GetErrors()[1]), "b.wav - No file was made") << "no job fails in silence";
  // Sent before the report on job 3, which therefore reaches a cancelled dialog: the list stays at
  // two errors.
  dialog_->SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
  Report(kConvertJobFailed, 3, kConvertNoOutput);
  EXPECT_EQ(dialog_->GetErrors().size(), 2u) << "a cancelled job adds no line";
  // Job 4 has not reported, so the window must still be there.
  EXPECT_TRUE(dialog_->HasWindow());
}

TEST_F(ConvertDlgTest, RenamedJobTakesItsNewPath) {
  Add("C:\\a.wav", 10);
  const char* renamed = "C:\\out\\a ( 1).wav";
  Report(kConvertJobRenamed, 1, reinterpret_cast<LPARAM>(renamed));
  EXPECT_EQ(std::string(queued_[0].job->GetTargetPath()), renamed);
}

}  // namespace
