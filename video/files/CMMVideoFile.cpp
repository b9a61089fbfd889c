#include "video/files/CMMVideoFile.h"

#include <atomic>
#include <cmath>
#include <cstring>

#include "platform/base/CRT.h"
#include "platform/imaging/ImageCodecs.h"
#include "video/streams/CFfmpegVideoStream.h"
#include "video/streams/CJpegVideoStream.h"
#include "video/files/VideoImportModules.h"

namespace {

std::atomic<LONG> g_readers{0};
std::atomic<LONG> g_open{0};

bool IsRvv(const char* path) {
  const size_t length = path ? std::strlen(path) : 0;
  return length >= 4 && _stricmp(path + length - 4, ".rvv") == 0;
}

DWORD RowBytes(LONG width) { return (static_cast<DWORD>(width) * 3 + 3) & ~DWORD{3}; }

}  // namespace

CMMVideoFile::CMMVideoFile(const char* path) : CQZVideoFile(path) {
  ++g_readers;
  m_frameFormat.biSize = sizeof(BITMAPINFOHEADER);
  m_frameFormat.biPlanes = 1;
  m_frameFormat.biBitCount = 24;
  m_frameFormat.biCompression = BI_RGB;
  if (IsRvv(m_path)) {
    m_stream = new CJpegVideoStream;
    m_stream->AddRef();
  } else {
    // An installed import module that serves the file type reads it; FFmpeg
    // reads whatever none serves.
    m_stream = video_import::CreateStreamFor(m_path);
    m_fromModule = m_stream != nullptr;
  }
}

CMMVideoFile::~CMMVideoFile() {
  Close();
  if (m_stream) m_stream->Release();
  --g_readers;
}

bool CMMVideoFile::CanRead(const char* path) { return IsRvv(path) || CFfmpegVideoStream::CanDecode(path); }

LONG CMMVideoFile::GetReaderCount() { return g_readers.load(); }

LONG CMMVideoFile::GetOpenCount() { return g_open.load(); }

int CMMVideoFile::Open() {
  Close();
  ++g_open;
  m_counted = true;
  // FFmpeg's own open tells whether it decodes the file: a probe first
  // would open it once more.
  const bool viaFfmpeg = !m_stream;
  if (viaFfmpeg) {
    m_stream = new CFfmpegVideoStream;
    m_stream->AddRef();
  }
  if (m_stream->OpenWithFormat(m_path, MEDIASUBTYPE_RGB24, 0) != S_OK) {
    if (!m_fromModule) return viaFfmpeg ? kNoDecoder : kCannotOpen;
    // A file the module cannot read after all is FFmpeg's.
    m_stream->Release();
    m_stream = nullptr;
    m_fromModule = false;
    return Open();
  }
  if (m_stream->GetStreamInfo(&m_info) != S_OK) return kCannotOpen;
  if (m_info.frameRate > 0) m_frameRate = m_info.frameRate;
  if (m_stream->Start(2, nullptr, nullptr) != S_OK) return kCannotOpen;
  m_started = true;
  // The size comes from the file: it must be one a picture can have.
  const int64_t width = m_info.width, height = m_info.height;
  if (width <= 0 || height <= 0 || width * height > lumira::imaging::kMaxDecodedPixels) return kCannotOpen;
  m_frameFormat.biWidth = m_info.width;
  m_frameFormat.biHeight = m_info.height;
  m_frameFormat.biSizeImage = PixelBytes();
  LONGLONG length = 0;
  if (m_stream->GetLength(2, kVideoUnitsMs, &length) != S_OK) return kNoLength;
  // The length is whole milliseconds cut down from the exact time: rounded,
  // the count keeps the last frame.
  m_frameCount = std::llround(static_cast<double>(length) * m_frameRate * 0.001);
  return kOpened;
}

void CMMVideoFile::Close() {
  if (m_stream) {
    if (m_started) m_stream->Stop();
    m_stream->Close();
  }
  m_started = false;
  if (m_counted) --g_open;
  m_counted = false;
}

DWORD CMMVideoFile::GetFrameCount() {
  return m_frameCount > 0xFFFFFFFFLL ? 0xFFFFFFFFu : static_cast<DWORD>(m_frameCount < 0 ? 0 : m_frameCount);
}

DWORD CMMVideoFile::PixelBytes() const { return RowBytes(m_frameFormat.biWidth) * static_cast<DWORD>(m_frameFormat.biHeight); }

DWORD CMMVideoFile::ReadFrame(DWORD frameIndex, BYTE* destination, DWORD room) {
  if (!m_stream || !m_started || !destination || m_frameCount <= 0) return 0;
  const DWORD bytes = PixelBytes();
  if (room < bytes) return 0;
  LONGLONG frame = frameIndex;
  if (frame >= m_frameCount) frame = m_frameCount - 1;
  // Rounded up: a frame's time cut down to whole milliseconds lies before
  // it, in the frame before, at rates like 30 a second.
  LONGLONG position = static_cast<LONGLONG>(std::ceil(static_cast<double>(frame) * 1000 / m_frameRate));
  BITMAPINFOHEADER* picture = nullptr;
  if (m_stream->GetFrame(kVideoUnitsMs, &position, nullptr, &picture) != S_OK || !picture) return 0;
  // A frame whose picture differs from the file's header (a damaged or
  // forged file) would be copied past its end.
  if (picture->biWidth != m_frameFormat.biWidth || picture->biHeight != m_frameFormat.biHeight ||
      picture->biBitCount != 24)
    return 0;
  std::memcpy(destination, reinterpret_cast<const BYTE*>(picture) + sizeof(BITMAPINFOHEADER), bytes);
  return bytes + sizeof(BITMAPINFOHEADER);
}
