#pragma once
// The Audio page of the options and the play engine: the page lists the
// device manager's output devices and shows the engine's buffers; its OK
// stores the chosen device (in the manager's selection) and the buffers and
// restarts the engine on them.
//
// The other subsystems the options reach through the same interface (the
// import backups, the face database, the rendering engine's settings) have
// no owner in the program yet: their operations keep the settings as the
// options leave them without any owner.

#include "ui/options/IOptionsServices.h"

class CPlaybackService;

class CPlaybackOptions : public IOptionsServices {
 public:
  explicit CPlaybackOptions(CPlaybackService& playback) : m_playback(playback) {}

  void SetOptionsOpen(bool open) override { m_open = open; }
  bool PrepareOutput() override;
  void RelocateAllSetups() override {}
  bool GetAudioState(TAudioEngineState& state) override;
  void SetOutputDevice(const GUID* id, const CString& name) override;
  void ShowOutputDetails(int unit, CWnd* parent) override;
  bool ChangeAudioBuffers(UINT bufferSize, UINT latency) override;
  void SetDiskBuffer(UINT bytes) override;
  void SetMidiSync(bool) override {}
  void ReapplyOutputRouting() override {}
  void ApplyRenderingSettings() override {}
  void ApplySlideSettings() override;
  bool GetImportBackups(int&, CString&) override { return false; }
  void SetImportBackups(bool, const CString&) override {}
  CString GetFaceDatabaseFolder() override { return CString(); }
  void SetFaceDatabaseFolder(const CString&) override {}

  bool IsOpen() const { return m_open; }

 private:
  CPlaybackService& m_playback;
  bool m_open = false;
};
