// The video monitor's slideshow and video file sources: what their
// dialogs' answers write into slots 16 and 17 of a song.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/route/IMessageBoxRoute.h"
#include "engine/core/CVideoEngine.h"
#include "engine/core/EngineServices.h"
#include "engine/setup/CEffectSetupRecord.h"
#include "foundation/records/PlayerFileRecord.h"
#include "platform/files/PathConversion.h"
#include "playback/setup/CTessoSetup.h"
#include "playback/setup/SongSlot.h"
#include "tests/support/Prerequisite.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"
#include "video/clips/ClipSettings.h"
#include "video/clips/SongClipStreams.h"
#include "video/files/RegisterVideoFiles.h"
#include "video/monitor/CVideoMonitorDlg.h"
#include "video/sources/CVideoSourceManager.h"

namespace {

using Monitor = CVideoMonitorDlg;
// The bits of the option word that say where a slot's picture comes from. Masking with them shows
// that exactly one source is set; masking with their complement shows the remaining options, which
// a change of source must keep.
constexpr uint32_t kSlotSourceBits = clip::kSourceLive | clip::kSourceVisuals | clip::kSourceAvi |
                                     clip::kSourceStream | clip::kSourceSlideshow | clip::kSourceVideoFile;

// Answers the message boxes shown while it lives and keeps their count.
class MonitorSlotSourcesMessages : public IMessageBoxRoute {
 public:
  // Registered for as long as the object lives; the destructor takes the route out again, so no
  // later message box is sent to an object that is gone.
  MonitorSlotSourcesMessages() { SetMessageBoxRoute(this); }
  ~MonitorSlotSourcesMessages() override { SetMessageBoxRoute(nullptr); }
  // Answers at once with OK, so the code under test goes on without a window or a key press.
  int ShowMessageBox(LPCSTR, UINT) override {
    ++shown;
    return IDOK;
  }
  int shown = 0;
};

class MonitorSlotSources : public testing::Test {
 protected:
  // The streams are kept by the song's address, so they are dropped here, while the member still
  // exists; members are destroyed only after this body has run.
  ~MonitorSlotSources() override { SongClipStreams::Forget(&song); }
  CEffectSetupRecord& Slot(int source) { return *song.GetVideoSetup(source); }
  // A slot that held an AVI clip with some kept options, cleared as the
  // monitor clears it before every new source.
  CEffectSetupRecord& ClearedAviSlot(int source) {
    CEffectSetupRecord& slot = Slot(source);
    songslot::SetInt(slot.header, songslot::kUsed, 1);
    slot.SetLayerKind(songslot::kKindVideo);
    // One source bit that clearing must remove, together with three options that must survive it.
    clip::SetOptions(slot.block, clip::kSourceAvi | clip::kEndlessLoop | clip::kJumpIntoRange | 0x100000);
    Monitor::ClearSlotSource(song, source);
    return slot;
  }
  lumira::test::TempDir dir;
  // One song serves all rows of a test, which is why each row first brings its slot back to the
  // cleared state.
  CTessoSetup song;
};

// The rows alternate between the slots, and both refused rows come after an accepted one in the
// same slot. They therefore also show that nothing of the earlier slideshow is left behind.
TEST_F(MonitorSlotSources, TheSlideshowDialogsOkMakesTheSlotAPictureSource) {
  const std::string tooLong(300, 'x');
  const struct {
    const char* what;
    int source;
    std::string path;
    bool set;
  } rows[] = {
      {"a folder on B", CTessoSetup::kVideoSlot2, "C:\\pics\\a.jpg", true},
      {"one picture on A", CTessoSetup::kVideoSlot1, "C:\\pics\\b.jpg", true},
      {"no path", CTessoSetup::kVideoSlot2, "", false},
      {"a path longer than the slot's field", CTessoSetup::kVideoSlot1, tooLong, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    CEffectSetupRecord& slot = ClearedAviSlot(row.source);
    CSlideShowDlg::Values values;
    values.path = row.path;
    // True for slot B and false for slot A, so both values are seen to survive the way into the
    // slot and back.
    values.wholeFolder = row.source == CTessoSetup::kVideoSlot2;
    values.seconds = 4;
    values.fade = false;
    values.keepProportions = true;
    values.fadeMs = 750;
    ASSERT_EQ(Monitor::SetSlideshowSlotSource(song, row.source, values), row.set);
    // A refused path must leave the slot as the clearing left it: unused and without a source.
    if (!row.set) {
      EXPECT_EQ(songslot::GetInt(slot.header, songslot::kUsed), 0);
      EXPECT_EQ(Monitor::GetSourceType(&slot), Monitor::kSourceEmpty);
      continue;
    }
    const int root = songslot::GetInt(slot.header, songslot::kRootKey);
    EXPECT_EQ(root, row.source == CTessoSetup::kVideoSlot2 ? 83 : 47) << "a new song's root keys";
    EXPECT_EQ(songslot::GetInt(slot.header, songslot::kUsed), 1);
    EXPECT_EQ(slot.GetLayerKind(), songslot::kKindVideo);
    EXPECT_EQ(clip::Options(slot.block) & kSlotSourceBits, clip::kSourceSlideshow) << "no other source bit";
    EXPECT_EQ(clip::Options(slot.block) & ~kSlotSourceBits, clip::kEndlessLoop | clip::kJumpIntoRange | 0x100000u)
        << "the kept options stay";
    EXPECT_TRUE(clip::IsPlaying(slot.block));
    EXPECT_EQ(songslot::GetText(slot.header, songslot::kName, songslot::kNameBytes), "Bitmap as Video");
    EXPECT_EQ(songslot::GetInt(slot.fileRecord, PlayerFileRecord::Type), 13);
    // The slot answers to the twelve keys that end with its root: 36 to 47 for A and 72 to 83 for
    // B.
    EXPECT_EQ(songslot::GetInt(slot.header, songslot::kKeyLow), root - 11);
    EXPECT_EQ(songslot::GetInt(slot.header, songslot::kKeyHigh), root);
    // The message holds 0x90 in its lowest byte, the root key in the next and 0x7F in the third.
    // For A, 47 is 0x2F, which gives 0x7F2F90.
    EXPECT_EQ(Monitor::SourceNoteOn(slot), static_cast<LPARAM>(root * 256 + 0x7F0090));
    EXPECT_EQ(Monitor::GetSourceType(&slot), Monitor::kSourceSlideshow);
    // The dialog opens with what it stored.
    const CSlideShowDlg::Values back = Monitor::SlideshowValuesOf(slot);
    EXPECT_EQ(back.path, values.path);
    EXPECT_EQ(back.wholeFolder, values.wholeFolder);
    EXPECT_EQ(back.seconds, 4);
    EXPECT_FALSE(back.fade);
    EXPECT_TRUE(back.keepProportions);
    EXPECT_EQ(back.fadeMs, 750);
  }
  // Slot B was cleared and refused a source in the third row, yet its root key is still 83, or
  // 0x53: clearing a source does not touch the key.
  EXPECT_EQ(Monitor::SourceNoteOn(Slot(CTessoSetup::kVideoSlot2)), 0x7F5390);
}

// Renderer 0 is replaced by 1 when the slot becomes a visualisation, while 7 stays as it is.
TEST_F(MonitorSlotSources, TheVisualisationBecomesAPlayingSourceAndClearingTakesItsMasks) {
  const struct {
    int source;
    int32_t renderer, shownRenderer;
  } rows[] = {{CTessoSetup::kVideoSlot1, 0, 1}, {CTessoSetup::kVideoSlot2, 7, 7}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.source);
    CEffectSetupRecord& slot = ClearedAviSlot(row.source);
    // Set after the clearing, so the value that SetVisualSlotSource finds is the one of the row.
    slot.block[effectblock::kVisualRenderer] = row.renderer;
    Monitor::SetVisualSlotSource(song, row.source);
    const int root = songslot::GetInt(slot.header, songslot::kRootKey);
    EXPECT_EQ(songslot::GetInt(slot.header, songslot::kUsed), 1);
    EXPECT_EQ(slot.GetLayerKind(), songslot::kKindVideo);
    EXPECT_EQ(clip::Options(slot.block) & kSlotSourceBits, clip::kSourceVisuals);
    EXPECT_TRUE(clip::IsPlaying(slot.block));
    EXPECT_EQ(songslot::GetInt(slot.header, songslot::kKeyLow), root - 11);
    EXPECT_EQ(songslot::GetInt(slot.header, songslot::kKeyHigh), root);
    EXPECT_EQ(songslot::GetText(slot.fileRecord, PlayerFileRecord::DisplayName, PlayerFileRecord::PathSize),
              "Audio-visualisation");
    EXPECT_EQ(slot.block[effectblock::kVisualRenderer], row.shownRenderer) << "the absent component gives way";
    EXPECT_EQ(Monitor::GetSourceType(&slot), Monitor::kSourceVisuals);
    EXPECT_TRUE(song.IsModified());
    // Clearing a visualisation empties its effect masks.
    slot.block.SetMask(clip::kMasterEffect, CEffectMask(0x10));
    // Both masks are made non-zero first, so the zeros checked below can only come from clearing
    // the slot.
    slot.block.SetMask(clip::kMasterEffectCopy, CEffectMask(0x10));
    Monitor::ClearSlotSource(song, row.source);
    EXPECT_EQ(slot.block.GetMask(clip::kMasterEffect), CEffectMask(0));
    EXPECT_EQ(slot.block.GetMask(clip::kMasterEffectCopy), CEffectMask(0));
    EXPECT_EQ(Monitor::GetSourceType(&slot), Monitor::kSourceEmpty);
  }
}

TEST_F(MonitorSlotSources, AChosenVideoFileLoopsInTheSlotAndAFileWithoutPictureLeavesItEmpty) {
  LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("ffmpeg"), "ffmpeg");
  // Starts as a failure, so a program that never ran is not taken for one that succeeded.
  int status = -1;
  // Makes a one-second test picture of 32 x 24 at 25 frames a second, a real film small enough to
  // create anew on each run.
  lumira::test::RunProgram({"ffmpeg", "-v", "error", "-f", "lavfi", "-i", "testsrc=rate=25:duration=1:size=32x24",
                            "-c:v", "mpeg1video", dir.file("clip.mpg")},
                           &status);
  ASSERT_EQ(status, 0);
  // It has the same extension as the real film, so the refusal has to come from the contents and
  // not from the name.
  const std::string text = dir.write("notes.mpg", "not a film at all");
  // Must be in place before the first source is set, because the unreadable file brings up a
  // message box that would otherwise wait for an answer.
  MonitorSlotSourcesMessages messages;

