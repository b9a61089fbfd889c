#pragma once
// Turns the files of a play list or album into a new set of files in a
// target folder: copied, or converted by the conversion manager, renamed
// by a mask when asked, and listed by an album file saved in the target
// folder. Runs on the GUI thread, on the caller's stack, once per run.

#include <memory>

#include "audio/convert/CBatchConverterParams.h"
#include "audio/encoders/TEncoderSettings.h"

class CEncFileInfo;
class CFileInfoArray;
class CSubDirProcessor;
class CUserInterfaceCallback;
class IBatchConverterList;

class CBatchConverter {
 public:
  // Folders below the target are followed this deep at most.
  static constexpr int kMaxDepth = 32;

  CBatchConverter();
  ~CBatchConverter();
  CBatchConverter(const CBatchConverter&) = delete;
  CBatchConverter& operator=(const CBatchConverter&) = delete;

  // `target`: a folder, or a file whose folder is meant (the album is then
  // named after the list). `progress` null: the main window's progress box
  // is shown. 1 when every file was done and the album saved, else 0.
  int Convert(const char* target, IBatchConverterList& list, const CBatchConverterParams& params,
              CUserInterfaceCallback* progress);
  // The same for records: `results` gets copies that name the new files.
  int ConvertFiles(const char* folder, const CFileInfoArray& records, CFileInfoArray& results,
                   const CBatchConverterParams& params, CUserInterfaceCallback* progress);

  // "%s exports %s." with the product and the kind of the files.
  static CString ExportText(const CFileInfoArray& records);

 private:
  int FolderStep(const CString& folder, const CFileInfoArray& records, CFileInfoArray& results,
                 const CBatchConverterParams& params, CUserInterfaceCallback* progress, int depth);
  bool PrepareTarget(const CString& folder, const CFileInfoArray& records, const CBatchConverterParams& params);
  // The record for the run's encoder type; pictures take their profile's
  // preset, the television pictures the television profile's.
  static void InitPictureSettings(const CBatchConverterParams& params, TEncoderSettings& settings);
  bool RenameResults(const CString& folder, CFileInfoArray& results, const CBatchConverterParams& params);

  std::unique_ptr<CEncFileInfo> m_target;
  TEncoderSettings m_settings;
};
