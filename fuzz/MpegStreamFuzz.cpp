// Feeds arbitrary bytes, as an MPEG program or transport stream on a user's
// drive or disc, to the MPEG import module: probing, opening, the frame
// table it builds and stores, pictures at the start, middle and end, and the
// sound must never crash, hang or read or write outside their buffers.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/FuzzScratch.h"
#include "platform/files/PathConversion.h"
#include "plugins/RVMpeg2/CRVMpegReader.h"

namespace {

using rvmpeg2::CRVMpegReader;

// The module's object lives by its count, as the host holds it.
struct Reader {
  CRVMpegReader* reader = new CRVMpegReader(rvmpeg2::MpegSettings{});
  Reader() { reader->AddRef(); }
  ~Reader() { reader->Release(); }
  CRVMpegReader* operator->() const { return reader; }
};

void ReadPictures(Reader& reader) {
  RVVideoStreamInfo info{};
  reader->GetStreamInfo(&info);
  LONGLONG length = 0;
  if (reader->GetLength(2, kVideoUnitsMs, &length) != S_OK) length = 0;
  for (const LONGLONG at : {LONGLONG{0}, length / 2, length}) {
    LONGLONG ms = at;
    BITMAPINFOHEADER* dib = nullptr;
    reader->GetFrame(kVideoUnitsMs, &ms, nullptr, &dib);
  }
  // The frame table the host stores, and read back as the host hands it in.
  ULONGLONG size = 0;
  if (reader->GetData(nullptr, &size) == S_OK && size > 0 && size < (1u << 24)) {
    std::vector<uint8_t> table(static_cast<size_t>(size));
    if (reader->GetData(table.data(), &size) == S_OK) reader->SetData(table.data(), size, 0);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const auto folder = fuzz::ScratchFolder("lumira-fuzz-mpeg-stream");
  const auto file = folder / "input.mpg";
  fuzz::WriteBytes(file, data, size);
  static const std::string path = platform::ToDrivePath(file.string());
  {
    Reader reader;
    LONG first = 0, second = 0;
    if (reader->Open(path.c_str(), &first, &second) == S_OK &&
        reader->OpenWithFormat(path.c_str(), MEDIASUBTYPE_RGB24, 0) == S_OK)
      ReadPictures(reader);
  }
  Reader sound;
  if (sound->OpenAudio(path.c_str(), 0, 2, 0) == S_OK) {
    RVAudioStreamInfo info{};
    sound->GetAudioInfo(&info);
    std::vector<int16_t> samples(2 * 1024);
    DWORD written = 0;
    sound->ReadAudio(0, samples.data(), static_cast<DWORD>(samples.size() * sizeof(int16_t)), &written);
    sound->CloseAudio();
  }
  return 0;
}
