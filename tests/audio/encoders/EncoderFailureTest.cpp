// Encoding into a folder that is full or read-only fails and leaves no file
// behind. The folder is a small file system mounted in a mount namespace of
// a child process, so nothing of it is seen outside.
#include <gtest/gtest.h>

#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "audio/encoders/AudioEncoderFactory.h"
#include "audio/encoders/CEncsSetProc.h"
#include "audio/encoders/TEncoderSettings.h"
#include "platform/files/PathConversion.h"
#include "tests/support/TempDir.h"

namespace {

constexpr int kNoNamespace = 77;

// 0: every encoder failed and left the folder empty; 1 + the type of the
// first that did not.
int EncodeEveryType(const std::string& folder) {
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
    if (ok || !std::filesystem::is_empty(folder)) return 1 + static_cast<int>(type);
  }
  return 0;
}

[[noreturn]] void InSmallFolder(const std::string& where, bool readOnly) {
  if (::unshare(CLONE_NEWNS) != 0 || ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
      ::mount("lumira-test", where.c_str(), "tmpfs", 0, "size=64k") != 0)
    _exit(kNoNamespace);
  if (readOnly && ::mount(nullptr, where.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0) _exit(kNoNamespace);
  _exit(EncodeEveryType(where));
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

}  // namespace
