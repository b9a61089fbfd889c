#pragma once
// The handle through which the program reads and writes ini files. A handle
// is cheap to copy: it holds a counted reference to the one parsed content
// of its file that all handles of the process share (CRVIniFile::CCache),
// and it defines the stored forms of numbers, byte blocks, rectangles and
// fonts that every settings file of the program uses.

#include "platform/base/CString.h"
#include "platform/base/CStringArray.h"
#include "platform/base/WinTypes.h"

struct SECURITY_ATTRIBUTES;
struct LOGFONTA;
struct CRITICAL_SECTION;
class CRVIniFileReader;
class CRVIniCache;
class CRVIniContent;

class CRVIniFile {
 public:
  // The process-wide cache of parsed contents and the lock guard of one
  // operation; both live in their own files.
  using CCache = CRVIniCache;
  class CBaseInternLock;

  // Open flags.
  static constexpr DWORD OPEN_KEEP_CACHED = 1;
  static constexpr DWORD OPEN_MEMORY_ONLY = 2;
  static constexpr DWORD OPEN_LOCK = 4;
  static constexpr DWORD OPEN_ONLY_IF_CACHED = 8;

  CRVIniFile();
  CRVIniFile(const CRVIniFile& other);
  CRVIniFile& operator=(const CRVIniFile& other);
  virtual ~CRVIniFile();

  // Opens `path` (drive form, absolute) through the process-wide cache.
  bool CRVIniFileOpen(LPCSTR path, DWORD flags = 0, const SECURITY_ATTRIBUTES* attributes = nullptr);

  virtual bool IsOpen() const;
  virtual bool CopyFrom(const CRVIniFile& other);
  virtual bool CopyFromReader(const CRVIniFileReader& reader);
  virtual CString GetString(LPCSTR section, LPCSTR key, LPCSTR defaultValue = nullptr);
  virtual int GetStringToBuffer(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer, int size);
  virtual UINT GetUInt(LPCSTR section, LPCSTR key, UINT defaultValue);
  virtual bool WriteString(LPCSTR section, LPCSTR key, LPCSTR value);
  virtual bool GetSectionNames(CStringArray& names);
  virtual int GetSectionNamesToBuffer(LPSTR buffer, int size);
  virtual bool GetSectionEntries(LPCSTR section, CStringArray& keys, CStringArray& values);
  virtual bool GetSectionLines(LPCSTR section, CStringArray& lines);
  virtual int GetSectionToBuffer(LPCSTR section, LPSTR buffer, int size);
  virtual bool WriteSectionLines(LPCSTR section, const CStringArray& lines);
  virtual bool WriteSectionFromBuffer(LPCSTR section, LPCSTR list);
  virtual INT GetInt(LPCSTR section, LPCSTR key, INT defaultValue);
  virtual INT64 GetInt64(LPCSTR section, LPCSTR key, INT64 defaultValue);
  virtual double GetDouble(LPCSTR section, LPCSTR key, double defaultValue);
  virtual bool GetBinary(LPCSTR section, LPCSTR key, void* buffer, DWORD* size, const void* defaultBlock,
                         DWORD defaultSize);
  virtual bool GetRect(LPCSTR section, LPCSTR key, RECT& rect);
  virtual bool GetFont(LPCSTR section, LPCSTR prefix, LOGFONTA& font);
  virtual INT64 GetInt64Hex(LPCSTR section, LPCSTR key, INT64 defaultValue);
  virtual bool WriteUInt(LPCSTR section, LPCSTR key, UINT value);
  virtual bool WriteInt64(LPCSTR section, LPCSTR key, INT64 value);
  virtual bool WriteInt(LPCSTR section, LPCSTR key, INT value);
  virtual bool WriteDouble(LPCSTR section, LPCSTR key, double value);
  virtual bool WriteBinary(LPCSTR section, LPCSTR key, const void* block, DWORD size);
  virtual bool WriteRect(LPCSTR section, LPCSTR key, const RECT& rect);
  virtual bool WriteFont(LPCSTR section, LPCSTR prefix, const LOGFONTA& font);
  virtual bool WriteInt64Hex(LPCSTR section, LPCSTR key, INT64 value);

  // The implementations behind the public reads and writes; a derived
  // handle overrides these. Setting values call them directly.
  virtual int GetStringToBufferImpl(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer, int size);
  virtual UINT GetUIntImpl(LPCSTR section, LPCSTR key, UINT defaultValue);
  virtual bool WriteStringImpl(LPCSTR section, LPCSTR key, LPCSTR value);
  virtual int GetSectionNamesImpl(LPSTR buffer, int size);
  virtual int GetSectionImpl(LPCSTR section, LPSTR buffer, int size);
  virtual bool WriteSectionImpl(LPCSTR section, LPCSTR list);
  virtual INT GetIntImpl(LPCSTR section, LPCSTR key, INT defaultValue);
  virtual INT64 GetInt64Impl(LPCSTR section, LPCSTR key, INT64 defaultValue);
  virtual double GetDoubleImpl(LPCSTR section, LPCSTR key, double defaultValue);
  virtual CString GetStringImpl(LPCSTR section, LPCSTR key, LPCSTR defaultValue);
  virtual bool GetBinaryImpl(LPCSTR section, LPCSTR key, void* buffer, DWORD* size, const void* defaultBlock,
                             DWORD defaultSize);
  virtual bool WriteUIntImpl(LPCSTR section, LPCSTR key, UINT value);
  virtual bool WriteInt64Impl(LPCSTR section, LPCSTR key, INT64 value);
  virtual bool WriteIntImpl(LPCSTR section, LPCSTR key, INT value);
  virtual bool WriteDoubleImpl(LPCSTR section, LPCSTR key, double value);
  virtual bool WriteBinaryImpl(LPCSTR section, LPCSTR key, const void* block, DWORD size);

  virtual bool HasSection(LPCSTR section);
  // Saves the content; false when it is read-only, memory-only or the
  // write failed (the content then stays changed and is saved later).
  virtual bool Flush();
  virtual void Lock();
  virtual void Unlock();
  // Empties the content and deletes its file; true when the file is gone.
  virtual bool DeleteFile();
  virtual bool Close();
  virtual void Touch();

  CString GetFilePath() const;
  bool HasKey(LPCSTR section, LPCSTR key);
  bool HasData() const;

  // Saves every cached content; with `purge` also drops them from the cache.
  static void FlushAll(bool purge);

 protected:
  // The shared content, or null when the handle holds no file.
  CRVIniContent* GetContent() const { return m_content; }
  bool IsLocked() const { return m_locked; }
  bool IsReadOnlyContent() const;
  // Empties the content and deletes its file without closing the handle;
  // true when the file is gone.
  bool DeleteContent();
  // Presence test of a byte block: the key itself or its first chunk (chunk 0).
  bool HasBinary(LPCSTR section, LPCSTR key);

 private:
  friend class CBaseInternLock;
  friend class CRVDuoIniFile;
  void Attach(CRVIniContent* content);
  void Release();

  CRVIniContent* m_content = nullptr;  // counted reference
  bool m_locked = false;
};
