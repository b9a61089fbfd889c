// 5,000 media-file rows read with the columns of a file record and turned
// into records by the database handler, beside the same read whose rows are
// only passed through the data set's getters: the mapping's own cost.

#include <benchmark/benchmark.h>

#include <stdexcept>
#include <string>

#include "bench/mediadb/BenchHome.h"
#include "bench/support/Comparison.h"
#include "files/model/CFileInfo.h"
#include "mediadb/handler/CDatabaseHandler.h"
#include "mediadb/handler/DbRef.h"
#include "platform/base/CString.h"
#include "platform/files/Volumes.h"
#include "rvdba/frame/RVDBResult.h"
#include "rvdba/read/IRVDBDataSet.h"
#include "rvdba/read/IRVDBRead.h"

namespace {

using namespace rvdba;

// Fills a catalogue once with generated rows, then runs one full read per round and hands each
// fetched row to a callable. Both sides share ReadAll, so they differ only in that callable: one
// passes the row to the handler with a reused record, the other calls fifteen getters on it.
// GettersOnly never touches the fixture itself, so Data() has to run before it; the comparison
// does that in prepare, the benchmarks ahead of their loops.
constexpr int kFiles = 5000;

struct Fixture {
  lumira::bench::BenchHome home{"mediadb-bench"};
  CDatabaseHandler& handler = home.handler;

  Fixture() {
    DWORD serial = 0;
    GetVolumeInformation("C:\\", nullptr, 0, &serial, nullptr, nullptr, nullptr, 0);
    // The low half comes first: together the two numbers count 100 ns steps since 1601 and fall in
    // April 2009.
    const FILETIME time{123456789, 30000000};
    for (int i = 0; i < kFiles; ++i) {
      CFileInfo* record = new CFileInfo;
      record->AddRef();
      // Spreads the songs over 50 folders of 100; i = 123 gives Folder23\song123.mp3. The index in
      // the name keeps every path distinct.
      record->SetPath(("C:\\LumiraBench\\Folder" + std::to_string(i % 50) + "\\song" + std::to_string(i) + ".mp3").c_str());
      RefreshFileType(*record);
      record->m_driveType = DRIVE_FIXED;
      record->m_volumeSerial = serial;
      record->m_volumeLabel = "DATA";
      record->m_fileSystemName = "EXT4";
      record->SetFileSize(1000 + i);
      record->SetLastWriteTime(time);
      record->SetTitle(("Title " + std::to_string(i)).c_str());
      record->SetArtist("Artist");
      record->SetLen(1800000000);
      if (!handler.WriteFileInfo(record, nullptr, FALSE, FALSE, nullptr)) throw std::runtime_error("write failed");
      record->Release();
    }
  }
};

Fixture& Data() {
  static Fixture fixture;
  return fixture;
}

// The row is released right after the callable returns, so a callable must not keep the pointer.
template <typename Row>
void ReadAll(Row&& each) {
  DbRef<IRVDBRead> read;
  if (RVDBCreateRead(nullptr, read.Put()) != RVDB_OK) throw std::runtime_error("no read");
  read->AddColumnOfInterest(CDatabaseHandler::GetFileInfoColumns(), 0);
  if (read->Execute(-1) != RVDB_OK) throw std::runtime_error("read failed");
  int rows = 0;
  IRVDBDataSet* row = nullptr;
  // Any result but RVDB_OK ends the loop, an error as well as the end of the rows; the count below
  // tells a read cut short from a full one.
  while (read->Fetch(&row) == RVDB_OK) {
    each(row);
    row->Release();
    ++rows;
  }
  if (rows != kFiles) throw std::runtime_error("rows lost: " + std::to_string(rows));
}

void HandlerRecords() {
  // One record serves all rows, so a round pays for one allocation, not 5,000.
  CFileInfo* record = new CFileInfo;
  record->AddRef();
  ReadAll([&](IRVDBDataSet* row) { Data().handler.LookUpFileInfoFromSet(record, row); });
  record->Release();
}

// The columns a record takes, fetched from the row and dropped.
void GettersOnly() {
  ReadAll([](IRVDBDataSet* row) {
    CString path, text;
    int number = 0;
    int64_t big = 0;
    FILETIME time{};
    row->GetFileID(&number);
    row->GetPath(&path);
    row->GetVolumeSerial(&number);
    row->GetVolumeName(&text);
    row->GetFilesystemName(&text);
    row->GetLocation(&number);
    row->GetFilesize(&big);
    row->GetLastWriteTime(&time);
    row->GetCreationTime(&time);
    row->GetDirectoryType(&number);
    row->GetFileFlags(&number);
    row->GetArtist(&text);
    row->GetTitle(&text);
    row->GetStreamlen(&big);
    row->GetFACFlags(&number);
    benchmark::DoNotOptimize(big);
  });
}

LUMIRA_COMPARISON([] {
  lumira::bench::Comparison c("mediadb/5,000 rows turned into media-file records",
                              "the same read, each column's getter called once", "reference");
  c.ours.prepare = [] { Data(); };
  c.ours.run = HandlerRecords;
  c.theirs.run = GettersOnly;
  return c;
});

void BM_HandlerRecords(benchmark::State& state) {
  Data();
  for (auto _ : state) HandlerRecords();
}
BENCHMARK(BM_HandlerRecords)->Unit(benchmark::kMillisecond);

void BM_GettersOnly(benchmark::State& state) {
  // Writes the rows before the timed loop starts.
  Data();
  for (auto _ : state) GettersOnly();
}
BENCHMARK(BM_GettersOnly)->Unit(benchmark::kMillisecond);

}  // namespace
