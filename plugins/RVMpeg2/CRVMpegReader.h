#pragma once
// The MPEG import module's one object: an MPEG program or transport stream
// (or a DVD title set) opened through its frame table, each picture
// delivered as a DIB for a time in milliseconds, and the stream's sound.

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "plugins/RVMpeg2/FrameTable.h"
#include "plugins/RVMpeg2/MpegFileSet.h"
#include "plugins/RVMpeg2/MpegVideoDecoder.h"
#include "video/streams/IRVVideoImport.h"

namespace platform {
class AudioStreamDecoder;
}

namespace rvmpeg2 {

constexpr char kModuleExtensions[] =
    "MPV|MPE|MPG|MPEG|MPS|M1V|MPG2|MP2|M2S|M2V|VOB|MPT|M2T|MMV|TS|PVA|TP|DVR-MS|VDR|MOD";
constexpr char kModuleName[] = "MPEG Import Module";

// The reader's settings, section "Video" of the program's settings file.
struct MpegSettings {
  int fileSync = 3;
  int resyncBeep = 0;
  int useAlternativeDecoder = 1;
  int safeMode = 0;

  // Read from `iniPath`; a missing file or key keeps the default.
  static MpegSettings Read(const std::string& iniPath);
  // The program's settings file: its path with the extension "ini".
  static std::string ProgramIniPath();
};

// Open flags of the stream.
constexpr DWORD kOpenHalfSize = 0x2;
constexpr DWORD kOpenFields = 0x10;
constexpr DWORD kOpenNewTable = 0x10000;
// The picture index that names none.
constexpr LONGLONG kNoPicture = -42;

class CRVMpegReader : public IRVVideoStream,
                      public IRVVideoImportPlugIn,
                      public IRVVideoData,
                      public IRVAudioStream,
                      public IRVVideoOutputFormat,
                      public IRVVideoSourceOpen,
                      public IRVVideoSourceLink,
                      public IRVVideoPosition {
 public:
  explicit CRVMpegReader(const MpegSettings& settings = MpegSettings::Read(MpegSettings::ProgramIniPath()));

  HRESULT QueryInterface(REFIID iid, void** object) override;
  ULONG AddRef() override;
  ULONG Release() override;

  // The video stream. Open only probes (an MPEG audio file named ".mp2" is
  // refused); OpenWithFormat opens.
  HRESULT Open(LPCSTR path, LONG* out1, LONG* out2) override;
  HRESULT OpenWithFormat(LPCSTR path, REFGUID subtype, DWORD flags) override;
  HRESULT Close() override;
  HRESULT GetStreamInfo(RVVideoStreamInfo* info) override;
  HRESULT Start(DWORD, void*, void*) override { return S_OK; }
  HRESULT Stop() override { return S_OK; }
  HRESULT GetFrame(int units, LONGLONG* position, void* reserved, BITMAPINFOHEADER** frame) override;
  HRESULT Reserved() override { return E_FAIL; }
  HRESULT GetLength(int which, int units, LONGLONG* value) override;

  HRESULT GetInfo(RVVideoModuleInfo* info) override;

  HRESULT GetData(void* buffer, ULONGLONG* size) override;
  HRESULT SetData(const void* block, ULONGLONG size, DWORD videoOnly) override;
  // The host's progress window: no host of this program offers one.
  HRESULT SetHost(const void*) override { return E_NOTIMPL; }

  HRESULT AudioReserved1() override { return S_OK; }
  HRESULT OpenAudio(LPCSTR path, DWORD value, DWORD flags, DWORD reserved) override;
  HRESULT CloseAudio() override;
  HRESULT GetAudioInfo(RVAudioStreamInfo* info) override;
  HRESULT AudioReserved2(DWORD) override { return S_OK; }
  HRESULT AudioReserved3() override { return S_OK; }
  HRESULT ReadAudio(LONGLONG position, void* buffer, DWORD bytes, DWORD* written) override;
  HRESULT AudioReserved4() override { return E_NOTIMPL; }

  HRESULT SetOutputFormat(GUID subtype, LONG width, DWORD flags) override;

  // Streams the host hands over itself: nothing in this program has one.
  HRESULT OpenFromSource(IUnknown*) override { return E_NOTIMPL; }
  HRESULT SetSource(IUnknown*) override { return E_NOTIMPL; }
  HRESULT LinkReserved1(DWORD) override { return E_NOTIMPL; }
  HRESULT LinkReserved2(DWORD) override { return E_NOTIMPL; }
  HRESULT LinkReserved3(DWORD, DWORD, DWORD) override { return E_NOTIMPL; }
  HRESULT GetCurrentFrame(LONGLONG* frame) override;

  const MpegSettings& Settings() const { return m_settings; }
  // Work done, for the choice between decoding on and seeking.
  int64_t PicturesDecoded() const { return m_video.PicturesDecoded(); }
  int64_t Seeks() const { return m_video.Seeks(); }

 private:
  virtual ~CRVMpegReader();
  bool IsOpen() const { return m_video.IsOpen(); }
  void SetPictureFormat(bool yuy2, LONG width);
  bool MakeBuffers();
  void ClearPicture();
  bool Deliver(const AVFrame* frame);
  double Rate() const { return m_fields ? m_video.Facts().frameRate * 2 : m_video.Facts().frameRate; }
  int64_t Pictures() const { return m_fields ? m_video.FrameCount() * 2 : m_video.FrameCount(); }

  std::atomic<LONG> m_refCount{0};
  MpegSettings m_settings;
  MpegFileSet m_files;
  MpegVideoDecoder m_video;
  std::vector<uint8_t> m_navigationMap;
  std::vector<FrameEntry> m_storedVideo;
  std::vector<FrameEntry> m_storedAudio;

  bool m_fields = false;
  bool m_halved = false;
  bool m_yuy2 = false;
  LONG m_width = 0;
  LONG m_height = 0;
  LONG m_stride = 0;
  // The header and pixels handed to the host, and the frame a field is
  // taken from.
  std::vector<uint8_t> m_picture;
  std::vector<uint8_t> m_fieldPicture;
  struct Scaler;
  std::unique_ptr<Scaler> m_scaler;
  LONGLONG m_lastPicture = kNoPicture;
  LONGLONG m_lastField = kNoPicture;

  MpegFileSet m_audioFiles;
  class AudioInput;
  std::unique_ptr<AudioInput> m_audio;
  bool m_announceStereo = false;
};

}  // namespace rvmpeg2
