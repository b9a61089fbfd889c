// The MPEG import module on streams ffmpeg makes: its export and identity,
// the probe of ".mp2" files, its settings, pictures by time against
// ffmpeg's own decoding (decoding on or seeking as the frame table says),
// a DVD title set in three parts, the stored frame table, the sound, and
// the program's video readers finding the module beside the program.
#include "plugins/RVMpeg2/CRVMpegReader.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "plugins/RVMpeg2/ModuleCount.h"
#include "platform/files/PathConversion.h"
#include "platform/kernel/Modules.h"
#include "tests/support/Prerequisite.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"
#include "video/files/VideoImportModules.h"

namespace {

using namespace rvmpeg2;
using lumira::test::RunProgram;
using lumira::test::TempDir;

// The first statement of each test here that runs ffmpeg, before any file is made.
#define REQUIRE_FFMPEG() LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("ffmpeg"), "ffmpeg")

constexpr int kWidth = 320, kHeight = 240;
// DIB rows are padded to a multiple of four bytes. 320 * 3 = 960 is one already, so our rows and
// ffmpeg's unpadded ones have the same length at this width.
constexpr size_t kRow = (kWidth * 3 + 3) & ~size_t{3};

// The module takes the program's drive paths, while ffmpeg and the standard streams take the
// host's own. The tests keep host paths and convert them only at the module's calls.
std::string Drive(const std::string& path) { return platform::ToDrivePath(path); }

// ffmpeg's test picture at 25 pictures a second, key pictures every 12, in
// an MPEG program stream; with the sound of a 1 kHz tone when asked.
std::string MakeClip(const TempDir& dir, const std::string& name, int seconds, bool sound = false) {
  // ffmpeg applies options to the file that follows them, so the inputs have to come first and the
  // codec options last, just before the output's name. An empty result means that ffmpeg failed,
  // and callers assert on it before they use the path.
  std::vector<std::string> arguments = {"ffmpeg", "-v", "error", "-f", "lavfi", "-i",
                                        "testsrc=size=320x240:rate=25:duration=" + std::to_string(seconds)};
  // The tone is a second input and has to stand before the video options, or ffmpeg would take
  // them as options of this input.
  if (sound)
    arguments.insert(arguments.end(), {"-f", "lavfi", "-i", "sine=frequency=1000:duration=" + std::to_string(seconds),
                                       "-c:a", "mp2", "-b:a", "128k"});
  arguments.insert(arguments.end(), {"-c:v", "mpeg2video", "-g", "12", "-q:v", "2", "-f", "mpeg", dir.file(name)});
  int status = -1;
  RunProgram(arguments, &status);
  return status == 0 ? dir.file(name) : std::string();
}

// ffmpeg's picture at `seconds`, decoded exactly there, as BGR rows top-down.
std::vector<uint8_t> FfmpegPicture(const TempDir& dir, const std::string& clip, const std::string& seconds) {
  // `-ss` after `-i` makes ffmpeg decode from the start and drop pictures up to the time, which is
  // exact where a seek in the input might not be. Calls in one test share one file name, hence
  // `-y`. The bytes are returned in memory, so a later call does not disturb them.
  const std::string out = dir.file("reference.raw");
  int status = -1;
  RunProgram({"ffmpeg", "-v", "error", "-y", "-i", clip, "-ss", seconds, "-frames:v", "1", "-pix_fmt", "bgr24", "-f",
              "rawvideo", out},
             &status);
  std::ifstream in(out, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// The largest difference of one channel between our bottom-up DIB and
// ffmpeg's rows.
int LargestDifference(const BITMAPINFOHEADER* dib, const std::vector<uint8_t>& reference) {
  // 999 is more than two bytes can differ (255), so a missing picture or a reference of the wrong
  // size fails a `<= 2` check without a separate assertion.
  if (!dib || reference.size() != size_t{kWidth} * kHeight * 3) return 999;
  const auto* pixels = reinterpret_cast<const uint8_t*>(dib) + sizeof(BITMAPINFOHEADER);
  int largest = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth * 3; ++x) {
      // Row y of the reference is row 239 - y of the DIB: the top row lies at 239 * 960 = 229440
      // bytes after the header. A 24-bit DIB has no colour table, so the pixels follow the header
      // directly.
      const int ours = pixels[static_cast<size_t>(kHeight - 1 - y) * kRow + static_cast<size_t>(x)];
      const int theirs = reference[static_cast<size_t>(y) * kWidth * 3 + static_cast<size_t>(x)];
      largest = std::max(largest, std::abs(ours - theirs));
    }
  return largest;
}

// A reader with the settings' defaults, released at the end of the test.
struct Reader {
  // The constructor takes one reference and the destructor gives it back, which also ends the
  // reader when an assertion leaves the test early. Pass a Reader by reference: a copy would
  // release the object a second time without having added a reference.
  CRVMpegReader* reader = new CRVMpegReader(MpegSettings{});
  Reader() { reader->AddRef(); }
  ~Reader() { reader->Release(); }
  CRVMpegReader* operator->() const { return reader; }
};

// Gives null for any result but S_OK, which LargestDifference turns into a failure. Tests that
// expect a certain error pass `result` to see the code itself. `ms` is a copy, so the call cannot
// change the caller's time through the pointer.
BITMAPINFOHEADER* PictureAt(Reader& reader, LONGLONG ms, HRESULT* result = nullptr) {
  BITMAPINFOHEADER* dib = nullptr;
  const HRESULT got = reader->GetFrame(kVideoUnitsMs, &ms, nullptr, &dib);
  if (result) *result = got;
  return got == S_OK ? dib : nullptr;
}

TEST(MpegModule, TheExportServesOnlyItsClassAndTheRecordNamesItsTypes) {
  HMODULE module = LoadLibrary(RVMPEG2_MODULE);
  ASSERT_NE(module, nullptr);
  const auto get = reinterpret_cast<DllGetClassObjectFunction>(GetProcAddress(module, "DllGetClassObject"));
  const auto canUnload = reinterpret_cast<HRESULT (*)()>(GetProcAddress(module, "DllCanUnloadNow"));
  ASSERT_NE(get, nullptr);
  ASSERT_NE(canUnload, nullptr);
  // The pointer starts as a value that is not null, so the check below proves that a refused
  // request clears it.
  void* object = reinterpret_cast<void*>(1);
  EXPECT_EQ(get(IID_IRVVideoStream, IID_IClassFactory, &object), CLASS_E_CLASSNOTAVAILABLE);
  EXPECT_EQ(object, nullptr);
  // The refused request must not leave an object behind that would hold the module.
  EXPECT_EQ(canUnload(), S_OK);
  ASSERT_EQ(get(CLSID_RVMpegReader, IID_IClassFactory, &object), S_OK);
  auto* factory = static_cast<IClassFactory*>(object);
  EXPECT_EQ(canUnload(), S_FALSE) << "a factory in use holds the module";
  void* plugIn = nullptr;
  // Any outer object that is not null asks for aggregation. The factory's own pointer serves as
  // one here, as the call is to be refused.
  EXPECT_EQ(factory->CreateInstance(reinterpret_cast<IUnknown*>(factory), IID_IRVVideoImportPlugIn, &plugIn),
            CLASS_E_NOAGGREGATION);
  ASSERT_EQ(factory->CreateInstance(nullptr, IID_IRVVideoImportPlugIn, &plugIn), S_OK);
  auto* describing = static_cast<IRVVideoImportPlugIn*>(plugIn);
  EXPECT_EQ(describing->GetInfo(nullptr), E_POINTER);
  RVVideoModuleInfo info;
  ASSERT_EQ(describing->GetInfo(&info), S_OK);
  EXPECT_TRUE(info.classId == CLSID_RVMpegReader);
  EXPECT_EQ(info.flags, 1u);
  EXPECT_STREQ(info.name, "MPEG Import Module");
  EXPECT_STREQ(info.extensions, kModuleExtensions);
  EXPECT_EQ(info.description, nullptr);
  // A record filled by GetInfo is given back through this call, here and in the last test of the
  // file.
  FreeVideoModuleInfo(info);
  // Every interface of the family is one object.
  void* data = nullptr;
  void* unknown = nullptr;
  // The walk goes from plug-in to data to stream, each interface asked of the one before, so the
  // links between them are tested and not just those of the first.
  ASSERT_EQ(describing->QueryInterface(IID_IRVVideoData, &data), S_OK);
  ASSERT_EQ(static_cast<IRVVideoData*>(data)->QueryInterface(IID_IRVVideoStream, &unknown), S_OK);
  EXPECT_EQ(describing->QueryInterface(IID_IClassFactory, &object), E_NOINTERFACE);
  // Each successful QueryInterface added a reference, so each of the three pointers is released,
  // then the factory. Only after the last one may the module report that it can go.
  static_cast<IRVVideoStream*>(unknown)->Release();
  static_cast<IRVVideoData*>(data)->Release();
  describing->Release();
  factory->Release();
  EXPECT_EQ(canUnload(), S_OK);
  // `get` and `canUnload` point into the module, so it is freed after the last call through them.
  FreeLibrary(module);
}

TEST(MpegModule, AnMpegAudioFileNamedMp2IsRefusedAndOtherFilesPass) {
  TempDir dir;
  // The same four bytes are refused as ".MP2" and pass as ".mpg", so the name and the content both
  // count, and the name's case does not. A file of one byte is too short to be judged and passes.
  const struct {
    const char* name;
    std::vector<uint8_t> head;
    HRESULT result;
  } cases[] = {
      {"song.MP2", {0xFF, 0xFB, 0x90, 0x00}, E_FAIL},
      {"clip.mpg", {0xFF, 0xFB, 0x90, 0x00}, S_OK},
      {"clip.mp2", {0x00, 0x00, 0x01, 0xBA}, S_OK},
      {"short.mp2", {0xFF}, S_OK},
  };
  Reader reader;
  for (const auto& c : cases) {
    std::ofstream(dir.file(c.name), std::ios::binary)
        .write(reinterpret_cast<const char*>(c.head.data()), static_cast<std::streamsize>(c.head.size()));
    // Starting at 7 shows that Open sets both values to 0, on a refusal too.
    LONG first = 7, second = 7;
    EXPECT_EQ(reader->Open(Drive(dir.file(c.name)).c_str(), &first, &second), c.result) << c.name;
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 0);
  }
  // A file that cannot be read is not refused by the probe, and both out pointers may be null.
  EXPECT_EQ(reader->Open(Drive(dir.file("missing.mp2")).c_str(), nullptr, nullptr), S_OK);
}

TEST(MpegModule, SettingsComeFromTheVideoSectionElseTheirDefaults) {
  TempDir dir;
  // Read before the ini file exists, so all four values are the defaults: 3, 0, 1, 0.
  const MpegSettings none = MpegSettings::Read(Drive(dir.file("lumira.ini")));
  EXPECT_EQ((std::vector<int>{none.fileSync, none.resyncBeep, none.useAlternativeDecoder, none.safeMode}),
            (std::vector<int>{3, 0, 1, 0}));
  // A stored 0 has to win over the default of 3, so a key that is present with the value 0 must be
  // told apart from a missing one. The decoder key is left out and keeps its default of 1.
  std::ofstream(dir.file("lumira.ini")) << "[Video]\nMPEGDecoderFileSync=0\nMPEGDecoderSafeMode=5\n";
  const MpegSettings read = MpegSettings::Read(Drive(dir.file("lumira.ini")));
  EXPECT_EQ(read.fileSync, 0);
  EXPECT_EQ(read.safeMode, 5);
  EXPECT_EQ(read.useAlternativeDecoder, 1);
  EXPECT_EQ(MpegSettings::ProgramIniPath().substr(MpegSettings::ProgramIniPath().size() - 4), ".ini");
}

TEST(MpegModule, PicturesByTimeMatchFfmpegAndShortStepsDecodeOn) {
  REQUIRE_FFMPEG();
  TempDir dir;
  const std::string clip = MakeClip(dir, "clip.mpg", 4);
  ASSERT_FALSE(clip.empty());
  Reader reader;
  EXPECT_EQ(reader->OpenWithFormat(nullptr, MEDIASUBTYPE_RGB24, 0), E_INVALIDARG);
  EXPECT_EQ(reader->OpenWithFormat(Drive(clip).c_str(), MEDIASUBTYPE_YUY2, 0), E_FAIL);
  LONGLONG length = 0;
  // The two refused opens above must leave nothing open, so the length is still blank.
  EXPECT_EQ(reader->GetLength(2, kVideoUnitsMs, &length), OLE_E_BLANK);
  ASSERT_EQ(reader->OpenWithFormat(Drive(clip).c_str(), MEDIASUBTYPE_RGB24, 0), S_OK);
  ASSERT_EQ(reader->GetLength(2, kVideoUnitsMs, &length), S_OK);
  // 4 seconds at 25 pictures are 100 pictures of 40 ms each.
  EXPECT_EQ(length, 4000);
  EXPECT_EQ(reader->GetLength(2, 1, &length), VIDEO_E_UNITS);
  RVVideoStreamInfo info;
  ASSERT_EQ(reader->GetStreamInfo(&info), S_OK);
  EXPECT_EQ(info.size, 608u);
  EXPECT_EQ(info.kind, 8192u) << "MPEG-2";
  EXPECT_EQ(info.width, kWidth);
  EXPECT_EQ(info.height, kHeight);
  EXPECT_DOUBLE_EQ(info.frameRate, 25.0);

  // A picture is shown from its own time until the next one's: 39 / 40 gives picture 0 and 40 / 40
  // gives picture 1. A channel may differ by 2, since two decoders may round differently.
  EXPECT_LE(LargestDifference(PictureAt(reader, 39), FfmpegPicture(dir, clip, "0")), 2) << "39 ms is picture 0";
  EXPECT_LE(LargestDifference(PictureAt(reader, 40), FfmpegPicture(dir, clip, "0.04")), 2) << "40 ms is picture 1";
  // The counters of decoded pictures and of seeks tell how a picture was reached, which its pixels
  // cannot.
  const int64_t decoded = reader->PicturesDecoded();
  PictureAt(reader, 40);
  EXPECT_EQ(reader->PicturesDecoded(), decoded) << "the same picture twice decodes once";
  const int64_t seeks = reader->Seeks();
  // 240 ms is picture 6, five after picture 1 and in the same group of pictures 0 to 11.
  EXPECT_LE(LargestDifference(PictureAt(reader, 240), FfmpegPicture(dir, clip, "0.24")), 2);
  EXPECT_EQ(reader->Seeks(), seeks) << "five pictures on within one group decode on";
  // 3000 ms is picture 75, in the group that begins at 72. Decoding on from picture 6 would pass
  // through several groups, so exactly one seek is expected.
  EXPECT_LE(LargestDifference(PictureAt(reader, 3000), FfmpegPicture(dir, clip, "3")), 2);
  EXPECT_EQ(reader->Seeks(), seeks + 1) << "a far picture is sought";
  EXPECT_LE(LargestDifference(PictureAt(reader, 1000), FfmpegPicture(dir, clip, "1")), 2) << "and back";
  HRESULT result = S_OK;
  // 4001 lies just beyond the length of 4000, and -1 just before the start.
  PictureAt(reader, 4001, &result);
  EXPECT_EQ(result, VIDEO_E_UNITS);
  PictureAt(reader, -1, &result);
  EXPECT_EQ(result, VIDEO_E_UNITS);
  EXPECT_EQ(reader->Close(), S_OK);
  EXPECT_EQ(reader->GetStreamInfo(&info), OLE_E_BLANK);
}

TEST(MpegModule, ATitleSetInThreePartsIsOneStreamAndABadMapIsRefused) {
  REQUIRE_FFMPEG();
  TempDir dir;
  const std::string clip = MakeClip(dir, "clip.mpg", 4);
  ASSERT_FALSE(clip.empty());
  std::ifstream in(clip, std::ios::binary);
  const std::vector<char> bytes(std::istreambuf_iterator<char>(in), {});
  // With 1001 bytes more than a third in each of the first two parts, the last is shorter and ends
  // at the file's end through the min below. Packs then run across the joins, so the parts can
  // only be read correctly as one stream.
  const size_t third = bytes.size() / 3 + 1001;  // cut inside packs
  for (int part = 0; part < 3; ++part) {
    const size_t from = third * static_cast<size_t>(part), to = std::min(bytes.size(), from + third);
    std::ofstream(dir.file("VTS_01_" + std::to_string(part + 1) + ".VOB"), std::ios::binary)
        .write(bytes.data() + from, static_cast<std::streamsize>(to - from));
  }
  std::vector<char> ifo(3 * 2048, 0);
  std::memcpy(ifo.data(), "DVDVIDEO-VTS", 12);
  // Sector and length are big-endian, so a small value goes into the last of its four bytes.
  ifo[0xE4 + 3] = 2;                // the map in sector 2
  ifo[2 * 2048 + 3] = 16;           // of 16 bytes
  std::ofstream(dir.file("VTS_01_0.IFO"), std::ios::binary).write(ifo.data(), static_cast<std::streamsize>(ifo.size()));
  Reader reader;
  ASSERT_EQ(reader->OpenWithFormat(Drive(dir.file("VTS_01_1.VOB")).c_str(), MEDIASUBTYPE_RGB24, 0), S_OK);
  LONGLONG length = 0;
  ASSERT_EQ(reader->GetLength(2, kVideoUnitsMs, &length), S_OK);
  // The expected number of pictures is counted by ffprobe, which decodes the whole clip, so a
  // picture lost at a join shows as 40 ms missing.
  const std::string counted = RunProgram({"ffprobe", "-v", "error", "-count_frames", "-select_streams", "v:0",
                                          "-show_entries", "stream=nb_read_frames", "-of", "csv=p=0", clip});
  EXPECT_EQ(length, std::stoll(counted) * 40) << "every picture of the three parts";
  // 3200 of 4000 ms is well past two thirds of the clip.
  EXPECT_LE(LargestDifference(PictureAt(reader, 3200), FfmpegPicture(dir, clip, "3.2")), 2) << "in the third part";
  reader->Close();

  ifo[2 * 2048 + 1] = 0x40;  // a map of 16 KB in a file of 6 KB
  std::ofstream(dir.file("VTS_01_0.IFO"), std::ios::binary).write(ifo.data(), static_cast<std::streamsize>(ifo.size()));
  // The length word now reads 0x00400010, far beyond the file's 6144 bytes. The video parts are
  // unchanged and opened before, so the refusal comes from the map.
  EXPECT_EQ(reader->OpenWithFormat(Drive(dir.file("VTS_01_1.VOB")).c_str(), MEDIASUBTYPE_RGB24, 0), E_INVALIDARG);
}

TEST(MpegModule, AReadOnlyClipIsReadAndKeepsItsMode) {
  REQUIRE_FFMPEG();
  TempDir dir;
  const std::string clip = MakeClip(dir, "clip.mpg", 1);
  ASSERT_FALSE(clip.empty());
  namespace fs = std::filesystem;
  // With no write permission left, an open that asked for writing would fail for an ordinary user.
  fs::permissions(clip, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  Reader reader;
  EXPECT_EQ(reader->OpenWithFormat(Drive(clip).c_str(), MEDIASUBTYPE_RGB24, 0), S_OK);
  EXPECT_NE(PictureAt(reader, 500), nullptr);
  reader->Close();
  // The mask drops the file's type and leaves its permission bits, which must be those set above.
  EXPECT_EQ(fs::status(clip).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
}

TEST(MpegModule, AStoredFrameTableServesTheNextOpen) {
  REQUIRE_FFMPEG();
  TempDir dir;
  const std::string clip = MakeClip(dir, "clip.mpg", 4);
  ASSERT_FALSE(clip.empty());
  Reader empty;
  ULONGLONG size = 0;
  ASSERT_EQ(empty->GetData(nullptr, &size), S_OK);
  EXPECT_EQ(size, 16u) << "no table: the empty double table's header";

  Reader first;
  ASSERT_EQ(first->OpenWithFormat(Drive(clip).c_str(), MEDIASUBTYPE_RGB24, 0), S_OK);
  ASSERT_EQ(first->GetData(nullptr, &size), S_OK);
  // 16 + 100 * 32 + 16 = 3232 bytes: two headers, with 32 bytes for each picture between them.
  EXPECT_EQ(size, 16u + 100 * 32 + 16u) << "100 pictures and an empty sound table";
  std::vector<uint8_t> table(static_cast<size_t>(size));
  // The size passed in has to equal the table's exactly, so 3231 is refused. With a null buffer,
  // as above, the call only tells the size.
  ULONGLONG wrong = size - 1;
  EXPECT_EQ(first->GetData(table.data(), &wrong), E_INVALIDARG);
  ASSERT_EQ(first->GetData(table.data(), &size), S_OK);
  EXPECT_EQ(std::memcmp(table.data(), "LUT2", 4), 0);

  Reader second;
  // The table is handed over before the open, since it is the open that would otherwise have to
  // build one.
  ASSERT_EQ(second->SetData(table.data(), size, 0), S_OK);
  table[12] = 0xFF;  // a count the block cannot hold
  // The first table now claims 255 entries or more where 100 are stored. After this refusal the
  // open below must still work.
  EXPECT_EQ(second->SetData(table.data(), size, 0), E_INVALIDARG);
  ASSERT_EQ(second->OpenWithFormat(Drive(clip).c_str(), MEDIASUBTYPE_RGB24, 0), S_OK);
  // Picture 50 is not a key picture: it is reached from picture 48, two before it.
  EXPECT_LE(LargestDifference(PictureAt(second, 2000), FfmpegPicture(dir, clip, "2")), 2);
}

TEST(MpegModule, TheSoundOfAClipIsReadAsSixteenBitStereo) {
  REQUIRE_FFMPEG();
  TempDir dir;
  const std::string clip = MakeClip(dir, "clip.mpg", 2, true);
  ASSERT_FALSE(clip.empty());
  Reader reader;
  RVAudioStreamInfo info;
  EXPECT_EQ(reader->GetAudioInfo(&info), E_FAIL) << "nothing open";
  ASSERT_EQ(reader->OpenAudio(Drive(clip).c_str(), 0, 2, 0), S_OK);
  ASSERT_EQ(reader->GetAudioInfo(&info), S_OK);
  EXPECT_EQ(info.format.nChannels, 2);
  EXPECT_EQ(info.format.nSamplesPerSec, 44100u);
  EXPECT_EQ(info.expandedFromMono, 1u) << "the tone is mono";
  // 4410 stereo frames are a tenth of a second. The buffer is filled with 1, so if nothing were
  // written the mean energy would be 1 and fail the last check.
  std::vector<int16_t> samples(2 * 4410, 1);
  DWORD written = 0;
  // The first argument is a position in sample frames, here one second into the clip. The size is
  // in bytes: 4410 frames of two 16-bit samples make 17640.
  ASSERT_EQ(reader->ReadAudio(44100, samples.data(), 4410 * 4, &written), S_OK);
  EXPECT_EQ(written, 4410u * 4);
  double energy = 0;
  for (size_t i = 0; i < samples.size(); i += 2) {
    EXPECT_EQ(samples[i], samples[i + 1]) << "both sides of a mono tone";
    energy += static_cast<double>(samples[i]) * samples[i];
  }
  // The mean square of one channel, so the limit stands for an effective value of 1000 out of
  // 32767.
  EXPECT_GT(energy / 4410, 1e6) << "the tone, not silence";
  EXPECT_EQ(reader->CloseAudio(), S_OK);
  EXPECT_EQ(reader->CloseAudio(), E_FAIL);
}

TEST(MpegModule, TheProgramsVideoReadersFindTheModuleBesideTheProgram) {
  REQUIRE_FFMPEG();
  TempDir dir;
  const std::string clip = MakeClip(dir, "clip.mpg", 1);
  ASSERT_FALSE(clip.empty());
  IRVVideoStream* stream = video_import::CreateStreamFor(Drive(clip).c_str());
  ASSERT_NE(stream, nullptr) << "the module serves \".mpg\"";
  // The stream came from the program's own lookup. Asking it for the plug-in interface and its
  // name shows which module made it. Both pointers hold a reference and both are released.
  void* plugIn = nullptr;
  ASSERT_EQ(stream->QueryInterface(IID_IRVVideoImportPlugIn, &plugIn), S_OK);
  RVVideoModuleInfo info;
  ASSERT_EQ(static_cast<IRVVideoImportPlugIn*>(plugIn)->GetInfo(&info), S_OK);
  EXPECT_STREQ(info.name, "MPEG Import Module");
  FreeVideoModuleInfo(info);
  static_cast<IRVVideoImportPlugIn*>(plugIn)->Release();
  stream->Release();
  // No such file was made: the path only carries the extension that is looked up.
  EXPECT_EQ(video_import::CreateStreamFor(Drive(dir.file("clip.avi")).c_str()), nullptr) << "no module serves AVI";
}

}  // namespace
