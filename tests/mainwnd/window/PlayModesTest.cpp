// Repeat (2716) and random (2717) in the main window: the album's mode is
// turned over, and the explorer's playlist takes the album's new mode
// whatever it had before.
#include <map>
#include <memory>

#include "playback/service/IPlaybackServices.h"
#include "tests/mainwnd/window/MainWindowFixture.h"

namespace {

using MainWindow = mainwnd_test::MainWindow;

// Keeps both modes as plain flags that start out FALSE and change only through the setters, so
// whatever the test reads back was put there by the window's command handling or by the test
// itself.
class PlayModesPlaylist : public ISetupPlaylist {
 public:
  explicit PlayModesPlaylist(int id) : m_id(id) {}
  int GetListId() const override { return m_id; }
  BOOL GetRepeat() const override { return m_repeat; }
  void SetRepeat(BOOL on) override { m_repeat = on; }
  BOOL GetShuffle() const override { return m_shuffle; }
  void SetShuffle(BOOL on) override { m_shuffle = on; }

 private:
  int m_id;
  BOOL m_repeat = FALSE, m_shuffle = FALSE;
};

class PlayModesPlayback : public IPlaybackServices {
 public:
  // The object registers itself for exactly its own lifetime, so a test needs only a local
  // variable, and the destructor withdraws the pointer before it can dangle.
  PlayModesPlayback() { SetPlaybackServices(this); }
  ~PlayModesPlayback() override { SetPlaybackServices(nullptr); }
  std::unique_ptr<ISetupPlaylist> CreateSetupPlaylist(int listId) override {
    return std::make_unique<PlayModesPlaylist>(listId);
  }
  IPlayEngine* GetPlayEngine() override { return nullptr; }
};

TEST_F(MainWindow, RepeatAndRandomTurnTheAlbumsModeOverForEveryPlaylist) {
  PlayModesPlayback playback;
  // The controller makes its playlists when it is made.
  CTessoMain::DeleteInstance();
  // The services must be registered by now, or the new controller could not get its playlists from
  // them. The fixture's pointer is set anew because the deleted instance is gone.
  controller_ = CTessoMain::GetInstance();
  Open();
  ISetupPlaylist* album = controller_->GetSetupPlaylist(CTessoMain::kAlbumList);
  ISetupPlaylist* explorer = controller_->GetSetupPlaylist(CTessoMain::kExplorerList);
  ASSERT_TRUE(album && explorer);
  // The two lists start out different: album off, explorer on. If the first press merely turned
  // each list over, the explorer would end at FALSE and miss the expected TRUE; only taking over
  // the album's new mode passes.
  explorer->SetRepeat(TRUE);
  // The rows build on one another, as nothing is reset between presses. Repeat and random go from
  // off/off to on/off, on/on, off/on and back to off/off, so each press must also leave the other
  // mode alone.
  const struct {
    UINT command;
    BOOL repeat, random;
  } presses[] = {
      {CKestruneDlg::kRepeatCommand, TRUE, FALSE},
      {CKestruneDlg::kRandomCommand, TRUE, TRUE},
      {CKestruneDlg::kRepeatCommand, FALSE, TRUE},
      {CKestruneDlg::kRandomCommand, FALSE, FALSE},
  };
  for (const auto& press : presses) {
    window_->SendMessage(WM_COMMAND, press.command, 0);
    for (ISetupPlaylist* playlist : {album, explorer}) {
      EXPECT_EQ(playlist->GetRepeat(), press.repeat) << "list " << playlist->GetListId() << " after " << press.command;
      EXPECT_EQ(playlist->GetShuffle(), press.random) << "list " << playlist->GetListId() << " after " << press.command;
    }
  }
}

}  // namespace
