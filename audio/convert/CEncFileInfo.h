#pragma once
// Where and under which names a conversion or export writes its results:
// destination, sub folder, naming mode, sequence and option bits, with a
// model record whose tags the outputs take over.

#include <memory>
#include <vector>

#include "app/folders/CSubDirProcessor.h"
#include "files/model/CFileInfo.h"
#include "platform/base/CString.h"

class CEncRestriction;
struct TEncoderSettings;

class CEncFileInfo : public CFileInfo, public CSubDirProcessor {
 public:
  enum : DWORD {
    kAutoStartFirst = 1u << 0,
    kBypassFx = 1u << 1,
    kSlideshowList = 1u << 2,
    kIgnoreSubFolder = 1u << 5,
    kContentDateToFileTime = 1u << 7,
    kDateFromFileTime = 1u << 8,
    kUseSubDirRule = 1u << 10,
    kMakePublic = 1u << 11,
    kNormalise = 1u << 12,
  };
  static constexpr DWORD kExportModeNone = 12;
  static constexpr DWORD kNoStartNumber = 0xFFFF;

  CEncFileInfo();
  CEncFileInfo(const CEncFileInfo& other);
  CEncFileInfo& operator=(const CEncFileInfo&) = delete;
  ~CEncFileInfo() override;

  static std::unique_ptr<CEncFileInfo> CEncFileInfoFromFile(const CFileInfo* file);
  static std::unique_ptr<CEncFileInfo> CEncFileInfoFromTarget(const CEncFileInfo& other);
  std::unique_ptr<CEncFileInfo> CloneTarget() const;
  // Takes over the other's model record, folders, names, mode and options
  // (an edited copy handed back).
  void AssignTarget(const CEncFileInfo& other);
  CFileInfo* Clone() const override { return new CEncFileInfo(*this); }

  // Resets the target's own fields; the model's tags stay.
  void Reset();

  void SetDestinationFolder(const char* text);
  void SetSubFolder(const char* text);
  void SetFileName(const char* text) { m_fileName = text ? text : ""; }
  const CString& GetDestinationFolder() const { return m_destination; }
  const CString& GetSubFolder() const { return m_subFolder; }
  const CString& GetFileName() const { return m_fileName; }
  void GetTargetFolder(CString& out) const;

  void SetNamingMode(int mode) { m_namingMode = mode; }
  int GetNamingMode() const { return m_namingMode; }
  void SetExportMode(DWORD mode) { m_exportMode = mode; }
  DWORD GetExportMode() const { return m_exportMode; }
  void SetSequence(DWORD start, DWORD count) {
    m_startNumber = start;
    m_count = count;
  }
  DWORD GetStartNumber() const { return m_startNumber; }
  DWORD GetCount() const { return m_count; }
  DWORD GetOptions() const { return m_options; }
  bool GetOption(DWORD bit) const { return (m_options & bit) != 0; }
  void SetOption(DWORD bit, bool on) { m_options = on ? (m_options | bit) : (m_options & ~bit); }

  void SetCondition(std::shared_ptr<CEncRestriction> condition) { m_condition = std::move(condition); }
  const std::shared_ptr<CEncRestriction>& GetCondition() const { return m_condition; }

  void FillFromFiles(const std::vector<CFileInfo*>& files);
  void DeriveSubFolder();
  void ApplyTagsTo(CFileInfo* record) const;
  // The name of the folder that holds `path`: a converted picture's album.
  static CString FolderNameOf(const char* path);
  // The path of the output for `source` in `out` (MAX_PATH bytes); false
  // when no name can be made and the source is to be skipped.
  bool MakeTargetPath(char* out, const CFileInfo* source, const TEncoderSettings* settings) const;

  // The album and artist an output without them gets; audio-CD tracks are
  // remembered per disc in the album file.
  static void FillAlbumName(CFileInfo* record);
  static void FillArtistName(CFileInfo* record);

 private:
  void CopyTargetFields(const CEncFileInfo& other);

  std::shared_ptr<CEncRestriction> m_condition;
  DWORD m_options = 0;
  DWORD m_exportMode = kExportModeNone;
  CString m_destination;
  CString m_subFolder;
  CString m_fileName;
  int m_namingMode = 0;
  DWORD m_startNumber = kNoStartNumber;
  DWORD m_count = 0;
};

// The destinations of audio and picture targets; the user's music and
// photo folders are written in on first read. An empty text is not stored.
CString GetAudioConversionPath();
void SetAudioConversionPath(const char* text);
CString GetBitmapConversionPath();
void SetBitmapConversionPath(const char* text);
