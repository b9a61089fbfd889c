#include "audio/convert/CConversionManager.h"

#include "audio/convert/CConversionInfo.h"
#include "audio/convert/CConvertDlg.h"
#include "audio/convert/ConversionSettings.h"
#include "audio/convert/CEncoderOptionsNew.h"
#include "audio/encoders/CEncTypeRestriction.h"
#include "audio/encoders/CEncsSetProc.h"
#include "app/folders/CSubDirProcessor.h"
#include "files/arrays/CFileInfoArray.h"
#include "files/manager/CTavikQZ.h"
#include "mainwnd/window/IPictureExportCommand.h"
#include "platform/base/CUserInterfaceCallback.h"
#include "platform/files/FileApi.h"
#include "files/model/MediaTypes.h"
#include "platform/mfc/CWnd.h"
#include "platform/user/User.h"
#include "ui/info/CreateFolderPath.h"

namespace {

int Setting(const char* section, const char* key, int fallback) {
  return ReadConversionSetting(section, key, fallback);
}
void Remember(const char* section, const char* key, int value) { WriteConversionSetting(section, key, value); }

}  // namespace

CConversionManager::CConversionManager() {
  GetAudioConversionPath();
  GetBitmapConversionPath();
  const DWORD type = static_cast<DWORD>(Setting("Convert", "EncSet", static_cast<int>(kDefaultEncoderType)));
  CEncsSetProc::Get().m_context = CEncsSetProc::kRip;
  InitEncoderSettings(type, &m_settings, false);
  SetEncoderBitRate(static_cast<DWORD>(Setting("Convert", "EncBitRate", static_cast<int>(kDefaultBitRate))),
                    &m_settings);
}

CConversionManager::~CConversionManager() {
  if (m_dialog && m_dialog->GetSafeHwnd()) m_dialog->DestroyWindow();
  CEncsSetProc::Get().m_context = CEncsSetProc::kRip;
  if (m_settings.type != kEncoderNone) CEncsSetProc::Get().SaveSettings(&m_settings);
}

LONG CConversionManager::Release() {
  const LONG left = --m_refs;
  if (left == 0) delete this;
  return left;
}

bool CConversionManager::PrepareTarget(CEncFileInfo& target, const std::vector<CFileInfo*>& files) {
  CFileInfo* audio = nullptr;
  CFileInfo* picture = nullptr;
  bool radio = false;
  for (CFileInfo* file : files) {
    if (!file) continue;
    switch (file->GetMediaClass()) {
      case MediaClassAudio:
        if (file->GetType() == FileTypeRadioStream) radio = true;
        else audio = file;
        break;
      case MediaClassPicture:
        picture = file;
        break;
      case MediaClassVideo:
        break;
      default:
        MessageBox(nullptr, "The selected photos cannot be converted.\nPlease select the photos or audio files.",
                   "Convert", MB_OK | MB_ICONINFORMATION);
        return false;
    }
  }
  if (radio)
    MessageBox(nullptr,
               "Webradio cannot be converted. Please use the record function if you want to acquire audio files "
               "from the webradio.",
               "Convert", MB_OK | MB_ICONINFORMATION);
  CFileInfo* model = audio ? audio : picture;
  if (audio && picture) {
    const int answer = MessageBox(nullptr,
                                  "The selection contains audio and image files. Which one should be "
                                  "converted/copied?\n\nYes: Audio    No: Photos",
                                  "Convert", MB_YESNOCANCEL | MB_ICONQUESTION);
    if (answer == IDCANCEL) return false;
    model = answer == IDYES ? audio : picture;
  }
  if (model) target.CFileInfo::CopyFrom(*model);
  target.FillFromFiles(files);
  return true;
}

