// Conversion jobs on a thread of their own, reporting to a window: the
// message sequence, the real Ogg output, a tiny source, cancelling, an
// unreadable source and a target name that is taken.
#include <gtest/gtest.h>

#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "audio/convert/CConversionInfo.h"
#include "audio/convert/CEncoderCache.h"
#include "audio/convert/CPictureConversion.h"
#include "files/model/MediaTypes.h"
#include "imaging/sidefile/CJpxFile.h"
#include "platform/imaging/ImageCodecs.h"
#include "audio/files/RegisterACMFileReader.h"
#include "platform/files/PathConversion.h"
#include "platform/kernel/Messages.h"
#include "platform/kernel/Synch.h"
#include "platform/user/User.h"
#include "tests/audio/files/TestWaveSource.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"

namespace {

// One message as the window received it. For a rename the text is copied into renamed, because
// value then holds a pointer into the job's memory, which may be gone when the test looks at it.
struct Report {
  UINT message;
  WPARAM number;
  LPARAM value;
  std::string renamed;
};
// A window procedure takes no context, so the reports go into a global. No lock is needed: the
// window's messages are handled on the thread that made it, which is also the thread that runs the
// checks.
std::vector<Report> g_reports;

// The job's own source file, read as it is, with the job's cancel event set
// once its first block was read: the cancel lands inside the job on the
// job's thread, however fast the machine converts.
class CancelledAfterFirstRead : public IConversionSound {
 public:
  // The event is borrowed. The test that made it closes it, after the job has ended.
  explicit CancelledAfterFirstRead(HANDLE abort) : abort_(abort) {}
  int Open(CConversionInfo& job) override { return file_->Open(job); }
  DWORD GetFrameCount() override { return file_->GetFrameCount(); }
  // The block is read before the event is set, so the job gets real data and meets the cancel
  // afterwards. Later reads set the event again, which changes nothing while it is set.
  int ReadFrames(DWORD frame, DWORD count, void* buffer) override {
    const int read = file_->ReadFrames(frame, count, buffer);
    SetEvent(abort_);
    return read;
  }
  bool HasEnded() override { return file_->HasEnded(); }

