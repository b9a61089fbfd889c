// The encoder's file lands under its target name even while a reader of
// the folder holds the temporary file for a moment, as the explorer does
// with a file that just appeared.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "audio/encoders/CEncoderOutputFile.h"
#include "platform/files/FileApi.h"
#include "platform/files/PathConversion.h"
#include "tests/support/TempDir.h"

namespace {

using lumira::test::TempDir;

TEST(EncoderOutputFile, AReaderHoldingTheFileForAMomentDelaysTheRenameOnly) {
  struct Case {
    const char* what;
    bool commit;  // else: discard
  };
  for (const Case c : {Case{"commit", true}, Case{"discard", false}}) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const std::string target = platform::ToDrivePath(dir.file("comment.wav"));
    CEncoderOutputFile file;
    ASSERT_TRUE(file.Create(target.c_str()));
    ASSERT_TRUE(file.Write("RIFF", 4));
    // Open for reading, as a lister reading the new file's facts: it lets
    // the writer go on but not the rename or removal.
    HANDLE reader = ::CreateFile(file.GetTemporaryPath().c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                 nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(reader, INVALID_HANDLE_VALUE);
    std::string temporary;
    ASSERT_TRUE(platform::ToLinuxPath(file.GetTemporaryPath(), temporary));
    std::thread release([reader] {
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      ::CloseHandle(reader);
    });
    if (c.commit)
      EXPECT_TRUE(file.Commit()) << "the rename gave up while the reader held the file";
    else
      file.Discard();
    release.join();
    EXPECT_FALSE(std::filesystem::exists(temporary)) << "the temporary file stayed";
    EXPECT_EQ(std::filesystem::exists(dir.file("comment.wav")), c.commit);
  }
}

}  // namespace
