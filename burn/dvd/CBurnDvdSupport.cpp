/*
 * Finds the recorders libburn can write with, hardware drives and image files alike, and reads and
 * erases the discs in them. LoadSupport builds the recorder list, and a position in it is the
 * index the other calls take. CDVDRecorder::OpenDisc turns such an index into an address, grabs
 * the drive once and keeps what it learns, so the later questions about speeds, disc and recorder
 * are answered from members. A drive is held only for the length of one operation. Image files are
 * told apart by their address, and steps that need real hardware are skipped for them.
 */
#include "burn/dvd/CBurnDvdSupport.h"

#include <libburn/libburn.h>
// Read before libburn's namespace is opened below: libisofs declares its own
// burn_source, which a later source of the same unity batch would otherwise
// find twice.
#include <libisofs/libisofs.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "burn/dvd/CDVDProject.h"
#include "burn/dvd/LibBurn.h"
#include "burn/kinds/BurnResult.h"
#include "foundation/settings/CRegCString.h"
#include "platform/files/DriveMap.h"
#include "platform/files/PathConversion.h"

using namespace burn;  // NOLINT: libburn declares itself inside a namespace in C++

namespace {

// A grabbed drive, released when it goes.
class GrabbedDrive {
 public:
  explicit GrabbedDrive(const CString& address) {
    std::string text = address.GetString();
    const std::string image = ImageFileOfAddress(text);
    if (!image.empty()) text = "stdio:" + image;
    // The final 1 asks libburn to load the disc, which may pull the tray in. On failure get()
    // stays null, so callers test it before use.
    if (burn_drive_scan_and_grab(&m_info, const_cast<char*>(text.c_str()), 1) == 1 && m_info) m_drive = m_info[0].drive;
  }
  ~GrabbedDrive() {
    // The drive pointer comes from the info array, so the release has to come before the free.
    if (m_drive) burn_drive_release(m_drive, 0);
    if (m_info) burn_drive_info_free(m_info);
  }
  GrabbedDrive(const GrabbedDrive&) = delete;
  GrabbedDrive& operator=(const GrabbedDrive&) = delete;
  burn_drive* get() const { return m_drive; }
  const burn_drive_info* info() const { return m_info; }

 private:
  burn_drive_info* m_info = nullptr;
  burn_drive* m_drive = nullptr;
};

// Blocks the calling thread, asking every 20 ms, until libburn's work on the drive has ended;
// there is no time limit.
void WaitIdle(burn_drive* drive) {
  while (burn_drive_get_status(drive, nullptr) != BURN_DRIVE_IDLE)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
}

// The first data byte of a feature the drive announced (MMC feature
// codes), -1 when it announced none: the DVD+R, DVD+RW and DVD-R/-RW write
// features keep their "can write" bits there.
int DvdFeatureByte(burn_drive* drive, int feature) {
  unsigned char flags = 0, length = 0;
  unsigned char* data = nullptr;
  const int found = burn_drive_get_feature(drive, static_cast<unsigned int>(feature), &flags, &length, &data, nullptr);
  // Three cases: -1 for a feature that was not announced, 0 for one announced without data, else
  // its first byte.
  const int first = found <= 0 ? -1 : data && length > 0 ? data[0] : 0;
  // libburn allocates the data for the caller; freeing null, when it gave none, does nothing.
  std::free(data);
  return first;
}

bool DvdFeatureBit(burn_drive* drive, int feature, int bit) {
  const int first = DvdFeatureByte(drive, feature);
  // The test for above 0 matters: -1 has all its bits set and would pass any mask.
  return first > 0 && (first & bit);
}

// The record's capability bits from what libburn learned of the drive when
// it was grabbed. libburn tells nothing of erasing single sessions or
// tracks, and the CD extras (disc-at-once, indices, copy marks, catalogue
// number, ISRC, CD text) are settings of a write, not answers of a drive:
// those bits stay 0.
DWORD DvdRecorderCapabilityBits(burn_drive* drive, const burn_drive_info* info) {
  if (!drive || !info) return 0;
  DWORD bits = 0;
  if (info->write_simulate) bits |= 1u << 0;
  // The drive has no direct answer for this, so the setting is tried on an options object that is
  // thrown away at once.
  if (burn_write_opts* options = burn_write_opts_new(drive)) {
    if (burn_write_opts_set_underrun_proof(options, 1) == 1) bits |= 1u << 2;
    burn_write_opts_free(options);
  }
  const bool dvdRw = info->write_dvdr && DvdFeatureBit(drive, 0x2F, 0x02);
  if (info->write_cdrw || dvdRw) bits |= 1u << 3;  // what libburn can blank
  // Presence of the feature is enough here, so 0 counts too, unlike in the bit tests around it.
  if (DvdFeatureByte(drive, 0x23) >= 0) bits |= 1u << 6;
  if (info->write_cdr) bits |= 1u << 7;
  if (info->write_cdrw) bits |= 1u << 8;
  if (info->write_dvdr) bits |= 1u << 9;
  if (dvdRw) bits |= 1u << 10;
  if (DvdFeatureBit(drive, 0x2B, 0x01)) bits |= 1u << 12;
  if (DvdFeatureBit(drive, 0x2A, 0x01)) bits |= 1u << 13;
  return bits;
}

}  // namespace

