#pragma once
// An ini handle over two files: a base layer that ships with the program
// and is never written, and an overlay in a writable place that receives
// every change and whose values win. Readers see the shipped values until a
// value has been written; written values survive in the overlay.

#include <string>
#include <utility>
#include <vector>

#include "foundation/ini/CRVIniFile.h"

class CRVDuoIniFile : public CRVIniFile {
 public:
  class CInternLock;

  CRVDuoIniFile();
  CRVDuoIniFile(const CRVDuoIniFile& other);
  CRVDuoIniFile& operator=(const CRVDuoIniFile& other);
  ~CRVDuoIniFile() override;

  // Mode 0: the second file is the writable overlay (it must open). Mode 1
  // swaps the two layers; any mode above 0 makes the handle read-only.
  bool CRVDuoIniFileOpen(LPCSTR firstPath, LPCSTR secondPath, int mode, bool lockAtOnce = false,
                         const SECURITY_ATTRIBUTES* attributes = nullptr);

  bool IsOpen() const override;
  bool CopyFrom(const CRVIniFile& other) override;
  bool CopyFromReader(const CRVIniFileReader& reader) override;
  bool GetRect(LPCSTR section, LPCSTR key, RECT& rect) override;
  bool WriteRect(LPCSTR section, LPCSTR key, const RECT& rect) override;
  bool GetFont(LPCSTR section, LPCSTR prefix, LOGFONTA& font) override;

  int GetStringToBufferImpl(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer, int size) override;
  UINT GetUIntImpl(LPCSTR section, LPCSTR key, UINT defaultValue) override;
  bool WriteStringImpl(LPCSTR section, LPCSTR key, LPCSTR value) override;
  int GetSectionNamesImpl(LPSTR buffer, int size) override;
  int GetSectionImpl(LPCSTR section, LPSTR buffer, int size) override;
  bool WriteSectionImpl(LPCSTR section, LPCSTR list) override;
  INT GetIntImpl(LPCSTR section, LPCSTR key, INT defaultValue) override;
  INT64 GetInt64Impl(LPCSTR section, LPCSTR key, INT64 defaultValue) override;
  double GetDoubleImpl(LPCSTR section, LPCSTR key, double defaultValue) override;
  CString GetStringImpl(LPCSTR section, LPCSTR key, LPCSTR defaultValue) override;
  bool GetBinaryImpl(LPCSTR section, LPCSTR key, void* buffer, DWORD* size, const void* defaultBlock,
                     DWORD defaultSize) override;
  bool WriteUIntImpl(LPCSTR section, LPCSTR key, UINT value) override;
  bool WriteInt64Impl(LPCSTR section, LPCSTR key, INT64 value) override;
  bool WriteIntImpl(LPCSTR section, LPCSTR key, INT value) override;
  bool WriteDoubleImpl(LPCSTR section, LPCSTR key, double value) override;
  bool WriteBinaryImpl(LPCSTR section, LPCSTR key, const void* block, DWORD size) override;

  bool HasSection(LPCSTR section) override;
  bool Flush() override;
  void Lock() override;
  void Unlock() override;
  bool DeleteFile() override;
  bool Close() override;
  void Touch() override;

  // The keys and stored values of a section: the overlay's first, then the
  // base layer's keys that the overlay does not hold.
  virtual bool GetFirstEntry(LPCSTR section, LPSTR keyBuffer, LPSTR valueBuffer);
  virtual bool GetNextEntry(LPCSTR section, LPSTR keyBuffer, LPSTR valueBuffer);

 private:
  bool Writable() const;
  // The layer that answers a read of a key: the overlay when it holds it.
  bool ReadsFromSecond(LPCSTR section, LPCSTR key);
  std::vector<std::pair<std::string, std::string>> MergedEntries(LPCSTR section);

  CRVIniFile m_second;  // the overlay, or no file
  int m_mode = 0;
  std::vector<std::pair<std::string, std::string>> m_enumeration;
  size_t m_enumerationCursor = 0;
};
