#include "acquire/import/CImportConversion.h"

#include "plugins/RVWIA/IRVWIA.h"
#include "acquire/backup/CTemporaryImportBackup.h"
#include "acquire/import/CImportCopyJob.h"
#include "acquire/import/ImportNames.h"
#include "audio/convert/CConversionManager.h"
#include "audio/convert/CEncFileInfo.h"
#include "audio/encoders/CEncTypeRestriction.h"
#include "files/manager/CTavikQZ.h"
#include "files/model/CFileInfo.h"
#include "files/model/MediaTypes.h"
#include "foundation/progress/IProgressDlg.h"
#include "foundation/text/ProgramText.h"
#include "gfx/imagefile/ExifPhotoFacts.h"
#include "platform/base/CRT.h"
#include "platform/files/FileApi.h"
#include "platform/imaging/PictureDecoders.h"
#include "ui/dialogs/IDialogApplication.h"

namespace {

constexpr UINT kConversionExportText = 17019;

bool ReadConversionRecord(const std::string& path, CFileInfo& record) {
  CTavikQZ* files = GetTavikQZ();
  return files && files->GetFileInfo(path.c_str(), &record, TRUE, nullptr, FALSE, FALSE) == 1 &&
         record.GetType() == FileTypePicture;
}

// The whole picture is decoded: a file cut short or written wrongly keeps
// its original on the device.
bool DecodesAsPicture(const std::string& path) {
  std::vector<uint8_t> data;
  if (!lumira::imaging::ReadPictureFile(path.c_str(), data)) return false;
  std::vector<uint8_t> pixels;
  return lumira::imaging::DecodePictureMemory(data.data(), data.size(), path.c_str(),
                                              [&pixels](int, int height, int stride) {
                                                pixels.resize(static_cast<size_t>(stride) * height);
                                                return pixels.data();
                                              });
}

CString ConversionProgressText(const std::string& name) {
  IDialogApplication* application = GetDialogApplication();
  const CString product = application ? application->GetProductName() : CString("Lumira");
  CString text;
  text.Format(ProgramText(kConversionExportText, "%s exports the file\n%s."), product.GetString(), name.c_str());
  return text;
}

// A camera's photo fetched for its conversion, and the folder made for it.
void DropLocalCopy(const std::string& local) {
  DeleteFile(local.c_str());
  const size_t slash = local.find_last_of('\\');
  if (slash != std::string::npos) RemoveDirectory(local.substr(0, slash).c_str());
}

}  // namespace

CImportConversion::CImportConversion(IRVWIA* camera) : m_camera(camera) {
  InitEncoderSettings(kEncoderPicture, &m_settings, false);
}

CImportConversion::~CImportConversion() = default;

std::string CImportConversion::LocalCopy(const CardFile& file, bool& fetched) {
  fetched = false;
  if (file.onPortable) return {};
  if (!file.onCamera) return file.path;
  if (!m_camera) return {};
  char folder[MAX_PATH] = "";
  char reserved[MAX_PATH] = "";
  if (!GetTempPath(sizeof folder, folder) || !GetTempFileName(folder, "cnv", 0, reserved)) return {};
  // The converted file takes the name of the photo it is made from, and
  // the conversion tells the photo by its extension: the copy goes under
  // the photo's own name into a folder of its own (the reserved name), and
  // the camera writes it itself, never over a file. A name the camera
  // gives is outside input: one that would leave that folder is not used.
  DeleteFile(reserved);
  if (!CreateDirectory(reserved, nullptr)) return {};
  const bool plain = !file.name.empty() && file.name != "." && file.name != ".." &&
                     file.name.find_first_of("\\/:") == std::string::npos;
  const size_t dot = file.name.rfind('.');
  const std::string name = plain ? file.name : "photo" + (dot == std::string::npos ? "" : file.name.substr(dot));
  const std::string local = std::string(reserved) + "\\" + name;
  if (local.size() >= MAX_PATH || !m_camera->TransferItem(file.path.c_str(), local.c_str())) {
    DropLocalCopy(local);
    return {};
  }
  fetched = true;
  return local;
}

bool CImportConversion::MakeTarget(const std::vector<CardFile>& files, const std::string& folder) {
  m_target.reset();
  // The last photo of the choice is the model of the target.
  for (size_t i = files.size(); i-- > 0 && !m_target;) {
    if (files[i].mediaClass != MediaClassPicture || files[i].onPortable) continue;
    bool fetched = false;
    const std::string local = LocalCopy(files[i], fetched);
    CFileInfo record;
    if (!local.empty() && ReadConversionRecord(local, record)) {
      m_target = CEncFileInfo::CEncFileInfoFromFile(&record);
      m_target->SetDestinationFolder(folder.c_str());
      m_target->SetSubFolder("");
      m_target->SetNamingMode(0);
    }
    if (fetched) DropLocalCopy(local);
  }
  return m_target != nullptr;
}

bool CImportConversion::Choose(const std::vector<CardFile>& files, const std::string& folder, CWnd* parent) {
  if (!MakeTarget(files, folder)) return false;
  CConversionManager& manager = GetConversionManager();
  manager.SetProgressParent(parent);
  CEncTypeRestriction restriction(&CEncTypeRestriction::kProgramMask, nullptr);
  return manager.RunPictureExportDialog(&m_settings, m_target.get(), kExportFlags, 0, &restriction, "Convert");
}