CBurnDvdSupport::CBurnDvdSupport(std::vector<CString> imageDrives, bool scanHardware)
    : m_imageDrives(std::move(imageDrives)), m_scanHardware(scanHardware) {}

namespace {

// The optical devices looked at: /dev/sr0 onwards.
constexpr int kOpticalDevices = 8;

std::vector<CString> ImageDriveSetting() {
  CRegCString drive("Burn", "ImageDrive", "", 0);
  drive.Load();
  const CString text = static_cast<const CString&>(drive);
  if (text.IsEmpty()) return {};
  // The setting may hold a plain path or a full address: "/tmp/disc.iso" becomes
  // "stdio:/tmp/disc.iso", and text that already has the prefix is kept.
  return {text.Left(6) == "stdio:" ? text : CString("stdio:") + text};
}

}  // namespace

CBurnDvdSupport::CBurnDvdSupport() : CBurnDvdSupport(ImageDriveSetting(), true) {}

CBurnDvdSupport::~CBurnDvdSupport() { UnloadSupport(); }

std::unique_ptr<CBurnRecorder> CBurnDvdSupport::CreateRecorder() { return std::make_unique<CDVDRecorder>(*this); }

int CBurnDvdSupport::LoadSupport() {
  if (!InitBurnLibraries()) return BURN_ERR_INIT;
  Checked = 1;
  VersionOk = 1;
  // The list is built anew on each load, hardware drives first and image drives after them, so an
  // index from an earlier load may mean another recorder.
  m_recorders.clear();
  if (m_scanHardware) {
    // Each optical device is grabbed by its address and let go at once: a
    // whole-bus scan leaves libburn holding a drive list, after which the
    // image drives are written to nowhere.
    for (int n = 0; n < kOpticalDevices; ++n) {
      char address[BURN_DRIVE_ADR_LEN] = {};
      std::snprintf(address, sizeof address, "/dev/sr%d", n);
      burn_drive_info* info = nullptr;
      // Load is 0 here, so listing the drives pulls no tray in. A device that is absent or busy is
      // passed over.
      if (burn_drive_scan_and_grab(&info, address, 0) != 1 || !info) continue;
      // Drives that only read are left out. The flag kept with the rest tells whether the drive
      // writes CDs, which is what GetRecorderFlag returns.
      if (info[0].write_cdr || info[0].write_dvdr)
        m_recorders.push_back(Recorder{address, info[0].vendor, info[0].product, info[0].write_cdr ? 1 : 0});
      burn_drive_release(info[0].drive, 0);
      burn_drive_info_free(info);
    }
    // A device that cannot be grabbed is reported; that is no burn's
    // failure, and the reports must not pile up.
    bool fatal = false;
    TakeBurnEngineFailures(fatal);
  }
  // The file name stands in for the product: "stdio:/tmp/disc.iso" shows as "disc.iso". Without a
  // slash ReverseFind gives -1, and Mid(0) takes the whole address. Image drives get the CD flag
  // as well.
  for (const CString& image : m_imageDrives)
    if (!image.IsEmpty()) m_recorders.push_back(Recorder{image, "stdio", image.Mid(image.ReverseFind('/') + 1), 1});
  return m_recorders.empty() ? BURN_ERR_NO_RECORDER : BURN_OK;
}

// Only notes the image drive; it joins the recorder list, and gets an index, with the next
// LoadSupport. False for an empty path or one that has no Linux form.
bool CBurnDvdSupport::AddImageRecorder(const CString& path) {
  std::string linux;
  if (path.IsEmpty() || !platform::ToLinuxPath(path.GetString(), linux)) return false;
  m_imageDrives.push_back(CString(("stdio:" + linux).c_str()));
  return true;
}

