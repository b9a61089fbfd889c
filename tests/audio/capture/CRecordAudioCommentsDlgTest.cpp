// The comments dialog on a headless display with the real recorder and the
// wave encoder: the comment's name beside its photo, a recording made by
// Record and Stop (the test hands the recorder the blocks the play engine
// would), a recording that cannot start, and the time left on the medium.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/buffer/CAudioBuffer.h"
#include "audio/capture/CRecordAudioCommentsDlg.h"
#include "audio/capture/IRecordingTagsDialog.h"
#include "platform/files/PathConversion.h"
#include "platform/mfc/CFileDialog.h"
#include "platform/user/CommonControls.h"
#include "platform/user/Controls.h"
#include "platform/user/User.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/Prerequisite.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"
#include "tests/support/WaitUntil.h"
#include "ui/dialogs/MultipleChoiceLayout.h"
#include "ui/names/CFilenameDlg.h"

namespace {

using D = CRecordAudioCommentsDlg;
using lumira::test::HaveProgram;
using lumira::test::ModalAnswers;
using lumira::test::RunProgram;
using lumira::test::TempDir;

// SendMessage returns after the dialog's handler has run, so the result of a click can be checked
// on the next line. The command goes to the dialog and not to the button, so it also reaches the
// handler of a hidden button, which the Browse test relies on.
void Click(CWnd& dialog, int id) { dialog.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }

// The window is made hidden; its controls carry their own visibility.
bool Shown(CWnd& dialog, int id) {
  // Reads the control's own style bit. IsWindowVisible would also ask for visible parents and so
  // answer false for each control of a hidden dialog.
  return (::GetWindowLong(::GetDlgItem(dialog.GetSafeHwnd(), id), GWL_STYLE) & WS_VISIBLE) != 0;
}

TEST(RecordAudioDlg, TimeLeftOnTheMedium) {
  // CD-quality wave takes 1411200 / 8 = 176400 bytes a second. 1000000000 / 176400 is 5668 whole
  // seconds, and 5668 = 1 * 3600 + 34 * 60 + 28. Five terabytes give 28344671 seconds, a number of
  // bytes and bits far beyond 32 bits, and the hours simply grow past two digits. 999 bytes are
  // less than one second and round down to 0.
  struct Row {
    const char* what;
    ULONGLONG freeBytes;
    DWORD bitRate;
    LONGLONG seconds;
    const char* shown;
  } rows[] = {
      {"a gigabyte of CD-quality wave", 1000000000ull, 1411200, 5668, "01 : 34 : 28"},
      {"five terabytes do not wrap", 5000000000000ull, 1411200, 28344671, "7873 : 31 : 11"},
      {"nothing free", 999, 1411200, 0, "00 : 00 : 00"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(CRecordAudioDlg::SecondsLeft(row.freeBytes, row.bitRate), row.seconds);
    EXPECT_EQ(CRecordAudioDlg::ShownSecondsLeft(row.seconds, kEncoderLame, 0), row.seconds) << "no file limit for MP3";
    EXPECT_EQ(std::string(CRecordAudioDlg::FormatSeconds(row.seconds)), row.shown);
  }
  // A bit rate of 0 would be a division by zero. The answer -1 keeps "unknown" apart from 0, which
  // means a full medium.
  EXPECT_EQ(CRecordAudioDlg::SecondsLeft(1000000000ull, 0), -1) << "no bit rate: no time left to show";
}

TEST(RecordAudioDlg, TheTimeLeftForWaveIsWhatOneFileHolds) {
  // The time shown is the smaller of what the disk holds and what is left of one file. 4 GiB are
  // 4294967296 bytes, and at 176400 bytes a second that is 24347 whole seconds. With 24000 seconds
  // already in the file, 24347 - 24000 = 347 remain. The -1 for an unknown rate has to pass
  // through unchanged and not turn into the file's limit.
  struct Row {
    const char* what;
    LONGLONG disk;
    DWORD type;
    DWORD fileSeconds;
    LONGLONG shown;
  } rows[] = {
      {"a large disk: one wave file's 4 GiB", 383301, kEncoderWave, 0, 24347},
      {"ACM files are wave files too", 383301, kEncoderACM, 0, 24347},
      {"a file under way has less room", 383301, kEncoderWave, 24000, 347},
      {"a small disk stays the limit", 100, kEncoderWave, 0, 100},
      {"no bit rate stays unknown", -1, kEncoderWave, 0, -1},
  };
  for (const Row& row : rows)
    EXPECT_EQ(CRecordAudioDlg::ShownSecondsLeft(row.disk, row.type, row.fileSeconds), row.shown) << row.what;
}

TEST(RecordAudioDlg, EncoderTypesNameTheirFiles) {
  // Types and media are written as plain numbers, so renumbering a constant fails here. Types 1
  // and 13 share both the media number and the extension.
  struct Row {
    DWORD type;
    DWORD media;
    const char* extension;
  } rows[] = {{1, 3, "wav"}, {13, 3, "wav"}, {5, 4, "mp3"}, {8, 26, "wma"}, {9, 24, "ogg"}, {18, 38, "flac"}};
  for (const Row& row : rows) {
    // Both outputs are cleared for each row, so a value left by the row before cannot pass for an
    // answer.
    DWORD media = 0;
    const char* extension = nullptr;
    ASSERT_TRUE(CRecordAudioDlg::TypeExtension(row.type, &media, &extension)) << row.type;
    EXPECT_EQ(media, row.media) << row.type;
    EXPECT_STREQ(extension, row.extension) << row.type;
  }
  DWORD media = 0;
  const char* extension = nullptr;
  EXPECT_FALSE(CRecordAudioDlg::TypeExtension(12, &media, &extension)) << "a picture type changes nothing";
}

// The dialogs get a pointer to photo. As a fixture member it outlives the dialog each test makes
// on its stack.
class CommentsDialog : public ::testing::Test {
 protected:
  // Writes the file under its Linux path, gives the record the drive path the dialog works with,
  // and returns the Linux path. The content is no picture; these tests depend on the name and the
  // folder.
  std::string Photo(const std::string& name) {
    const std::string linux = dir.write(name, "not really a picture");
    photo.SetPath(platform::ToDrivePath(linux).c_str());
    return linux;
  }
  TempDir dir;
  CFileInfo photo;
};

TEST_F(CommentsDialog, RecordAndStopWriteTheCommentBesideThePhoto) {
  LUMIRA_REQUIRE_TOOL(HaveProgram("soxi"), "sox");
  const std::string linux = Photo("IMG_7.jpg");
  const std::string comment = dir.file("IMG_7.wav");
  {
    // The inner block ends the dialog's life before soxi opens the recording, so the file is read
    // after both the window and its recorder are gone.
    D dialog(&photo, nullptr);
    dialog.GetSettings().type = kEncoderWave;
    ASSERT_TRUE(dialog.Create(D::kTemplateId, nullptr));
    EXPECT_EQ(std::string(dialog.GetTarget().GetPath()), platform::ToDrivePath(comment));
    EXPECT_EQ(std::string(dialog.GetTarget().GetTitle()), "IMG_7");
    EXPECT_EQ(dialog.GetTarget().GetType(), 3u);
    Click(dialog, D::kRecordButton);
    ASSERT_TRUE(dialog.IsRecording());
    CAudioBuffer block;
    // Twenty blocks of 4410 frames are 88200 frames, two seconds at 44100 a second. The message's
    // "00 : 00 : 02" and the count from soxi both come from this number.
    block.Create(4410, CAudioBuffer::kFloat);
    for (int i = 0; i < 20; ++i) dialog.GetRecorder()->Write(&block, 0, 4410);
    Click(dialog, D::kStopButton);
    EXPECT_FALSE(dialog.IsRecording());
    CString message;
    dialog.GetDlgItemText(D::kMessageText, message);
    EXPECT_EQ(std::string(message), "Recording canceled: IMG_7.wav (00 : 00 : 02)") << "names the file kept and its length";
    EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(dialog.GetSafeHwnd(), D::kRecordButton)));
    dialog.DestroyWindow();
  }
  // soxi -s prints the number of samples per channel and a line end, so the comparison is exact:
  // one lost or doubled block would shift it by 4410.
  EXPECT_EQ(RunProgram({"soxi", "-s", comment}), "88200\n") << "two seconds, every frame given";
}

