#pragma once
// The one entry through which the program converts media files: it keeps
// the last used encoder settings, prepares the target for a selection and
// hands asynchronous jobs to the progress window, which queues them on the
// conversion thread.

#include <atomic>
#include <memory>
#include <vector>

#include "audio/convert/CEncFileInfo.h"
#include "audio/encoders/TEncoderSettings.h"
#include "platform/base/WinTypes.h"

class CFileInfo;
class CFileInfoArray;
class CConvertDlg;
class CSubDirProcessor;
class CUserInterfaceCallback;
class CWnd;
class CEncRestriction;

class CConversionManager {
 public:
  static constexpr DWORD kDefaultEncoderType = kEncoderLame;
  static constexpr DWORD kDefaultBitRate = 192000;

  CConversionManager();
  virtual ~CConversionManager();
  CConversionManager(const CConversionManager&) = delete;
  CConversionManager& operator=(const CConversionManager&) = delete;

  LONG AddRef() { return ++m_refs; }
  LONG Release();

  TEncoderSettings& GetSettings() { return m_settings; }

  // The audio or picture records of the selection become the target's
  // model; false for a selection that cannot be converted.
  bool PrepareTarget(CEncFileInfo& target, const std::vector<CFileInfo*>& files);
  // Takes the remembered options into the target, runs the encoder
  // settings dialog unless the flags skip it, and makes the target folder.
  bool RunAudioConversionDialog(TEncoderSettings* settings, CEncFileInfo* target, DWORD flags, int extra,
                                CEncRestriction* restriction, const char* section);
  // Converts one file on the calling thread; `result` (may be null) gets
  // the new file's record with the source's tags. Pictures are refused:
  // the picture export does not run here.
  bool ConvertFile(CFileInfo* source, const TEncoderSettings* settings, CEncFileInfo* target, CFileInfo* result,
                   DWORD flags);
  // Converts the songs and videos' sound of `files` one after another; each
  // converted record then names its new file. With `walker` (in its
  // `walkerMode`) each file goes below the sub-folder it had; `progress`
  // (may be null) shows the share done and takes Cancel, which ends the run
  // with false. Folders and files that are gone are skipped, and so are
  // pictures with a sound encoder; picture settings fail (the picture
  // export does not run here). False at the first failure.
  bool ConvertFiles(CFileInfoArray& files, const TEncoderSettings* settings, const CEncFileInfo* target,
                    const CSubDirProcessor* walker, int walkerMode, CUserInterfaceCallback* progress);
  bool ConvertFileAsync(CFileInfo* source, const TEncoderSettings* settings, CEncFileInfo* target, int listId);
  // The asynchronous conversion of a selection after the encoder settings
  // dialog; `destination` (may be null) is the folder the dialog offers
  // first, else the audio conversion path. Pictures go to the picture
  // export, which asks for its own format and folder. False when nothing
  // was queued or exported.
  bool ConvertSelectionAsync(const std::vector<CFileInfo*>& files, int listId, const char* destination);

  // Flags of the dialog run.
  enum : DWORD {
    kFlagAutoStart = 0x1, kFlagEffects = 0x2, kFlagAutomatic = 0x8, kFlagBrowse = 0x10,
    kFlagLoudness = 0x1000, kFlagNoDialog = 0x2000, kFlagRememberPath = 0x4000,
  };

  // The progress window the jobs are handed to, under `parent`.
  void SetProgressParent(CWnd* parent) { m_parent = parent; }
  CConvertDlg* GetConvertDialog();

 private:
  bool ExportPictures(const std::vector<CFileInfo*>& files);

  std::atomic<LONG> m_refs{0};
  TEncoderSettings m_settings;
  CWnd* m_parent = nullptr;
  std::unique_ptr<CConvertDlg> m_dialog;
};

// The program's manager, made on first use (the conversion service and the
// batch runs share it).
CConversionManager& GetConversionManager();
