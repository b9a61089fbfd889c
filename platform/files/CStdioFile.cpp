/*
 * Reads lines through a read-ahead buffer, which leaves the system's file position past the
 * caller's by the unread bytes, readAhead_.size() - next_. Line reads take bytes through Next and
 * Fill, and Read empties the buffer before it goes to the file. Writing, seeking, resizing and
 * flushing first call DropReadAhead to bring the two positions together; a new operation that uses
 * the file position must do the same.
 */
#include "platform/files/CStdioFile.h"

#include <algorithm>
#include <cstring>

#include "platform/base/WinError.h"

IMPLEMENT_DYNAMIC(CStdioFile, CFile)

namespace {
constexpr size_t kReadAhead = 4096;
}  // namespace

CStdioFile::CStdioFile(LPCTSTR fileName, UINT openFlags) {
  CFileException error;
  if (!Open(fileName, openFlags, &error))
    AfxThrowFileException(error.m_cause, error.m_lOsError, error.m_strFileName);
}

BOOL CStdioFile::Open(LPCTSTR fileName, UINT openFlags, CFileException* error) {
  readAhead_.clear();
  next_ = 0;
  text_ = !(openFlags & typeBinary);
  // The text and binary bits matter only to this class and are taken out before the base sees the
  // flags.
  return CFile::Open(fileName, openFlags & ~(typeText | typeBinary), error);
}

void CStdioFile::Close() {
  readAhead_.clear();
  next_ = 0;
  CFile::Close();
}

void CStdioFile::Abort() {
  readAhead_.clear();
  next_ = 0;
  CFile::Abort();
}

bool CStdioFile::Fill() {
  if (next_ < readAhead_.size()) return true;
  readAhead_.resize(kReadAhead);
  const UINT n = CFile::Read(readAhead_.data(), static_cast<UINT>(kReadAhead));
  readAhead_.resize(n);
  next_ = 0;
  // The end of the file leaves an empty buffer, so a later call asks the file again and finds
  // bytes added since.
  return n > 0;
}

void CStdioFile::DropReadAhead() {
  const size_t unread = readAhead_.size() - next_;
  readAhead_.clear();
  next_ = 0;
  // With 4096 bytes buffered and 100 used, this seeks back 3996. The base Seek is named because
  // the override would call back into this method.
  if (unread > 0) CFile::Seek(-static_cast<LONGLONG>(unread), current);
}

// The unsigned cast keeps a byte 0xFF as 255, apart from the -1 for the end.
int CStdioFile::Next() { return Fill() ? static_cast<unsigned char>(readAhead_[next_++]) : -1; }

BOOL CStdioFile::ReadString(CString& line) {
  std::string text;
  int c = Next();
  if (c < 0) {
    line.Empty();
    return FALSE;
  }
  // A last line without "\n" still counts as a line; the call after it returns FALSE.
  for (; c >= 0 && c != '\n'; c = Next()) text += static_cast<char>(c);
  if (text_ && !text.empty() && text.back() == '\r') text.pop_back();
  line = text.c_str();
  return TRUE;
}

LPTSTR CStdioFile::ReadString(LPTSTR buffer, UINT maxCount) {
  if (!buffer || maxCount == 0) return nullptr;
  UINT length = 0;
  int c = Next();
  if (c < 0) return nullptr;
  for (;;) {
    // A character that does not fit stays for the next read.
    if (length + 1 >= maxCount) {
      // Tested before the "\r\n" step, so a pair is not split: "ab\r\n" with maxCount 3 gives
      // "ab", and the next read gives "\n".
      PutBack();
      break;
    }
    // A "\r\n" pair reads as one "\n" in text mode.
    if (text_ && c == '\r') {
      const int after = Next();
      if (after == '\n') c = '\n';
      else if (after >= 0) PutBack();
    }
    buffer[length++] = static_cast<char>(c);
    if (c == '\n') break;
    c = Next();
    if (c < 0) break;
  }
  buffer[length] = '\0';
  return buffer;
}

void CStdioFile::WriteString(LPCTSTR text) {
  if (!text) AfxThrowFileException(CFileException::genericException, ERROR_INVALID_PARAMETER, m_strFileName);
  if (!text_) {
    Write(text, static_cast<UINT>(std::strlen(text)));
    return;
  }
  std::string out;
  for (const char* p = text; *p; ++p) {
    if (*p == '\n') out += '\r';
    out += *p;
  }
  Write(out.data(), static_cast<UINT>(out.size()));
}

UINT CStdioFile::Read(void* buffer, UINT count) {
  UINT done = 0;
  auto* out = static_cast<char*>(buffer);
  while (done < count && next_ < readAhead_.size()) {
    const size_t n = std::min<size_t>(count - done, readAhead_.size() - next_);
    std::memcpy(out + done, readAhead_.data() + next_, n);
    next_ += n;
    done += static_cast<UINT>(n);
  }
  // With 4 bytes unread and 10 asked for, 4 come from the buffer and up to 6 straight from the
  // file.
  if (done < count) done += CFile::Read(out + done, count - done);
  return done;
}

void CStdioFile::Write(const void* buffer, UINT count) {
  DropReadAhead();
  CFile::Write(buffer, count);
}

ULONGLONG CStdioFile::Seek(LONGLONG offset, UINT from) {
  DropReadAhead();
  return CFile::Seek(offset, from);
}

ULONGLONG CStdioFile::GetPosition() const {
  // A file position of 4096 with 3996 bytes unread is 100 to the caller.
  return CFile::GetPosition() - (readAhead_.size() - next_);
}

void CStdioFile::SetLength(ULONGLONG length) {
  DropReadAhead();
  CFile::SetLength(length);
}

void CStdioFile::Flush() {
  if (m_hFile != hFileNull) DropReadAhead();
  CFile::Flush();
}
