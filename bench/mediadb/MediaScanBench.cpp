// The background media scan of 10,000 small photos (each with an Exif block
// holding date, artist, description and orientation) into an empty file
// table, beside the floor of the same work done by the tools built for it:
// exiftool reading every file's metadata (-fast -json) plus isql-fb running
// the very statements the scan sent (taken from its statement trace) with a
// commit every fifth file. The goal: the scan takes at most half the floor.
//
// Every run of either side starts from an empty T_Files (the folder and name
// rows stay, as after a user emptied the table), so each run inserts every
// row again; the emptying is inside both clocks. LUMIRA_BENCH_SCAN_FILES
// sets another number of photos for a quick trial.

#include <benchmark/benchmark.h>
#include <jpeglib.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "app/sync/CSynchronizerRegistry.h"
#include "bench/mediadb/BenchHome.h"
#include "bench/mediadb/RunTool.h"
#include "bench/support/Comparison.h"
#include "files/manager/IDatabaseHandler.h"
#include "mediadb/scan/CMediaScanEngine.h"
#include "mediadb/scan/CMediaScanMessage.h"
#include "mediadb/scan/IMediaScanEngineListener.h"
#include "platform/files/PathConversion.h"
#include "platform/mfc/CWinApp.h"
#include "rvdba/frame/CRVDBTrace.h"
#include "tests/thumbs/tags/ExifBuilder.h"

namespace {

namespace fs = std::filesystem;
using lumira::bench::BenchHome;
using lumira::bench::RunTool;

constexpr int kFolders = 10;
constexpr const char* kFileMarker = "-- next file";

int FileCount() {
  const char* text = std::getenv("LUMIRA_BENCH_SCAN_FILES");
  const int count = text ? std::atoi(text) : 0;
  return count > 0 ? count : 10000;
}
const int kFiles = FileCount();

// A traced statement runs with its values after "  -- " as literals; isql
// takes no parameters, so each "?" gets its value back in text order.
std::string WithValuesInPlace(const std::string& traced) {
  const size_t mark = traced.find("  -- ");
  if (mark == std::string::npos) return traced;
  std::vector<std::string> values;
  const std::string list = traced.substr(mark + 5);
  for (size_t i = 0; i < list.size();) {
    size_t end = i;
    if (list[i] == '\'') {
      // A doubled quote stays inside the literal.
      for (end = i + 1; end < list.size(); ++end) {
        if (list[end] != '\'') continue;
        if (end + 1 < list.size() && list[end + 1] == '\'') {
          ++end;
          continue;
        }
        break;
      }
      ++end;
    } else {
      end = list.find(", ", i);
      if (end == std::string::npos) end = list.size();
    }
    values.push_back(list.substr(i, end - i));
    i = end + 2;
  }
  std::string sql;
  size_t next = 0;
  for (char c : traced.substr(0, mark)) {
    if (c == '?' && next < values.size())
      sql += values[next++];
    else
      sql += c;
  }
  return sql;
}

// A 16 x 16 colour picture as libjpeg writes it, without its own APP0, so
// the Exif block can follow the start marker as cameras place it.
std::string JpegBody() {
  jpeg_compress_struct info{};
  jpeg_error_mgr error{};
  info.err = jpeg_std_error(&error);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = 16;
  info.image_height = 16;
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  info.write_JFIF_header = FALSE;
  jpeg_start_compress(&info, TRUE);
  std::vector<unsigned char> row(16 * 3);
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      row[x * 3] = static_cast<unsigned char>(x * 16);
      row[x * 3 + 1] = static_cast<unsigned char>(y * 16);
      row[x * 3 + 2] = 128;
    }
    JSAMPROW pointer = row.data();
    jpeg_write_scanlines(&info, &pointer, 1);
  }
  jpeg_finish_compress(&info);
  std::string body(reinterpret_cast<const char*>(buffer), size);
  jpeg_destroy_compress(&info);
  std::free(buffer);
  return body;
}

std::string PhotoBytes(const std::string& body, int number) {
  using namespace exif_test;
  TiffPlan plan;
  plan.ifd0 = {Ascii(0x010E, "Holiday photo " + std::to_string(number)), Ascii(0x013B, "Ann Example"),
               Short(plan, 0x0112, static_cast<uint16_t>(1 + number % 8))};
  char date[32];
  std::snprintf(date, sizeof date, "2023:%02d:%02d 12:%02d:%02d", 1 + number % 12, 1 + number % 28, number % 60,
                (number / 60) % 60);
  plan.exif = {Ascii(0x9003, date)};
  return "\xFF\xD8" + ExifSegment(BuildTiff(plan)) + body.substr(2);
}

class EndListener : public IMediaScanEngineListener {
 public:
  explicit EndListener(bool markFiles) : m_markFiles(markFiles) {}
  void OnScanEvent(int event, int) override {
    if (event == FileRead && m_markFiles) rvdba::CRVDBTrace::Write(-1, "", kFileMarker);
    if (event == EndReached) ended = true;
  }
  std::atomic<bool> ended{false};

 private:
  bool m_markFiles;
};

struct Fixture {
  BenchHome home{"mediascan-bench"};
  CWinApp app{"MediaScanBench"};
  fs::path photos;
  std::string root;  // the drive path the scan is given
  fs::path script;   // the floor's statements
  int statements = 0;
  int skipped = 0;