TEST_F(CommentsDialog, ARecordingThatCannotStartIsNotShownAsOne) {
  // The photo's folder is a file: no comment can be written beside it.
  dir.write("blocker", "");
  // A path that runs through a plain file cannot be opened for writing, not even by the
  // super-user, whom a folder without write permission would not stop.
  photo.SetPath((platform::ToDrivePath(dir.file("blocker")) + "\\IMG_9.jpg").c_str());
  D dialog(&photo, nullptr);
  dialog.GetSettings().type = kEncoderWave;
  ASSERT_TRUE(dialog.Create(D::kTemplateId, nullptr));
  bool told = false;
  // The answer has to be in place before the click, because Click does not return until the error
  // box is closed. If no box opens, told stays false and the check below reports it.
  ModalAnswers answers({[&](HWND box) {
    told = true;
    ::SendMessage(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  }});
  Click(dialog, D::kRecordButton);
  EXPECT_TRUE(told) << "the user is told why";
  EXPECT_FALSE(dialog.IsRecording());
  EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(dialog.GetSafeHwnd(), D::kRecordButton)));
  // The Record button keeps a checked state. A failed start has to clear it, or the button would
  // go on looking as if a recording were running.
  EXPECT_EQ(dialog.SendDlgItemMessage(D::kRecordButton, BM_GETCHECK, 0, 0), BST_UNCHECKED);
  CString message;
  dialog.GetDlgItemText(D::kMessageText, message);
  EXPECT_NE(std::string(message), "Recording started");
  dialog.DestroyWindow();
}

