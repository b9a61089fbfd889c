/*
 * Makes a real picture with the convert program, reads it from disk into a record and has the
 * handler store that record as a row.
 */
#include "tests/mediadb/support/StoredPicture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "tests/support/RunProgram.h"

namespace mediadb::test {

namespace fs = std::filesystem;

std::string StorePicture(MediaDbTestEnv& env, const std::string& mount, const std::string& drive,
                         const std::string& name) {
  const std::string linux = env.drives.Folder(mount + "/" + name);
  fs::create_directories(fs::path(linux).parent_path());
  int exitCode = -1;
  lumira::test::RunProgram({"convert", "-size", "8x8", "xc:red", linux}, &exitCode);
  EXPECT_EQ(exitCode, 0);
  Record record;
  // Only the joint gets a backslash: a slash inside the name goes into the drive path unchanged.
  env.ReadFromDisk(drive + "\\" + name, record.get());
  EXPECT_TRUE(env.handler.WriteFileInfo(record.get(), nullptr, FALSE, FALSE, nullptr)) << name;
  return linux;
}

void Touch(const std::string& linux) {
  // Counted from the file's own time, so the time moves even right after storing.
  fs::last_write_time(linux, fs::last_write_time(linux) + std::chrono::seconds(30));
}

}  // namespace mediadb::test