bool CConversionManager::RunAudioConversionDialog(TEncoderSettings* settings, CEncFileInfo* target, DWORD flags,
                                                  int /*extra*/, CEncRestriction* restriction,
                                                  const char* section) {
  if (!settings || !target) return false;
  target->SetOption(CEncFileInfo::kBypassFx, Setting("ENCODE", "BypassFxEngine", 1) != 0);
  target->SetOption(CEncFileInfo::kNormalise, Setting("ENCODE", "AutoLoudness", 0) != 0);
  target->SetOption(CEncFileInfo::kAutoStartFirst, Setting("ENCODE", "AutoStartFirst", 0) != 0);
  if (target->GetDestinationFolder().IsEmpty()) target->SetDestinationFolder(GetAudioConversionPath());
  target->SetNamingMode(Setting("ENCODE", "FNameMask", 0));
  const bool skip = (Setting("ENCODE", "LastDlgMode", CEncoderOptionsNew::kSimple) == 0 && (flags & kFlagAutomatic)) ||
                    (flags & kFlagNoDialog);
  if (skip) {
    CString folder;
    target->GetTargetFolder(folder);
    if (!CreateFolderPathFromString(folder, true, nullptr)) {
      CString text;
      text.Format("Invalid path.\n\"%s\"", folder.GetString());
      MessageBox(nullptr, text, "Convert", MB_OK | MB_ICONEXCLAMATION);
      return false;
    }
    return true;
  }
  CEncsSetProc::Get().m_context = CEncsSetProc::kRip;
  int pair[2] = {0, 0};
  if (RunEncoderOptionsDialog(settings, target, restriction, flags, section,
                              m_parent ? m_parent->GetSafeHwnd() : nullptr, pair) != 1)
    return false;
  if (flags & kFlagAutoStart) Remember("ENCODE", "AutoStartFirst", target->GetOption(CEncFileInfo::kAutoStartFirst));
  if (flags & kFlagEffects) Remember("ENCODE", "BypassFxEngine", target->GetOption(CEncFileInfo::kBypassFx));
  if (flags & kFlagLoudness) Remember("ENCODE", "AutoLoudness", target->GetOption(CEncFileInfo::kNormalise));
  if (pair[1]) Remember("ENCODE", "FNameMask", target->GetNamingMode());
  if (flags & kFlagRememberPath) SetAudioConversionPath(target->GetDestinationFolder());
  // The jobs write into the folder; it must exist before the first one runs.
  CString folder;
  target->GetTargetFolder(folder);
  if (!CreateFolderPathFromString(folder, false, nullptr)) return false;
  return true;
}

CConvertDlg* CConversionManager::GetConvertDialog() {
  if (m_dialog && !m_dialog->GetSafeHwnd()) m_dialog.reset();
  if (!m_dialog) {
    m_dialog = std::make_unique<CConvertDlg>(m_parent);
    if (!m_dialog->CreateModeless()) {
      m_dialog.reset();
      return nullptr;
    }
  }
  m_dialog->ShowWindow(SW_SHOW);
  m_dialog->CenterWindow();
  return m_dialog.get();
}

bool CConversionManager::ConvertFileAsync(CFileInfo* source, const TEncoderSettings* settings, CEncFileInfo* target,
                                          int listId) {
  if (!source || !settings || !target || source->IsFolder()) return false;
  auto job = std::make_shared<CConversionInfo>(*source, *settings, *target);
  job->m_listId = listId;
  if (!job->MakeTargetPath()) return false;
  CConvertDlg* dialog = GetConvertDialog();
  if (!dialog) return false;
  dialog->SetStartFirst(target->GetOption(CEncFileInfo::kAutoStartFirst));
  return dialog->AddJob(std::move(job));
}

bool CConversionManager::ConvertSelectionAsync(const std::vector<CFileInfo*>& files, int listId,
                                               const char* destination) {
  if (files.empty()) return false;
  CEncFileInfo target;
  if (!PrepareTarget(target, files)) return false;
  const DWORD remember = destination && *destination ? 0 : kFlagRememberPath;
  if (!remember) target.SetDestinationFolder(destination);
  if (target.GetMediaClass() == MediaClassPicture) return ExportPictures(files);
  TEncoderSettings settings = m_settings;
  CEncTypeRestriction restriction(&CEncTypeRestriction::kProgramMask, nullptr);
  if (!RunAudioConversionDialog(&settings, &target, kFlagAutoStart | kFlagEffects | kFlagBrowse | remember,
                                0, &restriction, "Convert"))
    return false;
  m_settings = settings;
  bool queued = false;
  const DWORD count = static_cast<DWORD>(files.size());
  for (DWORD i = 0; i < count; ++i) {
    CFileInfo* file = files[i];
    if (!file || (file->GetMediaClass() != MediaClassAudio && file->GetMediaClass() != MediaClassVideo)) continue;
    if (file->GetType() == FileTypeWmv) {
      MessageBox(nullptr, "Conversion of *.wmv (Windows Media Video) is not possible.", "Convert",
                 MB_OK | MB_ICONINFORMATION);
      continue;
    }
    target.SetSequence(i + 1, count);
    if (!ConvertFileAsync(file, &settings, &target, listId)) break;
    queued = true;
  }
  return queued;
}