TEST_F(CommentsDialog, ARecordingTheRecorderHadToEndIsReportedAndUnlocked) {
  Photo("IMG_8.jpg");
  D dialog(&photo, nullptr);
  dialog.GetSettings().type = kEncoderWave;
  ASSERT_TRUE(dialog.Create(D::kTemplateId, nullptr));
  Click(dialog, D::kRecordButton);
  ASSERT_TRUE(dialog.IsRecording());
  // The next photo's comment cannot be written: its folder is gone.
  CFileInfo next;
  next.SetPath((platform::ToDrivePath(dir.file("gone")) + "\\IMG_9.wav").c_str());
  CAudioRecorder* recorder = dialog.GetRecorder();
  // The next file and the split point are set before the block is written, because it is the write
  // that reaches the split and makes the recorder open the next file.
  recorder->SetNextFile(next, dialog.GetSettings(), dialog.GetTarget(), FALSE);
  recorder->SplitAfter(100);
  CAudioBuffer block;
  block.Create(9000, CAudioBuffer::kFloat);
  recorder->Write(&block, 0, 9000);
  // The recorder ends the recording by itself, with no click on Stop, and that need not have
  // happened when Write returns. So the state is polled.
  ASSERT_TRUE(lumira::test::WaitUntil([&] { return !dialog.IsRecording(); }));
  // The error and its path can still be read after the recording has ended; the dialog's next
  // timer tick reports the failure to the user.
  EXPECT_EQ(recorder->GetError(), CAudioRecorder::kNextFileFailed);
  EXPECT_NE(std::string(recorder->GetErrorPath()).find("IMG_9.wav"), std::string::npos);
  int told = 0;
  const auto answer = [&](HWND box) {
    ++told;
    ::SendMessage(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  };
  // Two answers are ready although one box is expected. A second box would be answered and
  // counted, so a repeated report shows as told being 2 and does not leave the test waiting.
  ModalAnswers answers({answer, answer});
  // The test calls the timer handler itself, since it runs no message loop here. That also fixes
  // which tick reports the error and which has to stay silent.
  dialog.OnTimer();
  ASSERT_EQ(told, 1) << "the user is told";
  EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(dialog.GetSafeHwnd(), D::kRecordButton)));
  CString message;
  dialog.GetDlgItemText(D::kMessageText, message);
  EXPECT_EQ(std::string(message), "Recording stopped by an error");
  dialog.OnTimer();
  EXPECT_EQ(told, 1) << "not again on the next tick";
  dialog.DestroyWindow();
}

// The tags dialog as the file-information subsystem registers it: here it
// types an artist into the record it is given.
struct TypingTags : IRecordingTagsDialog {
  // A copy of the record as the dialog handed it over, taken before Edit changes it. It shows
  // which tags the dialog had filled in beforehand.
  CFileInfo seen;
  void Edit(CFileInfo* record, CWnd*) override {
    seen.CopyFrom(*record);
    record->SetArtist("Ann");
  }
};

