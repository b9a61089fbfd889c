/*
 * Writes files onto the fake drives, reads them into records and queries the database that the
 * handler works on. The constructor registers the handler with the file model before opening it,
 * and the destructor takes the registration back. Tests name a file with forward slashes and get
 * the drive path that ReadFromDisk and the handler work with.
 */
#include "tests/mediadb/support/MediaDbTestEnv.h"

#include <filesystem>
#include <fstream>
#include <thread>

#include "app/sync/CSynchronizerRegistry.h"
#include "files/manager/CTavikQZ.h"
#include "files/manager/IDatabaseHandler.h"
#include "files/model/CFileInfo.h"
#include "platform/kernel/Messages.h"

namespace mediadb::test {

namespace fs = std::filesystem;

MediaDbTestEnv::MediaDbTestEnv(bool emptied) : database(emptied) {
  SetDatabaseHandler(&handler);
  handler.EnsureOpen();
}

// The body runs before the members are destroyed, so the file model lets go of the handler while
// it still exists.
MediaDbTestEnv::~MediaDbTestEnv() { SetDatabaseHandler(nullptr); }

std::string MediaDbTestEnv::File(const std::string& mount, const std::string& drive, const std::string& relative,
                                 const std::string& content) {
  const fs::path file = drives.Folder(mount + "/" + relative);
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << content;
  std::string path = drive + "\\" + relative;
  // "D:" and "Jazz/train.mp3" give D:\Jazz\train.mp3.
  for (char& c : path)
    if (c == '/') c = '\\';
  return path;
}

void MediaDbTestEnv::ReadFromDisk(const std::string& path, CFileInfo* record) {
  GetTavikQZ()->GetFileInfo(path.c_str(), record, TRUE, nullptr, FALSE, FALSE);
}

std::string MediaDbTestEnv::IsqlValue(const std::string& query) {
  const auto values = rvdba::test::FakeDatabase::Isql(query);
  return values.empty() ? "" : values.front();
}

int64_t MediaDbTestEnv::Count(const std::string& table) {
  return rvdba::test::FakeDatabase::Scalar("SELECT COUNT(*) FROM " + table);
}

void MediaDbTestEnv::DrainOnce() {
  DrainSynchronizers(0, 0, false);
  // Waits briefly instead of spinning: the media scan runs at idle
  // priority and a busy test thread would starve it.
  ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 1, QS_ALLINPUT);
}

}  // namespace mediadb::test