int CBurnDvdSupport::BurnPlaylist(const TAryOfBurnArrays& lists, TBurnSettings& settings) {
  CDVDProject project;
  std::unique_ptr<CBurnRecorder> recorder = CreateRecorder();
  return BurnProjectOnRecorder(&project, recorder.get(), lists, settings);
}

void CBurnDvdSupport::GetRecorderName(int index, CString& out) const {
  if (index < 0 || index >= GetRecorderCount()) {
    out = "wrong recorder number";
    return;
  }
  const Recorder& recorder = m_recorders[static_cast<size_t>(index)];
  out = recorder.vendor + " - " + recorder.product;
}

CString CBurnDvdSupport::GetRecorderAddress(int index) const {
  return index >= 0 && index < GetRecorderCount() ? m_recorders[static_cast<size_t>(index)].address : CString();
}

char CBurnDvdSupport::GetRecorderDriveLetter(int index) const {
  if (index < 0 || index >= GetRecorderCount()) return 0;
  const std::string address = m_recorders[static_cast<size_t>(index)].address.GetString();
  // Matches the device path against the drive map and returns the letter in lower case, or 0 when
  // no optical drive there has this path.
  for (const platform::DriveInfo& drive : platform::DriveMap::Instance().Drives())
    if (drive.optical && drive.device == address) return static_cast<char>(drive.letter | 0x20);
  return 0;
}

int CBurnDvdSupport::GetRecorderFlag(int index) const {
  return index >= 0 && index < GetRecorderCount() ? (m_recorders[static_cast<size_t>(index)].flags & 1) : 0;
}

BOOL CBurnDvdSupport::FindRecorderByName(const char* vendor, const char* product) const {
  if (!vendor || !product) return FALSE;
  for (const Recorder& recorder : m_recorders) {
    // Compares at most 9 and 17 characters, and no more than the recorder's own names have. The
    // names passed in may thus be longer: a recorder "ACME" matches "ACME    ", as only 4
    // characters are compared.
    const size_t v = std::min<size_t>(static_cast<size_t>(recorder.vendor.GetLength()), 9);
    const size_t p = std::min<size_t>(static_cast<size_t>(recorder.product.GetLength()), 17);
    if (std::strncmp(vendor, recorder.vendor, v) == 0 && std::strncmp(product, recorder.product, p) == 0) return TRUE;
  }
  return FALSE;
}

BOOL CBurnDvdSupport::FindRecorderByAddress(BYTE hostAdapter, BYTE targetId, BYTE logicalUnit) const {
  for (const Recorder& recorder : m_recorders) {
    // An image file has no SCSI address to compare.
    if (!ImageFileOfAddress(recorder.address.GetString()).empty()) continue;
    // A copy, because libburn takes the path as a writable string.
    std::string path = recorder.address.GetString();
    int bus = 0, host = 0, channel = 0, target = 0, lun = 0;
    if (burn_drive_obtain_scsi_adr(path.data(), &bus, &host, &channel, &target, &lun) == 1 && host == hostAdapter &&
        target == targetId && lun == logicalUnit)
      return TRUE;
  }
  return FALSE;
}

void CBurnDvdSupport::OpenRecorderTray(int index) {
  const CString address = GetRecorderAddress(index);
  if (address.IsEmpty() || !ImageFileOfAddress(address.GetString()).empty()) return;
  GrabbedDrive drive(address);
  if (drive.get()) burn_drive_release(drive.get(), 1);
}

void CBurnDvdSupport::CloseRecorderTray(int index) {
  const CString address = GetRecorderAddress(index);
  if (address.IsEmpty() || !ImageFileOfAddress(address.GetString()).empty()) return;
  // Grabbing with load closes the tray.
  GrabbedDrive drive(address);
}

