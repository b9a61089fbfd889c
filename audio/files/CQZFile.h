#pragma once
// The reader of one audio source: delivers the decoded audio as a byte
// stream in the format of its format record, reads any part of it by byte
// position and reports length and bit rate. Closed (no format) until Open.

#include <cstdint>

#include "platform/base/WinTypes.h"

struct WAVEFORMATEX;
class CFileInfo;

class CQZFile {
 public:
  // Kinds (GetKind).
  static constexpr int kAudioCD = 0;
  static constexpr int kDirectShow = 2;
  static constexpr int kWave = 3;
  static constexpr int kPackedRam = 4;
  static constexpr int kMP3 = 5;
  static constexpr int kOggVorbis = 7;
  static constexpr int kWMA = 8;
  static constexpr int kVideoSound = 10;

  // Open errors.
  static constexpr int kErrorPath = 1;
  static constexpr int kErrorOpen = 2;
  static constexpr int kErrorMemory = 5;
  static constexpr int kErrorNoAudio = 9;
  static constexpr int kErrorDecoderCreate = 11;
  static constexpr int kErrorNoAudioStream = 14;
  static constexpr int kErrorDecoderStart = 23;
  static constexpr int kErrorHeaderAttributes = 24;
  static constexpr int kErrorProtected = 26;

  // `path` is not copied: the creator keeps it alive.
  explicit CQZFile(LPCSTR path);
  CQZFile(const CQZFile&) = delete;
  CQZFile& operator=(const CQZFile&) = delete;
  virtual ~CQZFile();

  virtual int GetKind() = 0;
  // 0 on success, else an error number; a failed open leaves it closed.
  virtual int Open(HWND owner, int preload, int reserved) = 0;
  virtual void Close() = 0;
  // Bytes of decoded audio, at most 4 GB less a frame: a longer stream is
  // cut there.
  virtual DWORD GetLength() = 0;
  // The same uncut, for songs and audio books longer than the 32-bit count
  // (6.7 hours of CD audio).
  virtual uint64_t GetLength64() { return GetLength(); }
  virtual DWORD GetBlockSize() = 0;
  virtual double GetBitRate() = 0;
  virtual int IsVariableBitRate() = 0;
  // Bytes delivered; fewer at the end, 0 on failure.
  virtual DWORD Read(DWORD position, DWORD count, void* destination) = 0;
  virtual bool ReadTags(CFileInfo* info);
  virtual int GetReserved();
  LPCSTR GetPath() const { return m_path; }
  const WAVEFORMATEX* GetFormat() const { return m_format; }

 protected:
  // The format record, freed with free() by the destructor when still set.
  void SetFormat(WAVEFORMATEX* format);

  LPCSTR m_path;
  WAVEFORMATEX* m_format = nullptr;
  void* m_memoryImage = nullptr;
};
