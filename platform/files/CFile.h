#pragma once
// The class library's file: a file handle with the library's open modes,
// reads, writes and seeks. Failures of an open with a CFileException to fill
// return FALSE; every other failure is thrown as a CFileException (a heap
// pointer, the library's way).

#include "platform/base/CFileException.h"
#include "platform/base/CObject.h"
#include "platform/base/CString.h"
#include "platform/base/CTime.h"
#include "platform/base/WinTypes.h"

// The state of a file: times (zero when the file system keeps none), size,
// FILE_ATTRIBUTE_* bits of the low byte, and the full path.
struct CFileStatus {
  CTime m_ctime;
  CTime m_mtime;
  CTime m_atime;
  ULONGLONG m_size = 0;
  BYTE m_attribute = 0;
  TCHAR m_szFullName[MAX_PATH] = {};
};

class CFile : public CObject {
  DECLARE_DYNAMIC(CFile)

 public:
  enum OpenFlags : UINT {
    modeRead = 0x0000,
    modeWrite = 0x0001,
    modeReadWrite = 0x0002,
    shareCompat = 0x0000,
    shareExclusive = 0x0010,
    shareDenyWrite = 0x0020,
    shareDenyRead = 0x0030,
    shareDenyNone = 0x0040,
    modeNoInherit = 0x0080,
    modeCreate = 0x1000,
    modeNoTruncate = 0x2000,
    typeText = 0x4000,
    typeBinary = 0x8000,
  };
  enum SeekPosition : UINT { begin = 0x0, current = 0x1, end = 0x2 };

  static const HANDLE hFileNull;

  CFile();
  // Takes over an open handle, which the destructor does not close.
  explicit CFile(HANDLE file);
  // Opens or throws.
  CFile(LPCTSTR fileName, UINT openFlags);
  // Closes the file it opened; a failure then is not thrown.
  ~CFile() override;
  CFile(const CFile&) = delete;
  CFile& operator=(const CFile&) = delete;

  // modeCreate makes the file, emptying an existing one unless modeNoTruncate
  // is given as well.
  virtual BOOL Open(LPCTSTR fileName, UINT openFlags, CFileException* error = nullptr);
  virtual void Close();
  // Closes without throwing.
  virtual void Abort();

  // The bytes read; 0 at the end of the file.
  virtual UINT Read(void* buffer, UINT count);
  // All bytes or a thrown diskFull.
  virtual void Write(const void* buffer, UINT count);
  virtual ULONGLONG Seek(LONGLONG offset, UINT from);
  void SeekToBegin() { Seek(0, begin); }
  ULONGLONG SeekToEnd() { return Seek(0, end); }
  virtual ULONGLONG GetPosition() const;
  virtual ULONGLONG GetLength() const;
  virtual void SetLength(ULONGLONG length);
  virtual void Flush();

  virtual CString GetFilePath() const { return m_strFileName; }
  virtual CString GetFileName() const;

  BOOL GetStatus(CFileStatus& status) const;
  static BOOL GetStatus(LPCTSTR fileName, CFileStatus& status);
  static void Remove(LPCTSTR fileName);
  static void Rename(LPCTSTR oldName, LPCTSTR newName);

  operator HANDLE() const { return m_hFile; }  // NOLINT: the library converts implicitly

  HANDLE m_hFile;

 protected:
  [[noreturn]] void ThrowLastError() const;

  CString m_strFileName;
  BOOL m_bCloseOnDelete;
};
