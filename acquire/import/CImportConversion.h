#pragma once
// Photos converted while they are imported: the user picks the format and
// size once, in the picture export's settings offered for the last photo
// of the choice, and every photo is then written into the import folder in
// that form and recorded as imported. A photo on a camera is fetched into
// the temporary folder first and that copy goes afterwards. What is not
// converted (videos, sounds, a photo the conversion failed on) is left to
// the ordinary copy. With the temporary backup on, each converted photo's
// original is kept there as the backup of its converted file; a move
// deletes an original only once its converted file reads back as a picture
// and its backup copy equals it. The sound a camera recorded with a photo
// is copied beside the converted photo under its name, and a move deletes
// it with its photo once its copy is verified. Runs on the window's thread,
// between the steps of its progress box.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "acquire/import/CImportCopyJob.h"
#include "acquire/import/CardFiles.h"
#include "audio/encoders/TEncoderSettings.h"

class CEncFileInfo;
class CWnd;
class IImportFinisher;
class IProgressDlg;
struct IRVWIA;

class CImportConversion {
 public:
  // How the picture export is run for an import.
  static constexpr DWORD kExportFlags = 20499;

  // `camera` reaches the files that lie on a camera (CardFile::onCamera).
  explicit CImportConversion(IRVWIA* camera);
  ~CImportConversion();
  CImportConversion(const CImportConversion&) = delete;
  CImportConversion& operator=(const CImportConversion&) = delete;

  // Where each converted photo's original gets its backup copy; empty (the
  // default) for none, which keeps every original on the device.
  void SetBackupFolder(std::string folder) { m_backupFolder = std::move(folder); }

  // Asks for the settings, offering `folder`; false when no photo is among
  // `files`, the last one cannot be read or the user cancelled.
  bool Choose(const std::vector<CardFile>& files, const std::string& folder, CWnd* parent);
  // The choice made elsewhere: `settings` (a picture record) into `folder`.
  bool Choose(const std::vector<CardFile>& files, const std::string& folder, const TEncoderSettings& settings);

  // Converts the photos of `files` in order; entry i is true when file i
  // was converted. Each new file is told to `finisher` (may be null);
  // `progress` (may be null) shows the file and takes Cancel, which stops
  // after the current file.
  std::vector<bool> Convert(const std::vector<CardFile>& files, IImportFinisher* finisher, IProgressDlg* progress);
  // The new files, in the order they were made.
  const std::vector<std::string>& Made() const { return m_made; }
  // The user stopped Convert.
  bool Cancelled() const { return m_cancelled; }
  // Converted photos whose original got no backup copy (none was asked
  // for, or it failed).
  int WithoutBackup() const;
  // Backup copies that were asked for and failed.
  int BackupFailures() const { return m_backupFailures; }
  // The converted photos' sounds copied beside them, and those that could
  // not be copied (they stay on the device).
  int SoundsCopied() const;
  int SoundFailures() const;
  // For a move: deletes the original of each converted photo whose new
  // file is there and decodes as a picture and whose backup copy has the
  // original's size and hash; nothing after a cancelled conversion. The
  // number of originals that stay although the conversion ran to its end
  // (their files did not read back, they have no equal backup copy, or the
  // device kept them). An original's sound goes with it when its copy was
  // verified; a sound the device kept counts too.
  int DeleteVerifiedOriginals();

 private:
  bool MakeTarget(const std::vector<CardFile>& files, const std::string& folder);
  // The file on this machine: the card's own, or a camera's fetched under
  // its own name into a folder of its own in the temporary folder
  // (`fetched` true; the caller drops both).
  std::string LocalCopy(const CardFile& file, bool& fetched);

  IRVWIA* m_camera;
  TEncoderSettings m_settings{};
  std::unique_ptr<CEncFileInfo> m_target;
  std::vector<std::string> m_made;
  // The photo each file of m_made was made from, and its backup copy.
  struct Original {
    CardFile file;
    std::string backup;  // empty: none
    uint64_t hash = 0;
    uint64_t size = 0;
    // The photo's sound, when it has one.
    ImportFileResult::State soundState = ImportFileResult::NotReached;
  };
  std::vector<Original> m_originals;
  // Copies the sound of `original` beside its converted file `made`.
  void CopySound(Original& original, const std::string& made, IImportFinisher* finisher);
  std::string m_backupFolder;
  int m_backupFailures = 0;
  bool m_cancelled = false;
};
