// The clip trimmer: its arithmetic, then the real dialog on the headless
// display over a video ffmpeg makes (one colour a second), decoding on its
// worker, taking typed frames and storing the markers in the record and the
// media database.
#include "video/edit/CVideoEditDlg.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "files/manager/CTavikQZ.h"
#include "files/model/CFileInfo.h"
#include "platform/display/Display.h"
#include "platform/user/User.h"
#include "tests/mediadb/support/MediaDbTestEnv.h"
#include "tests/support/ColourVideo.h"
#include "tests/support/Prerequisite.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"
#include "video/files/RegisterVideoFiles.h"

namespace {

using lumira::test::ColourVideo;
using lumira::test::TempDir;
using D = CVideoEditDlg;

// When the markers clash, OrderMarkers keeps the first frame and moves the last one. In is held to
// 0..count - 1 and out to count at most, with out after in, so at least one frame remains: 500 and
// 10 of 250 become 249 and 250.
TEST(CVideoEditDlg, OkPutsTheMarkersInOrder) {
  const struct {
    const char* what;
    INT64 in, out, count, wantIn, wantOut;
  } rows[] = {
      {"in order", 50, 200, 250, 50, 200},
      {"a first frame above the last gives out = in + 1", 120, 80, 250, 120, 121},
      {"a first frame past the clip stays before its end", 500, 250, 250, 249, 250},
      {"a first frame past the clip with a low last frame", 500, 10, 250, 249, 250},
      {"a negative first frame", -4, 100, 250, 0, 100},
      {"a last frame past the clip", 10, 400, 250, 10, 250},
      {"both at the clip's ends", 0, 250, 250, 0, 250},
  };
  for (const auto& r : rows) {
    INT64 in = r.in, out = r.out;
    D::OrderMarkers(in, out, r.count);
    EXPECT_EQ(in, r.wantIn) << r.what;
    EXPECT_EQ(out, r.wantOut) << r.what;
    EXPECT_LT(in, out) << r.what;
  }
}

TEST(CVideoEditDlg, FramesBecomeStreamTimesAndTimeTexts) {
  // Stream times count 100 ns units: frame 50 at 25 fps is 2 s, or 20,000,000. A rate of 0 gives
  // time 0.
  EXPECT_EQ(D::FrameToStreamTime(50, 25, 250), 20000000);
  EXPECT_EQ(D::FrameToStreamTime(200, 25, 250), 80000000);
  EXPECT_EQ(D::FrameToStreamTime(0, 25, 250), 0);
  EXPECT_EQ(D::FrameToStreamTime(250, 25, 250), 100000000) << "the full length";
  EXPECT_EQ(D::FrameToStreamTime(10, 0, 250), 0) << "no rate";
  // Texts drop the fraction of a second: frame 24 at 25 fps is 0.96 s and still reads 00:00, and
  // 90 frames at 29.97 fps are just over 3 s. The hour part appears from 3600 s on.
  const struct {
    INT64 frame;
    double rate;
    const char* text;
  } times[] = {{0, 25, "00:00"}, {24, 25, "00:00"}, {25, 25, "00:01"}, {1525, 25, "01:01"},
               {25 * 3600, 25, "01:00:00"}, {25 * 3725, 25, "01:02:05"}, {90, 29.97, "00:03"}};
  for (const auto& t : times) EXPECT_EQ(D::TimeText(t.frame, t.rate), t.text) << t.frame;
}

TEST(CVideoEditDlg, MarkersOpenWhereTheStreamFactsPutThem) {
  const struct {
    const char* what;
    INT64 in, end, wantFirst, wantLast;
  } rows[] = {
      {"unset markers open at 0 and the frame count", 0, 0, 0, 100},
      {"the whole length", 0, 40000000, 0, 100},
      {"one and three seconds", 10000000, 30000000, 25, 75},
  };
  // An end of 0 counts as unset and becomes the frame count. Other times go through the rate:
  // 30,000,000 is 3 s, which at 25 fps is frame 75. The -1 start values show that both results are
  // written.
  for (const auto& r : rows) {
    INT64 first = -1, last = -1;
    D::InitialFrames(r.in, r.end, 25, 100, first, last);
    EXPECT_EQ(first, r.wantFirst) << r.what;
    EXPECT_EQ(last, r.wantLast) << r.what;
  }
}

void Pump() {
  MSG message;
  while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&message);
}

class Parent : public CWnd {
 public:
  Parent() { CreateEx(0, AfxRegisterWndClass(0), "main", WS_POPUP, 0, 0, 800, 600, nullptr, nullptr); }
  ~Parent() override { DestroyWindow(); }
};

