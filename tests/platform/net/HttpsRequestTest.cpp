// HTTPS requests against a server of the test's own on 127.0.0.1.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "platform/net/HttpsRequest.h"
#include "tests/support/HttpsTestServer.h"
#include "tests/support/Prerequisite.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"

namespace {

// Runs a table of URLs through HttpsPost with common options. A 404 counts as answered and keeps
// its body, while a refused, oversized or timed out request returns false with status 0 and an
// empty body.
TEST(HttpsRequest, AnswersRefusalsAndTimeOuts) {
  LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("openssl") && lumira::test::HaveProgram("python3"),
                      "openssl, python3");
  lumira::test::HttpsTestServer server;
  ASSERT_TRUE(server.Running());
  server.Answer("/list.php", "[WEB]\nA=b\n");
  server.Answer("/gone.php", "no", 404);
  // 3000 bytes exceed the maxBody of 2048 set below, so this answer must fail as a whole instead
  // of arriving cut short.
  server.Answer("/big.php", std::string(3000, 'x'));

  platform::HttpsOptions trusted;
  trusted.caFile = server.CaFile();
  trusted.timeoutMs = 2000;
  trusted.maxBody = 2048;
  const struct Case {
    const char* what;
    std::string url;
    bool trust;
    bool answered;
    long status;
    std::string body;
  } cases[] = {
      {"an answer", server.Url("/list.php"), true, true, 200, "[WEB]\nA=b\n"},
      {"a status is an answer", server.Url("/gone.php"), true, true, 404, "no"},
      {"an unknown certificate", server.Url("/list.php"), false, false, 0, ""},
      {"plain http is refused", "http://127.0.0.1/list.php", true, false, 0, ""},
      {"other schemes are refused", "file:///etc/passwd", true, false, 0, ""},
      {"an answer beyond the limit", server.Url("/big.php"), true, false, 0, ""},
      {"a server that never answers", server.Url("/silent"), true, false, 0, ""},
  };
  for (const Case& c : cases) {
    // A copy for this row, so that clearing the CA file for the unknown certificate does not carry
    // over to the rows after it.
    platform::HttpsOptions options = trusted;
    // The same URL succeeds in the first row, so the missing CA file is the only difference that
    // can make this one fail.
    if (!c.trust) options.caFile.clear();
    platform::HttpsResult result;
    EXPECT_EQ(platform::HttpsPost(c.url, options, result), c.answered) << c.what << ": " << result.error;
    EXPECT_EQ(result.status, c.status) << c.what;
    EXPECT_EQ(result.body, c.body) << c.what;
  }
}

TEST(HttpsRequest, PostsABodyAndEndsOnCancel) {
  LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("openssl") && lumira::test::HaveProgram("python3"),
                      "openssl, python3");
  lumira::test::HttpsTestServer server;
  ASSERT_TRUE(server.Running());
  server.Answer("/post", "<ok/>");
  platform::HttpsOptions options;
  options.caFile = server.CaFile();
  platform::HttpsResult result;
  ASSERT_TRUE(platform::HttpsPostBody(server.Url("/post"), "application/xml", "<a b=\"c\"/>", options, result))
      << result.error;
  EXPECT_EQ(result.body, "<ok/>");

  // Only the cancel can end this request: the server never answers and
  // the time-out lies far beyond any test run.
  std::atomic<bool> cancel{false};
  // The request reads the flag through this pointer while another thread sets it, so it is atomic
  // and has to outlive the call.
  options.cancel = &cancel;
  options.timeoutMs = 10 * 60 * 1000;
  // The 200 ms pause gives the request time to start, so that the cancel meets a running transfer.
  std::thread canceller([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    cancel = true;
  });
  EXPECT_FALSE(platform::HttpsPostBody(server.Url("/silent"), "application/xml", "<a/>", options, result));
  canceller.join();
  // The text tells a cancel apart from a time-out, which would also return false. The result still
  // held the first request's answer, so the error must be written anew.
  EXPECT_EQ(result.error, "cancelled");
}

// A long transfer goes on as long as it moves, however slowly; one that
// stalls either way ends with a message long before its overall time.
TEST(HttpsRequest, AStalledTransferEndsAndASlowOneFinishes) {
  LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("openssl") && lumira::test::HaveProgram("python3"),
                      "openssl, python3");
  lumira::test::HttpsTestServer server;
  ASSERT_TRUE(server.Running());
  lumira::test::TempDir dir;
  // 4u << 20 is 4194304 bytes, meant to outlast what the connection can buffer once the service
  // stops reading.
  const std::string upload = dir.write("video.bin", std::string(4u << 20, 'v'));
  platform::HttpsOptions options;
  options.caFile = server.CaFile();
  // 24 hours, or 86400000 ms: the overall limit cannot be what ends a row, which leaves the 2
  // second stall limit to do it.
  options.timeoutMs = 24L * 3600 * 1000;
  options.connectTimeoutMs = 10000;
  options.stallSeconds = 2;
  const struct {
    const char* what;
    // Wrapping the call lets one loop drive downloads and a file upload alike. The lambdas refer
    // to the server, options and path above, which therefore must live until the loop is done.
    std::function<bool(platform::HttpsResult&)> send;
    bool answered;
    size_t bodyBytes;
  } rows[] = {
      {"a download that stops", [&](platform::HttpsResult& r) { return platform::HttpsGet(server.Url("/stall"), options, r); },
       false, 0},
      {"an upload the service stops taking",
       [&](platform::HttpsResult& r) { return platform::HttpsPostFile(server.Url("/stall"), {}, upload, options, r); },
       false, 0},
      {"a slow download", [&](platform::HttpsResult& r) { return platform::HttpsGet(server.Url("/slow"), options, r); },
       true, 50000},
  };
  for (const auto& row : rows) {
    platform::HttpsResult result;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(row.send(result), row.answered) << row.what << ": " << result.error;
    // Two minutes is far above the stall limit yet far below the 24 hours, so passing shows that
    // the overall time played no part.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::minutes(2)) << row.what;
    // A stalled transfer must leave no partial body behind, while the slow one has to deliver all
    // 50000 bytes.
    EXPECT_EQ(result.body.size(), row.bodyBytes) << row.what;
    // The 2 in the message is the stallSeconds value set above; change both together.
    if (!row.answered) EXPECT_EQ(result.error, "the transfer stalled: nothing moved for 2 s") << row.what;
  }
}

}  // namespace
