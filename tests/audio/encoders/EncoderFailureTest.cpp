// Encoding into a folder that is full or read-only fails; only a wave file
// keeps what reached the disk (a recording must not lose the seconds that
// fit), completed so that any reader takes it. The folder is a small file
// system mounted in a mount namespace of a child process, so nothing of it
// is seen outside; a file-size limit of a child stands for a full disk
// where no namespace can be made.
#include <gtest/gtest.h>

#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "audio/encoders/AudioEncoderFactory.h"
#include "audio/encoders/CEncsSetProc.h"
#include "audio/encoders/CWaveEncoder.h"
#include "audio/encoders/TEncoderSettings.h"
#include "platform/files/PathConversion.h"
#include "tests/support/Prerequisite.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"
#include "tests/support/WaveFileSizes.h"

namespace {

constexpr int kNoNamespace = 77;
using lumira::test::CheckedWaveData;

// 0: every encoder failed and left the folder empty (a wave file in a
// full folder keeps what fit, whole); 1 + the type of the
// first that did not.
int EncodeEveryType(const std::string& folder, bool readOnly) {
  for (DWORD type : {kEncoderWave, kEncoderLame, kEncoderOggVorbis, kEncoderMSAudio, kEncoderACM}) {
    TEncoderSettings record;
    InitEncoderSettings(type, &record, false);
    std::unique_ptr<CAudioEncoder> encoder = MakeAudioEncoder(type);
    const std::string path = platform::ToDrivePath(folder + "/out." + std::to_string(type));
    const WAVEFORMATEX format{1, 2, 44100, 176400, 4, 16, 0};
    bool ok = encoder->Open(path.c_str(), nullptr, record.area, &format);
    // Ten seconds of noise does not fit into 64 KiB in any format.
    std::vector<int16_t> block(2 * 4410);
    unsigned seed = 1;
    for (int second = 0; ok && second < 100; ++second) {
      for (int16_t& s : block) s = static_cast<int16_t>(seed = seed * 1103515245 + 12345);
      ok = encoder->Write(block.data(), static_cast<DWORD>(block.size() * 2));
    }
    if (ok) ok = encoder->Close();
    encoder.reset();
    if (type == kEncoderWave && !readOnly) {
      if (ok || CheckedWaveData(folder + "/out.1") < 40000) return 1 + static_cast<int>(type);
      std::filesystem::remove(folder + "/out.1");
      if (!std::filesystem::is_empty(folder)) return 1 + static_cast<int>(type);
      continue;
    }
    if (ok || !std::filesystem::is_empty(folder)) return 1 + static_cast<int>(type);
  }
  return 0;
}

[[noreturn]] void InSmallFolder(const std::string& where, bool readOnly) {
  if (::unshare(CLONE_NEWNS) != 0 || ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
      ::mount("lumira-test", where.c_str(), "tmpfs", 0, "size=64k") != 0)
    _exit(kNoNamespace);
  if (readOnly && ::mount(nullptr, where.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0) _exit(kNoNamespace);
  _exit(EncodeEveryType(where, readOnly));
}

TEST(EncoderFailure, FullOrReadOnlyFolderFailsAndLeavesNoFile) {
  if (::geteuid() != 0) GTEST_SKIP() << "mounting a small file system needs the super-user";
  for (bool readOnly : {false, true}) {
    SCOPED_TRACE(readOnly ? "read-only" : "full");
    lumira::test::TempDir dir;
    const std::string where = dir.file("small");
    std::filesystem::create_directory(where);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) InSmallFolder(where, readOnly);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == kNoNamespace) GTEST_SKIP() << "no mount namespace can be made here";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "type " << WEXITSTATUS(status) - 1 << " did not fail cleanly";
  }
}

TEST(EncoderFailure, AFailedWriteKeepsWhatWasRecorded) {
  LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("soxi"), "sox");
  lumira::test::TempDir dir;
  const std::string path = dir.file("cut.wav");
  // The limit falls inside a block and off a frame's end: the file must be
  // cut back to whole frames.
  constexpr rlim_t kLimit = 3 * 176400 + 4321;
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{kLimit, kLimit};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(kNoNamespace);
    CWaveEncoder encoder;
    const WAVEFORMATEX format{1, 2, 44100, 176400, 4, 16, 0};
    if (!encoder.Open(platform::ToDrivePath(path).c_str(), nullptr, nullptr, &format)) _exit(1);
    std::vector<int16_t> second(2 * 44100, 1234);
    int written = 0;
    while (written < 10 && encoder.Write(second.data(), static_cast<DWORD>(second.size() * 2))) ++written;
    if (written != 3) _exit(2);
    if (encoder.Write(second.data(), 4)) _exit(3);  // nothing more after a failure
    if (encoder.Close()) _exit(4);                  // the encoding failed
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0);
  const long data = CheckedWaveData(path);
  EXPECT_EQ(data, static_cast<long>((kLimit - 46) / 4 * 4)) << "every whole frame that reached the disk";
  EXPECT_EQ(lumira::test::RunProgram({"soxi", "-s", path}), std::to_string(data / 4) + "\n");
}

}  // namespace
