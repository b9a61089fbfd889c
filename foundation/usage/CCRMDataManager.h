#pragma once
// The process-wide usage statistics: the start and end of every session,
// the machine, how often features were used, which file types were played,
// exported, imported and put into play lists, printed sizes and the size of
// the media database. Everything lands in crm.ini in the common
// configuration folder, which between sessions is kept packed in the ZIP
// archive crm.dat (one member, "crm.ini"; only its user may read it). The
// statistics stay on the machine.
//
// crm.dat is replaced through a temporary file, so an interrupted write
// leaves the older archive, and neither the store nor anything else here
// changes the process's current folder.

#include "foundation/config/CSingleton.h"
#include "foundation/usage/CCRMDataBase.h"
#include "foundation/usage/CCRMFileFacts.h"
#include "foundation/usage/CCRMStateImport.h"
#include "foundation/usage/CCRMStatePrint.h"
#include "platform/base/CString.h"

class CCRMDataManager : public CSingleton<CCRMDataManager> {
 public:
  CCRMDataManager();
  ~CCRMDataManager() override;

  void StartSession();
  // Writes the session's statistics, empties the record and packs crm.ini
  // into crm.dat; with `removeIni` crm.ini is deleted afterwards.
  void WriteStatistics(bool removeIni);
  bool IsSessionOpen() const { return m_sessionOpen != 0; }

  void CountFile(const CCRMFileFacts& file);
  void CountExport(const CCRMFileFacts& file, bool renderEffect, bool autoLoudness);
  void CountPrintSize(int first, int second);
  void CountPlaylistFile(const CCRMFileFacts& file, bool byDragAndDrop);
  void CountImport(const CCRMFileFacts& file);
  void CountImportDevice(LPCSTR deviceName);
  void SetSkinName(LPCSTR name);
  // Fills the database statistics through the registered database counter
  // (SetCRMDatabaseCounter); the record stays as it is while none is.
  void CountDatabase();

  CCRMStateImport& GetImportState() { return m_importState; }
  CCRMStatePrint& GetPrintState() { return m_printState; }
  CCRMDataBase& GetData() { return m_data; }

  CString ReadValue(LPCSTR section, LPCSTR key, LPCSTR defaultValue);
  void WriteValue(LPCSTR section, LPCSTR key, LPCSTR text);
  void AddToValue(LPCSTR section, LPCSTR key, LONG amount, bool readOldValue);
  void WriteCounter(UINT category, LPCSTR key, LONG value, bool add);
  void WriteMap(UINT category, const CCRMDataBase::CountMap& map);
  // Whether crm.ini can be used, unpacked from crm.dat when needed.
  bool OpenStore();
  void CloseStore(bool removeIni);

  // "JPG", "MP3", "FOLDER", ...; empty for what is not counted.
  static CString GetTypeKey(const CCRMFileFacts& file);
  // "00_MegaPixel" ... "99_MegaPixel", rounded to the nearest megapixel.
  static CString GetMegaPixelKey(UINT width, UINT height);
  // Whole seconds since the process started and of its processor time;
  // false, both left alone, when the process times cannot be read.
  static bool GetRunTimes(LONG& runSeconds, LONG& cpuSeconds);

  const CString& GetDataPath() const { return m_datPath; }
  const CString& GetIniPath() const { return m_iniPath; }

 private:
  void WriteSessionCounters();

  CCRMDataBase m_data;
  LONG m_sessionOpen = 0;
  CCRMStateImport m_importState;
  CCRMStatePrint m_printState;
  CString m_datPath;
  CString m_iniPath;
  // crm.ini holds what crm.dat holds, or more: it was unpacked or packed.
  bool m_iniInStore = false;
};