  Fixture() {
    SetDatabaseHandler(&home.handler);
    photos = home.Folder() / "photos";
    const std::string body = JpegBody();
    for (int i = 0; i < kFiles; ++i) {
      const fs::path folder = photos / ("Roll" + std::to_string(i % kFolders));
      fs::create_directories(folder);
      std::ofstream(folder / ("IMG_" + std::to_string(10000 + i) + ".jpg"), std::ios::binary) << PhotoBytes(body, i);
    }
    CheckSample();
    root = platform::ToDrivePath(photos.string());
    // The first scan makes the folder and name rows every later run finds.
    Scan(false);
    MakeFloorScript();
  }
  ~Fixture() { SetDatabaseHandler(nullptr); }

  // exiftool reads back what was written into a few of the photos.
  void CheckSample() const {
    for (int i : {0, kFiles / 2, kFiles - 1}) {
      std::string json;
      const fs::path file = photos / ("Roll" + std::to_string(i % kFolders)) / ("IMG_" + std::to_string(10000 + i) + ".jpg");
      if (!RunTool({"exiftool", "-json", "-n", "-ImageDescription", "-Artist", "-Orientation", "-DateTimeOriginal",
                file.string()},
               &json))
        throw std::runtime_error("exiftool cannot read " + file.string());
      for (const std::string& expected :
           {"\"Holiday photo " + std::to_string(i) + "\"", std::string("\"Ann Example\""),
            "\"Orientation\": " + std::to_string(1 + i % 8), std::string("\"2023:")})
        if (json.find(expected) == std::string::npos)
          throw std::runtime_error("the Exif block of " + file.string() + " lacks " + expected + ": " + json);
    }
  }

  // The file ids the next scan takes follow this value of the generator.
  long long fileIdsFrom = 0;

  void Scan(bool markFiles) {
    BenchHome::Execute("DELETE FROM T_Files");
    fileIdsFrom = BenchHome::Scalar("SELECT GEN_ID(G_PrimFileID, 0) FROM RDB$DATABASE");
    EndListener listener(markFiles);
    auto* job = new CMSM_Dir(root.c_str(), CMSM_File::ScanSubfolders | CMSM_File::UserRequest, 1);
    auto* engine = new CMediaScanEngine(&listener, job, job->GetPriority());
    engine->AddRef();
    engine->Start();
    while (!listener.ended) {
      DrainSynchronizers(0, 0, false);
      std::this_thread::yield();
    }
    engine->StopEngine(FALSE);
    engine->Release();
    while (CMediaScanEngine::GetEngineCount() != 0) {
      DrainSynchronizers(0, 0, false);
      std::this_thread::yield();
    }
    const long long rows = BenchHome::Scalar("SELECT COUNT(*) FROM T_Files");
    if (rows != kFiles) throw std::runtime_error("the scan stored " + std::to_string(rows) + " rows");
  }

  // One scan with its statement trace; each statement becomes a line of the
  // script, with a commit after every fifth file as the scan commits.
  void MakeFloorScript() {
    std::ostringstream trace;
    rvdba::CRVDBTrace::SetStream(&trace);
    rvdba::CRVDBTrace::SetLevel(4);
    Scan(true);
    rvdba::CRVDBTrace::SetLevel(-1);
    rvdba::CRVDBTrace::SetStream(nullptr);

    // The traced statements name the new rows' ids, so the generator starts
    // where it stood before the traced scan.
    std::ostringstream text;
    text << "DELETE FROM T_Files;\nSET GENERATOR G_PrimFileID TO " << fileIdsFrom << ";\nCOMMIT;\n";
    std::istringstream lines(trace.str());
    int files = 0;
    for (std::string line; std::getline(lines, line);) {
      if (line == kFileMarker) {
        if (++files % 5 == 0) text << "COMMIT;\n";
        continue;
      }
      size_t start = std::string::npos;
      for (const char* keyword : {"SELECT ", "INSERT ", "UPDATE ", "DELETE ", "EXECUTE ", "MERGE "})
        start = std::min(start, line.find(keyword));
      if (start == std::string::npos) continue;
      const std::string sql = WithValuesInPlace(line.substr(start));
      // A statement traced with its parameters unbound cannot be replayed.
      if (sql.find('?') != std::string::npos) {
        ++skipped;
        continue;
      }
      text << sql << (sql.back() == ';' ? "\n" : ";\n");
      ++statements;
    }
    text << "COMMIT;\n";
    if (files != kFiles) throw std::runtime_error("the trace marks " + std::to_string(files) + " files");
    script = home.Folder() / "floor.sql";
    std::ofstream(script) << text.str();
  }

  void Floor() const {
    if (!RunTool({"exiftool", "-fast", "-json", "-r", photos.string()})) throw std::runtime_error("exiftool failed");
    RunTool({"isql-fb", "-q", "-user", "SYSDBA", "-i", script.string(), home.DatabaseFile()});
  }
};

Fixture& Data() { return lumira::bench::ProcessFixture<Fixture>(); }

LUMIRA_COMPARISON([] {
  lumira::bench::Comparison c("mediadb/scan 10,000 Exif photos into an empty file table",
                              "exiftool -fast -json, then the scan's statements through isql-fb", "<= 0.5");
  c.ours.prepare = [] {
    Fixture& data = Data();
    // The floor must redo the scan's work: check once that its script
    // stores every row.
    data.Floor();
    const long long rows = BenchHome::Scalar("SELECT COUNT(*) FROM T_Files");
    if (rows != kFiles) throw std::runtime_error("the floor's script stored " + std::to_string(rows) + " rows");
  };
  c.ours.run = [] { Data().Scan(false); };
  c.theirs.run = [] { Data().Floor(); };
  c.note = "floor replays " + std::to_string(Data().statements) + " traced statements (" +
           std::to_string(Data().skipped) + " with unbound parameters left out)";
  return c;
});

void BM_Scan(benchmark::State& state) {
  Data();
  for (auto _ : state) Data().Scan(false);
}
BENCHMARK(BM_Scan)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
