#include "mediadb/errors/ShowDatabaseErrorReport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "app/runtime/AppServices.h"
#include "foundation/ini/CRVIniFileIO.h"
#include "mediadb/errors/CDBErrorDlg.h"
#include "platform/base/CString.h"
#include "platform/files/FileApi.h"
#include "platform/files/PathConversion.h"
#include "rvdba/server/RVDBConnection.h"
#include "tests/mediadb/support/MediaDbTestEnv.h"
#include "ui/info/CMultiReq.h"

namespace {

using mediadb::test::MediaDbTestEnv;

std::string Report() {
  std::string text;
  CRVIniFileIO::ReadFile(CDBErrorDlg::ReportFilePath(), text);
  return text;
}

void RemoveReport() { DeleteFileA(CDBErrorDlg::ReportFilePath()); }

TEST(DatabaseErrorReport, TheReportHoldsIdentityMessageDetailsAndBothServiceLogs) {
  MediaDbTestEnv env;
  CString folder;
  ASSERT_EQ(rvdba::RVDBGetDatabaseLocation(folder), 0u);
  std::string linux;
  ASSERT_TRUE(platform::ToLinuxPath(std::string(folder.GetString()) + "\\KORP", linux));
  std::filesystem::create_directories(linux);
  std::ofstream(linux + "/rvdba_service.log") << "second log";
  std::ofstream(linux + "/korp_service.log") << "first log";

  ShowDatabaseErrorReport(0x8000000E, nullptr, "");
  ASSERT_EQ(env.user.asked.size(), 1u);
  EXPECT_NE(env.user.asked[0].find("The time limit for starting the database has expired."), std::string::npos);
  const std::string report = Report();
  const std::string dashes(38, '-');
  EXPECT_EQ(report.rfind(dashes + "\r\n+ DB-error\r\nTime: ", 0), 0u) << report;
  EXPECT_NE(report.find("\r\nProgram: "), std::string::npos);
  EXPECT_NE(report.find("\r\nVersion: "), std::string::npos);
  EXPECT_NE(report.find(dashes + "\r\n\r\nThe time limit for starting the database has expired.\r\n\r\n" + dashes +
                        "\r\n\r\nError code: 8000000e\n\n"),
            std::string::npos)
      << report;
  const size_t korp = report.find("\r\n" + dashes + "\r\n+ KORP_SERVICE.LOG\r\n" + dashes + "\r\n\r\nfirst log");
  const size_t rvdba = report.find("\r\n" + dashes + "\r\n+ RVDBA_SERVICE.LOG\r\n" + dashes + "\r\n\r\nsecond log");
  ASSERT_NE(korp, std::string::npos) << report;
  ASSERT_NE(rvdba, std::string::npos) << report;
  EXPECT_LT(korp, rvdba);
}

// The messages name this program wherever they name one.
TEST(DatabaseErrorReport, MessagesNameThisProgram) {
  MediaDbTestEnv env;
  const std::string product = GetVersionProductName().GetString();
  ASSERT_FALSE(product.empty());
  const struct {
    uint32_t code;
    std::string text;
  } cases[] = {
      {0x80000001, "Error in the " + product + " database."},
      {0x80000019, "contact the " + product + " support team."},
  };
  for (const auto& c : cases) {
    env.user.asked.clear();
    ShowDatabaseErrorReport(c.code, nullptr, "");
    ASSERT_EQ(env.user.asked.size(), 1u) << std::hex << c.code;
    EXPECT_NE(env.user.asked[0].find(c.text), std::string::npos) << env.user.asked[0];
    EXPECT_EQ(env.user.asked[0].find("%s"), std::string::npos) << env.user.asked[0];
  }
}

TEST(DatabaseErrorReport, ABatchShowsEachMessageOnce) {
  MediaDbTestEnv env;
  struct Case {
    const char* what;
    uint32_t code;
    bool batch;
    size_t shown;
  } cases[] = {
      {"a report twice in a batch", 0x80000024, true, 1},
      {"a report twice without a batch", 0x80000024, false, 2},
      {"the excluded-folder warning twice in a batch", 0x80000016, true, 1},
      {"the category message is no report", 5, true, 2},
      {"success shows nothing", 0, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    env.user.asked.clear();
    CMultiReq batch;
    ShowDatabaseErrorReport(c.code, c.batch ? &batch : nullptr, "Trip");
    ShowDatabaseErrorReport(c.code, c.batch ? &batch : nullptr, "Trip");
    EXPECT_EQ(env.user.asked.size(), c.shown);
  }
}

TEST(DatabaseErrorReport, ASilencedCodeStaysSilentAndWritesNoReport) {
  MediaDbTestEnv env;
  env.user.answers = {IDYES};
  ShowDatabaseErrorReport(0x80000012, nullptr, "");
  ASSERT_EQ(env.user.asked.size(), 1u);
  RemoveReport();
  ShowDatabaseErrorReport(0x80000012, nullptr, "");
  EXPECT_EQ(env.user.asked.size(), 1u);
  EXPECT_TRUE(Report().empty());
  env.user.answers = {IDNO};
  ShowDatabaseErrorReport(0x80000019, nullptr, "");
  EXPECT_EQ(env.user.asked.size(), 2u) << "another code still shows";
  EXPECT_FALSE(Report().empty());
}

TEST(DatabaseErrorReport, AWorkersReportIsShownOnTheGuiThreadWithoutTheWorkerWaiting) {
  MediaDbTestEnv env;
  RemoveReport();
  CMultiReq batch;
  std::thread worker([&] {
    ShowDatabaseErrorReport(0x80000013, &batch, "");
    ShowDatabaseErrorReport(0x80000013, &batch, "");
    rvdba::RVDBLogout();
  });
  worker.join();
  EXPECT_TRUE(env.user.asked.empty()) << "the worker went on before the report was shown";
  env.DrainUntil([&] { return !env.user.asked.empty(); });
  env.DrainOnce();
  ASSERT_EQ(env.user.asked.size(), 1u);
  EXPECT_NE(env.user.asked[0].find("The database could not be restored."), std::string::npos);
  EXPECT_NE(env.user.asked[0].find("Error code: 80000013"), std::string::npos) << env.user.asked[0];
  EXPECT_NE(Report().find("Error code: 80000013"), std::string::npos);
}

}  // namespace
