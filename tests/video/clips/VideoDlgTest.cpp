// The video dialog on slot 16 or 17 of a song: the typed frames, the
// ranges it divides, the note names, a clip loaded and cancelled again, and
// the main window's edit of the slot around it.
#include "video/clips/CVideoDlg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/setup/CEffectSetupRecord.h"
#include "gfx/dib/CRV_DIB.h"
#include "platform/base/ResourceStrings.h"
#include "platform/gdi/Gdi.h"
#include "platform/files/PathConversion.h"
#include "platform/user/CommonControls.h"
#include "platform/user/Controls.h"
#include "platform/user/User.h"
#include "playback/setup/CTessoSetup.h"
#include "playback/setup/SongSlot.h"
#include "skin/controls/fader/CRV_Fader.h"
#include "skin/render/CRV_FaderGUIBase.h"
#include "tests/support/Prerequisite.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"
#include "tests/ui/dialogs/ScriptedDialog.h"
#include "video/avi/CSongAviStreams.h"
#include "video/clips/ClipSettings.h"
#include "video/clips/RegisterVideoClips.h"
#include "video/clips/SongClipStreams.h"

namespace {

using ClipDlg = CVideoDlg;
namespace pfr = PlayerFileRecord;
using lumira::test::RunProgram;
using lumira::test::TempDir;

// Stands first in each test that runs ffmpeg, ahead of the call that makes the clip.
#define REQUIRE_FFMPEG() LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("ffmpeg"), "ffmpeg")

std::string ClipItemText(CWnd& dialog, int id) {
  CString text;
  dialog.GetDlgItemText(id, text);
  return text.GetString();
}

// The display name changes as soon as a clip is loaded or taken away, so the tests use it to see
// what the slot holds.
std::string SlotName(CEffectSetupRecord& slot) {
  return songslot::GetText(slot.fileRecord, pfr::DisplayName, pfr::PathSize);
}

// Gives each test a fresh song and a temporary folder. Tests either run the dialog on a copy of a
// slot's block or let EditVideoSetup edit the slot itself; in both cases the clip's streams are
// kept in SongClipStreams under the song's address.
class VideoDialog : public testing::Test {
 protected:
  // The streams are found by the song's address, not owned by the song object. They are dropped
  // here because a destructor's body runs before the members are destroyed, while the address
  // still belongs to this song.
  ~VideoDialog() override { SongClipStreams::Forget(&song); }
  CEffectSetupRecord& Slot(int index = 16) { return *song.GetVideoSetup(index); }
  // A 1-second MJPEG clip of 25 frames; its drive path.
  std::string Clip() {
    // Starts as a failure, so a run that never reports a status does not pass for a success.
    int status = -1;
    RunProgram({"ffmpeg", "-v", "error", "-f", "lavfi", "-i", "testsrc=rate=25:duration=1:size=32x24", "-c:v",
                "mjpeg", dir.file("clip.avi")},
               &status);
    EXPECT_EQ(status, 0);
    // LoadClip is given a drive path with backslashes, the form from which the dialog later takes
    // its initial folder.
    return platform::ToDrivePath(dir.file("clip.avi"));
  }
  // Declared before the song and therefore destroyed after it, so the folder outlives the song
  // that refers to files in it.
  TempDir dir;
  CTessoSetup song;
};

TEST(VideoDialogTexts, RootNotesAndTypedFrames) {
  // The octave is the key divided by 12, less 2: 60 / 12 - 2 = 3 gives C3, and 127 = 10 * 12 + 7
  // gives G in octave 8. A sharp puts '#' in place of the blank, so the text keeps its length.
  EXPECT_EQ(ClipDlg::RootNoteText(60), "Note: C3");
  EXPECT_EQ(ClipDlg::RootNoteText(0), "Note: C-2");
  EXPECT_EQ(ClipDlg::RootNoteText(127), "Note: G8");
  EXPECT_EQ(ClipDlg::RootNoteText(61), "Note:#C3");
  const struct {
    const char* text;
    // A dot is skipped as a thousands separator, and reading stops at the first other character
    // that is not a digit: "12x" gives 12 and "x12" gives 0. A number too large for an int is held
    // at 0x7FFFFFFF.
    int value;
  } frames[] = {{"1.234", 1234}, {"12x", 12}, {"", 0}, {"x12", 0}, {"99999999999", 0x7FFFFFFF}};
  for (const auto& row : frames) EXPECT_EQ(ClipDlg::ParseFrameText(row.text), row.value) << row.text;
}

TEST_F(VideoDialog, TheModeMakesTheSlotVideoOneOrTwo) {
  const struct {
    // Each mode gets an octave of twelve keys of its own, 36 to 47 or 72 to 83, and the root key
    // is the highest of them.
    int slot, mode, low, high;
  } rows[] = {{16, 1, 36, 47}, {17, 2, 72, 83}};
  for (const auto& row : rows) {
    CEffectBlock settings = Slot(row.slot).block;
    // The constructor alone does the work, so the dialog is not run. It writes the key range into
    // the song's slot at once, while the mode goes into the dialog's working copy.
    ClipDlg dialog(settings, "", row.mode, &song, nullptr);
    EXPECT_EQ(songslot::GetInt(Slot(row.slot).header, songslot::kKeyLow), row.low);
    EXPECT_EQ(songslot::GetInt(Slot(row.slot).header, songslot::kKeyHigh), row.high);
    EXPECT_EQ(songslot::GetInt(Slot(row.slot).header, songslot::kRootKey), row.high);
    EXPECT_EQ(songslot::GetInt(Slot(row.slot).header, songslot::kType), 2);
    EXPECT_EQ(dialog.GetWorking()[clip::kDialogMode], row.mode);
  }
}

TEST_F(VideoDialog, DivideSharesTheClipAmongTheCheckedRanges) {
  const struct {
    const char* what;
    // The last frame counts from 0, so 99 means 100 frames. Shared among three ranges that is 100
    // / 3 = 33 each: 0 to 32, 33 to 65 and 66 to 98, with frame 99 left over. With a last frame of
    // 1 there are 2 frames for three ranges, 2 / 3 = 0, and nothing is changed.
    int lastFrame;
    std::vector<int> checked;
    std::vector<std::pair<int, int>> ranges;  // of the checked ones, in order; none: unchanged
  } rows[] = {
      {"three ranges over 100 frames", 99, {0, 2, 5}, {{0, 32}, {33, 65}, {66, 98}}},
      {"none changes nothing", 99, {}, {}},
      {"more ranges than frames change nothing", 1, {0, 1, 2}, {}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    CEffectBlock settings = Slot().block;
    settings[clip::kFirstFrame] = 0;
    settings[clip::kLastFrame] = row.lastFrame;
    clip::SetOption(settings, clip::kJumpIntoRange, true);
    // Each range starts with values that depend on k, so a range that should stay unchanged can be
    // told from one that was rewritten or mixed up with its neighbour.
    for (int k = 0; k < clip::kRanges; ++k) {
      settings[clip::kRangeEnabled + k] = 0;
      settings[clip::kRangeStart + k] = 10 + k;
      settings[clip::kRangeEnd + k] = 20 + k;
    }
    for (int k : row.checked) settings[clip::kRangeEnabled + k] = 1;
    ui_test::ScriptedBox<ClipDlg> dialog(settings, "", 1, &song, nullptr);
    std::vector<std::string> edits;
    dialog.onShown = [&](ClipDlg& self) {
      self.SendMessage(WM_COMMAND, MAKEWPARAM(ClipDlg::kDivide, BN_CLICKED), 0);
      // The edits have to be read here, as the controls are gone once DoModal has returned.
      for (int k : row.checked) edits.push_back(ClipItemText(self, ClipDlg::kEndEdit + k));
      self.EndDialog(IDOK);
    };
    ASSERT_EQ(dialog.DoModal(), IDOK);
    const CEffectBlock& result = dialog.GetWorking();
    // k runs over all ranges, while n counts the checked ones passed so far and indexes the
    // expected ranges and the edit texts. In the first row k = 0, 2 and 5 use n = 0, 1 and 2. A
    // row without expected ranges treats every range as unchanged, and n stays 0.
    for (int k = 0, n = 0; k < clip::kRanges; ++k) {
      const bool checked = result[clip::kRangeEnabled + k] != 0 && !row.ranges.empty();
      const int start = checked ? row.ranges[n].first : 10 + k, end = checked ? row.ranges[n].second : 20 + k;
      EXPECT_EQ(result[clip::kRangeStart + k], start) << k;
      EXPECT_EQ(result[clip::kRangeEnd + k], end) << k;
      if (checked) EXPECT_EQ(ClipDlg::ParseFrameText(edits[n].c_str()), end) << "the edit shows it too";
      n += checked;
    }
  }
}

TEST_F(VideoDialog, TypedRangesAreStoredAndTheEditsFollowTheirBoxes) {
  CEffectBlock settings = Slot().block;
  // Leaves room for frame 1234 inside the clip.
  settings[clip::kLastFrame] = 5000;
  ui_test::ScriptedBox<ClipDlg> dialog(settings, "", 1, &song, nullptr);
  bool editOn = true, editOff = false;
  dialog.onShown = [&](ClipDlg& self) {
    // Setting an edit's text notifies the dialog just as typing does, so no message has to be sent
    // by hand for the edits.
    self.SetDlgItemText(ClipDlg::kStartEdit + 1, "1.234");
    self.SetDlgItemText(ClipDlg::kEndEdit + 1, "12x");
    self.SendMessage(WM_COMMAND, MAKEWPARAM(ClipDlg::kJumpIntoRange, BN_CLICKED), 0);
    // A WM_COMMAND sent by hand does not toggle the box as a real click would. The state is
    // therefore set first, and the message then makes the handler read it.
    self.CheckDlgButton(ClipDlg::kJumpIntoRange, BST_CHECKED);
    self.SendMessage(WM_COMMAND, MAKEWPARAM(ClipDlg::kJumpIntoRange, BN_CLICKED), 0);
    self.CheckDlgButton(ClipDlg::kRangeCheck + 3, BST_UNCHECKED);
    self.SendMessage(WM_COMMAND, MAKEWPARAM(ClipDlg::kRangeCheck + 3, BN_CLICKED), 0);
    // Must be asked while the window exists, hence the variable that is checked after DoModal.
    editOff = ::IsWindowEnabled(self.GetDlgItem(ClipDlg::kStartEdit + 3)->m_hWnd) != FALSE;
    self.CheckDlgButton(ClipDlg::kRangeCheck + 3, BST_CHECKED);
    self.SendMessage(WM_COMMAND, MAKEWPARAM(ClipDlg::kRangeCheck + 3, BN_CLICKED), 0);
    editOn = ::IsWindowEnabled(self.GetDlgItem(ClipDlg::kStartEdit + 3)->m_hWnd) != FALSE;
    self.SetDlgItemText(ClipDlg::kStartEdit + 2, "");
    self.EndDialog(IDOK);
  };
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.GetWorking()[clip::kRangeStart + 1], 1234);
  // Parsing stops at the 'x'. The end 12 lies before the start 1234 and is still stored as typed.
  EXPECT_EQ(dialog.GetWorking()[clip::kRangeEnd + 1], 12);
  EXPECT_EQ(dialog.GetWorking()[clip::kRangeStart + 2], 0);
  EXPECT_FALSE(editOff);
  EXPECT_TRUE(editOn);
  EXPECT_TRUE(clip::Options(dialog.GetWorking()) & clip::kJumpIntoRange);
}

TEST_F(VideoDialog, ALoadedClipSetsTempoAndLoopAndCancelTakesItAwayAgain) {
  REQUIRE_FFMPEG();
  const std::string path = Clip();
  // Differs from the 120 that loading sets, so the change of tempo can be seen.
  songslot::SetFloat(Slot().header, songslot::kTempo, 90.0f);
  CEffectBlock settings = Slot().block;
  // Loading may replace only the source kind here. The high bits and kJumpIntoRange have to
  // survive, and the endless loop is added.
  clip::SetOptions(settings, 0xFFF00000u | clip::kSourceStream | clip::kJumpIntoRange);
  ui_test::ScriptedBox<ClipDlg> dialog(settings, "", 1, &song, nullptr);
  dialog.onShown = [&](ClipDlg& self) {
    EXPECT_EQ(ClipItemText(self, ClipDlg::kTempoEdit), "90");
    ASSERT_TRUE(self.LoadClip(path));
    ASSERT_NE(self.GetPreview().GetSafeHwnd(), nullptr);
    ASSERT_NE(self.GetPreview().GetClipSettings(), nullptr);
    // 25 frames counted from 0 end at 24.
    EXPECT_EQ((*self.GetPreview().GetClipSettings())[clip::kLastFrame], 24) << "the preview plays the new clip";
    EXPECT_EQ(ClipItemText(self, ClipDlg::kTempoEdit), "120");
    EXPECT_EQ(self.IsDlgButtonChecked(ClipDlg::kEndlessLoop), BST_CHECKED);
    // LoadClip writes to the song's slot at once and does not wait for OK, which is why Cancel has
    // something to take away.
    EXPECT_EQ(SlotName(Slot()), "clip.avi");
    char title[300] = {};
    self.GetWindowText(title, sizeof title);
    EXPECT_STREQ(title, "Video dialog Video: clip.avi");
    EXPECT_TRUE(::IsWindowEnabled(self.GetDlgItem(IDCANCEL)->m_hWnd)) << "the slot held no clip";
    self.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
  };
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  const CEffectBlock& loaded = dialog.GetWorking();
  // Cancel removes the clip's name and streams from the slot, but the tempo set by the load stays
  // at 120 and does not return to 90. The working block also still describes the loaded clip.
  EXPECT_EQ(songslot::GetFloat(Slot().header, songslot::kTempo), 120.0f);
  EXPECT_EQ(clip::Options(loaded), 0xFFF00000u | clip::kSourceAvi | clip::kJumpIntoRange | clip::kEndlessLoop)
      << "the old source kind gives way";
  EXPECT_EQ(loaded[clip::kFirstFrame], 0);
  EXPECT_EQ(loaded[clip::kLastFrame], 24);
  EXPECT_EQ(loaded[clip::kNewlyLoaded], 1);
  EXPECT_EQ(loaded[clip::kCurrentFrame], 0);
  EXPECT_EQ(dialog.GetInitialFolder(), path.substr(0, path.find_last_of('\\')));
  EXPECT_EQ(SlotName(Slot()), "No file loaded");
  // A stream number of -1 marks a slot without a stream.
  EXPECT_EQ(SongClipStreams::Of(&song)->Slot(16).first, -1) << "its streams went";
}

TEST_F(VideoDialog, EditingTheSlotTakesTheClipOnOkAndEmptiesItWithout) {
  REQUIRE_FFMPEG();
  const std::string path = Clip();
  // Slot 17 plays: it pauses while 16 is edited and plays again afterwards.
  Slot(17).SetLayerKind(songslot::kKindVideo);
  clip::SetPlaying(Slot(17).block, true);
  bool pausedMeanwhile = false;
  // Cancel keeps the song as it was.
  video_clips::EditVideoSetup(&song, 16, 1, nullptr, [](ClipDlg&) -> INT_PTR { return IDCANCEL; });
  // Has to be checked before the edits that end with OK, because those mark the song as modified.
  EXPECT_FALSE(song.IsModified()) << "nothing was taken";
  // OK with a clip: the slot becomes a video.
  video_clips::EditVideoSetup(&song, 16, 1, nullptr, [&](ClipDlg& self) -> INT_PTR {
    // The callback takes the place of the running dialog, and the pause can be observed only from
    // inside it: slot 17 plays again once EditVideoSetup has returned.
    pausedMeanwhile = !clip::IsPlaying(Slot(17).block);
    EXPECT_TRUE(self.LoadClip(path));
    return IDOK;
  });
  EXPECT_TRUE(pausedMeanwhile);
  EXPECT_TRUE(clip::IsPlaying(Slot(17).block));
  EXPECT_EQ(Slot(16).GetLayerKind(), songslot::kKindVideo);
  EXPECT_EQ(songslot::GetInt(Slot(16).header, songslot::kUsed), 1);
  EXPECT_TRUE(clip::Options(Slot(16).block) & clip::kSourceAvi);
  EXPECT_EQ(Slot(16).block[clip::kNewlyLoaded], 1) << "OK on a dialog that never ran leaves it";
  // Taken from the clip, which was made with 25 frames a second.
  EXPECT_EQ(Slot(16).block[effectblock::kFramesPerSecond], 25);
  EXPECT_TRUE(song.IsModified()) << "the song asks to be saved";
  // OK on a dialog that loaded nothing empties that slot only.
  video_clips::EditVideoSetup(&song, 16, 1, nullptr, [](ClipDlg&) -> INT_PTR { return IDOK; });
  EXPECT_NE(Slot(16).GetLayerKind(), songslot::kKindVideo);
  EXPECT_EQ(Slot(17).GetLayerKind(), songslot::kKindVideo);
}

TEST_F(VideoDialog, TheFrameSliderRunsOverTheClipsFramesWithItsThreePictures) {
  // The program's pictures, each of its own width: track, thumb, thumb at
  // its default place.
  const std::string oldStrings = ResourceStrings::Instance().GetPath();
  // The path belongs to a shared instance. It is redirected before the dialog is created, so that
  // the slider finds the pictures, and it is set back at the end for the tests that follow.
  ResourceStrings::Instance().SetPath(dir.file("strings.txt"));
  std::filesystem::create_directories(dir.path() / "bitmaps");
  const struct {
    UINT id;
    // Three different widths, so a picture used in the wrong role would be noticed by its size.
    int width;
  } pictures[] = {{ClipDlg::kSliderTrackPicture, 60}, {ClipDlg::kSliderThumbPicture, 9}, {ClipDlg::kSliderDefaultThumbPicture, 7}};
  for (const auto& picture : pictures) {
    BITMAPINFO info{};
    info.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), picture.width, -20, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(bitmap, nullptr);
    ASSERT_TRUE(SaveBitmapToPng(bitmap, dir.file("bitmaps/" + std::to_string(picture.id) + ".png").c_str(), FALSE));
    DeleteObject(bitmap);
  }
  CEffectBlock settings = Slot().block;
  settings[clip::kLastFrame] = 99;
  ui_test::ScriptedBox<ClipDlg> dialog(settings, "", 1, &song, nullptr);
  dialog.onShown = [&](ClipDlg& self) {
    CRV_Fader* slider = self.GetFrameSlider();
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->GetMaximum(), 99);
    CRV_FaderGUIBase* look = slider->GetRenderer();
    ASSERT_NE(look, nullptr);
    // In the same order as `pictures`, so index i pairs each image with the file it was made from.
    const SmartPointer<CRV_DIB> shown[] = {look->GetBackgroundDib(), look->GetThumbDib(), look->GetThumbDefaultDib()};
    for (size_t i = 0; i < 3; ++i) {
      ASSERT_TRUE(shown[i]) << pictures[i].id;
      EXPECT_EQ(shown[i]->GetWidth(), pictures[i].width) << pictures[i].id;
    }
    // Moving it makes the preview jump to the frame.
    slider->SetPos(40, false, true);
    // Empties the message queue, so that a notification still waiting there reaches the dialog
    // before the working block is checked.
    MSG message;
    while (::PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessage(&message);
    // The slider does not set the current frame itself. It leaves the target frame and a request
    // flag in the block.
    EXPECT_EQ(self.GetWorking()[clip::kJumpFrame], 40);
    EXPECT_EQ(self.GetWorking()[clip::kJumpRequest], 1);
    self.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
  };
  dialog.DoModal();
  ResourceStrings::Instance().SetPath(oldStrings);
}

