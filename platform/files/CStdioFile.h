#pragma once
// The class library's text file: a CFile read and written a line at a time.
// In text mode (without typeBinary) a line read ends at "\n" with a "\r"
// before it dropped, and a "\n" written becomes "\r\n", as the Windows
// library's text streams do; with typeBinary the bytes pass unchanged.

#include <string>

#include "platform/files/CFile.h"

class CStdioFile : public CFile {
  DECLARE_DYNAMIC(CStdioFile)

 public:
  CStdioFile() = default;
  // Opens or throws.
  CStdioFile(LPCTSTR fileName, UINT openFlags);

  BOOL Open(LPCTSTR fileName, UINT openFlags, CFileException* error = nullptr) override;
  void Close() override;
  void Abort() override;

  // The next line without its line end; FALSE at the end of the file.
  virtual BOOL ReadString(CString& line);
  // At most `maxCount` - 1 characters of the next line, its "\n" kept when it
  // fits; null at the end of the file.
  virtual LPTSTR ReadString(LPTSTR buffer, UINT maxCount);
  virtual void WriteString(LPCTSTR text);

  UINT Read(void* buffer, UINT count) override;
  void Write(const void* buffer, UINT count) override;
  ULONGLONG Seek(LONGLONG offset, UINT from) override;
  ULONGLONG GetPosition() const override;
  void SetLength(ULONGLONG length) override;
  void Flush() override;

 private:
  // Fills the read-ahead when it is used up; false at the end of the file.
  bool Fill();
  // Gives the file position back to the caller's place and forgets what was
  // read ahead, before anything but a buffered read.
  void DropReadAhead();
  // The next byte, or -1 at the end of the file.
  int Next();
  void PutBack() { --next_; }

  bool text_ = true;
  std::string readAhead_;
  size_t next_ = 0;
};
