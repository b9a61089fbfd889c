#include "bench/mediadb/BenchDisk.h"

#include <fstream>

#include "platform/files/DriveMap.h"

namespace lumira::bench {

namespace fs = std::filesystem;

BenchDisk::BenchDisk(const fs::path& root) : m_root(root), m_disk(root / "mnt/disk") {
  // Serials come from the devices' file-system ids, which the drive map
  // reads from dev/disk/by-uuid under the table's root.
  fs::create_directories(m_root / "dev/disk/by-uuid");
  fs::create_directories(m_disk);
  for (const char* device : {"sda1", "sdb1"}) std::ofstream(m_root / "dev" / device);
  fs::create_symlink("../../sda1", m_root / "dev/disk/by-uuid/5EED-0001");
  fs::create_symlink("../../sdb1", m_root / "dev/disk/by-uuid/0D15-C001");
  const fs::path table = m_root / "mounts";
  std::ofstream(table) << (m_root / "dev/sda1").string() << " / ext4 rw 0 0\n"
                       << (m_root / "dev/sdb1").string() << " " << m_disk.string() << " ext4 rw 0 0\n";
  platform::DriveMap::Instance().SetSource({table.string(), m_root.string()});
}

// The volume manager may be gone already when a benchmark's fixture ends
// with the process, so only the drive map, made before the disk, is reset.
BenchDisk::~BenchDisk() { platform::DriveMap::Instance().SetSource({}); }

}  // namespace lumira::bench
