// A photo's spoken comment plays when the photo shows, by the commentary
// play mode and the photo's list, on SDL's silent sound driver; the next
// photo ends it.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "mainwnd/controller/CTessoMain.h"
#include "mainwnd/window/CKestruneDlg.h"
#include "mainwnd/window/IPictureView.h"
#include "platform/files/PathConversion.h"
#include "tests/support/TempDir.h"

namespace {

class ShowingView : public IPictureView {
 public:
  bool CreatePanel(CWnd*) override { return false; }
  void DestroyPanel() override {}
  int LayoutPanel(const RECT& client, CRV_RVTLCBaseListbox*) override { return client.top; }
  bool IsEngineReady() override { return true; }
  bool CanShowPicture(const char*) override { return true; }
  bool ShowPicture(const char* path, const char*) override {
    shown = path;
    return true;
  }
  bool ShowOnScreenText(const char*, UINT) override { return false; }
  std::string GetShownPicture() override { return shown; }
  std::string shown;
};

// Three seconds of a quiet tone, 44,100 Hz 16-bit stereo PCM.
void WriteWave(const std::string& path) {
  const uint32_t frames = 3 * 44100, bytes = frames * 4;
  std::vector<int16_t> samples(frames * 2);
  for (uint32_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<int16_t>((i / 2) % 100 * 40);
  std::ofstream file(path, std::ios::binary);
  const auto u32 = [&](uint32_t v) { file.write(reinterpret_cast<const char*>(&v), 4); };
  const auto u16 = [&](uint16_t v) { file.write(reinterpret_cast<const char*>(&v), 2); };
  file.write("RIFF", 4), u32(36 + bytes), file.write("WAVEfmt ", 8), u32(16), u16(1), u16(2), u32(44100),
      u32(44100 * 4), u16(4), u16(16), file.write("data", 4), u32(bytes);
  file.write(reinterpret_cast<const char*>(samples.data()), bytes);
}

TEST(AudioComments, APhotosCommentPlaysByThePlayModeAndTheNextPhotoEndsIt) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  lumira::test::TempDir dir;
  dir.write("P.jpg", "not decoded here");
  dir.write("Q.jpg", "not decoded here");
  WriteWave(dir.file("P.wav"));
  const std::string p = platform::ToDrivePath(dir.file("P.jpg"));
  const std::string q = platform::ToDrivePath(dir.file("Q.jpg"));
  ShowingView view;
  SetPictureView(&view);
  const UINT kept = CKestruneDlg::GetCommentaryPlayMode();
  {
    CTessoMain controller;
    const struct {
      const char* what;
      UINT mode;
      int listId;
      bool plays;
    } rows[] = {
        {"always, from the explorer", 35015, CTessoMain::kExplorerList, true},
        {"only in the album, from the album", 35014, CTessoMain::kAlbumList, true},
        {"only in the album, from the explorer", 35014, CTessoMain::kExplorerList, false},
        {"never, from the album", 35013, CTessoMain::kAlbumList, false},
    };
    for (const auto& row : rows) {
      SCOPED_TRACE(row.what);
      CKestruneDlg::SetCommentaryPlayMode(row.mode);
      ASSERT_EQ(controller.ShowPicture(p.c_str(), row.listId, ""), 1);
      EXPECT_EQ(controller.IsAudioCommentPlaying(), row.plays);
      ASSERT_EQ(controller.ShowPicture(q.c_str(), row.listId, ""), 1);
      EXPECT_FALSE(controller.IsAudioCommentPlaying()) << "a photo without comment ends the last one";
    }
    CKestruneDlg::SetCommentaryPlayMode(35015);
    SlideLook look;
    ASSERT_EQ(controller.ShowSlide(p.c_str(), CTessoMain::kExplorerList, "", look), 1);
    EXPECT_TRUE(controller.IsAudioCommentPlaying()) << "a slide's comment plays too";
    EXPECT_FALSE(controller.PlayAudioComment(q.c_str())) << "a picture is no sound";
    EXPECT_FALSE(controller.IsAudioCommentPlaying());
  }
  CKestruneDlg::SetCommentaryPlayMode(kept);
  SetPictureView(nullptr);
}

}  // namespace
