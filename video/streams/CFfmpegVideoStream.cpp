/*
 * Serves frames by time from an FFmpeg reader that is opened on demand. Both open calls store the
 * path and open the reader at once; GetStreamInfo, Start and GetLength reopen it through
 * EnsureOpen if it was closed. GetFrame opens nothing and needs a Start first. Starts are counted,
 * and the picture buffer lasts until the last Stop or a Close. A returned frame points into that
 * buffer, so the next GetFrame overwrites it.
 */
#include "video/streams/CFfmpegVideoStream.h"

#include <cmath>
#include <cstring>

#include "platform/media/VideoFrameReader.h"

CFfmpegVideoStream::CFfmpegVideoStream() = default;

CFfmpegVideoStream::~CFfmpegVideoStream() = default;

bool CFfmpegVideoStream::CanDecode(LPCSTR path) {
  platform::VideoFrameReader reader;
  // The rate is tested as in EnsureOpen, so that a file accepted here is not refused there for
  // lacking one.
  return path && reader.Open(path) && reader.GetFormat().framesPerSecond > 0;
}

HRESULT CFfmpegVideoStream::EnsureOpen() {
  if (m_reader) return S_OK;
  auto reader = std::make_unique<platform::VideoFrameReader>();
  // Frames are fetched by time: a file without a rate cannot serve them.
  if (!reader->Open(m_path.c_str()) || reader->GetFormat().framesPerSecond <= 0) return E_FAIL;
  // Stored only after both checks, so a non-null m_reader means an open file with a positive rate;
  // GetLength divides by that rate.
  m_reader = std::move(reader);
  return S_OK;
}

HRESULT CFfmpegVideoStream::Open(LPCSTR path, LONG* reserved1, LONG* reserved2) {
  if (!path) return E_POINTER;
  if (reserved1) *reserved1 = 0;
  if (reserved2) *reserved2 = 0;
  m_path = path;
  m_reader.reset();
  return EnsureOpen();
}

HRESULT CFfmpegVideoStream::OpenWithFormat(LPCSTR path, REFGUID, DWORD) {
  if (!path) return E_POINTER;
  m_path = path;
  m_reader.reset();
  return EnsureOpen();
}

// The path is kept, which lets a later Start or GetLength open the same file again.
HRESULT CFfmpegVideoStream::Close() {
  m_reader.reset();
  m_picture.clear();
  m_starts = 0;
  return S_OK;
}

HRESULT CFfmpegVideoStream::GetStreamInfo(RVVideoStreamInfo* info) {
  if (!info) return E_POINTER;
  const HRESULT opened = EnsureOpen();
  if (opened != S_OK) return opened;
  *info = RVVideoStreamInfo();
  info->kind = kKind;
  info->width = m_reader->GetFormat().width;
  info->height = m_reader->GetFormat().height;
  info->frameRate = m_reader->GetFormat().framesPerSecond;
  return S_OK;
}

HRESULT CFfmpegVideoStream::Start(DWORD, void*, void*) {
  const HRESULT opened = EnsureOpen();
  if (opened != S_OK) return opened;
  const size_t bytes = sizeof(BITMAPINFOHEADER) + m_reader->GetFrameSize();
  // The header is written only when the buffer is made; GetFrame replaces just the pixels behind
  // it.
  if (m_picture.size() != bytes) {
    m_picture.assign(bytes, 0);
    BITMAPINFOHEADER header{};
    header.biSize = sizeof(BITMAPINFOHEADER);
    header.biWidth = m_reader->GetFormat().width;
    header.biHeight = m_reader->GetFormat().height;
    header.biPlanes = 1;
    header.biBitCount = 24;
    header.biSizeImage = static_cast<DWORD>(m_reader->GetFrameSize());
    std::memcpy(m_picture.data(), &header, sizeof header);
  }
  ++m_starts;
  return S_OK;
}

HRESULT CFfmpegVideoStream::Stop() {
  // The reader stays open here, unlike in Close. A Stop without a Start leaves the count at 0.
  if (m_starts > 0 && --m_starts == 0) m_picture.clear();
  return S_OK;
}

HRESULT CFfmpegVideoStream::GetFrame(int units, LONGLONG* position, void*, BITMAPINFOHEADER** frame) {
  if (!position || !frame) return E_POINTER;
  if (!m_reader || m_starts == 0 || m_picture.empty()) return VIDEO_E_NOTSTARTED;
  if (units != kVideoUnitsMs) return VIDEO_E_UNITS;
  if (*position < 0) return E_FAIL;
  const platform::VideoFrameFormat& format = m_reader->GetFormat();
  // Positions are whole milliseconds cut down from a frame's exact time: a
  // millisecond more finds that frame again at any rate below 1,000.
  const double at = std::floor((static_cast<double>(*position) + 1) * format.framesPerSecond * 0.001);
  // Tested while still a double, because converting a value too large for int64_t is undefined. At
  // 30 frames per second, frame 1 starts at 33.33 ms and is asked for as 33: 34 * 0.03 = 1.02
  // gives 1, where 33 * 0.03 = 0.99 would give 0.
  if (at >= static_cast<double>(platform::VideoFrameReader::kMostFrames)) return E_FAIL;
  int64_t index = static_cast<int64_t>(at);
  // A position at or past the end shows the last frame. When the count is unknown, the index goes
  // to the reader unchanged.
  if (format.frameCount > 0 && index >= format.frameCount) index = format.frameCount - 1;
  if (!m_reader->ReadFrame(index, m_picture.data() + sizeof(BITMAPINFOHEADER),
                           m_picture.size() - sizeof(BITMAPINFOHEADER)))
    return E_FAIL;
  *frame = reinterpret_cast<BITMAPINFOHEADER*>(m_picture.data());
  return S_OK;
}

HRESULT CFfmpegVideoStream::GetLength(int which, int units, LONGLONG* value) {
  const HRESULT answered = AnswerLengthRequest(which, units, value);
  // S_FALSE means the request was not settled there and the length must be worked out here.
  if (answered != S_FALSE) return answered;
  const HRESULT opened = EnsureOpen();
  if (opened != S_OK) return opened;
  const platform::VideoFrameFormat& format = m_reader->GetFormat();
  // For 100 frames at 30 per second the length is 3333.33 ms, given as 3334. Multiplied back that
  // makes 100.02, so 100 frames; 3333 would make 99.99 and lose one.
  if (format.frameCount <= 0) return E_FAIL;
  // Rounded up, so that the frame count worked out from the length by its
  // readers comes back whole.
  *value = static_cast<LONGLONG>(std::ceil(static_cast<double>(format.frameCount) * 1000 / format.framesPerSecond));
  return S_OK;
}

HRESULT CFfmpegVideoStream::GetInfo(RVVideoModuleInfo* info) {
  return FillModuleInfo(info, CLSID_FfmpegVideoStream, "AVI|MPG|MPEG|MP4|M4V|MOV|MKV|WEBM|WMV|ASF|FLV|3GP|MTS|M2TS|VOB|OGV",
                        "FFmpeg Video Import");
}
