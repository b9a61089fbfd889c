/*
 * Exercises the playback side of the object behind GetTavikQZ() with a fake machine, a scripted
 * user and a fake play engine. Engine registers itself as the playback components while it lives
 * and hands out Decoders that share its one Worker and its count of live decoders; a test that
 * creates no Engine therefore runs without a play engine. The tests read records from real files
 * or fill flat records by hand, then move, delete or alter what the record describes. They judge
 * the outcome by result codes, by the boxes and questions the user got, and by the engine's
 * counters.
 */
#include <atomic>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "files/drives/CDriveManager.h"
#include "files/manager/CTavikQZ.h"
#include "files/manager/PlaybackComponents.h"
#include "files/manager/PlaybackResults.h"
#include "files/manager/UnsupportedFileNotices.h"
#include "files/model/CFileInfo.h"
#include "files/model/PlayerFileRecord.h"
#include "foundation/paths/CTessoPath.h"
#include "platform/files/PathConversion.h"
#include "platform/kernel/Synch.h"
#include "platform/user/UserTypes.h"
#include "tests/files/support/FakeMachine.h"
#include "tests/files/support/ScriptedUser.h"
#include "tests/files/support/Record.h"

namespace fs = std::filesystem;
using lumira::test::FakeMachine;
using lumira::test::Record;
using lumira::test::ScriptedUser;

namespace {

std::string Drive(const fs::path& path) { return platform::ToDrivePath(path.string()); }

// A read worker on its own thread that takes one request at a time.
class Worker : public IDriveReadWorker {
 public:
  // Assigning to a std::thread that is still joinable ends the program, so the thread of the
  // request before is joined first. That join also keeps two threads from appending to `taken` at
  // once.
  BOOL Queue(const DriveReadRequest& request) override {
    if (m_thread.joinable()) m_thread.join();
    // The request is captured by value because the caller's copy may be gone when the thread runs.
    // It is recorded before the event is set, so whoever wakes on the event already finds it in
    // `taken`.
    m_thread = std::thread([this, request] {
      taken.push_back(request);
      if (request.done) SetEvent(request.done);
    });
    // Without an event the caller has no way to wait, so the request is finished before this
    // returns. With an event the join is left to the next call or to the destructor.
    if (!request.done) m_thread.join();
    return TRUE;
  }
  // The body runs before the members are destroyed, so a last thread can still append to `taken`.
  ~Worker() override {
    if (m_thread.joinable()) m_thread.join();
  }
  std::vector<DriveReadRequest> taken;

 private:
  std::thread m_thread;
};

// The play engine's decoder as far as the manager sees it: it answers the
// open with the code it is given and counts the frames it is told.
class Decoder : public IAudioDecoder {
 public:
  // The count goes up here and down in the destructor, which lets a test see whether the manager
  // deleted a decoder it could not use.
  Decoder(int code, LONGLONG frames, IDriveReadWorker* worker, std::atomic<int>& alive)
      : m_code(code), m_frames(frames), m_worker(worker), m_alive(alive) {
    ++m_alive;
  }
  ~Decoder() override { --m_alive; }
  // The path is kept even when the code reports a failure.
  int Open(const AudioDecoderOpen& parameters) override {
    m_path = parameters.path;
    return m_code;
  }
  void Close() override {}
  LONGLONG GetFrameCount() override { return m_frames; }
  CString GetPath() override { return m_path; }
  int GetSourceKind() override { return 0; }
  IDriveReadWorker* GetWorker() override { return m_worker; }

