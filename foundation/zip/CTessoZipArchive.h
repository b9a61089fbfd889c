#pragma once
// Whole-archive packing and unpacking for backups and the usage store: a
// list of files into one ZIP archive (optionally with the classic ZIP
// password, which only keeps out the casual reader: it is easily broken),
// and an archive into a folder, with a progress dialog the user can cancel.
//
// Unlike a plain loop over the archive class it never lets a cancelled or
// failed pack replace an older archive, tells the caller which files it had
// to leave out instead of reporting them packed, and refuses entries whose
// names lead outside the target folder.

#include <string>
#include <vector>

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"
#include "platform/zip/CZipArchive.h"

class IProgressDlg;

class CTessoZipArchive : public CZipArchive {
 public:
  // String ids of the dialog's first line.
  static constexpr UINT kAddingText = 17042;
  static constexpr UINT kEncodingText = 17044;
  static constexpr UINT kUnzippingText = 17062;

  CTessoZipArchive() = default;
  ~CTessoZipArchive() override = default;

  // Packs `files` (drive-form paths) into a new archive at `archivePath`,
  // names relative to `rootPath`. True when every file was packed and the
  // archive is in place; false on failure or cancel (an older archive of
  // that name is then left as it was), and also when some files could not
  // be read: the others are packed, and the ones left out are added to
  // `skipped` when it is given.
  BOOL Pack(LPCTSTR archivePath, const std::vector<CString>& files, LPCTSTR rootPath, LPCTSTR password,
            IProgressDlg* dialog, std::vector<CString>* skipped = nullptr);
  // The same for any list of file records that gives GetCount and GetPathAt.
  template <class FileList>
  BOOL Pack(LPCTSTR archivePath, const FileList& files, LPCTSTR rootPath, LPCTSTR password, IProgressDlg* dialog,
            std::vector<CString>* skipped = nullptr) {
    std::vector<CString> paths;
    paths.reserve(static_cast<size_t>(files.GetCount()));
    for (int i = 0; i < files.GetCount(); ++i) paths.emplace_back(files.GetPathAt(i));
    return Pack(archivePath, paths, rootPath, password, dialog, skipped);
  }

  // Extracts every entry of `archivePath` into `targetFolder` under its
  // stored path. True when all were extracted; false at the first entry
  // that fails or is refused (nothing of it lands outside the folder), or
  // on cancel (what was extracted so far stays).
  BOOL Unpack(LPCTSTR archivePath, LPCTSTR targetFolder, LPCTSTR password, IProgressDlg* dialog);
};
