#pragma once
// The base of the MP3 readers: everything about an MP3 file but decoding.
// It opens the file (or holds it in memory), reads the tags at its end (an
// ID3 version 1 tag and the program's own trailer block) and passes over
// the APEv2 and ID3 version 2 tags before them, scans for the first of five
// chained frames (or a shorter chain that is all the data), reads a "Xing"
// or "VBRI" header, and answers bit rate, decoded length and the byte
// offset of a frame or sample position. Byte offsets and positions are
// counted from the first audio byte.

#include <cstdint>
#include <vector>

#include "audio/files/CQZFile.h"
#include "audio/files/MP3Frames.h"

class CMP3Decoder : public CQZFile {
 public:
  // Bytes of each scan window.
  static constexpr DWORD kWindow = 16384;
  // The two forms of the program's trailer block: the older one and the
  // one the tag writer writes.
  static constexpr const char* kTrailerMagic = "TVIK";
  static constexpr const char* kWrittenTrailerMagic = "QVKX";

  explicit CMP3Decoder(LPCSTR path);
  ~CMP3Decoder() override;

  int GetKind() override { return kMP3; }
  void Close() override;
  DWORD GetLength() override;
  uint64_t GetLength64() override;
  DWORD GetBlockSize() override;
  double GetBitRate() override;
  int IsVariableBitRate() override { return m_variable ? 1 : 0; }
  // ID3 version 1 and the trailer, then ID3 version 2 over them, the
  // rating and play count, and the attached picture. Reads only.
  bool ReadTags(CFileInfo* info) override;

  // The file part of an open: 0, or kErrorOpen when the file cannot be
  // opened or measured, kErrorMemory when the preload cannot allocate,
  // kErrorNoAudio when the preload is short or the file 4 GB or more.
  virtual int OpenFile(int preload);

  uint64_t Seek(uint64_t position);
  DWORD ReadData(void* destination, DWORD count);
  uint64_t ByteOffsetOfFrame(uint64_t frame);
  uint64_t ByteOffsetOfSample(uint64_t sample);
  void ReadEndTags();
  void ScanStream();

  // What the scan found.
  bool HasStream() const { return m_samplesPerFrame > 0; }
  int GetSampleRate() const { return m_sampleRate; }
  int GetSamplesPerFrame() const { return m_samplesPerFrame; }
  int GetVersion() const { return m_version; }
  uint64_t GetDataStart() const { return m_dataStart; }
  uint64_t GetDataEnd() const { return m_dataEnd; }
  const MP3XingRecord& GetXing() const { return m_xing; }
  bool HasXing() const { return m_hasXing; }
  // The trailer's length in frames at 44100 Hz and its delay; 0 without one.
  uint32_t GetTrailerLength() const;
  uint32_t GetTrailerDelay() const;
  const BYTE* GetId3v1Block() const { return m_id3v1; }

 private:
  bool ReadAt(uint64_t position, void* destination, DWORD count);
  // Moves the data's end before the tags that stand at the end of the file.
  void SkipTrailingTags();
  uint32_t TrailerWord(int offset) const;
  // From a second window: the middle of the data, or what follows the
  // first window's chain.
  void EstimateAverageRate(uint64_t firstStart, const uint8_t* first, DWORD firstLength,
                           const MP3ScanStatistics& statistics);
  // The exact offset of every frame, walked once on the first need.
  void BuildFrameTable();

  HANDLE m_file = nullptr;
  std::vector<uint8_t> m_image;
  bool m_preloaded = false;
  uint64_t m_fileSize = 0;
  uint64_t m_position = 0;
  uint64_t m_dataStart = 0;
  uint64_t m_dataEnd = 0;
  int m_sampleRate = 0;
  int m_samplesPerFrame = 0;
  int m_version = 0;
  bool m_variable = false;
  bool m_hasXing = false;
  MP3XingRecord m_xing;
  int m_frameBitRate = 0;
  double m_bytesPerFrame = 0;
  double m_averageBitRate = 0;
  std::vector<uint64_t> m_frameOffsets;
  bool m_frameTableBuilt = false;
  BYTE m_id3v1[132] = {};
  BYTE m_trailer[128] = {};
};
