#pragma once
// A ".rvv" motion-JPEG video on disk: a 64-bit chunk file holding a 64-byte
// header, a table of frame offsets and one JPEG per frame chunk. The files
// come from users' drives, so every count and offset is checked against the
// file before it is used: the table must lie in the file, its offsets inside
// the file and never decreasing, and a frame chunk must fit the buffer the
// header announced.

#include <cstddef>
#include <vector>

#include "platform/base/WinTypes.h"

class CRvvFile {
 public:
  struct Header {
    // 16 marks a file whose frame table is not read.
    UINT64 tableMode = 0;
    UINT64 frameCount = 0;
    // The largest frame chunk, its 16-byte header included.
    DWORD largestChunk = 0;
    double frameRate = 0;
    LONG width = 0;
    LONG height = 0;
  };
  static constexpr UINT64 kNoTableMode = 16;
  static constexpr UINT kFrameHeaderSize = 16;

  CRvvFile() = default;
  ~CRvvFile();
  CRvvFile(const CRvvFile&) = delete;
  CRvvFile& operator=(const CRvvFile&) = delete;

  // Opens the file for shared reading and reads its header; FALSE (and
  // closed) for a file that is no ".rvv" video or whose header is damaged.
  BOOL Open(LPCSTR path);
  void Close();
  BOOL IsOpen() const { return m_file != nullptr; }
  const Header& GetHeader() const { return m_header; }

  // Reads the frame table and makes the frame buffer; FALSE for table mode
  // 16 or a table that is missing, short or inconsistent with the file.
  BOOL LoadTable();
  BOOL HasTable() const { return !m_table.empty(); }

  // The JPEG of frame `index` (a frame without data of its own gives the
  // nearest earlier one that has some); FALSE for a frame beyond the end,
  // one that cannot be read whole or a chunk larger than the buffer. The
  // bytes stay valid until the next call.
  BOOL ReadFrame(UINT64 index, const BYTE** jpeg, size_t* size);
  // Seeks made by frame reads since the file was opened.
  int GetSeekCount() const { return m_seeks; }

 private:
  BOOL ReadHeader();
  BOOL ReadAt(UINT64 offset, BYTE* data, size_t size);

  HANDLE m_file = nullptr;
  UINT64 m_fileSize = 0;
  Header m_header;
  std::vector<UINT64> m_table;
  std::vector<BYTE> m_buffer;
  // Where the file pointer stands after the last read; frames that lie back
  // to back are then read without a seek.
  UINT64 m_position = 0;
  bool m_positionKnown = false;
  int m_seeks = 0;
};
