/*
 * Copies or converts the files of a list into a target folder and then saves an album that names
 * the new files. Convert turns the list into records and settles the folder, and FolderStep does
 * the work for one folder level: it calls itself for folder entries, copies files, hands pictures
 * to the conversion manager and renames last. A stage runs only when the one before it succeeded,
 * and a failure travels up through the levels as 0, with no undoing of files already written.
 * PrepareTarget fills m_target and m_settings, which the picture conversion then reads.
 */
#include "audio/convert/CBatchConverter.h"

#include <string>
#include <vector>

#include "app/folders/CSubDirProcessor.h"
#include "audio/convert/CConversionManager.h"
#include "audio/convert/CEncFileInfo.h"
#include "audio/convert/IBatchConverterList.h"
#include "audio/convert/PictureExportPresets.h"
#include "audio/encoders/CEncsSetProc.h"
#include "audio/rename/IRenameService.h"
#include "engine/core/CVideoEngine.h"
#include "engine/thread/CVideoEngineThread.h"
#include "files/arrays/CFileInfoArray.h"
#include "files/manager/CQuestionBox.h"
#include "files/manager/ManagerServices.h"
#include "files/model/CFileInfo.h"
#include "files/model/MediaTypes.h"
#include "imaging/sidefile/CJpxFile.h"
#include "files/ops/CMediaFileOperation.h"
#include "files/ops/IMainWindowProgress.h"
#include "foundation/progress/CProgressBoxCallback.h"
#include "foundation/progress/IProgressDlg.h"
#include "foundation/text/ProgramText.h"
#include "platform/files/FileApi.h"
#include "platform/mfc/CWinThread.h"
#include "platform/mfc/CWnd.h"
#include "ui/dialogs/IDialogApplication.h"
#include "ui/info/CreateFolderPath.h"

namespace {

constexpr UINT kProgressTemplate = 3101;
constexpr DWORD kTvJpegEncoder = 15;

// Keeps the backslash, so a file name can be appended directly: "C:\Out\a.m3u" gives "C:\Out\". A
// bare file name gives an empty string, which FolderStep refuses.
CString FolderOf(const CString& path) {
  const int slash = path.ReverseFind('\\');
  return slash < 0 ? CString() : path.Left(slash + 1);
}

// An empty folder stays empty instead of becoming "\", because FolderStep takes the empty string
// as the sign that there is no target.
CString WithBackslash(CString folder) {
  if (!folder.IsEmpty() && folder[folder.GetLength() - 1] != '\\') folder += '\\';
  return folder;
}

// The folder below the walker's root that holds `path`, without the
// backslashes at its ends; empty for none.
CString SubfolderOf(const CSubDirProcessor& walker, const char* path, int mode) {
  CString relative;
  walker.MakeRelative(path, relative, mode);
  const int slash = relative.ReverseFind('\\');
  // "Rock\Live\a.mp3" gives "Rock\Live". A file directly at the root has no backslash (-1) or only
  // a leading one (0), and both give the empty string.
  return slash > 0 ? relative.Left(slash) : CString();
}

// Gives the copy operation the same subfolder rule that FolderStep uses for the new paths, so the
// files land where their records say. It keeps only a reference, so the walker must outlive it.
class WalkerFolders : public ISubfolderProcessor {
 public:
  WalkerFolders(const CSubDirProcessor& walker, int mode) : m_walker(walker), m_mode(mode) {}
  CString BuildSubfolder(CFileInfo* record) override { return SubfolderOf(m_walker, record->GetPath(), m_mode); }

