// make-region-catalogue RECORDING [REGION...]: marks the song RECORDING
// (drive form, "C:\...") in the user's catalogue as a recording and stores
// each REGION as an entry inside it ("<RECORDING>\<REGION>.mp3"), written
// through the program's own database handler as a recorder would; for the
// scripts that run the program on a catalogue that holds regions. Runs with
// the program's home (HOME, XDG folders), also while the program runs.
#include <cstdio>
#include <string>

#include "files/manager/CTavikQZ.h"
#include "files/manager/IDatabaseHandler.h"
#include "files/model/CFileInfo.h"
#include "mediadb/handler/CDatabaseHandler.h"
#include "platform/mfc/CWinApp.h"
#include "rvdba/server/CDBAccessMap.h"
#include "rvdba/server/CFirebirdRoot.h"

namespace {

// A record read from the disk, with one reference held here.
struct DiskRecord {
  explicit DiskRecord(const char* path) : record(new CFileInfo()) {
    record->AddRef();
    read = GetTavikQZ()->GetFileInfo(path, record, TRUE, nullptr, FALSE, FALSE) == 1;
  }
  ~DiskRecord() { record->Release(); }
  DiskRecord(const DiskRecord&) = delete;
  DiskRecord& operator=(const DiskRecord&) = delete;
  CFileInfo* record;
  bool read = false;
};

int Written(CDatabaseHandler& handler, CFileInfo* record, const std::string& what) {
  if (handler.WriteFileInfo(record, nullptr, FALSE, FALSE, nullptr)) return 0;
  std::fprintf(stderr, "make-region-catalogue: %s was not written\n", what.c_str());
  return 1;
}

int Make(int argc, char** argv) {
  CWinApp app("Lumira");
  rvdba::CFirebirdRoot::Prepare();
  CDatabaseHandler handler;
  SetDatabaseHandler(&handler);
  if (!handler.EnsureOpen()) {
    std::fprintf(stderr, "make-region-catalogue: the catalogue does not open\n");
    return 1;
  }
  const std::string recording = argv[1];
  DiskRecord container(recording.c_str());
  if (!container.read) {
    std::fprintf(stderr, "make-region-catalogue: %s cannot be read\n", recording.c_str());
    return 1;
  }
  container.record->m_stateA |= CFileInfo::A15_TagsLocked;
  int failed = Written(handler, container.record, recording);
  for (int i = 2; i < argc && !failed; ++i) {
    DiskRecord region(recording.c_str());
    const std::string name = std::string(argv[i]) + ".mp3";
    region.record->SetPath((recording + "\\" + name).c_str());
    region.record->SetDisplayName(name.c_str());
    region.record->m_stateA |= CFileInfo::A14_InContainer;
    region.record->m_stateA &= static_cast<WORD>(~CFileInfo::A15_TagsLocked);
    failed = Written(handler, region.record, name);
  }
  SetDatabaseHandler(nullptr);
  return failed;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: make-region-catalogue RECORDING [REGION...]\n");
    return 2;
  }
  const int result = Make(argc, argv);
  rvdba::CDBAccessMap::Instance().CloseAll();
  return result;
}
