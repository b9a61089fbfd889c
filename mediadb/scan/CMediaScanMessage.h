#pragma once
// One unit of work of the media scan engine and its kinds. Jobs are counted
// by reference: a queue entry, the engine's list of unfinished jobs and a
// creator each hold one. The kinds are tiny and only meaningful together,
// so they share this header.

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

class CRVIniFile;

class CMediaScanMessage {
 public:
  enum EType { TypeEnd = 0, TypeNewFiles = 1, TypeFile = 2, TypeDir = 3, TypeDBForLocSonvex = 4, TypeDummy = 6 };

  CMediaScanMessage(int type, int priority) : m_type(type), m_priority(priority) {}
  virtual ~CMediaScanMessage() = default;
  CMediaScanMessage(const CMediaScanMessage&) = delete;
  CMediaScanMessage& operator=(const CMediaScanMessage&) = delete;

  // Non-zero when the job wrote its section (control jobs keep nothing).
  virtual int SaveToIni(LPCSTR section, CRVIniFile& iniFile);
  virtual int GetPriority() const { return m_priority; }
  // Whether the job is worth posting with a progress display.
  virtual int WantsProgress() { return 1; }
  LONG AddRef();
  LONG Release();

  int GetType() const { return m_type; }
  int IsDone() const { return m_done; }
  void SetDone() { m_done = 1; }

 protected:
  int m_type;
  int m_priority;
  int m_done = 0;

 private:
  LONG m_refCount = 0;
};

class CMSM_End : public CMediaScanMessage {
 public:
  CMSM_End() : CMediaScanMessage(TypeEnd, 1) {}
};

class CMSM_Dummy : public CMediaScanMessage {
 public:
  CMSM_Dummy() : CMediaScanMessage(TypeDummy, 0x7FFFFFFF) {}
};

class CMSM_NewFiles : public CMediaScanMessage {
 public:
  CMSM_NewFiles() : CMediaScanMessage(TypeNewFiles, 11) {}
  int newFileCount = 0;
};

class CMSM_DBForLocSonvex : public CMediaScanMessage {
 public:
  CMSM_DBForLocSonvex() : CMediaScanMessage(TypeDBForLocSonvex, 1) {}
};

class CMSM_File : public CMediaScanMessage {
 public:
  enum EScanOpts : UINT {
    ScanSubfolders = 0x01,
    MonitorFolder = 0x02,
    ShareForAllUsers = 0x04,
    AnalyseSound = 0x08,
    AnalyseTempo = 0x10,
    AnalyseVolume = 0x20,
    UserRequest = 0x40,
  };

  CMSM_File(LPCSTR filePath, UINT scanOptions, BYTE isCounted)
      : CMSM_File(TypeFile, filePath, scanOptions, isCounted) {}
  int SaveToIni(LPCSTR section, CRVIniFile& iniFile) override;

  BYTE counted;
  CString path;
  UINT options;

 protected:
  CMSM_File(int type, LPCSTR filePath, UINT scanOptions, BYTE isCounted)
      : CMediaScanMessage(type, 16), counted(isCounted), path(filePath ? filePath : ""), options(scanOptions) {}
};

class CMSM_Dir : public CMSM_File {
 public:
  CMSM_Dir(LPCSTR folderPath, UINT scanOptions, BYTE isCounted)
      : CMSM_File(TypeDir, folderPath, scanOptions, isCounted) {}
  int SaveToIni(LPCSTR section, CRVIniFile& iniFile) override;
  // Asks the folder's database row whether it is excluded; a folder the
  // user asked for is included again first.
  int WantsProgress() override;

  int filesToScan = 0;
};