TEST_F(CommentsDialog, TrackInfoEditsTheRecordingsTags) {
  Photo("IMG_3.jpg");
  {
    D dialog(&photo, nullptr);
    ASSERT_TRUE(dialog.Create(D::kTemplateId, nullptr));
    // Whether the button shows depends on a tags dialog being registered when the window is made.
    // So this test makes one dialog before the registration and a second one after it.
    EXPECT_FALSE(Shown(dialog, D::kTrackInfoButton)) << "no tags dialog: no button";
    dialog.DestroyWindow();
  }
  TypingTags tags;
  SetRecordingTagsDialog(&tags);
  D dialog(&photo, nullptr);
  dialog.GetSettings().type = kEncoderWave;
  ASSERT_TRUE(dialog.Create(D::kTemplateId, nullptr));
  EXPECT_TRUE(Shown(dialog, D::kTrackInfoButton));
  Click(dialog, D::kTrackInfoButton);
  // The registration points at a local object, so it is withdrawn before that object goes away. It
  // also has to be gone for a later dialog that expects no button.
  SetRecordingTagsDialog(nullptr);
  // The year comes from the clock, so the check is a lower bound that keeps holding in later
  // years.
  EXPECT_GE(tags.seen.GetYear(), 2024) << "this year";
  EXPECT_EQ(std::string(tags.seen.GetTitle()), "IMG_3");
  EXPECT_EQ(std::string(dialog.GetTarget().GetArtist()), "Ann") << "the tags stay in the recording's record";
  dialog.DestroyWindow();
}

TEST_F(CommentsDialog, ASkinsLayoutFindsEveryControlByItsName) {
  Photo("IMG_1.jpg");
  D dialog(&photo, nullptr);
  ASSERT_TRUE(dialog.Create(D::kTemplateId, nullptr));
  // The ids are spelled out, apart from IDOK, so that a changed constant fails here. Each row is
  // checked twice: the name has to map to the id, and the template has to hold a control with that
  // id, since a mapping alone could lead to a control that does not exist.
  const struct {
    const char* name;
    int id;
  } rows[] = {
      {"IDC_PATH_DESTINATION", 1835}, {"IDC_FORMAT", 4451},          {"IDC_SONGINFO_BUTTON", 4675},
      {"IDC_BROWSE", 1836},           {"IDC_RECORD_IN_FILE_BUTTON", 4506}, {"IDC_STOP_BUTTON", 4672},
      {"IDC_DESTNAME_EDIT", 1844},    {"IDC_DSINPUT_MONITOR", 5911}, {"IDC_FAST_REC_PEAKMETER", 4585},
      {"IDC_STC_MANUAL_REC", 5412},   {"IDC_RECORD_TIME", 4588},     {"IDC_TIMER_MSG_FIELD", 4669},
      {"IDC_REC_REMAINTIME", 4710},   {"IDC_STC_MAX_TIME", 5411},    {"IDC_STC_HOR_LINE", 5413},
      {"IDC_DLG_FRAME", 4673},        {"IDC_STC_INPUT", 5410},       {"IDC_PREV_FILE", 4509},
      {"IDC_NEXT_FILE", 4510},        {"IDC_DSCENUM_COMBO", 1004},   {"IDC_MIXER_BUTTON", 4593},
      {"IDOK", IDOK},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(dialog.GetControlId(row.name), row.id) << row.name;
    EXPECT_NE(::GetDlgItem(dialog.GetSafeHwnd(), row.id), nullptr) << row.name << ": the template has it";
  }
  dialog.DestroyWindow();
}

TEST_F(CommentsDialog, ThePreviousAndNextButtonsNameTheirKeys) {
  Photo("IMG_2.jpg");
  D dialog(&photo, nullptr);
  ASSERT_TRUE(dialog.Create(D::kTemplateId, nullptr));
  HWND tips = dialog.GetNavigationTips();
  ASSERT_NE(tips, nullptr);
  EXPECT_EQ(::SendMessage(tips, TTM_GETTOOLCOUNT, 0, 0), 2);
  std::vector<std::string> texts;
  for (int id : {D::kPrevious, D::kNext}) {
    char text[128] = {};
    TOOLINFO tool{};
    tool.cbSize = sizeof tool;
    tool.hwnd = dialog.GetSafeHwnd();
    // A tooltip finds a tool by its owner window together with uId. These tools are registered
    // under the button's window handle, so the handle and not the control id goes here.
    tool.uId = reinterpret_cast<UINT_PTR>(::GetDlgItem(dialog.GetSafeHwnd(), id));
    tool.lpszText = text;
    ::SendMessage(tips, TTM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(&tool));
    texts.emplace_back(text);
  }
  EXPECT_EQ(texts, (std::vector<std::string>{"Previous file (Keyboard shortcut: Picture up)",
                                             "Next file (Keyboard shortcut: Picture down)"}));
  dialog.DestroyWindow();
  EXPECT_FALSE(::IsWindow(tips)) << "the tips go with the window";
}