 private:
  std::unique_ptr<IConversionSound> file_ = MakeFileSound();
  HANDLE abort_;
};

LRESULT CALLBACK Record(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // The range test needs the job's messages to be numbered without a gap from kConvertJobDone to
  // kConvertJobRenamed. Other messages take the default path, which the window needs in order to
  // be created at all.
  if (message >= kConvertJobDone && message <= kConvertJobRenamed) {
    Report report{message, wParam, lParam, {}};
    if (message == kConvertJobRenamed) report.renamed = reinterpret_cast<const char*>(lParam);
    g_reports.push_back(report);
    return 0;
  }
  return DefWindowProc(window, message, wParam, lParam);
}

// Writes a 16-bit stereo wave file at 44100 frames a second. A frame takes 4 bytes, so 100 frames
// make 400 bytes of data after a 44-byte header.
void WriteWave(const std::string& path, uint32_t frames) {
  std::ofstream out(path, std::ios::binary);
  // The numbers are written in the machine's own byte order. RIFF wants the low byte first, so
  // this suits little-endian machines.
  const auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  const auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out.write("RIFF", 4);
  // The RIFF size leaves out its own 8 bytes: 44 - 8 = 36 of header plus the data, so 436 for 100
  // frames.
  u32(36 + frames * 4);
  out.write("WAVEfmt ", 8);
  // In order: the length of the format block, PCM, two channels, the sample rate, 44100 * 4 =
  // 176400 bytes a second, 4 bytes a frame and 16 bits a sample.
  u32(16), u16(1), u16(2), u32(44100), u32(176400), u16(4), u16(16);
  out.write("data", 4);
  u32(frames * 4);
  std::vector<int16_t> block(2 * 4410);
  for (uint32_t done = 0; done < frames;) {
    const uint32_t n = std::min<uint32_t>(frames - done, 4410);
    // The sine runs on done + i, so its phase continues from block to block without a click.
    // 0.0627 radians a frame is a tone of about 440 Hz.
    for (uint32_t i = 0; i < n; ++i)
      block[2 * i] = block[2 * i + 1] = static_cast<int16_t>(8000 * std::sin((done + i) * 0.0627));
    out.write(reinterpret_cast<const char*>(block.data()), n * 4);
    done += n;
  }
}

class ConversionJob : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterACMFileReader();
    g_reports.clear();
    WNDCLASS c{};
    c.lpfnWndProc = &Record;
    c.lpszClassName = "LumiraConversionRecorder";
    // The class stays registered for the life of the process. In later tests this call fails
    // because the name exists, and the window is made from the first registration.
    RegisterClass(&c);
    window_ = CreateWindowEx(0, "LumiraConversionRecorder", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr,
                             nullptr);
    ASSERT_NE(window_, nullptr);
    folder_ = platform::ToDrivePath(dir_.path().string());
  }
  void TearDown() override { DestroyWindow(window_); }

  // Runs the job on its own thread while this one handles the reports.
  int Run(CConversionInfo& job, HANDLE abort = nullptr, CEncoderCache* cache = nullptr,
          IConversionSound* sound = nullptr) {
    int result = -1;
    std::thread worker(
        [&] { result = RunConversionJob(job, 7, abort, {kNotifyWindow, window_, nullptr}, cache, sound); });
    // A manual-reset event stays set once the worker has ended, so both the test in the loop and
    // the wait can see it.
    HANDLE ended = CreateEvent(nullptr, TRUE, FALSE, nullptr);
    // The join happens on a thread of its own because this one must keep handling messages. The
    // job sends its rename report and waits for the window's answer; joining the worker here
    // directly would leave each thread waiting for the other.
    std::thread watcher([&] {
      worker.join();
      SetEvent(ended);
    });
    for (;;) {
      MSG message;
      while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&message);
      if (WaitForSingleObject(ended, 0) == WAIT_OBJECT_0) break;
      // Wakes for a message or for the end of the job. The limit of one second makes the loop look
      // again even if a wake-up is missed.
      MsgWaitForMultipleObjects(1, &ended, FALSE, 1000, QS_ALLINPUT);
    }
    watcher.join();
    // Reports posted between the last emptying of the queue and the end of the job are still
    // waiting. Without this second pass the final message could be missing from g_reports.
    MSG message;
    while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&message);
    CloseHandle(ended);
    return result;
  }

  CConversionInfo MakeJob(const std::string& sourceName, DWORD encoder) {
    CFileInfo source;
    source.SetPath((folder_ + "\\" + sourceName).c_str());
    TEncoderSettings settings;
    InitEncoderSettings(encoder, &settings, false);
    CEncFileInfo target;
    target.SetDestinationFolder(folder_.c_str());
    CConversionInfo job(source, settings, target);
    // EXPECT and not ASSERT, because a fatal assertion returns without a value and this function
    // has to return the job.
    EXPECT_TRUE(job.MakeTargetPath());
    return job;
  }

  // The job's temporary files are recognised by names that begin with CVF; rfind with position 0
  // matches at the start of the name and nowhere else.
  bool LeftTemporaryFiles() const {
    for (const auto& entry : std::filesystem::directory_iterator(dir_.path()))
      if (entry.path().filename().string().rfind("CVF", 0) == 0) return true;
    return false;
  }

  lumira::test::TempDir dir_;
  std::string folder_;
  HWND window_ = nullptr;
};

