#include "rvdba/frame/CRetryFrame.h"

#include <gtest/gtest.h>

#include <functional>

#include "rvdba/client/FbStatement.h"
#include "rvdba/frame/CDefaultExceptionHandler.h"
#include "rvdba/frame/CIBPPExtensionException.h"
#include "rvdba/frame/RVDBResult.h"
#include "tests/rvdba/support/TestDatabase.h"

namespace rvdba {
namespace {

// Retries as long as told, leaving a fixed result.
struct ScriptedHandler final : IRVDBExceptionHandler {
  bool retry = true;
  uint32_t result = 0;
  int calls = 0;
  bool HandleException(const fb::FbException&, CRetryState& state) override {
    ++calls;
    state.result = result;
    return retry;
  }
};

TEST(CRetryFrame, GivesUpAfterTwentyRetries) {
  const struct {
    uint32_t handlerResult;
    uint32_t expected;
  } cases[] = {{0, RVDB_E_FAIL}, {RVDB_E_LOCK_TIMEOUT, RVDB_E_LOCK_TIMEOUT}};
  for (const auto& c : cases) {
    ScriptedHandler handler;
    handler.result = c.handlerResult;
    int attempts = 0, rollbacks = 0, prepares = 0;
    CRetryFrame frame(handler);
    frame.Prepare([&] { ++prepares; }).Rollback([&] { ++rollbacks; });
    const uint32_t result = frame.Run([&]() -> uint32_t {
      ++attempts;
      throw fb::FbException("work", "failing");
    });
    EXPECT_EQ(result, c.expected);
    EXPECT_EQ(attempts, 21);
    EXPECT_EQ(prepares, 21);
    EXPECT_EQ(rollbacks, 1) << "a given-up operation is rolled back";
  }
}

TEST(CRetryFrame, LibraryExceptionIsNotRetried) {
  CDefaultExceptionHandler handler;
  int attempts = 0;
  const uint32_t result = CRetryFrame(handler).Run([&]() -> uint32_t {
    ++attempts;
    throw CIBPPExtensionException("CWrite::SetPath", "no valid path!", RVDB_E_INVALIDARG);
  });
  EXPECT_EQ(result, RVDB_E_INVALIDARG);
  EXPECT_EQ(attempts, 1);
}

TEST(CIBPPExtensionException, ReportsItsErrorCodeAsTheEngineCode) {
  const struct {
    const char* what;
    std::function<void()> raise;
    uint32_t code;
  } cases[] = {
      {"invalid argument", [] { throw CIBPPExtensionException("CWrite::SetPath", "no valid path!", RVDB_E_INVALIDARG); },
       RVDB_E_INVALIDARG},
      {"lock timeout", [] { throw CIBPPExtensionException("origin", "message", RVDB_E_LOCK_TIMEOUT); },
       RVDB_E_LOCK_TIMEOUT},
      {"out of memory", [] { ThrowOutOfMemory("file.cpp", 12); }, RVDB_E_OUTOFMEMORY},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      c.raise();
      ADD_FAILURE() << "nothing thrown";
    } catch (const fb::FbException& error) {
      const fb::FbException copy = error;  // thrown by value, read through the base
      EXPECT_EQ(static_cast<uint32_t>(copy.EngineCode()), c.code);
      EXPECT_EQ(copy.SqlCode(), CIBPPExtensionException::kSqlCode);
      EXPECT_EQ(dynamic_cast<const CIBPPExtensionException&>(error).ErrorCode(), c.code);
    }
  }
}

TEST(CRetryFrame, SuccessAfterRetryReturnsTheWorksValue) {
  ScriptedHandler handler;
  int attempts = 0;
  CRetryFrame frame(handler);
  EXPECT_EQ(frame.Run([&]() -> uint32_t {
    if (++attempts < 3) throw fb::FbException("work", "transient");
    return RVDB_S_ALREADY_EXISTS;
  }), RVDB_S_ALREADY_EXISTS);
  EXPECT_EQ(frame.Retries(), 2);
}

TEST(CRetryFrame, LockConflictGivesUpWithLockTimeoutAndRollsBack) {
  test::TestDatabase t;
  fb::FbStatement setup(t.Db(), t.Tr());
  setup.ExecuteImmediate("CREATE TABLE T_Row(K INT, V INT)");
  t.Renew();
  setup.ExecuteImmediate("INSERT INTO T_Row VALUES (1, 0)");
  setup.ExecuteImmediate("INSERT INTO T_Row VALUES (2, 0)");
  t.Renew();

  auto other = t.Attach();
  fb::FbTransaction holder(t.Db(), fb::TAM::amWrite, fb::TIL::ilReadCommitted, fb::TLR::lrNoWait);
  holder.Start();
  fb::FbStatement(t.Db(), holder, "UPDATE T_Row SET V = 1 WHERE K = 1").Execute();

  fb::FbTransaction tr(*other, fb::TAM::amWrite, fb::TIL::ilReadCommitted, fb::TLR::lrNoWait);
  CDefaultExceptionHandler handler;
  CRetryFrame frame(handler);
  frame.Prepare([&] { tr.Start(); }).Rollback([&] { tr.Rollback(); });
  const uint32_t result = frame.Run([&]() -> uint32_t {
    fb::FbStatement(*other, tr, "UPDATE T_Row SET V = 5 WHERE K = 2").Execute();
    fb::FbStatement(*other, tr, "UPDATE T_Row SET V = 2 WHERE K = 1").Execute();
    tr.Commit();
    return RVDB_OK;
  });
  EXPECT_EQ(result, RVDB_E_LOCK_TIMEOUT);
  EXPECT_FALSE(tr.Started());
  holder.Commit();

  fb::FbStatement check(t.Db(), t.Tr(), "SELECT V FROM T_Row WHERE K = 2");
  t.Renew();
  check.Prepare("SELECT V FROM T_Row WHERE K = 2");
  check.Execute();
  ASSERT_TRUE(check.Fetch());
  int32_t v = -1;
  check.Get(1, v);
  EXPECT_EQ(v, 0) << "nothing of the failed attempts was committed";
}

}  // namespace
}  // namespace rvdba