 private:
  int m_code;
  LONGLONG m_frames;
  IDriveReadWorker* m_worker;
  std::atomic<int>& m_alive;
  CString m_path;
};

// A play engine whose answers are plain fields the test sets between calls. Decoders keep a
// pointer to the worker and a reference to `alive`, so each must be closed before its Engine goes
// out of scope.
class Engine : public IPlaybackComponents {
 public:
  Engine() { SetPlaybackComponents(this); }
  ~Engine() override { SetPlaybackComponents(nullptr); }
  // The registration holds this object's address, so a copy would not be registered, yet its
  // destructor would withdraw the original.
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;
  // Code and frame count are copied into the decoder here, so a change to the fields takes effect
  // with the next open.
  IAudioDecoder* CreateAudioDecoder() override { return new Decoder(decoderCode, frames, &worker, alive); }
  IVideoReader* CreateVideoReader() override { return nullptr; }
  BOOL IsFullscreen() override { return fullscreen; }
  CString GetExplorerPath() override { return ""; }
  // Notes the question and returns the prepared answer. `chosen` is filled whatever the answer is,
  // so a test that answers with a cancel sets the choice itself.
  int ShowFileSearch(const char* path, int, const char*, int kind, CString& chosen) override {
    searched.emplace_back(path);
    kinds.push_back(kind);
    chosen = choice.c_str();
    return answer;
  }
  int decoderCode = 0;
  LONGLONG frames = 0;
  BOOL fullscreen = FALSE;
  int answer = IDCANCEL;
  std::string choice;
  std::vector<std::string> searched;
  std::vector<int> kinds;
  std::atomic<int> alive{0};
  Worker worker;
};

class PlaybackAccess : public ::testing::Test {
 protected:
  // A record of a file that exists while the record is read.
  void Read(Record& record, const std::string& relative, DWORD type = 0) {
    // The path is turned into its drive form, since the records hold drive paths and the temporary
    // folder has a host path.
    const std::string path = machine.dir.write(relative, "data of " + relative);
    GetTavikQZ()->ReadFileInfoFromDisk(CTessoPath(Drive(path).c_str()), record.get(), TRUE, nullptr, nullptr);
    // Type 0 keeps the type that the read found; another value replaces it.
    if (type) record->SetType(type);
  }
  // The flat record holds the path as zero-terminated text at a fixed byte offset. A cleared path
  // gives an empty string.
  static std::string PhysicalPath(const BYTE* flat) {
    return std::string(reinterpret_cast<const char*>(flat + PlayerFileRecord::PhysicalPath));
  }

