#include "app/text/CUnicodeFile.h"

#include <string>

#include "platform/base/Utf8.h"

namespace {

void TrimLineEnds(CString& line) { line.TrimRight("\r\n"); }

}  // namespace

CUnicodeFile::~CUnicodeFile() {
  if (m_hFile != CFile::hFileNull) Close();
}

BOOL CUnicodeFile::Open(LPCTSTR fileName, UINT openFlags, CFileException* error) {
  m_unicode = m_littleEndian = false;
  if (!CStdioFile::Open(fileName, openFlags, error)) return FALSE;
  DetectByteOrderMark();
  return TRUE;
}

void CUnicodeFile::Close() {
  m_unicode = m_littleEndian = false;
  CStdioFile::Close();
}

void CUnicodeFile::DetectByteOrderMark() {
  m_unicode = m_littleEndian = false;
  Seek(0, CFile::begin);
  unsigned char mark[2] = {0, 0};
  const UINT got = Read(mark, 2);
  if (got == 2 && mark[0] == 0xFF && mark[1] == 0xFE) {
    m_unicode = m_littleEndian = true;
  } else if (got == 2 && mark[0] == 0xFE && mark[1] == 0xFF) {
    m_unicode = true;
  } else {
    Seek(0, CFile::begin);
  }
}

BOOL CUnicodeFile::ReadString(CString& line) {
  if (m_unicode) return ReadUtf16Line(line);
  const BOOL result = CStdioFile::ReadString(line);
  TrimLineEnds(line);
  return result;
}

BOOL CUnicodeFile::ReadUtf16Line(CString& line) {
  std::u16string units;
  auto finish = [&](BOOL result) {
    line = utf8::FromUtf16(units.data(), units.size()).c_str();
    if (result) TrimLineEnds(line);
    return result;
  };
  for (;;) {
    unsigned char pair[2];
    if (Read(pair, 2) < 2) return finish(FALSE);
    // A mark in either order is dropped wherever it stands (joined files).
    if ((pair[0] == 0xFF && pair[1] == 0xFE) || (pair[0] == 0xFE && pair[1] == 0xFF)) continue;
    const char16_t unit = m_littleEndian ? static_cast<char16_t>(pair[0] | (pair[1] << 8))
                                         : static_cast<char16_t>(pair[1] | (pair[0] << 8));
    units.push_back(unit);
    if (unit == u'\n') return finish(TRUE);
  }
}