TEST_F(CommentsDialog, BrowseTakesTheChosenPathAsTheTarget) {
  Photo("IMG_4.jpg");
  const std::string other = platform::ToDrivePath(dir.file("Interview.wav"));
  D dialog(&photo, nullptr);
  dialog.GetSettings().type = kEncoderWave;
  ASSERT_TRUE(dialog.Create(D::kTemplateId, nullptr));
  EXPECT_FALSE(Shown(dialog, D::kBrowseButton)) << "the comments form keeps its file beside the photo";
  std::string title;
  {
    // The first round reads the caption and cancels, which must leave the target beside the photo.
    // The second round types a full path and confirms.
    ModalAnswers answers({[&](HWND box) {
      char text[256] = {};
      ::GetWindowText(box, text, sizeof text);
      title = text;
      ::SendMessage(box, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    }});
    Click(dialog, D::kBrowseButton);
  }
  EXPECT_EQ(title, "File name and folder for the recording");
  EXPECT_EQ(std::string(dialog.GetTarget().GetPath()), platform::ToDrivePath(dir.file("IMG_4.wav")))
      << "Cancel keeps the target";
  {
    ModalAnswers answers({ModalAnswers::Type(CFileDialog::kNameId, other, IDOK)});
    Click(dialog, D::kBrowseButton);
  }
  EXPECT_EQ(std::string(dialog.GetTarget().GetPath()), other);
  CString name;
  // The edit field shows the file's name with its extension, while the target record holds the
  // whole path.
  dialog.GetDlgItemText(D::kNameEdit, name);
  EXPECT_EQ(std::string(name), "Interview.wav");
  dialog.DestroyWindow();
}

TEST_F(CommentsDialog, RecordingOverAnExistingCommentAsksFirst) {
  Photo("IMG_5.jpg");
  const std::string existing = dir.write("IMG_5.wav", "an older comment");
  dir.write("Taken.wav", "another file");
  // Builds an answer that presses one button of the question box. The choices are numbered from
  // kFirstChoiceId; here + 1 renames and + 2 cancels.
  const auto choose = [](int answer) {
    return [answer](HWND box) { ::SendMessage(box, WM_COMMAND, MAKEWPARAM(answer, BN_CLICKED), 0); };
  };
  D dialog(&photo, nullptr);
  dialog.GetSettings().type = kEncoderWave;
  ASSERT_TRUE(dialog.Create(D::kTemplateId, nullptr));
  {
    ModalAnswers answers({choose(kFirstChoiceId + 2)});
    Click(dialog, D::kRecordButton);
  }
  EXPECT_FALSE(dialog.IsRecording()) << "Cancel records nothing";
  EXPECT_EQ(lumira::test::TempDir::read(existing), "an older comment");
  {
    // Rename to a name that is taken too: asked again for that one.
    ModalAnswers answers({choose(kFirstChoiceId + 1), ModalAnswers::Type(CFilenameDlg::kNameId, "Taken", IDOK),
                          choose(kFirstChoiceId + 1), ModalAnswers::Type(CFilenameDlg::kNameId, "Fresh", IDOK)});
    // One click uses up the four answers in order: rename, "Taken", rename again because Taken.wav
    // exists, then "Fresh". The names are typed without an extension, and the target still ends in
    // .wav.
    Click(dialog, D::kRecordButton);
  }
  ASSERT_TRUE(dialog.IsRecording());
  EXPECT_EQ(std::string(dialog.GetTarget().GetPath()), platform::ToDrivePath(dir.file("Fresh.wav")));
  // The recording is stopped before the files are read, so the two existing files are compared
  // after the recorder has finished its work.
  Click(dialog, D::kStopButton);
  EXPECT_EQ(lumira::test::TempDir::read(existing), "an older comment") << "the old comment is kept";
  EXPECT_EQ(lumira::test::TempDir::read(dir.file("Taken.wav")), "another file");
  dialog.DestroyWindow();
}

}  // namespace
