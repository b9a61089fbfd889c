#pragma once
// A text file read line by line whether it holds 8-bit text or UTF-16 with
// a byte-order mark. Lines come back as UTF-8 strings without their line
// end; UTF-16 text is converted whole (surrogate pairs included).

#include "platform/files/CStdioFile.h"

class CUnicodeFile : public CStdioFile {
 public:
  CUnicodeFile() = default;
  ~CUnicodeFile() override;

  // The base's Open; then the byte-order mark is looked for. Afterwards the
  // read position is 2 behind a mark, else 0.
  BOOL Open(LPCTSTR fileName, UINT openFlags, CFileException* error = nullptr) override;
  void Close() override;
  // The next line; FALSE at the end of the file. For UTF-16, a last line
  // without a line end is handed out with FALSE.
  BOOL ReadString(CString& line) override;
  using CStdioFile::ReadString;

  virtual bool IsUnicode() const { return m_unicode; }
  bool IsLittleEndian() const { return m_littleEndian; }

 private:
  void DetectByteOrderMark();
  BOOL ReadUtf16Line(CString& line);

  bool m_littleEndian = false;
  bool m_unicode = false;
};