// Slow, about 30 s on two processors under the sanitizers: three minutes of sound are really
// encoded, the length that gives two hundred progress steps.
TEST_F(ConversionJob, ThreeMinuteWaveBecomesOggWithTwoHundredSteps) {
  // 7938000 frames. Spread evenly over two hundred steps, that is 39690 frames a step.
  constexpr uint32_t kFrames = 180 * 44100;
  WriteWave(dir_.file("song.wav"), kFrames);
  CConversionInfo job = MakeJob("song.wav", kEncoderOggVorbis);
  ASSERT_EQ(Run(job), 0);
  // Fatal, because front and back below need reports to exist.
  ASSERT_GE(g_reports.size(), 2u);
  EXPECT_EQ(g_reports.front().message, kConvertJobStarted);
  EXPECT_EQ(g_reports.front().value, static_cast<LPARAM>(kFrames));
  EXPECT_EQ(g_reports.back().message, kConvertJobDone);
  int steps = 0;
  LPARAM last = 0;
  for (const Report& r : g_reports) {
    EXPECT_EQ(r.number, 7u);
    if (r.message != kConvertJobProgress) continue;
    ++steps;
    // last starts at 0 and the comparison is strict, so a first report of 0 and a repeated
    // position both fail.
    EXPECT_GT(r.value, last) << "progress goes forward";
    last = r.value;
  }
  EXPECT_EQ(steps, 200);
  EXPECT_EQ(last, static_cast<LPARAM>(kFrames));
  EXPECT_FALSE(LeftTemporaryFiles());
  const std::string output = dir_.file("song.ogg");
  ASSERT_TRUE(std::filesystem::exists(output));
  if (lumira::test::HaveProgram("ogginfo")) {
    int code = -1;
    lumira::test::RunProgram({"ogginfo", output}, &code);
    EXPECT_EQ(code, 0) << "ogginfo refuses the output";
  }
  if (lumira::test::HaveProgram("ffprobe")) {
    const std::string text = lumira::test::RunProgram(
        {"ffprobe", "-v", "error", "-show_entries", "format=duration", "-of", "csv=p=0", output});
    EXPECT_NEAR(std::stod(text), 180.0, 0.03);
  }
}

TEST_F(ConversionJob, HundredSampleSourceConverts) {
  // A hundred frames are about two milliseconds, fewer frames than a long job has progress steps,
  // so the step size and the encoder's blocks have to cope with a source shorter than either.
  WriteWave(dir_.file("tiny.wav"), 100);
  CConversionInfo job = MakeJob("tiny.wav", kEncoderOggVorbis);
  ASSERT_EQ(Run(job), 0);
  EXPECT_EQ(g_reports.back().message, kConvertJobDone);
  EXPECT_TRUE(std::filesystem::exists(dir_.file("tiny.ogg")));
}

TEST_F(ConversionJob, CancelLeavesNothing) {
  WriteWave(dir_.file("long.wav"), 60 * 44100);
  CConversionInfo job = MakeJob("long.wav", kEncoderOggVorbis);
  // Manual reset matters here: the event has to be still set for the second run below.
  HANDLE abort = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  CancelledAfterFirstRead cancelling(abort);
  // A failed job returns 1 plus the code it reports, which leaves 0 free for success.
  EXPECT_EQ(Run(job, abort, nullptr, &cancelling), 1 + static_cast<int>(kConvertNoOutput));
  EXPECT_EQ(g_reports.back().message, kConvertJobFailed);
  EXPECT_EQ(g_reports.back().value, kConvertNoOutput);
  EXPECT_FALSE(LeftTemporaryFiles());
  EXPECT_FALSE(std::filesystem::exists(dir_.file("long.ogg")));
  // A job whose event is already set does nothing at all.
  g_reports.clear();
  // The result 1 is 1 plus code 0. The single report is the failure, with no start before it, so
  // the event is looked at before the job begins.
  EXPECT_EQ(Run(job, abort), 1);
  ASSERT_EQ(g_reports.size(), 1u);
  EXPECT_EQ(g_reports[0].message, kConvertJobFailed);
  CloseHandle(abort);
}

TEST_F(ConversionJob, UnreadableSourceFailsWithNoOutput) {
  // The file has the RIFF and WAVE marks but no format or data block, so it looks like a wave file
  // by its first bytes and fails when it is opened.
  dir_.write("broken.wav", "RIFF....WAVEjunk");
  CConversionInfo job = MakeJob("broken.wav", kEncoderLame);
  EXPECT_EQ(Run(job), 1 + static_cast<int>(kConvertNoOutput));
  EXPECT_EQ(g_reports.back().message, kConvertJobFailed);
  EXPECT_EQ(g_reports.back().value, kConvertNoOutput);
  EXPECT_FALSE(LeftTemporaryFiles());
  EXPECT_FALSE(std::filesystem::exists(dir_.file("broken.mp3")));
}

