// The media scan a user asks for, of 1,000 small photos (each with an Exif block
// holding date, artist, description and orientation) into an empty file
// table, beside the floor of the same work done by the tools built for it:
// exiftool reading every file's metadata (-fast -json -n), its output turned
// into the inserts of the rows the scan stores (the file with its dates,
// size, title, artist and album, and its picture size), which isql-fb runs
// with a commit every fifth file as the scan commits. The goal: the scan
// takes at most half the floor.
//
// Every run of either side starts from an empty T_Files (the folder and name
// rows stay, as after a user emptied the table), so each run inserts every
// row again; the emptying is inside both clocks. LUMIRA_BENCH_SCAN_FILES
// sets another number of photos for a quick trial.

#include <benchmark/benchmark.h>
#include <jpeglib.h>

#include <atomic>
#include <cstdio>
#include <ctime>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "app/sync/CSynchronizerRegistry.h"
#include "bench/mediadb/BenchHome.h"
#include "bench/mediadb/ExiftoolJson.h"
#include "bench/mediadb/RunTool.h"
#include "bench/support/Comparison.h"
#include "files/manager/IDatabaseHandler.h"
#include "mediadb/scan/CMediaScanEngine.h"
#include "mediadb/scan/CMediaScanMessage.h"
#include "mediadb/scan/IMediaScanEngineListener.h"
#include "platform/files/PathConversion.h"
#include "platform/mfc/CWinApp.h"
#include "tests/thumbs/tags/ExifBuilder.h"

namespace {

namespace fs = std::filesystem;
using lumira::bench::BenchHome;
using lumira::bench::RunTool;

constexpr int kFolders = 10;

int FileCount() {
  const char* text = std::getenv("LUMIRA_BENCH_SCAN_FILES");
  const int count = text ? std::atoi(text) : 0;
  return count > 0 ? count : 1000;
}
const int kFiles = FileCount();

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
  void OnScanEvent(int event, int) override {
    if (event == EndReached) ended = true;
  }
  std::atomic<bool> ended{false};
};

std::string Quoted(const std::string& text) {
  std::string out = "'";
  for (char c : text) {
    if (c == '\'') out += '\'';
    out += c;
  }
  return out + "'";
}

std::string Field(const lumira::bench::ExiftoolRecord& record, const char* name) {
  const auto at = record.find(name);
  if (at == record.end()) throw std::runtime_error(std::string("exiftool gave no ") + name);
  return at->second;
}

// "2023:01:02 12:03:04" and the like as the catalogue stores a moment: its
// digits with four more for the fraction.
std::string StoredMoment(const std::string& exif) {
  std::string digits;
  for (char c : exif.substr(0, 19))
    if (c >= '0' && c <= '9') digits += c;
  if (digits.size() != 14) throw std::runtime_error("no date in " + exif);
  return digits + "0000";
}

// exiftool's "2026:12:29 06:40:35+00:00" as a FILETIME count.
long long FileTime(const std::string& text) {
  std::tm parts{};
  int zoneHours = 0, zoneMinutes = 0;
  char sign = '+';
  if (std::sscanf(text.c_str(), "%d:%d:%d %d:%d:%d%c%d:%d", &parts.tm_year, &parts.tm_mon, &parts.tm_mday,
                  &parts.tm_hour, &parts.tm_min, &parts.tm_sec, &sign, &zoneHours, &zoneMinutes) < 6)
    throw std::runtime_error("no file time in " + text);
  parts.tm_year -= 1900;
  parts.tm_mon -= 1;
  long long seconds = static_cast<long long>(timegm(&parts));
  const long long zone = zoneHours * 3600LL + zoneMinutes * 60LL;
  seconds += sign == '-' ? zone : -zone;
  return (seconds + 11644473600LL) * 10000000LL;
}

struct Fixture {
  BenchHome home{"mediascan-bench"};
  CWinApp app{"MediaScanBench"};
  fs::path photos;
  std::string root;  // the drive path the scan is given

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
    Scan();
    scanRows = StoredRows();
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

