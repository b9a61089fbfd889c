#pragma once
// The recording engine on libburn: its recorders are the optical drives
// libburn finds and the image-file drives ("stdio:<file>") of the settings.
// One binding serves CD and DVD.

#include <memory>
#include <vector>

#include "burn/support/CBurnSupport.h"

namespace burn {
struct burn_drive;
struct burn_drive_info;
}  // namespace burn

class CBurnDvdSupport : public CBurnSupport {
 public:
  // `imageDrives`: libburn addresses of image files offered beside the
  // hardware; `scanHardware`: whether libburn looks for optical drives.
  CBurnDvdSupport(std::vector<CString> imageDrives, bool scanHardware);
  // The optical drives and the image drive of the setting "Burn"/"ImageDrive"
  // (empty by default: none).
  CBurnDvdSupport();
  ~CBurnDvdSupport() override;

  std::unique_ptr<CBurnRecorder> CreateRecorder() override;
  // 0, or BURN_ERR_INIT when libburn cannot start, BURN_ERR_NO_RECORDER
  // when there is no recorder at all.
  int LoadSupport() override;
  void UnloadSupport() override { m_recorders.clear(); }
  int BurnPlaylist(const TAryOfBurnArrays& lists, TBurnSettings& settings) override;
  int GetRecorderCount() const override { return static_cast<int>(m_recorders.size()); }
  void GetRecorderName(int index, CString& out) const override;
  char GetRecorderDriveLetter(int index) const override;
  CString GetRecorderAddress(int index) const override;
  void OpenRecorderTray(int index) override;
  void CloseRecorderTray(int index) override;
  bool AddImageRecorder(const CString& path) override;
  // Bit 0: the recorder writes CD-R.
  int GetRecorderFlag(int index) const;
  // The first recorder whose vendor and product texts begin the given ones.
  BOOL FindRecorderByName(const char* vendor, const char* product) const;
  // A recorder at this SCSI host, target and logical unit.
  BOOL FindRecorderByAddress(BYTE hostAdapter, BYTE targetId, BYTE logicalUnit) const;

 private:
  struct Recorder {
    CString address;
    CString vendor;
    CString product;
    int flags = 0;
  };
  std::vector<CString> m_imageDrives;
  bool m_scanHardware;
  std::vector<Recorder> m_recorders;
};

// One libburn drive and the disc in it. The drive is held only while it is
// read, erased or written, so that the project can grab it to write.
class CDVDRecorder : public CBurnRecorder {
 public:
  explicit CDVDRecorder(const CBurnDvdSupport& support) : m_support(support) {}
  ~CDVDRecorder() override { CloseDisc(); }
  BOOL OpenDisc(int recorder) override;
  void CloseDisc() override;
  BOOL LockDisc(int speedIndex, int writeMode) override;
  BOOL HasDiscInfo() const override { return m_hasInfo; }
  int GetSpeedCount() const override { return State == kClosed ? 0 : static_cast<int>(m_speeds.size()); }
  BOOL GetSpeed(int index, UINT& speed, CString& text) const override;
  // An image drive has no speeds; it answers 0, the fastest.
  int FindSpeedIndex(int speed) const override;
  BOOL GetDiscInfo(DiscInfoRecord& record) const override;
  BOOL FillRecorderInfo(RecorderInfoRecord& record) const override;
  void GetMediaText(CString& out) const override { out = m_mediaText; }
  BOOL IsWritableMedium() const override { return m_writable; }
  BOOL IsWholeDiscUsable() const override { return m_blank; }
  BOOL IsErasableMedium() const override { return m_erasable; }
  BOOL IsDvdPlusRw() const override { return m_profile == 0x1a; }
  ULONGLONG GetFreeBytes() const override { return m_freeBytes; }
  ULONGLONG GetCapacityBytes() const override { return m_capacityBytes; }
  BOOL EraseDisc(BOOL quick) override;

 private:
  void ReadSpeeds(burn::burn_drive* drive);
  void ReadRecords(burn::burn_drive* drive, const burn::burn_drive_info* info, int status, int recorder);

  const CBurnDvdSupport& m_support;
  CString m_address;
  bool m_hasInfo = false;
  bool m_writable = false;
  bool m_blank = false;
  bool m_erasable = false;
  int m_profile = 0;
  ULONGLONG m_freeBytes = 0;
  ULONGLONG m_capacityBytes = 0;
  CString m_mediaText;
  std::vector<UINT> m_speeds;
  DiscInfoRecord m_disc;
  RecorderInfoRecord m_recorder;
};