 private:
  const CSubDirProcessor& m_walker;
  int m_mode;
};

CString KindWord(const CFileInfoArray& records) {
  struct Word {
    UINT one, many;
    const char* singular;
    const char* plural;
  };
  static const Word kFiles{12258, 12259, "File", "Files"};
  // Indexed by media class, with the general word in slot 0, so the rows must stay in the order of
  // the class values.
  static const Word kWords[] = {kFiles,
                                {12504, 12505, "Audio file", "Audio files"},
                                {12183, 12228, "Video", "Videos"},
                                {12229, 12254, "Photo", "Photos"},
                                {12180, 12181, "Photo album", "My photo albums"}};
  int kind = -1;
  for (int i = 0; i < records.GetCount(); ++i) {
    const CFileInfo* record = records.GetAt(i);
    const int own = record ? static_cast<int>(record->GetMediaClass()) : 0;
    // -1 means that no record was seen yet. The first class that differs turns the kind to 0, and
    // it stays there: classes 1, 1, 2 give 1, 1, 0 and so "Files". A null record counts as class
    // 0.
    kind = kind == -1 || kind == own ? own : 0;
  }
  const Word& word = kind > 0 && kind <= static_cast<int>(MediaClassPlaylist) ? kWords[kind] : kFiles;
  return records.GetCount() == 1 ? ProgramText(word.one, word.singular) : ProgramText(word.many, word.plural);
}

// Whether the picture's side file holds a comment, which the picture
// export then offers to draw into it.
bool HasSideFileComment(const char* picture) {
  if (!picture) return false;
  CJpxFile side(picture);
  // Room for one character and the terminator is enough, since only empty or not empty matters
  // here.
  char text[2] = {};
  side.GetComment(text, sizeof text);
  return text[0] != '\0';
}

bool BatchRunConvertsPictures(const CBatchConverterParams& params) {
  const DWORD type = static_cast<DWORD>(params.encoderType);
  return type == kTvJpegEncoder || type == kEncoderPicture;
}

}  // namespace

CBatchConverter::CBatchConverter() = default;
CBatchConverter::~CBatchConverter() = default;

CString CBatchConverter::ExportText(const CFileInfoArray& records) {
  IDialogApplication* application = GetDialogApplication();
  const CString product = application ? application->GetProductName() : CString("Lumira");
  CString text;
  text.Format(ProgramText(17010, "%s exports %s."), product.GetString(), KindWord(records).GetString());
  return text;
}

int CBatchConverter::Convert(const char* target, IBatchConverterList& list, const CBatchConverterParams& params,
                             CUserInterfaceCallback* progress) {
  if (!target || list.GetCount() <= 0) return 0;
  CFileInfoArray records;
  records.FillFromPlaylist(&list);
  IMainWindowProgress* window = progress ? nullptr : GetMainWindowProgress();
  IProgressDlg* box = window ? window->ShowProgressMessageText(ExportText(records), kProgressTemplate, TRUE) : nullptr;
  CProgressBoxCallback own(box);
  CUserInterfaceCallback* shown = progress ? progress : &own;

  CString folder = target;
  // A dot in the last part of the path marks a file: "C:\Out\Party.m3u" becomes "C:\Out\". With a
  // backslash at its end the last part is empty, so "C:\Mix.1\" stays a folder.
  const CString file = folder.Mid(folder.ReverseFind('\\') + 1);
  if (file.Find('.') >= 0) folder = FolderOf(folder);
  folder = WithBackslash(folder);
  CFileInfoArray results;
  int result = ConvertFiles(folder, records, results, params, shown);
  if (result) {
    // Every entry must name its new file, or the album would list the old
    // ones.
    result = results.GetCount() == records.GetCount() &&
             list.SaveResultAlbum(results, folder + list.GetListFileName(), params.announce);
  }
  if (window && box) window->CloseProgressMessage();
  return result ? 1 : 0;
}

int CBatchConverter::ConvertFiles(const char* folder, const CFileInfoArray& records, CFileInfoArray& results,
                                  const CBatchConverterParams& params, CUserInterfaceCallback* progress) {
  return FolderStep(WithBackslash(folder ? folder : ""), records, results, params, progress, 0);
}