TEST_F(ConversionJob, TakenTargetIsRenamedBeforeDone) {
  WriteWave(dir_.file("a.wav"), 4410);
  CConversionInfo job = MakeJob("a.wav", kEncoderWave);
  std::filesystem::copy_file(dir_.file("a.wav"), dir_.file("b.wav"));
  // The name is set after MakeTargetPath has already chosen one, so it is the job itself that has
  // to find b.wav taken and move to a free name.
  job.SetTargetPath((folder_ + "\\b.wav").c_str());
  ASSERT_EQ(Run(job), 0);
  // The rename is sent, so it may overtake reports posted before it; it
  // always comes before the end.
  const auto renamedAt = std::find_if(g_reports.begin(), g_reports.end(),
                                      [](const Report& r) { return r.message == kConvertJobRenamed; });
  ASSERT_NE(renamedAt, g_reports.end());
  EXPECT_EQ(g_reports.back().message, kConvertJobDone);
  const Report& renamed = *renamedAt;
  EXPECT_EQ(renamed.renamed, folder_ + "\\b ( 1).wav");
  // The job's record has to follow the rename, or a caller that reads the target path afterwards
  // would be led to the user's own file.
  EXPECT_EQ(std::string(job.GetTargetPath()), renamed.renamed);
  EXPECT_EQ(std::filesystem::file_size(dir_.file("b.wav")), std::filesystem::file_size(dir_.file("a.wav")))
      << "the user's file is untouched";
  EXPECT_TRUE(std::filesystem::exists(dir_.file("b ( 1).wav")));
}

TEST_F(ConversionJob, FailingSourcesGiveTheirCodeAndLeaveNothing) {
  // openError makes opening fail with that number, and failReadAt is the frame at which reading
  // fails, with -1 for no read error. Errors 24 and 26 are both reported as protected content. The
  // last case breaks at frame 44100 of 132300, after a second of sound was delivered, so output
  // already begun has to be removed too.
  struct Case {
    const char* what;
    int openError;
    long failReadAt;
    LPARAM code;
  } const cases[] = {
      {"protected content", 26, -1, kConvertProtected},
      {"protected header attributes", 24, -1, kConvertProtected},
      {"a source that cannot be opened", 9, -1, kConvertNoOutput},
      {"a read error midway", 0, 44100, kConvertEncodingError},
  };
  WriteWave(dir_.file("song.wav"), 3 * 44100);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    g_reports.clear();
    int result = -1;
    {
      lumira::test::TestWaveSources sources(c.openError, c.failReadAt);
      CConversionInfo job = MakeJob("song.wav", kEncoderOggVorbis);
      result = Run(job);
    }
    EXPECT_EQ(result, 1 + static_cast<int>(c.code));
    ASSERT_FALSE(g_reports.empty());
    EXPECT_EQ(g_reports.back().message, kConvertJobFailed);
    EXPECT_EQ(g_reports.back().value, c.code);
    EXPECT_FALSE(LeftTemporaryFiles());
    EXPECT_FALSE(std::filesystem::exists(dir_.file("song.ogg")));
  }
  // Registers the real reader again, so tests that run later in this process open real files and
  // not the test's sources.
  RegisterACMFileReader();
}

