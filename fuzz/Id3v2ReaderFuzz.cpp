// Feeds arbitrary bytes to the ID3v2 reader as an MP3 file: its text frames,
// genre and raw frames are read, and a changed tag is written into a scratch
// copy, which is read again. A hostile song must never crash, hang or read
// past its tag, and a tag the reader refuses must never be written over.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "fuzz/FuzzScratch.h"
#include "platform/files/PathConversion.h"
#include "thumbs/tags/ID3V2Frame.h"
#include "thumbs/tags/ID3V2Tags.h"

namespace {

const std::filesystem::path& Folder() {
  static const std::filesystem::path folder = fuzz::ScratchFolder("lumira-fuzz-id3v2-reader");
  return folder;
}

volatile size_t g_sink;

void ReadEverything(const ID3V2Tags& tags) {
  int genre = 0;
  g_sink = g_sink + tags.GetTitle().size() + tags.GetArtist().size() + tags.GetAlbum().size() +
           tags.GetTrack().size() + tags.GetYear().size() + tags.GetComment().size() + tags.GetGenre(&genre).size() +
           tags.GetTextFrame("TPE2").size() + tags.GetJoinedTextFrame("TPE1").size() +
           tags.GetJoinedTextFrame("TCOM").size() + tags.GetTagLength();
  for (const char* id : {"APIC", "POPM", "PCNT", "OWNE"})
    if (const ID3V2Frame* frame = tags.FindFrame(id))
      if (frame->GetData()) g_sink = g_sink + frame->GetData()[frame->GetDataSize() - 1];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::filesystem::path song = Folder() / "song.mp3";
  const std::filesystem::path scratch = Folder() / "scratch.mp3";
  fuzz::WriteBytes(song, data, size);
  fuzz::WriteBytes(scratch, data, size);
  static const std::string songPath = platform::ToDrivePath(song.string());
  static const std::string scratchPath = platform::ToDrivePath(scratch.string());
  {
    ID3V2Tags tags(songPath.c_str());
    ReadEverything(tags);
  }
  // Writes flush to disk; every fourth input is enough for the writer.
  if (size % 4 != 1) return 0;
  ID3V2Tags tags(scratchPath.c_str());
  if (size % 2)
    tags.SetTitle("\xCE\x9A\xCE\xB1\xCE\xBB\xCE\xB7\xCE\xBC\xCE\xAD\xCF\x81\xCE\xB1");
  else
    tags.SetTitle(std::string(size % 300, 't'));
  tags.SetYear("2024");
  tags.SetComment("fuzz");
  const int written = tags.WriteTag();
  if (written == ID3V2Tags::kWritten) {
    ID3V2Tags again(scratchPath.c_str());
    ReadEverything(again);
  } else if (tags.IsUnreadable()) {
    // A tag the reader could not take apart is never written over.
    std::ifstream in(scratch, std::ios::binary);
    const std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (written != ID3V2Tags::kFailed || kept != std::string(reinterpret_cast<const char*>(data), size))
      __builtin_trap();
  }
  std::filesystem::remove(scratch);
  return 0;
}