class TrimmerTest : public testing::Test {
 protected:
  void SetUp() override {
    LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("ffmpeg"), "ffmpeg");
    RegisterVideoFiles();
    lumira::display::StartDisplay(lumira::display::DisplayKind::Headless);
    // 100 frames at 25 fps: red, lime, blue and white for a second each.
    const std::string made = lumira::test::MakeColourVideo(
        videos, "clip.avi", ColourVideo{{"red", "lime", "blue", "white"}, 25, "64x48", {"-c:v", "mjpeg"}});
    ASSERT_FALSE(made.empty());
    std::ifstream in(made, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    path = env.File("mnt/disk", "D:", "Videos/clip.avi", bytes);
    // The dialogs open from this record and OnOK writes the markers back into it, so it must be
    // filled before a test makes its dialog.
    ASSERT_EQ(GetTavikQZ()->GetFileInfo(path.c_str(), record.get(), FALSE, nullptr, FALSE, FALSE), 1);
  }
  void TearDown() override { lumira::display::StopDisplay(); }

  // Pumps until the marker's picture has the colour (channel by channel
  // within 40), at most 2,000 rounds.
  static bool Shows(D& dialog, int marker, COLORREF want) {
    // The picture is decoded on the worker thread, so the test pumps and looks again after 5 ms,
    // giving up after at least 10 s of sleeping. The margin of 40 allows for MJPEG being lossy: a
    // flat colour need not come back exactly.
    for (int i = 0; i < 2000; ++i) {
      Pump();
      COLORREF got = 0;
      if (dialog.GetPictureCentre(marker, got) && std::abs(GetRValue(got) - GetRValue(want)) < 40 &&
          std::abs(GetGValue(got) - GetGValue(want)) < 40 && std::abs(GetBValue(got) - GetBValue(want)) < 40)
        return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
  }
  static std::string Text(D& dialog, int id) {
    CString text;
    dialog.GetDlgItemText(id, text);
    return text.GetString();
  }

  TempDir videos;
  mediadb::test::MediaDbTestEnv env;
  mediadb::test::Record record;
  std::string path;
  Parent parent;
};

TEST_F(TrimmerTest, OpensAtTheClipsEndsAndDecodesBothFrames) {
  D dialog(record.get(), &parent);
  ASSERT_TRUE(dialog.Create(D::kTemplateId, &parent));
  ASSERT_EQ(dialog.GetOpenResult(), 0);
  EXPECT_EQ(dialog.GetFrameCount(), 100);
  EXPECT_EQ(dialog.GetInFrame(), 0);
  // The out marker is exclusive: 100 is one past the last frame, so its picture is the white of
  // frame 99.
  EXPECT_EQ(dialog.GetOutFrame(), 100);
  EXPECT_EQ(Text(dialog, D::kFirstFrameEdit), "0");
  EXPECT_EQ(Text(dialog, D::kLastFrameEdit), "100");
  EXPECT_EQ(Text(dialog, D::kLastTime), "00:04");
  EXPECT_TRUE(Shows(dialog, 0, RGB(255, 0, 0)));
  EXPECT_TRUE(Shows(dialog, 1, RGB(255, 255, 255))) << "the end shows the last frame";
  // A typed frame moves the marker and its picture.
  dialog.SetDlgItemText(D::kFirstFrameEdit, "60");
  // No pump stands between typing and reading, so the dialog has to take the text while
  // SetDlgItemText runs. Frame 60 is 2.4 s in, shown as 00:02, and lies in the blue second, frames
  // 50 to 74.
  EXPECT_EQ(dialog.GetInFrame(), 60);
  EXPECT_EQ(Text(dialog, D::kFirstTime), "00:02");
  EXPECT_TRUE(Shows(dialog, 0, RGB(0, 0, 255)));
  dialog.DestroyWindow();
  EXPECT_FALSE(dialog.IsWorkerRunning());
}

TEST_F(TrimmerTest, TypedFramesAreReadAndBounded) {
  D dialog(record.get(), &parent);
  ASSERT_TRUE(dialog.Create(D::kTemplateId, &parent));
  const struct {
    int edit;
    const char* typed;
    INT64 in, out;
    const char* shown;
  } rows[] = {
      {D::kFirstFrameEdit, "12x", 12, 100, "12"},
      {D::kFirstFrameEdit, "-3", 0, 100, "0"},
      {D::kFirstFrameEdit, "", 0, 100, ""},
      {D::kLastFrameEdit, "-5", 0, 100, "100"},
      {D::kLastFrameEdit, "250", 0, 100, "100"},
      {D::kLastFrameEdit, "40", 0, 40, "40"},
  };
  // One dialog takes the rows in turn, so each starts from the markers the row before left.
  // Letters after the digits are dropped and a frame out of range is replaced in the edit by the
  // one used, but an empty edit stays empty, so that a user can clear it and type anew.
  for (const auto& r : rows) {
    dialog.SetDlgItemText(r.edit, r.typed);
    EXPECT_EQ(dialog.GetInFrame(), r.in) << r.typed;
    EXPECT_EQ(dialog.GetOutFrame(), r.out) << r.typed;
    EXPECT_EQ(Text(dialog, r.edit), r.shown) << r.typed;
  }
  dialog.DestroyWindow();
}

TEST_F(TrimmerTest, OkStoresTheMarkersInTheRecordAndTheDatabase) {
  const struct {
    const char* first;
    const char* last;
    INT64 in, out;  // frames
  } rows[] = {
      {"25", "75", 25, 75},
      {"60", "30", 60, 61},
      {"500", "20", 99, 100},
  };
  for (const auto& r : rows) {
    D dialog(record.get(), &parent);
    ASSERT_TRUE(dialog.Create(D::kTemplateId, &parent));
    dialog.SetDlgItemText(D::kFirstFrameEdit, r.first);
    dialog.SetDlgItemText(D::kLastFrameEdit, r.last);
    dialog.OnOK();
    // OK stores the frames as OrderMarkers would leave them: 60 and 30 become 60 and 61, stored as
    // 24,000,000 and 24,400,000.
    const INT64 in = r.in * 400000, out = r.out * 400000;  // 40 ms a frame
    EXPECT_EQ(record->m_inMarker, in) << r.first;
    EXPECT_EQ(record->m_outMarker, out) << r.first;
    EXPECT_TRUE(record->m_streamFlags & CStreamInfo::InMarkerValid);
    // The query names no record, so it relies on the clip's row being the one in the table.
    EXPECT_EQ(mediadb::test::MediaDbTestEnv::IsqlValue("SELECT C_InMarker FROM T_StreamInfo;"), std::to_string(in));
    EXPECT_EQ(mediadb::test::MediaDbTestEnv::IsqlValue("SELECT C_OutMarker FROM T_StreamInfo;"), std::to_string(out));
    if (dialog.GetSafeHwnd()) dialog.DestroyWindow();
  }
  // The next trimmer opens where the last OK left the markers.
  D again(record.get(), &parent);
  ASSERT_TRUE(again.Create(D::kTemplateId, &parent));
  // The stored 39,600,000 comes back as frame 99, so a marker survives the way through stream time
  // without slipping a frame.
  EXPECT_EQ(again.GetInFrame(), 99);
  EXPECT_EQ(again.GetOutFrame(), 100);
  again.DestroyWindow();
}

TEST_F(TrimmerTest, RequestsMergePerMarkerAndTheWorkerStops) {
  D dialog(record.get(), &parent);
  ASSERT_TRUE(dialog.Create(D::kTemplateId, &parent));
  ASSERT_TRUE(Shows(dialog, 0, RGB(255, 0, 0)));
  // With the worker stopped nothing takes requests away, so the counts below do not depend on
  // timing.
  dialog.StopWorker();
  EXPECT_FALSE(dialog.IsWorkerRunning());
  // A long drag of both markers: each keeps one request, with its newest frame.
  for (INT64 frame = 0; frame < 90; ++frame) {
    dialog.SetMarkerFrame(0, frame);
    dialog.SetMarkerFrame(1, 100 - frame);
  }
  EXPECT_EQ(dialog.GetPendingRequests(0), 1u);
  EXPECT_EQ(dialog.GetPendingRequests(1), 1u);
  // Dragging does not hold the start marker behind the end marker: the last round asks for 89 and
  // 11, and the start still stands at 89.
  EXPECT_EQ(dialog.GetInFrame(), 89);
  dialog.DestroyWindow();
}

TEST_F(TrimmerTest, AFileThatIsNoVideoEndsWithThree) {
  const std::string words = env.File("mnt/disk", "D:", "Videos/words.avi", "no video here, only words");
  mediadb::test::Record text;
  GetTavikQZ()->GetFileInfo(words.c_str(), text.get(), FALSE, nullptr, FALSE, FALSE);
  D dialog(text.get(), &parent);
  // Nobody is there to close the dialog, so DoModal has to come back by itself when the file does
  // not open, and its result tells the caller why.
  EXPECT_EQ(dialog.DoModal(), D::kCannotOpen);
  EXPECT_FALSE(dialog.GetSafeHwnd());
}

}  // namespace
