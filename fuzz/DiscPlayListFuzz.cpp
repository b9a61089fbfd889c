// Feeds arbitrary bytes, as the ".plv" play list in the root of a video
// disc, to the reader that gives the disc's films their titles: it must
// never crash, hang or read past the list, whatever the disc holds.

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <vector>

#include "files/manager/CTavikQZ.h"
#include "files/model/CFileInfo.h"
#include "fuzz/FuzzScratch.h"
#include "platform/files/DriveMap.h"

namespace {

// A disc in drive D:, its files in the scratch folder.
std::filesystem::path InsertDisc() {
  const auto folder = fuzz::ScratchFolder("lumira-fuzz-disc-playlist");
  const auto disc = folder / "media" / "DISC";
  std::filesystem::create_directories(disc);
  std::filesystem::create_directories(folder / "dev");
  std::ofstream(folder / "dev" / "sr0").flush();
  const auto mounts = folder / "mounts";
  std::ofstream(mounts) << "/dev/sda1 / ext4 rw 0 0\n"
                        << folder.string() << "/dev/sr0 " << disc.string() << " iso9660 ro 0 0\n";
  platform::MountSource source(mounts.string(), folder.string());
  source.opticalDrives = std::vector<platform::OpticalDevice>{{folder.string() + "/dev/sr0", true, "DISC"}};
  platform::DriveMap::Instance().SetSource(source);
  return disc;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const auto disc = InsertDisc();
  fuzz::WriteBytes(disc / "video.plv", data, size);
  // A video-CD track and one part of a DVD title's series.
  for (const char* path : {"D:\\MPEGAV\\AVSEQ01.DAT", "D:\\VIDEO_TS\\VTS_01_2.VOB"}) {
    CFileInfo record;
    record.SetType(21);
    record.SetPath(path);
    GetTavikQZ()->ReadDiscPlayListInfo(&record);
  }
  return 0;
}
