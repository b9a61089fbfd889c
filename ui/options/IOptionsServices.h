#pragma once
// The subsystems the options routine fills its pages from and commits them
// to, which stand above the option pages: the play engine and audio devices, the rendering engine, the import
// backups and the face database. Each registers what it owns; what no one
// provides is shown and committed as the settings files hold it, and no
// device is claimed that is not there.

#include <vector>

#include "platform/base/CString.h"
#include "ui/options/CPropPage_DS.h"

// The play engine's output as the Audio page shows it.
struct TAudioEngineState {
  UINT bufferSize = 0;
  UINT latency = 0;
  UINT diskBuffer = 0;
  UINT bytesPerSecond = 0;  // of play unit 0's output format
  int outputUnits = 1;
  std::vector<TAudioOutputDevice> devices;
  // Play unit 0's configured device; none: the primary device.
  bool hasDevice = false;
  GUID device{};
};

class CWnd;

class IOptionsServices {
 public:
  virtual ~IOptionsServices() = default;

  // The engine's "options open" flag.
  virtual void SetOptionsOpen(bool open) = 0;
  // Restarts a stopped output and capture; false when that failed.
  virtual bool PrepareOutput() = 0;
  virtual void RelocateAllSetups() = 0;
  // False when no play engine exists.
  virtual bool GetAudioState(TAudioEngineState& state) = 0;
  // Under the player lock: one output unit, capture and output stopped, the
  // new buffer and latency, capture restarted; false when a step failed.
  // Play unit 0's device; null: the primary device.
  virtual void SetOutputDevice(const GUID* id, const CString& name) = 0;
  // "Details" of output unit `unit`: its sound properties; nothing while no
  // engine runs.
  virtual void ShowOutputDetails(int unit, CWnd* parent) {
    (void)unit;
    (void)parent;
  }
  virtual bool ChangeAudioBuffers(UINT bufferSize, UINT latency) = 0;
  virtual void SetDiskBuffer(UINT bytes) = 0;
  virtual void SetMidiSync(bool on) = 0;
  virtual void ReapplyOutputRouting() = 0;
  // The rendering engine takes the new video settings.
  virtual void ApplyRenderingSettings() = 0;
  // The slideshow takes the slide settings the photo page wrote.
  virtual void ApplySlideSettings() {}
  // Import backups: false when the import subsystem is absent.
  virtual bool GetImportBackups(int& keep, CString& folder) = 0;
  // Switching off may ask before deleting existing backups.
  virtual void SetImportBackups(bool keep, const CString& folder) = 0;
  // The face database's backup folder (the folder of its file).
  virtual CString GetFaceDatabaseFolder() = 0;
  virtual void SetFaceDatabaseFolder(const CString& folder) = 0;
};

// Registered by the subsystems' owner; not owned; null when none.
void SetOptionsServices(IOptionsServices* services);
IOptionsServices* GetOptionsServices();