  FakeMachine machine;
  ScriptedUser user;
};

// Codes without a text of their own share one: 12, 32 and -1 all give 16426, and 27 and 28 both
// give 62600.
TEST(PlaybackResults, CodesTextsAndDecoderTranslation) {
  const std::pair<int, UINT> texts[] = {{0, 16403}, {9, 16412}, {12, 16426}, {13, 16415}, {24, 16427},
                                        {27, 62600}, {28, 62600}, {31, 64556}, {32, 16426}, {-1, 16426}};
  for (const auto& [code, id] : texts) EXPECT_EQ(GetPlaybackResultTextId(code), id) << code;
  EXPECT_EQ(GetPlaybackResultText(3), "Error reading file.");
  // Codes the decoder table leaves out are errors, never success.
  const std::pair<int, int> decoder[] = {{0, 0},   {1, 1},   {2, 4},   {9, 3},   {19, 23}, {20, 12}, {25, 12},
                                         {26, 24}, {30, 28}, {31, 12}, {35, 29}, {36, 30}, {37, 12}, {-4, 12}};
  for (const auto& [code, result] : decoder) EXPECT_EQ(TranslateDecoderCode(code), result) << code;
}

// The paths are made up, so a result of 0 means that the form of the path or the type let the
// entry through without a file being found.
TEST_F(PlaybackAccess, TypesDecideWhetherAndHowAnEntryIsLocated) {
  struct Case {
    const char* what;
    const char* path;
    DWORD type;
    int result;
    bool told;
  } cases[] = {
      {"stream in capitals", "HTTP://radio.example/live", 40, 0, false},
      {"CD track", "C:\\nowhere\\Track01.cda", 2, 0, false},
      {"never located", "C:\\nowhere\\x.bin", 32, 2, false},
      {"unsupported kind", "C:\\nowhere\\x.mid", 11, 1, true},
      {"outside the table", "C:\\nowhere\\x.xyz", 39, 1, true},
  };
  for (const Case& c : cases) {
    // Boxes of the case before would otherwise be counted again.
    user.told.clear();
    BYTE flat[PlayerFileRecord::Size] = {};
    std::strcpy(reinterpret_cast<char*>(flat + PlayerFileRecord::PhysicalPath), c.path);
    // The offset into the byte array need not be aligned for a DWORD, so the type is copied as
    // bytes.
    std::memcpy(flat + PlayerFileRecord::Type, &c.type, sizeof c.type);  // little-endian host
    EXPECT_EQ(GetTavikQZ()->CheckAndLocate(flat, TRUE, TRUE, nullptr), c.result) << c.what;
    EXPECT_EQ(user.told.size(), c.told ? 1u : 0u) << c.what;
    if (c.told) {
      EXPECT_NE(user.told[0].find(c.path), std::string::npos) << c.what;
    }
  }
  // A null record is answered with 1, the same result as for an unsupported kind.
  EXPECT_EQ(GetTavikQZ()->CheckAndLocate(nullptr, TRUE, TRUE, nullptr), 1);
}

// A list naming many files of a kind the program cannot use: the first few
// are named as one by one, then one box gives the number of the others;
// outside a list every file has its box.
TEST_F(PlaybackAccess, ManyUnsupportedFilesOfAListGiveAFewBoxesAndACount) {
  // Type 11 is the unsupported kind from the test above. The result is 1 for each file, whether or
  // not it gets a box of its own.
  const auto check = [](int n) {
    BYTE flat[PlayerFileRecord::Size] = {};
    const std::string path = "C:\\nowhere\\bad" + std::to_string(n) + ".mid";
    std::strcpy(reinterpret_cast<char*>(flat + PlayerFileRecord::PhysicalPath), path.c_str());
    const DWORD type = 11;
    std::memcpy(flat + PlayerFileRecord::Type, &type, sizeof type);
    return GetTavikQZ()->CheckAndLocate(flat, TRUE, TRUE, nullptr);
  };
  // Three files are named, so 40 files leave 40 - 3 = 37 for the count. Three files leave none and
  // give no count box, and four leave one, which has its own wording in the singular.
  const struct {
    const char* what;
    int files;
    bool inList;
    std::vector<std::string> told;  // the start of each box's text
  } rows[] = {
      {"40 files of a list", 40, true,
       {"The \"C:\\nowhere\\bad0.mid\" file contains a non-supported file format.",
        "The \"C:\\nowhere\\bad1.mid\"", "The \"C:\\nowhere\\bad2.mid\"",
        "37 more files contain a non-supported file format."}},
      {"as many files as are named", 3, true,
       {"The \"C:\\nowhere\\bad0.mid\"", "The \"C:\\nowhere\\bad1.mid\"", "The \"C:\\nowhere\\bad2.mid\""}},
      {"one more than are named", 4, true,
       {"The \"C:\\nowhere\\bad0.mid\"", "The \"C:\\nowhere\\bad1.mid\"", "The \"C:\\nowhere\\bad2.mid\"",
        "One more file contains a non-supported file format."}},
      {"files outside a list", 5, false,
       {"The \"C:\\nowhere\\bad0.mid\"", "The \"C:\\nowhere\\bad1.mid\"", "The \"C:\\nowhere\\bad2.mid\"",
        "The \"C:\\nowhere\\bad3.mid\"", "The \"C:\\nowhere\\bad4.mid\""}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    user.told.clear();
    if (row.inList) {
      // Both batches end with this block, the inner one first, so the closing count has to be on
      // record before the boxes are compared below.
      const UnsupportedFileNotices::Batch list;
      // A list read while another is read counts with the outer one.
      const UnsupportedFileNotices::Batch inner;
      for (int n = 0; n < row.files; ++n) EXPECT_EQ(check(n), 1);
    } else {
      for (int n = 0; n < row.files; ++n) EXPECT_EQ(check(n), 1);
    }
    // The loop below indexes the boxes by the expected number, so a wrong number has to stop the
    // test here.
    ASSERT_EQ(user.told.size(), row.told.size());
    // rfind with position 0 can match only at the start, which makes this a prefix test.
    for (size_t i = 0; i < row.told.size(); ++i) EXPECT_EQ(user.told[i].rfind(row.told[i], 0), 0u) << user.told[i];
  }
}

TEST_F(PlaybackAccess, AMovedSongIsFoundBelowTheBaseFolderAndItsFolderRemembered) {
  Record song;
  Read(song, "music/a.mp3");
  Record second;
  // Both records are read before the moves, so both keep paths below music where nothing lies any
  // more.
  Read(second, "music/b.mp3");
  fs::create_directories(machine.dir.path() / "base/disc 1");
  fs::rename(machine.dir.path() / "music/a.mp3", machine.dir.path() / "base/disc 1/a.mp3");
  fs::create_directories(machine.dir.path() / "elsewhere");
  // b.mp3 goes beside a.mp3, while the folder elsewhere stays empty. Its lookup gets no base
  // folder and so depends on the lookup of a.mp3 having run first.
  fs::rename(machine.dir.path() / "music/b.mp3", machine.dir.path() / "base/disc 1/b.mp3");

  const std::string base = Drive(machine.dir.path() / "base");
  EXPECT_EQ(GetTavikQZ()->LocateFile(song.get(), FALSE, FALSE, base.c_str()), 0);
  EXPECT_EQ(song->GetPath(), Drive(machine.dir.path() / "base/disc 1/a.mp3"));
  // Without a base folder the folder the last song was found in is tried.
  EXPECT_EQ(GetTavikQZ()->LocateFile(second.get(), FALSE, FALSE, nullptr), 0);
  EXPECT_EQ(second->GetPath(), Drive(machine.dir.path() / "base/disc 1/b.mp3"));
}

// Each way out of the dialog has its own result: 3 for cancel, 4 for skip all, 0 for a file that
// exists and 1 for a chosen path with no file. Only the successful choice leaves a path in the
// flat record; the others clear it.
TEST_F(PlaybackAccess, WhatTheSearchDialogAnswersForAMissingFile) {
  Engine engine;
  const std::string other = Drive(machine.dir.write("other/c.mp3", "x"));
  struct Case {
    const char* what;
    int answer;
    std::string choice;
    int result;
    std::string path;
  } cases[] = {
      {"cancel", IDCANCEL, "", 3, ""},
      {"skip all", IPlaybackComponents::kSkipAll, "", 4, ""},
      {"chosen", IDOK, other, 0, other},
      {"chosen but gone", IDOK, other + ".gone", 1, ""},
  };
  for (const Case& c : cases) {
    Record song;
    Read(song, "music/c.mp3");
    // The file must exist while the record is read and be gone before the check, or no dialog
    // would come up.
    fs::remove(machine.dir.path() / "music/c.mp3");
    BYTE flat[PlayerFileRecord::Size] = {};
    ASSERT_TRUE(song->ExportPlayerRecord(flat));
    engine.answer = c.answer;
    engine.choice = c.choice;
    engine.kinds.clear();
    EXPECT_EQ(GetTavikQZ()->CheckAndLocate(flat, TRUE, TRUE, nullptr), c.result) << c.what;
    EXPECT_EQ(PhysicalPath(flat), c.path) << c.what;
    // Comparing the whole list proves that the dialog came up exactly once, and with kind 1.
    EXPECT_EQ(engine.kinds, std::vector<int>{1}) << c.what;
  }
  // Full screen shows no dialog; the file stays not found.
  engine.fullscreen = TRUE;
  // The list still holds the question of the last case, so it is emptied before its emptiness can
  // prove anything.
  engine.kinds.clear();
  Record song;
  Read(song, "music/c.mp3");
  fs::remove(machine.dir.path() / "music/c.mp3");
  BYTE flat[PlayerFileRecord::Size] = {};
  ASSERT_TRUE(song->ExportPlayerRecord(flat));
  EXPECT_EQ(GetTavikQZ()->CheckAndLocate(flat, TRUE, TRUE, nullptr), 1);
  EXPECT_TRUE(engine.kinds.empty());
}

TEST_F(PlaybackAccess, OpeningAudioGivesTheResultOfTheDecoder) {
  Record song;
  Read(song, "music/a.mp3");
  // A pointer that is not null shows that a failed open really writes null to the caller's
  // variable. It is only compared, not followed.
  IAudioDecoder* decoder = reinterpret_cast<IAudioDecoder*>(1);
  CTavikQZ::AudioOpenRequest request;
  request.record = song.get();
  request.out = &decoder;
  // No play engine: nothing decodes, and the open says so.
  EXPECT_EQ(GetTavikQZ()->OpenAudioFile(request), kPlaybackComponentMissing);
  EXPECT_EQ(decoder, nullptr);

  Engine engine;
  // Pairs of decoder code and expected result, which agree with the translation table tested
  // above.
  const std::pair<int, int> failures[] = {{20, 12}, {9, 3}, {2, 4}};
  for (const auto& [code, result] : failures) {
    engine.decoderCode = code;
    decoder = reinterpret_cast<IAudioDecoder*>(1);
    EXPECT_EQ(GetTavikQZ()->OpenAudioFile(request), result) << code;
    EXPECT_EQ(decoder, nullptr) << code;
    // The decoder made for the failed open must already be deleted, since the caller gets no
    // pointer to close.
    EXPECT_EQ(engine.alive, 0) << code;
  }

  engine.decoderCode = 0;
  // At 44100 frames a second these 132320 frames last about 3000.45 ms. The expected length is
  // 3000 ms times 10000, in units of 100 ns, so the part below a millisecond is dropped.
  engine.frames = 44100 * 3 + 20;
  ASSERT_EQ(GetTavikQZ()->OpenAudioFile(request), 0);
  ASSERT_NE(decoder, nullptr);
  const int drive = GetTavikQZ()->GetRecordDriveNumber(song.get());
  // An open file counts as one use of its drive, and the close has to give that use back.
  EXPECT_EQ(GetDriveManager()->GetDriveUseCount(drive), 1);
  EXPECT_EQ(song->m_length, 3000 * 10000);
  // The close deletes the decoder, so the pointer must not be used from here on.
  GetTavikQZ()->CloseAudioFile(decoder);
  EXPECT_EQ(GetDriveManager()->GetDriveUseCount(drive), 0);
  EXPECT_EQ(engine.alive, 0);

  // Protected files are refused without touching the file.
  song->SetType(32);
  EXPECT_EQ(GetTavikQZ()->OpenAudioFile(request), kPlaybackProtected);
}

TEST_F(PlaybackAccess, AFixedDriveWithAnotherVolumeGivesWrongMediumWithoutAQuestion) {
  Engine engine;
  Record song;
  Read(song, "music/a.mp3");
  // XOR with a value other than zero gives a different serial number whatever the real one is.
  song->m_volumeSerial ^= 0x5A5A5A5Au;
  IAudioDecoder* decoder = nullptr;
  CTavikQZ::AudioOpenRequest request;
  request.record = song.get();
  request.out = &decoder;
  // With dialogs allowed, the empty list of questions below shows that it was the fixed drive that
  // kept the question away.
  request.showDialogs = TRUE;
  EXPECT_EQ(GetTavikQZ()->OpenAudioFile(request), kPlaybackWrongMedium);
  EXPECT_EQ(decoder, nullptr);
  EXPECT_TRUE(user.asked.empty());
  EXPECT_EQ(engine.alive, 0);
}

TEST_F(PlaybackAccess, ReadRequestsReachTheWorkerAndTheSyncOnesWait) {
  Engine engine;
  Record song;
  Read(song, "music/a.mp3");
  IAudioDecoder* decoder = nullptr;
  CTavikQZ::AudioOpenRequest request;
  request.record = song.get();
  request.out = &decoder;
  ASSERT_EQ(GetTavikQZ()->OpenAudioFile(request), 0);
  char data[16] = {};
  // The last three words reach the worker as words 0 to 2, here 3, 4096 and 5. A fourth word of 0,
  // as in `empty`, makes the request fail with 1.
  const DWORD descriptor[5] = {1, 2, 3, 4096, 5};
  const DWORD empty[5] = {1, 2, 3, 0, 5};
  EXPECT_EQ(GetTavikQZ()->QueueAudioRead(decoder, descriptor, data, 0), 0);
  EXPECT_EQ(ReadAudioSync(decoder, data, descriptor, nullptr, 0), 0);
  EXPECT_EQ(GetTavikQZ()->QueueAudioRead(decoder, empty, data, 0), 1);
  EXPECT_EQ(ReadAudioSync(decoder, nullptr, descriptor, nullptr, 0), 1);
  GetTavikQZ()->CloseAudioFile(decoder);
  // Two of the four requests were refused, one for its zero word and one for its null buffer, so
  // two arrive.
  ASSERT_EQ(engine.worker.taken.size(), 2u);
  for (const DriveReadRequest& taken : engine.worker.taken) {
    EXPECT_EQ(taken.kind, DriveReadRequest::kReadStream);
    EXPECT_EQ(taken.words[0], 3u);
    EXPECT_EQ(taken.words[1], 4096u);
    EXPECT_EQ(taken.words[2], 5u);
    EXPECT_EQ(taken.data, data);
  }
  // The queued read carries no event; the synchronous one brings the event it waits on.
  EXPECT_EQ(engine.worker.taken[0].done, nullptr);
  EXPECT_NE(engine.worker.taken[1].done, nullptr);
}

TEST_F(PlaybackAccess, ConversionJobsAreNumberedAndRun) {
  class Job : public IConvertJob {
   public:
    explicit Job(HANDLE done) : m_done(done) {}
    void Run(DWORD value1, DWORD value2, DWORD value3) override {
      sum = value1 + value2 + value3;
      SetEvent(m_done);
    }
    std::atomic<DWORD> sum{0};

   private:
    HANDLE m_done;
  };
  // An auto-reset event that starts unsignalled, so the wait below can end only when the job has
  // run.
  HANDLE done = CreateEventA(nullptr, FALSE, FALSE, nullptr);
  auto* job = new Job(done);
  int number = 0;
  EXPECT_EQ(GetTavikQZ()->QueueConversionJob(nullptr, 1, &number, 2, 3), 1);
  EXPECT_EQ(GetTavikQZ()->QueueConversionJob(job, 1, &number, 2, 3), 0);
  EXPECT_GE(number, 1);
  // The handle may be closed only after the job has signalled it.
  ASSERT_EQ(WaitForSingleObject(done, INFINITE), WAIT_OBJECT_0);
  CloseHandle(done);
}

TEST_F(PlaybackAccess, TheMissingMediumErrorNamesTheVolume) {
  Record song;
  Read(song, "music/a.mp3");
  // The label is set by hand, so the name in the message must come from the record and not from
  // the drive.
  song->m_volumeLabel = "HOLIDAY";
  GetTavikQZ()->ShowPlaybackError(kPlaybackWrongMedium, song.get());
  GetTavikQZ()->ShowPlaybackError(kPlaybackReadError, song.get());
  ASSERT_EQ(user.asked.size(), 2u);
  // Only the start is compared because this message may go on after the name; the read error below
  // is compared whole.
  EXPECT_EQ(user.asked[0].rfind("a.mp3\n\nCannot find the device \"HOLIDAY\"", 0), 0u) << user.asked[0];
  EXPECT_EQ(user.asked[1], "a.mp3\n\nError reading file.");
}

}  // namespace
