#pragma once
// The entry point of every burn command: decides which kind of disc to
// make (asking when the caller has not), gathers the files, copies them
// under album-order names when the order must survive, and hands them to
// the outside CD writer or to the program's own burn dialog. Every job
// counts its usage counter.
//
// All jobs run on the GUI thread. Each job holds one suspension of the
// background activity while it runs; a job handed to the outside writer
// keeps it (WriterHold) until the writer has ended.

#include <memory>

#include "burn/kinds/BurnKind.h"
#include "burn/kinds/CBurnManagerParams.h"
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

class CAudioCDProject;
class CBurnSupport;
class CFileInfoArray;
class CWnd;
class IBurnFilesIface;
class TAryOfBurnArrays;

class CBurnManager {
 public:
  CBurnManager();
  virtual ~CBurnManager();
  CBurnManager(const CBurnManager&) = delete;
  CBurnManager& operator=(const CBurnManager&) = delete;

  // A playlist or photo album: the kind is asked, then the job runs.
  int BurnPlaylistDisc(IBurnFilesIface* playlist);
  // A selection; `keepAlbumOrder` when it comes from an album or playlist.
  int BurnFileList(const CFileInfoArray& files, int keepAlbumOrder);
  // A selection burned as `kind` without asking; `title` names the disc
  // (null: the name the kind's job gives).
  int BurnFileListAs(const CFileInfoArray& files, BurnKind kind, const char* title, int keepAlbumOrder = 0);
  // 1 and the kind, or 0 when the user quit.
  virtual int ChooseBurnKind(TAryOfBurnArrays& fileSets, int& kind);
  int ChooseBurnKindForFiles(const CFileInfoArray& files, int& kind);

  int BurnDataDiscFromPlaylist(IBurnFilesIface* playlist, BurnKind kind, CString title);
  int BurnDataDiscFromFiles(const CFileInfoArray& files, BurnKind kind, CString title,
                            const CBurnManagerParams& params);
  // A disc of pictures for television sets (kind 4: the photos made into
  // JPEG pictures of the television profile, numbered in album order) or a
  // slideshow disc (kind 6: the album's files in album order with the
  // album), burned by the playlist burn dialog or the outside writer.
  int BurnPicturesDisc(IBurnFilesIface* playlist, BurnKind kind, CString title);
  // Video discs need the movie-show program, which the program lacks: it
  // says so and burns nothing.
  int BurnWmvHdDisc(IBurnFilesIface* playlist, CString title);
  // The playlist's songs as an audio CD, one track each in album order, on
  // the recorder the data discs last burned with (the flag is not read).
  int BurnAudioCD(IBurnFilesIface* playlist, int flag);
  int CopyAudioCD();
  // The companion cover editor, started without arguments (the playlist is
  // not read): 1 when it runs, 0 when it is not installed or cannot start.
  int StartCoverEditor(IBurnFilesIface* playlist);

  // The outside writer has ended: its suspension ends and its files go.
  void ReleaseWriterHold();
  BOOL HasWriterHold() const { return m_writerHold != nullptr; }
  void CountBurnFiles(int n);

  // The engine the own dialogs burn with (not owned); the program's
  // libburn binding when none is set.
  void SetBurnSupport(CBurnSupport* support) { m_support = support; }
  CBurnSupport* GetBurnSupport();
  // Where copies are made (drive form); "My BurnData" of the program when
  // empty.
  void SetBurnFolder(const char* folder) { m_burnFolder = folder ? folder : ""; }
  CString GetBurnFolder() const;
  void SetParent(CWnd* parent) { m_parent = parent; }
  // Where the songs of an audio CD are decoded (drive form); "AudioCD" in
  // the program's temporary folder when empty.
  void SetAudioFolder(const char* folder) { m_audioFolder = folder ? folder : ""; }
  CString GetAudioFolder() const;

 protected:
  // The program's own burn dialog: IDOK after a burned disc.
  virtual int RunFilesBurnDialog(TAryOfBurnArrays& fileSets, BurnKind kind, const CString& title,
                                 const CBurnManagerParams& params);
  // The program's own burn dialog of picture discs: IDOK after a burned disc.
  virtual int RunPicturesBurnDialog(TAryOfBurnArrays& fileSets, const CString& title);
  // The outside writer's end, reported on its waiting thread; the program
  // posts it to the main window, which calls ReleaseWriterHold.
  virtual void OnWriterFinished(int exitCode);
  // Shows why a job cannot run.
  virtual void ShowMessage(const char* text, UINT style);
  // Empty when the recorder at `address` can burn an audio CD now, else why
  // not.
  virtual CString AudioRecorderProblem(const CString& address);
  // Writes the prepared audio CD; a burn result code, `why` the recorder's
  // own reason when it has one.
  virtual int WriteAudioCD(CAudioCDProject& project, const CString& address, CString& why);

 private:
  int HandOver(TAryOfBurnArrays& fileSets, BurnKind kind, const CString& title, const CBurnManagerParams& params);
  // `effects`: the photos are converted with their optimisation effects.
  int RunDataJob(CFileInfoArray& work, BurnKind kind, const CString& title, const CBurnManagerParams& params,
                 bool albumFile, bool effects);
  BOOL EmptyBurnFolder();
  // Counts the playlist's files; an empty one asks for an album.
  bool CountPlaylist(IBurnFilesIface& playlist);
  // The files of a picture disc of `kind` (4 or 6) made in `folder`.
  bool MakePictureDiscFiles(const CFileInfoArray& records, BurnKind kind, const CString& title, const CString& folder,
                            CFileInfoArray& results, CString& why);

  // The songs of `records` decoded to CD audio in `folder`, one track each
  // in their order; false after telling why.
  bool PrepareAudioCD(const CFileInfoArray& records, const CString& folder, CAudioCDProject& project);
  void ShowAudioCdTooLong(long sectors);
  // The recorder an audio CD is burned on; empty after telling why.
  CString ChooseAudioRecorder();
  // Without a recorder: offers to write the audio CD to an image file and,
  // when the user names one, makes it the recorder.
  bool OfferAudioImage(CBurnSupport& support);

  std::unique_ptr<int> m_writerHold;
  CBurnSupport* m_support = nullptr;
  std::unique_ptr<CBurnSupport> m_ownSupport;
  CString m_burnFolder;
  CString m_audioFolder;
  CWnd* m_parent = nullptr;
  // The main window the outside writer's end is posted to.
  HWND m_writerWindow = nullptr;
};

// "<prefix>_<year>-<month>-<day>" of today (UTC), numbers not padded;
// without the prefix and its "_" when it is empty.
void MakeDateTitle(CString& title, const char* prefix);
