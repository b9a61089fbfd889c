/*
 * Checks that a batch of requests answers by message id and shows its collected message when it is
 * destroyed.
 */
#include "ui/info/CMultiReq.h"

#include <gtest/gtest.h>

#include "tests/ui/info/InfoBoxTestSupport.h"
#include "ui/info/InformationTemplate.h"

namespace {

TEST(CMultiReq, TheFirstEntryOfAnIdAnswers) {
  CMultiReq batch;
  EXPECT_FALSE(batch.FindRequest(64451, nullptr));
  batch.AddRequest(64451, IDNO);
  batch.AddRequest(7, IDYES);
  // Contradicts the first entry for this id on purpose; the lookup must still give IDNO.
  batch.AddRequest(64451, IDYES);
  int value = 0;
  ASSERT_TRUE(batch.FindRequest(64451, &value));
  EXPECT_EQ(value, IDNO);
  EXPECT_TRUE(batch.FindRequest(7, nullptr));
  EXPECT_FALSE(batch.FindRequest(8, &value));
  EXPECT_EQ(value, IDNO) << "a miss leaves the value alone";
}

}  // namespace

namespace {

TEST(CMultiReq, TheBatchsMessageIsShownOnceAtTheEnd) {
  CWinApp app;
  ui_test::TestApplication application;
  SetDialogApplication(&application);
  ui_test::TestMainWindow main;
  CString shown;
  // Queued before the inner scope ends, because the batch's destructor waits in the box until this
  // script clicks OK.
  main.Later([&] {
    HWND box = ui_test::FindBox("Lumira");
    char text[256] = {};
    ::GetDlgItemText(box, IDC_INFORMATION, text, sizeof text);
    shown = text;
    ui_test::Click(box, IDOK);
  });
  {
    CMultiReq batch;
    batch.m_message = "3 files were skipped.";
  }
  SetDialogApplication(nullptr);
  EXPECT_EQ(shown, CString("3 files were skipped."));
}

}  // namespace