// The target folder is a small file system of a mount namespace, in a
// child process: the encoder's writes fail once it is full.
TEST_F(ConversionJob, WriteErrorFailsWithEncodingErrorAndLeavesNothing) {
  if (::geteuid() != 0) GTEST_SKIP() << "mounting a small file system needs the super-user";
  WriteWave(dir_.file("song.wav"), 30 * 44100);
  const std::string small = dir_.file("small");
  std::filesystem::create_directory(small);
  // The mount is made in a child so that the test process keeps its own view of the file system.
  // The child leaves through _exit on each path, which skips the fixture's clean-up; otherwise it
  // would delete the folder the parent still uses.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The mounts are made private first, so the small file system does not spread to the parent's
    // namespace. It goes away with the child and needs no unmounting. Thirty seconds of wave are
    // about 5.3 million bytes, far more than the 64 KiB it holds.
    if (::unshare(CLONE_NEWNS) != 0 || ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("lumira-test", small.c_str(), "tmpfs", 0, "size=64k") != 0)
      _exit(77);
    CFileInfo source;
    source.SetPath((folder_ + "\\song.wav").c_str());
    TEncoderSettings settings;
    InitEncoderSettings(kEncoderWave, &settings, false);
    CEncFileInfo target;
    target.SetDestinationFolder(platform::ToDrivePath(small).c_str());
    CConversionInfo job(source, settings, target);
    if (!job.MakeTargetPath()) _exit(10);
    // The empty notify target means no window is told. The child has no message loop, so the
    // return value is what it checks.
    const int result = RunConversionJob(job, 1, nullptr, {});
    if (result != 1 + static_cast<int>(kConvertEncodingError)) _exit(20 + result);
    // The folder is examined in the child because the parent cannot see into this mount. The
    // finding travels back as the exit status.
    _exit(std::filesystem::is_empty(small) ? 0 : 30);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "no mount namespace can be made here";
  EXPECT_EQ(WEXITSTATUS(status), 0) << "10: no name, 2x: the job's result - 20, 30: files were left";
}

// The conversion thread keeps one encoder per type: after a cancelled job
// the same encoder writes whole files again, each as long as its source.
TEST_F(ConversionJob, ACachedEncoderServesJobAfterJob) {
  struct Case {
    DWORD type;
    const char* extension;
  } const cases[] = {{kEncoderOggVorbis, "ogg"}, {kEncoderLame, "mp3"}, {kEncoderWave, "wav"}};
  WriteWave(dir_.file("long.wav"), 20 * 44100);
  WriteWave(dir_.file("one.wav"), 3 * 44100);
  WriteWave(dir_.file("two.wav"), 5 * 44100);
  CEncoderCache cache;
  // The types just below and just above the valid range, 1 to kEncoderTypeCount, get a null
  // pointer.
  EXPECT_EQ(cache.Get(0), nullptr);
  EXPECT_EQ(cache.Get(kEncoderTypeCount + 1), nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.extension);
    // Each type writes to a folder of its own. The wave outputs would otherwise meet their sources
    // of the same name, and the checks for an empty folder and for two files would count the
    // sources.
    std::filesystem::create_directory(dir_.file(c.extension));
    const std::string out = folder_ + "\\" + c.extension;
    const auto job = [&](const char* name) {
      CFileInfo source;
      source.SetPath((folder_ + "\\" + name).c_str());
      TEncoderSettings settings;
      InitEncoderSettings(c.type, &settings, false);
      CEncFileInfo target;
      target.SetDestinationFolder(out.c_str());
      CConversionInfo made(source, settings, target);
      EXPECT_TRUE(made.MakeTargetPath());
      return made;
    };
    CAudioEncoder* encoder = cache.Get(c.type);
    ASSERT_NE(encoder, nullptr);

    HANDLE abort = CreateEvent(nullptr, TRUE, FALSE, nullptr);
    CancelledAfterFirstRead cancelling(abort);
    // The cancelled job comes first, so the encoder is stopped in the middle of a file and then
    // has to start anew for the next two.
    CConversionInfo cancelled = job("long.wav");
    EXPECT_EQ(Run(cancelled, abort, &cache, &cancelling), 1 + static_cast<int>(kConvertNoOutput));
    CloseHandle(abort);
    EXPECT_TRUE(std::filesystem::is_empty(dir_.file(c.extension))) << "the cancelled job left a file";

    // The two lengths differ, so sound left over from an earlier job would show in the duration. A
    // tenth of a second allows for the padding of MP3, whose frames last about 26 ms.
    for (const auto& [name, seconds] : {std::pair{"one", 3.0}, std::pair{"two", 5.0}}) {
      g_reports.clear();
      CConversionInfo next = job((std::string(name) + ".wav").c_str());
      ASSERT_EQ(Run(next, nullptr, &cache), 0) << name;
      EXPECT_EQ(g_reports.back().message, kConvertJobDone);
      const std::string output = dir_.file(std::string(c.extension) + "/" + name + "." + c.extension);
      ASSERT_TRUE(std::filesystem::exists(output)) << output;
      if (lumira::test::HaveProgram("ffprobe")) {
        const std::string text = lumira::test::RunProgram(
            {"ffprobe", "-v", "error", "-show_entries", "format=duration", "-of", "csv=p=0", output});
        EXPECT_NEAR(std::stod(text), seconds, 0.1) << output;
      }
    }
    // Comparing the pointers proves that the cache made no second encoder, not even after the
    // cancel.
    EXPECT_EQ(cache.Get(c.type), encoder) << "the jobs shared one encoder";
    const auto files = std::distance(std::filesystem::directory_iterator(dir_.file(c.extension)), {});
    EXPECT_EQ(files, 2) << "only the two outputs, no temporary file";
  }
}