bool CImportConversion::Choose(const std::vector<CardFile>& files, const std::string& folder,
                               const TEncoderSettings& settings) {
  if (settings.type != kEncoderPicture || !MakeTarget(files, folder)) return false;
  m_settings = settings;
  return true;
}

std::vector<bool> CImportConversion::Convert(const std::vector<CardFile>& files, IImportFinisher* finisher,
                                             IProgressDlg* progress) {
  std::vector<bool> converted(files.size(), false);
  if (!m_target) return converted;
  const DWORD count = static_cast<DWORD>(files.size());
  DWORD made = 0;
  for (size_t i = 0; i < files.size(); ++i) {
    const CardFile& file = files[i];
    if (file.mediaClass != MediaClassPicture || file.onPortable) continue;
    if (progress) {
      progress->SetText(ConversionProgressText(file.name));
      progress->SetPos(static_cast<int>(i * 100 / files.size()));
      progress->PumpMessages();
      if (progress->IsCancelled()) {
        m_cancelled = true;
        break;
      }
    }
    bool fetched = false;
    const std::string local = LocalCopy(file, fetched);
    CFileInfo record;
    if (!local.empty() && ReadConversionRecord(local, record)) {
      std::unique_ptr<CEncFileInfo> own = CEncFileInfo::CEncFileInfoFromTarget(*m_target);
      own->SetSequence(made + 1, count);
      CFileInfo result;
      if (GetConversionManager().ConvertFile(&record, &m_settings, own.get(), &result, 2) && result.GetPath() &&
          *result.GetPath()) {
        converted[i] = true;
        ++made;
        m_made.emplace_back(result.GetPath());
        Original original{file, {}, 0, 0};
        const ExifPhotoFacts facts = ReadExifPhotoFacts(local.c_str());
        const SYSTEMTIME* date = facts.hasShootingDate ? &facts.shootingDate : nullptr;
        // The hash is taken from the file the backup copies, which for a
        // camera's photo is gone once it is converted.
        if (!m_backupFolder.empty() &&
            !(HashFile(local, original.hash, original.size) &&
              CTemporaryImportBackup::BackupOriginalFile(m_backupFolder, local, file.name, m_made.back(), date,
                                                         &original.backup))) {
          original.backup.clear();
          ++m_backupFailures;
        }
        if (finisher) {
          finisher->Finish(m_made.back(), date);
          // Kept at once: the next backup's record and the sound's job
          // write beside it.
          finisher->Flush();
        }
        // A photo converted before a cancel keeps its sound, as a copied
        // one does.
        if (file.sound) CopySound(original, m_made.back(), finisher);
        m_originals.push_back(std::move(original));
      }
    }
    if (fetched) DropLocalCopy(local);
  }
  return converted;
}

void CImportConversion::CopySound(Original& original, const std::string& made, IImportFinisher* finisher) {
  const CardFile& sound = *original.file.sound;
  const size_t slash = made.find_last_of('\\');
  ImportJobOptions options;
  options.destination = slash == std::string::npos ? std::string() : made.substr(0, slash + 1);
  options.camera = m_camera;
  options.backupFolder = m_backupFolder;
  // The move deletes the sound with its photo, once both are verified.
  options.move = false;
  CImportCopyJob job({sound}, options, finisher);
  job.SetGivenNames({SoundNameBeside(made.substr(slash + 1), sound.name)});
  job.Run();
  original.soundState = job.Results()[0].state;
  m_backupFailures += job.BackupFailures();
}

int CImportConversion::SoundsCopied() const {
  int count = 0;
  for (const Original& original : m_originals) count += original.soundState == ImportFileResult::Copied;
  return count;
}

int CImportConversion::SoundFailures() const {
  int count = 0;
  for (const Original& original : m_originals)
    count += original.soundState == ImportFileResult::Failed || original.soundState == ImportFileResult::Refused;
  return count;
}

int CImportConversion::WithoutBackup() const {
  int count = 0;
  for (const Original& original : m_originals) count += original.backup.empty();
  return count;
}

int CImportConversion::DeleteVerifiedOriginals() {
  if (m_cancelled) return 0;
  // An original goes only once its converted file, its backup copy and its
  // sound's copy are on their devices; when that cannot be made sure of,
  // every original stays.
  if (!m_made.empty()) {
    const std::string& first = m_made.front();
    const std::string folder = first.substr(0, first.find_last_of('\\') + 1);
    if (!FlushVolumeOfFolder(folder.c_str()) ||
        (!m_backupFolder.empty() && !FlushVolumeOfFolder(m_backupFolder.c_str())))
      return static_cast<int>(m_made.size());
  }
  int kept = 0;
  for (size_t i = 0; i < m_made.size(); ++i) {
    const Original& original = m_originals[i];
    uint64_t hash = 0, size = 0;
    // Once the original goes, its backup copy is the only photo as it was
    // taken.
    const bool backedUp = !original.backup.empty() && HashFile(original.backup, hash, size) &&
                          hash == original.hash && size == original.size &&
                          (original.file.size == 0 || size == original.file.size);
    if (!(backedUp && DecodesAsPicture(m_made[i]) && DeleteCardFile(original.file, m_camera, nullptr))) {
      ++kept;
      continue;
    }
    if (original.soundState == ImportFileResult::Copied)
      kept += !DeleteCardFile(*original.file.sound, m_camera, nullptr);
  }
  return kept;
}