int CBatchConverter::FolderStep(const CString& folder, const CFileInfoArray& records, CFileInfoArray& results,
                                const CBatchConverterParams& params, CUserInterfaceCallback* progress, int depth) {
  // Depth 0 is the target itself, so 33 levels are worked at most, and a deeper folder that holds
  // entries fails the whole run. An empty record list also answers 0, which is why the recursive
  // call below tests the count first.
  if (records.GetCount() == 0 || folder.IsEmpty() || depth > kMaxDepth) return 0;
  // The caller's array may already hold entries. This step touches only those from `first` on,
  // which are the copies added next.
  const int first = results.GetCount();
  results.AppendCopies(records);
  CSubDirProcessor walker;
  // Without a walk the walker stays uninitialized, and every later use of it is guarded by `walk`.
  const bool walk = params.keepSubfolders && params.folderMode != CSubDirProcessor::kModeListFolder;
  if (walk) {
    std::vector<CString> paths;
    for (int i = 0; i < records.GetCount(); ++i)
      if (records.GetAt(i)) paths.emplace_back(records.GetAt(i)->GetPath());
    walker.Init(paths, CString(), params.folderMode);
  }
  CFileInfoArray copies;
  for (int i = first; i < results.GetCount(); ++i) {
    CFileInfo* record = results.GetAt(i);
    if (!record) continue;
    if (record->IsFolder()) {
      CFileInfoArray inside;
      inside.FillFromFolder(record->GetPath(), FALSE, progress);
      const CString below = folder + record->GetDisplayName() + "\\";
      CFileInfoArray done;
      // An empty folder counts as done. The records of the files inside go away with `done`;
      // upward only the folder's own entry remains, pointing at its new place.
      if (inside.GetCount() > 0 && !FolderStep(below, inside, done, params, progress, depth + 1)) return 0;
      record->SetPath(below);
      continue;
    }
    // A picture run converts the pictures only; the other files are copied,
    // so that every entry ends up in the folder its album is saved in.
    if (params.convert && (!BatchRunConvertsPictures(params) || record->GetType() == FileTypePicture)) continue;
    // The copy must be taken before SetPath below: it keeps the old path as the source of the file
    // operation, while the record in `results` moves on to the new one.
    copies.Add(new CFileInfo(*record));
    CString place = folder;
    if (walk) {
      const CString below = SubfolderOf(walker, record->GetPath(), params.folderMode);
      if (!below.IsEmpty()) place += below + "\\";
    }
    record->SetPath(place + record->GetDisplayName());
  }
  if (copies.GetCount() > 0) {
    if (!CreateFolderPathFromString(folder, true, nullptr)) return 0;
    WalkerFolders folders(walker, params.folderMode);
    CString target = folder.Left(folder.GetLength() - 1);
    // The return value is compared with the number of files asked for, so a single file that was
    // not copied fails the step before any conversion starts.
    if (DropFilesOnTarget(copies, target, FALSE, walk, walk ? &folders : nullptr, !params.announce, FALSE) !=
        copies.GetCount())
      return 0;
  }
  int result = 1;
  CFileInfoArray mine;
  // Conversion and renaming get this step's entries only, not those the caller's array held
  // before.
  for (int i = first; i < results.GetCount(); ++i) mine.Add(results.GetAt(i));
  if (params.convert && mine.ContainsPictures()) {
    // Starts as failed, so an export dialog that returns false or a folder that cannot be made
    // leaves 0 behind.
    result = 0;
    if (PrepareTarget(folder, mine, params) && CreateFolderPathFromString(folder, true, nullptr)) {
      // The picture engine rests while pictures are converted.
      CVideoEngine* engine = CVideoEngineThread::GetEngine();
      if (engine) engine->EnableRendering(false);
      CWnd* main = AfxGetMainWnd();
      // Keeps the user out of the main window during the conversion. The result is stored first
      // and returned later, so the window and the rendering are switched on again after a failed
      // conversion too.
      if (main) main->EnableWindow(FALSE);
      result = GetConversionManager().ConvertFiles(mine, &m_settings, m_target.get(), walk ? &walker : nullptr,
                                                   params.folderMode, progress)
                   ? 1
                   : 0;
      if (main) main->EnableWindow(TRUE);
      if (engine) engine->EnableRendering(true);
    }
  }
  // Comes last because the mask applies to the new files, whose paths are known only after copying
  // and conversion.
  if (result && params.rename && !RenameResults(folder, mine, params)) result = 0;
  m_target.reset();
  return result;
}