// A photo job copies the photo, or writes it in the record's format, and
// reports one second of progress in three steps.
TEST_F(ConversionJob, PhotoJobsCopyOrWriteTheChosenFormat) {
  std::vector<uint8_t> bits(64 * 48 * 3);
  for (size_t i = 0; i < bits.size(); ++i) bits[i] = static_cast<uint8_t>(i * 7);
  ASSERT_TRUE(lumira::imaging::EncodeJpegFile(dir_.file("photo.jpg").c_str(), bits.data(), 64, 48, false, 90));
  std::filesystem::create_directory(dir_.file("out"));
  struct Case {
    const char* what;
    const char* format;  // the record's extension text
    bool convert;        // whether the record converts to it
    bool overwrite;
    const char* output;
    const char* magic;
  } const cases[] = {
      {"a plain copy", nullptr, false, false, "photo.jpg", "\xFF\xD8"},
      {"a second copy gets a free name", nullptr, false, false, "photo ( 1).jpg", "\xFF\xD8"},
      {"a copy that overwrites keeps the name", nullptr, false, true, "photo.jpg", "\xFF\xD8"},
      {"an extension alone converts nothing", "bmp", false, false, "photo ( 2).jpg", "\xFF\xD8"},
      {"another format", "bmp", true, false, "photo.bmp", "BM"},
      {"another format given with its dot", ".png", true, false, "photo.png", "\x89PNG"},
  };
  // The cases build on each other through the out folder and must keep their order. The first
  // leaves photo.jpg, so the second gets ( 1); the third overwrites photo.jpg; the fourth finds
  // both taken and gets ( 2). With the bmp and the png that makes the five files counted at the
  // end.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    g_reports.clear();
    CFileInfo source;
    source.SetType(FileTypePicture);
    source.SetPath((folder_ + "\\photo.jpg").c_str());
    TEncoderSettings settings;
    settings.type = kEncoderPicture;
    if (c.format) {
      // The flag and the extension are separate fields of the area. The fourth case sets the
      // extension without the flag and has to end as a plain copy.
      SetAreaInt(settings.area, picture_area::kConvertFormat, c.convert ? 1 : 0);
      std::snprintf(reinterpret_cast<char*>(settings.area + picture_area::kExtension), picture_area::kExtensionSize,
                    "%s", c.format);
    }
    SetAreaInt(settings.area, picture_area::kOverwrite, c.overwrite ? 1 : 0);
    CEncFileInfo target;
    target.SetDestinationFolder((folder_ + "\\out").c_str());
    CConversionInfo job(source, settings, target);
    ASSERT_TRUE(job.MakeTargetPath());
    // The free name is already settled here, before the job runs, which is why no rename report
    // appears in the expected list.
    EXPECT_EQ(std::string(job.GetTargetPath()), folder_ + "\\out\\" + c.output);
    ASSERT_EQ(Run(job), 0);
    std::vector<std::pair<UINT, LPARAM>> reports;
    for (const Report& r : g_reports) reports.emplace_back(r.message, r.value);
    // A photo has no length, so it counts as one second of 44100 frames, reported at nothing, half
    // and the whole.
    const std::vector<std::pair<UINT, LPARAM>> expected = {{kConvertJobStarted, 44100},
                                                           {kConvertJobProgress, 0},
                                                           {kConvertJobProgress, 22050},
                                                           {kConvertJobProgress, 44100},
                                                           {kConvertJobDone, 0}};
    EXPECT_EQ(reports, expected);
    const std::string written = lumira::test::TempDir::read(dir_.file(std::string("out/") + c.output));
    EXPECT_EQ(written.rfind(c.magic, 0), 0u) << "not the chosen format";
    if (!c.convert)
      EXPECT_EQ(written, lumira::test::TempDir::read(dir_.file("photo.jpg"))) << "a copy is the photo byte for byte";
  }
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_.file("out")), {}), 5);

  // Picture settings convert nothing but photos; sound settings no photo.
  WriteWave(dir_.file("song.wav"), 4410);
  struct Refused {
    const char* source;
    DWORD sourceType;
    DWORD encoder;
  } const refused[] = {{"song.wav", 0, kEncoderPicture}, {"photo.jpg", FileTypePicture, kEncoderOggVorbis}};
  for (const Refused& r : refused) {
    SCOPED_TRACE(r.source);
    g_reports.clear();
    CFileInfo source;
    // A type of 0 in the row leaves the record's type as it was made.
    if (r.sourceType) source.SetType(r.sourceType);
    source.SetPath((folder_ + "\\" + r.source).c_str());
    TEncoderSettings settings;
    if (r.encoder == kEncoderPicture) settings.type = kEncoderPicture;
    else InitEncoderSettings(r.encoder, &settings, false);
    CEncFileInfo target;
    target.SetDestinationFolder((folder_ + "\\refused").c_str());
    // The folder exists already for the second row; create_directory then returns false without an
    // error.
    std::filesystem::create_directory(dir_.file("refused"));
    CConversionInfo job(source, settings, target);
    ASSERT_TRUE(job.MakeTargetPath());
    EXPECT_EQ(Run(job), 1 + static_cast<int>(kConvertNoOutput));
    // The one report is the failure, with no start before it: a pair that does not match is turned
    // away before any work begins.
    ASSERT_EQ(g_reports.size(), 1u);
    EXPECT_EQ(g_reports[0].message, kConvertJobFailed);
    EXPECT_TRUE(std::filesystem::is_empty(dir_.file("refused")));
  }
}