TEST_F(VideoDialog, AnMpegFileBecomesTheEnginesVideoSourceAndStillDraws) {
  REQUIRE_FFMPEG();
  int status = -1;
  RunProgram({"ffmpeg", "-v", "error", "-f", "lavfi", "-i", "testsrc=rate=25:duration=1:size=32x24", "-c:v",
              "mpeg1video", dir.file("clip.mpg")},
             &status);
  ASSERT_EQ(status, 0);
  video_clips::EditVideoSetup(&song, 16, 1, nullptr, [&](ClipDlg& self) -> INT_PTR {
    EXPECT_TRUE(self.LoadClip(platform::ToDrivePath(dir.file("clip.mpg"))));
    return IDOK;
  });
  const uint32_t options = clip::Options(Slot(16).block);
  // The file decides the source kind: this MPEG gets kSourceVideoFile, where the MJPEG clip of the
  // other tests gets kSourceAvi.
  EXPECT_TRUE(options & clip::kSourceVideoFile);
  EXPECT_FALSE(options & clip::kSourceAvi);
  // 40 bytes ahead of the pixels, then 4 × 3 pixels of 3 bytes each. A row takes 12 bytes, already
  // a multiple of 4, so it needs no padding.
  std::vector<BYTE> frame(40 + 12 * 3, 0);
  EXPECT_TRUE(SongClipStreams::DrawClip(&song, Slot(16).block, frame.data() + 40, 4, 3))
      << "the engine draws it from the song's streams";
  // The buffer starts as zeros and has 36 pixel bytes. A count of 36 would mean that nothing but
  // black was drawn.
  EXPECT_NE(std::count(frame.begin() + 40, frame.end(), BYTE{0}), 36) << "a picture, not black";
}

}  // namespace