// Sets up the target record and the encoder settings for the picture conversion. False, which can
// come from the export dialog, ends the step as failed; files that are only copied are already in
// place by then.
bool CBatchConverter::PrepareTarget(const CString& folder, const CFileInfoArray& records,
                                    const CBatchConverterParams& params) {
  if (m_target) {
    m_target->SetDestinationFolder(folder);
    m_target->SetSubFolder("");
    return true;
  }
  const CFileInfo* model = nullptr;
  for (int i = 0; i < records.GetCount() && !model; ++i)
    if (records.GetAt(i) && records.GetAt(i)->GetType() == FileTypePicture) model = records.GetAt(i);
  // With no picture there is nothing to set up, and true lets the step go on.
  if (!model) return true;
  m_target = CEncFileInfo::CEncFileInfoFromFile(model);
  m_target->SetDestinationFolder(folder);
  m_target->SetSubFolder("");
  if (static_cast<DWORD>(params.encoderType) == kTvJpegEncoder) {
    m_target->SetNamingMode(1);
    m_target->SetFileName("TVJPEG");
  } else {
    m_target->SetNamingMode(0);
  }
  InitPictureSettings(params, m_settings);
  if (!params.askSettings) return true;
  DWORD flags = 0;
  for (int i = 0; i < records.GetCount(); ++i) {
    const CFileInfo* record = records.GetAt(i);
    if (record && record->GetType() == FileTypePicture && HasSideFileComment(record->GetPath())) {
      // One picture with a comment is enough to set the flag, so the search stops there.
      flags |= CConversionManager::kFlagPictureComment;
      break;
    }
  }
  return GetConversionManager().RunPictureExportDialog(&m_settings, m_target.get(), flags, 0, nullptr, "Convert");
}

void CBatchConverter::InitPictureSettings(const CBatchConverterParams& params, TEncoderSettings& settings) {
  const DWORD type = static_cast<DWORD>(params.encoderType);
  // Television sets read baseline JPEG only: the profile re-encodes every
  // picture.
  if (type == kTvJpegEncoder) {
    InitPictureExportSettings(settings, kPictureProfileTelevision);
  } else if (type == kEncoderPicture) {
    InitPictureExportSettings(settings, params.exportProfile);
  } else {
    // m_settings outlives a single step, so it is cleared before the defaults of this encoder type
    // are filled in.
    settings = TEncoderSettings{};
    InitEncoderSettings(type, &settings, false);
  }
}

// Works in two phases: the loop collects the renames, then one Execute carries them out. A bad
// name therefore stops the run before any file has been renamed.
bool CBatchConverter::RenameResults(const CString& folder, CFileInfoArray& results,
                                    const CBatchConverterParams& params) {
  IRenameService* service = GetRenameService();
  if (!service) {
    AskQuestion(ProgramText(59744, "Rename failed."), MB_OK);
    return false;
  }
  std::unique_ptr<IRenameRun> run = service->Create(results);
  run->SetMask(params.GetMask());
  // -1 stands for no counting: the loop raises the counter only while it is above 0.
  int counter = run->Prepare() ? 1 : -1;
  run->Start();
  CMediaFileOperation operation;
  std::vector<std::pair<CFileInfo*, CString>> renamed;
  CString newPath, oldPath;
  int answer = 0;
  for (int i = 0; (answer = run->Next(newPath, oldPath, counter)) == 0; ++i) {
    CFileInfo* record = i < results.GetCount() ? results.GetAt(i) : nullptr;
    // Raised before the skips below, so skipped entries use up a number too: for a file, a folder
    // and a file the calls get 1, 2 and 3, and the files end up with 1 and 3.
    if (counter > 0) ++counter;
    if (!record || record->IsFolder()) continue;
    // Only what this run made is renamed: a file the conversion left where
    // it was is the user's own.
    if (CString(record->GetPath()).Left(folder.GetLength()).CompareNoCase(folder) != 0) continue;
    if (!operation.AddRename(record->GetPath(), newPath)) {
      answer = 4;
      break;
    }
    renamed.emplace_back(record, newPath);
  }
  // 3 is the normal end of the names; any other value, including the 4 set above, is a failure.
  if (answer != 3) {
    const CString name = newPath.Mid(newPath.ReverseFind('\\') + 1);
    // A name such as ".mp3" has nothing before its extension, so the message asks for a file name
    // instead of reporting a failed rename.
    AskQuestion(!name.IsEmpty() && name[0] == '.' ? ProgramText(59742, "Please enter the file name.")
                                                  : ProgramText(59744, "Rename failed."),
                MB_OK);
    return false;
  }
  if (!renamed.empty() && !operation.Execute(CMediaFileOperation::Quiet)) return false;
  // The records follow only after the operation succeeded, so until then they name the files as
  // they are on disk.
  for (auto& [record, path] : renamed) record->SetPath(path);
  return true;
}