TEST_F(ConversionJob, APhotoWithItsEditsCarriesItsTagsIntoTheCopy) {
  std::vector<uint8_t> bits(32 * 24 * 3, 0x80);
  ASSERT_TRUE(lumira::imaging::EncodeJpegFile(dir_.file("beach.jpg").c_str(), bits.data(), 32, 24, false, 90));
  std::filesystem::create_directory(dir_.file("Holiday"));
  CFileInfo source;
  source.SetType(FileTypePicture);
  source.SetPath((folder_ + "\\beach.jpg").c_str());
  // The comment is set in the source's record and not in the photo's file, so the copy can get it
  // from nowhere but the job.
  source.SetComment("Sunrise over the bay");
  TEncoderSettings settings;
  settings.type = kEncoderPicture;
  SetAreaInt(settings.area, picture_area::kApplyEdits, 1);
  CEncFileInfo target;
  target.SetDestinationFolder((folder_ + "\\Holiday").c_str());
  CConversionInfo job(source, settings, target);
  ASSERT_TRUE(job.MakeTargetPath());
  ASSERT_EQ(Run(job), 0);

  CFileInfo made;
  ASSERT_TRUE(CPictureConversion::ReadResult(job.GetTargetPath(), source, target, made));
  EXPECT_STREQ(made.GetAlbum().GetString(), "Holiday") << "a copy's album is its folder";
  EXPECT_STREQ(made.GetComment().GetString(), "Sunrise over the bay");
  // Reads the side file from disk by itself. ReadResult is also given the source's record, so its
  // answer alone would not prove that the comment was written.
  CJpxFile side(job.GetTargetPath());
  char comment[64] = {};
  side.GetComment(comment, sizeof comment);
  EXPECT_STREQ(comment, "Sunrise over the bay") << "the job wrote the source's comment into the copy's side file";
}

}  // namespace
