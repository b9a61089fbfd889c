#pragma once
// The recording form: destination, format, Record and Stop, Listen, the
// peak meter of the play engine's output, the recorded time and the time
// left on the medium. It owns the one recorder while it lives and attaches
// it to the play engine.
//
// Unlike the form it follows, it checks that a recording really started
// and says why not, shows the blocks the recorder had to drop, ends a
// recording the recorder could not go on with (and says why), and keeps
// the free space in 64 bits. With a bit rate of 0 it shows no time left.

#include <memory>
#include <string>

#include "audio/capture/CAudioRecorder.h"
#include "audio/capture/CDSInputSettingsDlg.h"
#include "audio/encoders/TEncoderSettings.h"
#include "files/model/CFileInfo.h"

class CRV_PeakMeterCtrl;

class CRecordAudioDlg : public CDSInputSettingsDlg {
 public:
  enum : int {
    kListenButton = 5911, kMessageText = 4669, kTimeLeftText = 4710, kRecordedTimeText = 4588, kPeakMeter = 4585,
    kFolderEdit = 1835, kNameEdit = 1844, kFormatButton = 4451, kTrackInfoButton = 4675, kBrowseButton = 1836,
    kRecordButton = 4506, kStopButton = 4672, kShareCheck = 6313, kRecordMessage = 36866,
  };
  static constexpr UINT_PTR kTimer = 1;

  CRecordAudioDlg(UINT templateId, CWnd* parent);
  ~CRecordAudioDlg() override;

  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL DestroyWindow() override;
  void RegisterControls() override;

  virtual void StartRecording();
  virtual void StopRecording();
  virtual BOOL ConfirmOverwrite();
  virtual void CountStrayCheck();
  virtual void StopIfRecording();
  virtual void OnFormat();
  virtual void UpdateTarget();
  virtual void InitTarget();
  virtual void ToggleRecording();
  virtual void BeginRecording();
  virtual void LockControls(BOOL locked);
  virtual BOOL IsRecording();

  void OnRecord();
  void OnStop();
  void OnListen();
  void OnTrackInfo();
  void OnBrowse();
  void OnTimer();
  void ApplyTypeExtension(CFileInfo& record);
  void ExchangeTargetPath(BOOL toTarget);

  // Seconds of audio that `freeBytes` hold at `bitRate` bit/s; -1 for a
  // bit rate of 0, which has no time left to show.
  static LONGLONG SecondsLeft(ULONGLONG freeBytes, DWORD bitRate);
  // The time left that the form shows: for wave files no more than the
  // current file (`fileSeconds` long) can still take.
  static LONGLONG ShownSecondsLeft(LONGLONG diskSeconds, DWORD type, DWORD fileSeconds);
  // "%02i : %02i : %02i".
  static CString FormatSeconds(LONGLONG seconds);
  // The media type and extension of an encoder type; false for a type that
  // changes neither.
  static bool TypeExtension(DWORD type, DWORD* mediaType, const char** extension);

  // Parts of a path split at its last backslash: the folder with that
  // backslash (empty without one) and the file name; a file name's stem
  // and extension split at its last dot (the extension with the dot).
  static std::string FolderOf(const std::string& path);
  static std::string FileOf(const std::string& path);
  static std::string StemOf(const std::string& file);
  static std::string ExtensionOf(const std::string& file);

  CAudioRecorder* GetRecorder() { return m_recorder.get(); }
  BOOL GetShare() const { return m_share; }
  const CFileInfo& GetTarget() const { return m_target; }
  TEncoderSettings& GetSettings() { return m_settings; }

 protected:
  void ShowRecorderError();
  // The "Authorize for all users" box, read only where the template has it.
  void ReadShare();
  void SetItemText(int id, const char* text);

  CString m_folder;
  CString m_name;
  std::unique_ptr<CAudioRecorder> m_recorder;
  TEncoderSettings m_settings;
  CFileInfo m_target;
  CFileInfo m_previousTarget;
  BOOL m_share = FALSE;
  LONGLONG m_timeLeft = -1;
  int m_strayCount = 0;
  int m_ticks = 0;
  DWORD m_shownDrops = 0;
  // The capture engine's gaps, counted over the program's run.
  DWORD m_gapsAtStart = 0;
  DWORD m_shownGaps = 0;
  bool m_showingTarget = false;
  std::unique_ptr<CRV_PeakMeterCtrl> m_meter;
};
