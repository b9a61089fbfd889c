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
#include "audio/convert/IConversionService.h"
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
  // The picture export's dialog on a picture record and the target, whose
  // destination is the picture conversion path until one is chosen.
  bool RunPictureExportDialog(TEncoderSettings* settings, CEncFileInfo* target, DWORD flags, int extra,
                              CEncRestriction* restriction, const char* section);
  // The dialog that suits the target's model: the encoder settings for
  // songs and videos, the picture export for photos; false for others.
  bool RunConversionDialog(TEncoderSettings* settings, CEncFileInfo* target, DWORD flags, int extra,
                           CEncRestriction* restriction, const char* section);
  // Converts one file on the calling thread: a song with sound settings, a
  // photo with picture settings (a copy, or the photo written in another
  // format or size); `result` (may be null) gets the new file's record
  // with the source's tags. Each conversion is counted as an export.
  bool ConvertFile(CFileInfo* source, const TEncoderSettings* settings, CEncFileInfo* target, CFileInfo* result,
                   DWORD flags);
  // Converts the songs and videos' sound of `files` one after another; each
  // converted record then names its new file. With `walker` (in its
  // `walkerMode`) each file goes below the sub-folder it had; `progress`
  // (may be null) shows the share done and takes Cancel, which ends the run
  // with false. Folders and files that are gone are skipped, and so is
  // what the settings do not convert (pictures with sound settings, songs
  // with picture settings). False at the first failure. A target with the
  // slideshow-list option gets the list of the pictures made for a
  // slideshow, which the packager of its export mode then takes (see
  // GetSlideshowOutcome).
  bool ConvertFiles(CFileInfoArray& files, const TEncoderSettings* settings, const CEncFileInfo* target,
                    const CSubDirProcessor* walker, int walkerMode, CUserInterfaceCallback* progress);
  // The play list's entries one after another; with `update` each
  // converted entry then names its new file. False at the first failure.
  bool ConvertPlaylist(CFileInfoArray& list, const TEncoderSettings* settings, const CEncFileInfo* target,
                       bool update);
  // The sound `render` gives (see IConversionService::ExportMix) encoded
  // into one file named by the target and tagged with the first song's
  // tags but its title. `progress` (may be null) advances and takes
  // Cancel, which leaves no file. `made` gets the new file's path. False
  // when nothing was made.
  bool ExportMix(const CFileInfoArray& songs, const IConversionService::MixRender& render,
                 const TEncoderSettings* settings, const CEncFileInfo* target, CUserInterfaceCallback* progress,
                 CString& made);
  bool ConvertFileAsync(CFileInfo* source, const TEncoderSettings* settings, CEncFileInfo* target, int listId);
  // One job per entry the settings convert, numbered by its place in the
  // list; a video of the Windows Media kind refuses the whole list. False
  // at the first failure or when nothing was queued.
  bool ConvertPlaylistAsync(const CFileInfoArray& list, const TEncoderSettings* settings, const CEncFileInfo* target,
                            int listId);
  // Songs, videos' sound and photos one by one, play-list files (".plr",
  // ".m3u", ".m3x", ".plv") entry by entry, a folder's media files (not
  // its sub-folders') one by one; on the calling thread the new
  // records are appended to `results` (may be null), else the jobs go to
  // the progress window for list `listId`. False for anything else.
  bool Convert(CFileInfo* file, const TEncoderSettings* settings, CEncFileInfo* target, CFileInfoArray* results,
               bool async, int listId);
  // Copies of the media files directly in `folder` (songs, videos,
  // photos); none for the parent entry "[..]" or a record that is no
  // folder. The number added to `files`.
  static int FolderFiles(const CFileInfo& folder, CFileInfoArray& files);
  static bool IsConvertibleType(DWORD type);
  static bool IsConvertiblePlaylist(const CFileInfo& file);
  // The asynchronous conversion of a selection after the dialog that suits
  // it (encoder settings for songs, picture export for photos);
  // `destination` (may be null) is the folder the dialog offers first, else
  // the conversion path of the kind. False when nothing was queued.
  bool ConvertSelectionAsync(const std::vector<CFileInfo*>& files, int listId, const char* destination);

  // Flags of the dialog run.
  enum : DWORD {
    kFlagAutoStart = 0x1, kFlagEffects = 0x2, kFlagAutomatic = 0x8, kFlagBrowse = 0x10,
    kFlagLoudness = 0x1000, kFlagNoDialog = 0x2000, kFlagRememberPath = 0x4000,
  };
  // Flags of the picture export's run.
  enum : DWORD { kFlagSlideshow = 0x4, kFlagOption40 = 0x40, kFlagPictureComment = 0x200 };

  // The display time of a slideshow's picture that has no length of its
  // own (the slideshow settings'), in ms.
  void SetSlideshowPictureMs(int ms) { m_slideshowPictureMs = ms; }
  // What became of the slideshow list of the last conversion that had one.
  enum class SlideshowOutcome { kNone, kStarted, kNothingListed, kPackagerFailed };
  SlideshowOutcome GetSlideshowOutcome() const { return m_slideshowOutcome; }

  // The progress window the jobs are handed to, under `parent`.
  void SetProgressParent(CWnd* parent) { m_parent = parent; }
  CConvertDlg* GetConvertDialog();

 private:
  bool QueuePictures(const std::vector<CFileInfo*>& files, const TEncoderSettings& settings, CEncFileInfo& target,
                     int listId);
  bool ConvertEach(CFileInfoArray& files, const TEncoderSettings* settings, const CEncFileInfo* target,
                   const CSubDirProcessor* walker, int walkerMode, CUserInterfaceCallback* progress, bool update);
  static void RefuseWmv();

  std::atomic<LONG> m_refs{0};
  TEncoderSettings m_settings;
  CWnd* m_parent = nullptr;
  int m_slideshowPictureMs = 7000;
  SlideshowOutcome m_slideshowOutcome = SlideshowOutcome::kNone;
  std::unique_ptr<CConvertDlg> m_dialog;
};

// The program's manager, made on first use (the conversion service and the
// batch runs share it).
CConversionManager& GetConversionManager();