  void Scan() {
    BenchHome::Execute("DELETE FROM T_Files");
    fileIdsFrom = BenchHome::Scalar("SELECT GEN_ID(G_PrimFileID, 0) FROM RDB$DATABASE");
    EndListener listener;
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

  // What the scan stored, summed up, to hold the floor's rows against.
  std::string scanRows;

  static std::string StoredRows() {
    std::string digest;
    for (const char* sql :
         {"SELECT COUNT(*) FROM T_Files", "SELECT SUM(C_Filesize) FROM T_Files",
          "SELECT COUNT(C_Title) FROM T_Files", "SELECT COUNT(DISTINCT C_RefArtistID) FROM T_Files",
          "SELECT COUNT(DISTINCT C_RefAlbumID) FROM T_Files", "SELECT COUNT(DISTINCT C_RefDirectoryID) FROM T_Files",
          "SELECT COUNT(DISTINCT C_MediaCreationTm) FROM T_Files", "SELECT COUNT(C_LastWriteTime) FROM T_Files",
          "SELECT COUNT(*) FROM T_VisualInfo WHERE C_HRes = 16 AND C_VRes = 16"})
      digest += std::to_string(BenchHome::Scalar(sql)) + " ";
    return digest;
  }

  // The inserts of the rows the scan stores, from what exiftool read: the
  // file row with its names looked up or added by the catalogue's own
  // procedures, and its picture size; a commit after every fifth file.
  std::string FloorScript(const std::string& json) const {
    std::string text = "DELETE FROM T_Files;\nCOMMIT;\n";
    int files = 0;
    for (const lumira::bench::ExiftoolRecord& record : lumira::bench::ReadExiftoolJson(json)) {
      const std::string folder = platform::ToDrivePath(Field(record, "Directory"));
      // Folders are stored without their drive, ending in a backslash.
      const std::string stored = folder.substr(folder.find(':') + 1) + "\\";
      const std::string album = folder.substr(folder.find_last_of('\\') + 1);
      const std::string written = std::to_string(FileTime(Field(record, "FileModifyDate")));
      text += "INSERT INTO T_Files(C_FileID, C_RefFilenameID, C_RefDirectoryID, C_LastWriteTime, C_CreationTime, "
              "C_Filesize, C_FACFlags, C_Title, C_RefArtistID, C_RefAlbumID, C_MediaCreationTm, C_MetaDataSource) "
              "VALUES (GEN_ID(G_PrimFileID, 1), (SELECT result FROM SP_GET_FILENAMEID2(" +
              Quoted(Field(record, "FileName")) + ")), (SELECT C_DirectoryID FROM T_Directory WHERE C_Directory = " +
              Quoted(stored) + "), " + written + ", " + written + ", " + Field(record, "FileSize") + ", 110717, " +
              Quoted(Field(record, "ImageDescription")) + ", (SELECT result FROM SP_GET_ARTISTID(" +
              Quoted(Field(record, "Artist")) + ")), (SELECT result FROM SP_GET_ALBUMID(" + Quoted(album) + ")), " +
              StoredMoment(Field(record, "DateTimeOriginal")) + ", 0);\n";
      text += "INSERT INTO T_VisualInfo(C_RefFileID, C_HRes, C_VRes) VALUES (GEN_ID(G_PrimFileID, 0), " +
              Field(record, "ImageWidth") + ", " + Field(record, "ImageHeight") + ");\n";
      if (++files % 5 == 0) text += "COMMIT;\n";
    }
    if (files != kFiles) throw std::runtime_error("exiftool read " + std::to_string(files) + " photos");
    return text + "COMMIT;\n";
  }

  void Floor() const {
    std::string json;
    if (!RunTool({"exiftool", "-fast", "-json", "-n", "-r", photos.string()}, &json))
      throw std::runtime_error("exiftool failed");
    const fs::path script = home.Folder() / "floor.sql";
    std::ofstream(script) << FloorScript(json);
    RunTool({"isql-fb", "-q", "-user", "SYSDBA", "-i", script.string(), home.DatabaseFile()});
  }
};

Fixture& Data() { return lumira::bench::ProcessFixture<Fixture>(); }

LUMIRA_COMPARISON([] {
  std::string count = std::to_string(kFiles);
  for (size_t at = count.size(); at > 3; at -= 3) count.insert(at - 3, ",");
  lumira::bench::Comparison c("mediadb/scan " + count + " Exif photos into an empty file table",
                              "exiftool -fast -json -n, its rows inserted through isql-fb", "<= 0.5");
  c.ours.prepare = [] {
    Fixture& data = Data();
    // The floor must redo the scan's work: check once that its script
    // stores every row.
    data.Floor();
    const std::string rows = Fixture::StoredRows();
    if (rows != data.scanRows)
      throw std::runtime_error("the floor stored " + rows + "where the scan stored " + data.scanRows);
  };
  c.ours.run = [] { Data().Scan(); };
  c.theirs.run = [] { Data().Floor(); };
  c.note = "both store dates, sizes, titles, artists, albums and picture sizes";
  return c;
});

void BM_Scan(benchmark::State& state) {
  Data();
  for (auto _ : state) Data().Scan();
}
BENCHMARK(BM_Scan)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