  // The file and source kinds are registered and the services set before the engine is made and
  // asked to open a film.
  RegisterVideoFiles();
  RegisterVideoSources();
  engine::SetServices(EngineServices());
  CVideoEngine engine;
  CEffectSetupRecord& a = ClearedAviSlot(CTessoSetup::kVideoSlot1);
  ASSERT_TRUE(Monitor::SetVideoFileSlotSource(engine, song, CTessoSetup::kVideoSlot1,
                                              platform::ToDrivePath(dir.file("clip.mpg"))));
  EXPECT_EQ(Monitor::GetSourceType(&a), Monitor::kSourceVideoFile);
  EXPECT_EQ(songslot::GetInt(a.header, songslot::kUsed), 1);
  EXPECT_EQ(a.GetLayerKind(), songslot::kKindVideo);
  EXPECT_EQ(clip::Options(a.block) & kSlotSourceBits, clip::kSourceVideoFile);
  EXPECT_TRUE(clip::Options(a.block) & clip::kEndlessLoop);
  EXPECT_TRUE(clip::Options(a.block) & 0x100000u) << "the high option bits stay";
  EXPECT_TRUE(clip::IsPlaying(a.block));
  EXPECT_EQ(a.block[effectblock::kSourceHandle], 1) << "the engine's source of the slot";
  EXPECT_GT(a.block[clip::kLastFrame], 0) << "the file's frames";

  EXPECT_EQ(messages.shown, 0);

  // The second slot is tried on the same engine while slot A holds its film, so the failure is
  // seen in B alone.
  CEffectSetupRecord& b = ClearedAviSlot(CTessoSetup::kVideoSlot2);
  EXPECT_FALSE(Monitor::SetVideoFileSlotSource(engine, song, CTessoSetup::kVideoSlot2, platform::ToDrivePath(text)));
  EXPECT_EQ(b.block[effectblock::kSourceHandle], 0) << "the failed source went again";
  EXPECT_EQ(messages.shown, 1) << "the user is told the file cannot be played";
  EXPECT_EQ(songslot::GetInt(b.header, songslot::kUsed), 0);
  EXPECT_EQ(Monitor::GetSourceType(&b), Monitor::kSourceEmpty);
  EXPECT_FALSE(clip::IsPlaying(b.block));
  // An empty path is refused as well, as when no file was chosen.
  EXPECT_FALSE(Monitor::SetVideoFileSlotSource(engine, song, CTessoSetup::kVideoSlot2, ""));
}

}  // namespace