// Reads everything about the disc in a single grab and releases the drive on return. The other
// methods answer from this reading, so a disc changed later shows only after another OpenDisc.
BOOL CDVDRecorder::OpenDisc(int recorder) {
  m_address = m_support.GetRecorderAddress(recorder);
  m_hasInfo = m_writable = m_blank = m_erasable = false;
  m_freeBytes = m_capacityBytes = 0;
  m_profile = 0;
  if (m_address.IsEmpty() || !InitBurnLibraries()) return FALSE;
  GrabbedDrive drive(m_address);
  if (!drive.get()) return FALSE;
  const burn_disc_status status = burn_disc_get_status(drive.get());
  char profileName[80] = {};
  burn_disc_get_profile(drive.get(), &m_profile, profileName);
  m_mediaText = profileName;
  m_blank = status == BURN_DISC_BLANK;
  m_writable = status == BURN_DISC_BLANK || status == BURN_DISC_APPENDABLE;
  m_erasable = burn_disc_erasable(drive.get()) == 1;
  const off_t available = burn_disc_available_space(drive.get(), nullptr);
  // Free space counts only on a disc that can take data now, while the capacity below keeps the
  // same figure for a full disc too, where libburn gives one.
  m_freeBytes = m_writable && available > 0 ? static_cast<ULONGLONG>(available) : 0;
  m_capacityBytes = available > 0 ? static_cast<ULONGLONG>(available) : 0;
  m_hasInfo = status != BURN_DISC_EMPTY && status != BURN_DISC_UNREADY;
  // libburn calls every image file blank; one that holds data is a used
  // disc, so that it is not overwritten without the erase question.
  const std::string image = ImageFileOfAddress(m_address.GetString());
  std::FILE* existing = image.empty() ? nullptr : std::fopen(image.c_str(), "rb");
  if (existing) {
    // A file of length 0 still counts as blank, which is the state EraseDisc leaves an image in.
    const bool used = std::fseek(existing, 0, SEEK_END) == 0 && std::ftell(existing) > 0;
    std::fclose(existing);
    if (used) {
      m_blank = false;
      m_erasable = true;
      m_freeBytes = 0;
    }
  }
  // A medium that can be written once erased counts as writable.
  m_writable = m_writable || m_erasable;
  ReadSpeeds(drive.get());
  // Copies the blank flag and the sizes into the disc record, so it has to run after the
  // corrections for image files above.
  ReadRecords(drive.get(), drive.info(), status, recorder);
  State = kOpen;
  return TRUE;
}

// There is no drive to let go, as OpenDisc released it; closing only makes the getters refuse
// until the next OpenDisc.
void CDVDRecorder::CloseDisc() {
  State = kClosed;
  m_hasInfo = false;
}

// Needs an open disc. Locking again is allowed and replaces the write mode. The speed index is
// only checked for being negative and is not kept.
BOOL CDVDRecorder::LockDisc(int speedIndex, int writeMode) {
  if (State == kClosed || speedIndex < 0) return FALSE;
  m_writeMode = writeMode;
  State = kLocked;
  return TRUE;
}

// Finds the nearest speed. Speeds are ascending and only a strictly nearer one replaces the best,
// so a tie goes to the slower: for 1,500 among 1,000 and 2,000 the result is 0. An empty list
// gives 0 as well, which GetSpeed then refuses.
int CDVDRecorder::FindSpeedIndex(int speed) const {
  if (State == kClosed) return -1;
  int best = 0;
  for (size_t i = 0; i < m_speeds.size(); ++i)
    if (std::abs(static_cast<long>(m_speeds[i]) - speed) < std::abs(static_cast<long>(m_speeds[static_cast<size_t>(best)]) - speed))
      best = static_cast<int>(i);
  return best;
}

BOOL CDVDRecorder::GetSpeed(int index, UINT& speed, CString& text) const {
  if (State == kClosed || index < 0 || index >= static_cast<int>(m_speeds.size())) return FALSE;
  speed = m_speeds[static_cast<size_t>(index)];
  // CD speeds count in 176.4 kB/s, DVD speeds in 1,385 kB/s.
  const bool dvd = m_profile >= 0x10 && m_profile < 0x40;
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.0fx", speed / (dvd ? 1385.0 : 176.4));
  text = buffer;
  return TRUE;
}

BOOL CDVDRecorder::GetDiscInfo(DiscInfoRecord& record) const {
  // Cleared before the state is checked, so after FALSE the caller holds default values and not
  // those of an earlier disc.
  record = DiscInfoRecord{};
  if (State == kClosed) return FALSE;
  record = m_disc;
  return TRUE;
}

BOOL CDVDRecorder::FillRecorderInfo(RecorderInfoRecord& record) const {
  record = RecorderInfoRecord{};
  if (State == kClosed) return FALSE;
  record = m_recorder;
  return TRUE;
}

void CDVDRecorder::ReadSpeeds(burn_drive* drive) {
  m_speeds.clear();
  burn_speed_descriptor* list = nullptr;
  if (burn_drive_get_speedlist(drive, &list) != 1 || !list) return;
  // Source 2 marks the entries libburn got from the drive's own performance list; the others are
  // left out, as are those without a write speed.
  for (burn_speed_descriptor* item = list; item; item = item->next)
    if (item->source == 2 && item->write_speed > 0) m_speeds.push_back(static_cast<UINT>(item->write_speed));
  burn_drive_free_speedlist(&list);
  // Sorted first because unique joins only neighbours. FindSpeedIndex also relies on the ascending
  // order for its ties.
  std::sort(m_speeds.begin(), m_speeds.end());
  m_speeds.erase(std::unique(m_speeds.begin(), m_speeds.end()), m_speeds.end());
}

