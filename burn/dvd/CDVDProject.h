#pragma once
// The disc project of the recording engine: the disc volume is a libisofs
// image tree, recorded with libburn. A recorder is a libburn drive address
// ("/dev/sr0", or "stdio:<file>" for an image file). Joliet and Rock Ridge
// names keep long names; with 8.3 names the image holds ISO level 1 names
// only.

#include <atomic>
#include <functional>

#include "burn/project/CBurnProject.h"

struct Iso_Image;

class CDVDProject : public CBurnProject {
 public:
  CDVDProject() = default;
  ~CDVDProject() override;

  BOOL OpenProject(const Settings& settings, const char* temporaryFolder, const VolumeData& volume) override;
  void CloseProject() override;
  BOOL AddFileToDiscVolume(const char* path, const char* discFolder, const char* name) override;
  BOOL CreateDirOnDiscVolume(const char* name, const char* parentFolder) override;
  // A real write answers 0 only after libburn reports the track written well
  // and the medium holds the whole image; a simulation that succeeded
  // answers BURN_SIMULATION_ONLY.
  int BurnOnRecorder(const char* recorder, BOOL finalise, BOOL simulate) override;

  // Percent done, from the recording thread's poll loop.
  void SetProgress(std::function<void(int percent)> progress) { m_progress = std::move(progress); }
  // Stops the recording at the next block the image is read for.
  void Cancel() { m_cancel = true; }
  // The size of the image as last built, in bytes.
  ULONGLONG GetImageSize() const { return m_imageSize; }

 private:
  Iso_Image* m_image = nullptr;
  CString m_volumeName;
  std::function<void(int)> m_progress;
  std::atomic<bool> m_cancel{false};
  ULONGLONG m_imageSize = 0;
};
