// Network streams of stream slots: frames of a stream served over HTTPS on
// 127.0.0.1, the load and error pictures of a stream that cannot connect
// (one message, then silence), names of other schemes refused, and the
// release of a stream some time after it was let go.
#include "video/sources/CStreamSourceList.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "app/route/IMessageBoxRoute.h"
#include "platform/files/PathConversion.h"
#include "platform/user/User.h"
#include "platform/gdi/GdiTypes.h"
#include "tests/support/HttpsTestServer.h"
#include "tests/support/Prerequisite.h"
#include "tests/support/ProgramPalettes.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"
#include "tests/support/WaitUntil.h"
#include "video/sources/CWMServerStream.h"

namespace {

using lumira::test::RunProgram;
using lumira::test::TempDir;

// Registers itself as the message box route for as long as it lives, so messages land in `texts`
// instead of on the screen. Each test builds it before its stream list: locals are destroyed in
// reverse order, so the route is still in place while the list goes away.
class MessageLog : public IMessageBoxRoute {
 public:
  MessageLog() { SetMessageBoxRoute(this); }
  ~MessageLog() override { SetMessageBoxRoute(nullptr); }
  int ShowMessageBox(LPCSTR text, UINT) override {
    // A null text is kept as an empty string, since a std::string must not be built from a null
    // pointer.
    texts.push_back(text ? text : "");
    return IDOK;
  }
  std::vector<std::string> texts;
};

class StreamSourceListTest : public testing::Test {
 protected:
  // The palettes are made inside `folder`, a member, so they stay on disk for the whole test. A
  // fatal failure here keeps the test body from running.
  void SetUp() override {
    palette = lumira::test::MakeProgramPalettes(folder);
    ASSERT_FALSE(palette.empty());
  }
  std::string Palette() const { return palette; }
  TempDir folder;
  std::string palette;
};

// A picture is a header followed by its pixels, so the pointer can be read as the header itself.
// It is dereferenced unchecked: test for null first.
int WidthOf(const BYTE* picture) { return reinterpret_cast<const BITMAPINFOHEADER*>(picture)->biWidth; }

TEST_F(StreamSourceListTest, StreamsServeFramesAndAreReleasedLater) {
  LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("ffmpeg"), "ffmpeg");
  lumira::test::HttpsTestServer server;
  LUMIRA_REQUIRE_TOOL(server.Running(), "python3 and openssl for the test server");
  TempDir dir;
  int status = -1;
  RunProgram({"ffmpeg", "-v", "error", "-f", "lavfi", "-i", "testsrc=size=96x64:rate=25:duration=2", "-c:v",
              "mpeg2video", "-f", "mpegts", dir.file("live.ts")},
             &status);
  ASSERT_EQ(status, 0);
  server.Answer("/live.ts", lumira::test::TempDir::read(dir.file("live.ts")));
  const std::string url = server.Url("/live.ts");

  MessageLog log;
  CStreamSourceList list(Palette(), 200);
  ASSERT_NE(list.GetLoadPicture(), nullptr);
  ASSERT_NE(list.GetErrorPicture(), nullptr);
  // With FALSE the call only looks a stream up; an unknown name gives null and starts no
  // connection.
  EXPECT_EQ(list.GetStreamFrame(url.c_str(), FALSE), nullptr) << "not made without create";
  const BYTE* frame = list.GetStreamFrame(url.c_str(), TRUE);
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(WidthOf(frame), 96);
  EXPECT_EQ(reinterpret_cast<const BITMAPINFOHEADER*>(frame)->biBitCount, 24);
  EXPECT_EQ(list.GetStreamState(url.c_str()), CWMServerStream::kRunning);
  // Ten requests without a pause come faster than a 25 fps stream has new frames, and each must
  // still be given a picture.
  for (int i = 0; i < 10; ++i) ASSERT_NE(list.GetStreamFrame(url.c_str(), FALSE), nullptr) << i;
  list.PauseStream(url.c_str());
  // Pausing takes the stream from running back to connected; it stays in the list and is not
  // dropped.
  EXPECT_EQ(list.GetStreamState(url.c_str()), CWMServerStream::kConnected);
  EXPECT_TRUE(log.texts.empty());

  // Taken again before its time is up, the stream stays.
  list.ScheduleRelease(url.c_str());
  ASSERT_NE(list.GetStreamFrame(url.c_str(), FALSE), nullptr);
  list.ScheduleRelease(url.c_str());
  // The state is -1 once the list no longer knows the name. The wait polls the state and not the
  // frame, because asking for a frame would take the stream again and put off its release.
  EXPECT_TRUE(lumira::test::WaitUntil([&] { return list.GetStreamState(url.c_str()) == -1; }))
      << "gone after the delay";
}

TEST_F(StreamSourceListTest, AStreamThatCannotConnectShowsOneMessageThenTheErrorPicture) {
  MessageLog log;
  CStreamSourceList list(Palette(), 200);
  // All the names go through the same list, so each one must keep its own count of attempts and
  // its own failed state.
  const struct {
    const char* what;
    const char* name;
  } cases[] = {
      {"nothing listens", "http://127.0.0.1:9/none.ts"},
      {"a local file is no network stream", "file:///etc/hostname"},
      {"nor is a list of files", "concat:/etc/hostname|/etc/hostname"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Emptied per case, so that the count of one below belongs to this name alone.
    log.texts.clear();
    EXPECT_EQ(list.GetStreamFrame(c.name, TRUE), list.GetLoadPicture()) << "first attempt";
    ASSERT_EQ(log.texts.size(), 1u);
    // rfind with start position 0 can match only at the very beginning, which makes this a test
    // for the prefix; the rest of the text is free to vary.
    EXPECT_EQ(log.texts[0].rfind("Can't connect to video stream", 0), 0u) << log.texts[0];
    EXPECT_EQ(list.GetStreamFrame(c.name, TRUE), list.GetErrorPicture()) << "second attempt";
    EXPECT_EQ(list.GetStreamFrame(c.name, TRUE), list.GetErrorPicture());
    // Asked with create set, a failed stream is still kept under its name, which is how later
    // requests get the error picture without another message.
    EXPECT_EQ(list.GetStreamState(c.name), CWMServerStream::kFailed);
    EXPECT_EQ(log.texts.size(), 1u) << "no second message";
  }
  // Without its pictures the list still answers.
  CStreamSourceList bare(Palette() + "\\missing", 200);
  EXPECT_EQ(bare.GetLoadPicture(), nullptr);
  EXPECT_EQ(bare.GetErrorPicture(), nullptr);
}

}  // namespace