void CDVDRecorder::ReadRecords(burn_drive* drive, const burn_drive_info* info, int status, int recorder) {
  m_disc = DiscInfoRecord{};
  // Translates the profile number into the record's own media kinds; a profile not listed keeps
  // the record's default.
  switch (m_profile) {
    case 0x08: m_disc.mediaKind = 1; break;
    case 0x09: m_disc.mediaKind = 2; break;
    case 0x0a: m_disc.mediaKind = 3; break;
    case 0x10: m_disc.mediaKind = 4; break;
    case 0x11: m_disc.mediaKind = 5; break;
    case 0x14: m_disc.mediaKind = 6; break;
    case 0x13: m_disc.mediaKind = 7; break;
    case 0x1b: m_disc.mediaKind = 8; break;
    case 0x1a: m_disc.mediaKind = 9; break;
    default: break;
  }
  int sessions = 0;
  int tracks = 0;
  // libburn may have no contents to give, as for a blank disc; the counts then stay 0.
  if (burn_disc* disc = burn_drive_get_disc(drive)) {
    int sessionCount = 0;
    burn_session** list = burn_disc_get_sessions(disc, &sessionCount);
    sessions = sessionCount;
    for (int i = 0; i < sessionCount; ++i) {
      int trackCount = 0;
      burn_session_get_tracks(list[i], &trackCount);
      tracks += trackCount;
    }
    burn_disc_free(disc);
  }
  // 1 is blank, 2 one session, 4 several, and 0 a disc that is not blank but shows no session. It
  // asks m_blank and not the status, so an image file that holds data is not reported as blank.
  m_disc.discKind = m_blank ? 1 : sessions == 1 ? 2 : sessions > 1 ? 4 : 0;
  m_disc.finalizeState = status == BURN_DISC_FULL ? 1 : 0;
  m_disc.capacityBytes = static_cast<LONGLONG>(m_capacityBytes);
  // Counts data sectors of 2,048 bytes: 4,700,372,992 bytes are 2,295,104 sectors.
  m_disc.capacitySectors = static_cast<int>(m_capacityBytes / 2048);
  m_disc.freeBytes = static_cast<LONGLONG>(m_freeBytes);
  m_disc.freeSectors = static_cast<int>(m_freeBytes / 2048);
  // Tracks are counted through all sessions from 1, so the last number equals the count; 0 and 0
  // mean none.
  m_disc.firstTrack = tracks > 0 ? 1 : 0;
  m_disc.lastTrack = static_cast<BYTE>(tracks);
  m_disc.sessions = static_cast<BYTE>(sessions);

  m_recorder = RecorderInfoRecord{};
  if (info) {
    // snprintf cuts a name that is too long for its field and still ends it with a null.
    std::snprintf(m_recorder.vendor, sizeof m_recorder.vendor, "%s", info->vendor);
    std::snprintf(m_recorder.product, sizeof m_recorder.product, "%s", info->product);
    std::snprintf(m_recorder.revision, sizeof m_recorder.revision, "%s", info->revision);
  }
  m_recorder.driveLetter = m_support.GetRecorderDriveLetter(recorder);
  m_recorder.capabilities = DvdRecorderCapabilityBits(drive, info);
}

// Works on the address kept by the last OpenDisc. The disc facts in the members are not renewed,
// so OpenDisc has to run again before the disc shows as blank.
BOOL CDVDRecorder::EraseDisc(BOOL quick) {
  if (m_address.IsEmpty()) return FALSE;
  const std::string image = ImageFileOfAddress(m_address.GetString());
  if (!image.empty()) {
    // An image file is emptied, as a blanked disc.
    std::FILE* file = std::fopen(image.c_str(), "wb");
    if (!file) return FALSE;
    std::fclose(file);
    return TRUE;
  }
  GrabbedDrive drive(m_address);
  if (!drive.get()) return FALSE;
  burn_disc_erase(drive.get(), quick ? 1 : 0);
  // The erase runs on after the call returns. The drive must be idle before its outcome is asked
  // and before it is released at the end of this scope.
  WaitIdle(drive.get());
  return burn_drive_wrote_well(drive.get()) == 1 ? TRUE : FALSE;
}