bool CConversionManager::ConvertFile(CFileInfo* source, const TEncoderSettings* settings, CEncFileInfo* target,
                                     CFileInfo* result, DWORD flags) {
  if (!source || !settings || !target || source->IsFolder()) return false;
  if (settings->type == kEncoderPicture || source->GetMediaClass() == MediaClassPicture) return false;
  CConversionInfo job(*source, *settings, *target);
  job.m_jobFlags = flags;
  if (!job.MakeTargetPath()) return false;
  if (RunConversionJob(job, 0, nullptr, ConvertNotification{}) != 0) return false;
  if (!result) return true;
  CTavikQZ* files = GetTavikQZ();
  if (!files || files->GetFileInfo(job.GetTargetPath(), result, TRUE, nullptr, FALSE, FALSE) != 1) return false;
  result->SetTitle(source->GetTitle());
  result->SetArtist(source->GetArtist());
  if (source->GetYear() > 0) result->SetYearNumber(source->GetYear());
  result->SetComment(source->GetComment());
  result->SetGenre(source->GetGenre());
  result->SetAlbum(source->GetAlbum());
  return true;
}

bool CConversionManager::ConvertFiles(CFileInfoArray& files, const TEncoderSettings* settings,
                                      const CEncFileInfo* target, const CSubDirProcessor* walker,
                                      int walkerMode, CUserInterfaceCallback* progress) {
  if (!settings || !target) return false;
  const int count = files.GetCount();
  for (int i = 0; i < count; ++i) {
    CFileInfo* file = files.GetAt(i);
    if (file && !file->IsFolder() && settings->type != kEncoderPicture) {
      const UINT kind = file->GetMediaClass();
      if (file->GetType() == FileTypeWmv) {
        MessageBox(nullptr, "Conversion of *.wmv (Windows Media Video) is not possible.", "Convert",
                   MB_OK | MB_ICONINFORMATION);
      } else if ((kind == MediaClassAudio || kind == MediaClassVideo) &&
                 GetFileAttributes(file->GetPath()) != INVALID_FILE_ATTRIBUTES) {
        std::unique_ptr<CEncFileInfo> own = CEncFileInfo::CEncFileInfoFromTarget(*target);
        own->SetSequence(static_cast<DWORD>(i + 1), static_cast<DWORD>(count));
        if (walker) {
          CString relative;
          walker->MakeRelative(file->GetPath(), relative, walkerMode);
          const int slash = relative.ReverseFind('\\');
          own->SetSubFolder(slash > 0 ? relative.Left(slash).GetString() : "");
        }
        CFileInfo converted;
        if (!ConvertFile(file, settings, own.get(), &converted, 2)) return false;
        file->CopyFrom(converted);
      }
    } else if (file && settings->type == kEncoderPicture && file->GetMediaClass() == MediaClassPicture) {
      // Pictures need the picture export, which does not run here.
      return false;
    }
    if (progress) {
      progress->SetPosition(100 * (i + 1) / count);
      if (!progress->Continue()) return false;
    }
  }
  return true;
}

bool CConversionManager::ExportPictures(const std::vector<CFileInfo*>& files) {
  IPictureExportCommand* command = GetPictureExportCommand();
  if (!command) return false;
  CFileInfoArray pictures;
  for (CFileInfo* file : files)
    if (file && file->GetMediaClass() == MediaClassPicture) pictures.Add(file);
  if (pictures.GetCount() == 0) return false;
  command->Run(pictures, m_parent);
  return true;
}
