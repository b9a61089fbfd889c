/*
 * Plays motion-JPEG files by turning a time into a frame index, reading that frame's JPEG through
 * CRvvFile and decoding it into a picture block kept by the stream. The file may be opened just to
 * answer size and length questions, but frames need the table that the first Start loads. The last
 * Stop releases the file and the picture together, after which EnsureOpen can open the stored path
 * again.
 */
#include "video/streams/CJpegVideoStream.h"

#include <cstring>
#include <mutex>

#include "app/memory/TypedAlloc.h"
#include "platform/base/CRT.h"
#include "platform/imaging/ImageCodecs.h"

namespace {

// The typed allocator's kind for decoded video pictures.
constexpr int kPictureMemory = 7;

// Frame reads of every JPEG stream take turns.
std::mutex& FrameLock() {
  // One lock for the whole process, created on first use; it covers both the read and the decoding
  // of a frame.
  static std::mutex lock;
  return lock;
}


}  // namespace

CJpegVideoStream::~CJpegVideoStream() { ReleaseAll(); }

void CJpegVideoStream::FreePicture() {
  // TypedFree is given the block's size, so m_pictureBytes must match the allocation exactly.
  if (m_picture) TypedFree(m_picture, m_pictureBytes, kPictureMemory);
  m_picture = nullptr;
  m_pictureBytes = 0;
}

void CJpegVideoStream::ReleaseAll() {
  m_file.Close();
  FreePicture();
}

HRESULT CJpegVideoStream::EnsureOpen() {
  if (m_file.IsOpen()) return S_OK;
  return m_file.Open(m_path.c_str()) ? S_OK : E_FAIL;
}

HRESULT CJpegVideoStream::Open(LPCSTR path, LONG* reserved1, LONG* reserved2) {
  if (!path) return E_POINTER;
  m_path.assign(path, strnlen(path, MAX_PATH - 1));
  if (reserved1) *reserved1 = 0;
  if (reserved2) *reserved2 = -2;
  m_file.Close();
  return EnsureOpen();
}

HRESULT CJpegVideoStream::OpenWithFormat(LPCSTR path, REFGUID, DWORD) {
  if (!path) return E_POINTER;
  const LONG openers = InterlockedIncrement(&m_openers);
  // The first call sets the path. Later calls must name the stored path, compared without regard
  // to case. Nothing is opened here; that waits for the first call that needs the file.
  if (openers > 1 && _stricmp(path, m_path.c_str()) != 0) return E_FAIL;
  m_path.assign(path, strnlen(path, MAX_PATH - 1));
  return S_OK;
}

HRESULT CJpegVideoStream::GetStreamInfo(RVVideoStreamInfo* info) {
  if (!info) return E_POINTER;
  const HRESULT opened = EnsureOpen();
  if (opened != S_OK) return opened;
  *info = RVVideoStreamInfo();
  info->kind = kKind;
  info->width = m_file.GetHeader().width;
  info->height = m_file.GetHeader().height;
  info->frameRate = m_file.GetHeader().frameRate;
  return S_OK;
}

HRESULT CJpegVideoStream::Start(DWORD, void*, void*) {
  // Only the change from 0 to 1 opens the file and loads the table; further starts just add to the
  // count.
  if (InterlockedIncrement(&m_starts) != 1) return S_OK;
  if (EnsureOpen() == S_OK && m_file.LoadTable()) return S_OK;
  // Taking the count back lets the next Start try again from a closed file instead of passing as
  // an additional one.
  InterlockedDecrement(&m_starts);
  ReleaseAll();
  return E_FAIL;
}

HRESULT CJpegVideoStream::Stop() {
  if (m_starts <= 0) return S_OK;
  if (InterlockedDecrement(&m_starts) == 0) ReleaseAll();
  return S_OK;
}

BOOL CJpegVideoStream::DecodeFrame(const BYTE* jpeg, size_t size) {
  // The decoder calls back with the picture's dimensions and writes its pixels to the address
  // returned; null refuses the picture.
  const bool decoded = lumira::imaging::DecodeJpegMemory(jpeg, size, [&](int width, int height, int stride) -> uint8_t* {
    // Worked out in 64 bits because the allocator takes an int. A 1920 x 1080 picture with a
    // stride of 5760 needs 6,220,800 bytes and 40 more for the header.
    const int64_t pixels = static_cast<int64_t>(stride) * height;
    const int64_t bytes = pixels + static_cast<int64_t>(sizeof(BITMAPINFOHEADER));
    if (width <= 0 || height <= 0 || bytes > 0x7FFFFFFF) return nullptr;
    const auto* held = reinterpret_cast<const BITMAPINFOHEADER*>(m_picture);
    // Frames of equal dimensions reuse the block and its header. A change of dimensions frees the
    // block, which ends the life of frames handed out before.
    if (!held || held->biWidth != width || held->biHeight != height) {
      FreePicture();
      m_picture = static_cast<BYTE*>(TypedAlloc(static_cast<int>(bytes), kPictureMemory));
      if (!m_picture) return nullptr;
      m_pictureBytes = static_cast<int>(bytes);
      BITMAPINFOHEADER header{};
      header.biSize = sizeof(BITMAPINFOHEADER);
      header.biWidth = width;
      header.biHeight = height;
      header.biPlanes = 1;
      header.biBitCount = 24;
      header.biSizeImage = static_cast<DWORD>(pixels);
      std::memcpy(m_picture, &header, sizeof header);
    }
    return m_picture + sizeof(BITMAPINFOHEADER);
  });
  return decoded ? TRUE : FALSE;
}

HRESULT CJpegVideoStream::GetFrame(int units, LONGLONG* position, void*, BITMAPINFOHEADER** frame) {
  if (!position || !frame) return E_POINTER;
  // An open file is not enough, since GetStreamInfo opens it without a table. A loaded table also
  // means at least one frame, so frameCount - 1 below cannot wrap.
  if (!m_file.IsOpen() || !m_file.HasTable()) return VIDEO_E_NOTSTARTED;
  if (units != kVideoUnitsMs) return VIDEO_E_UNITS;
  const CRvvFile::Header& header = m_file.GetHeader();
  LONGLONG length = 0;
  GetLength(2, kVideoUnitsMs, &length);
  if (*position < 0 || *position > length) return E_FAIL;
  // The exact end shows the last frame; other times are cut down to an index. With 250 frames at
  // 25 per second the length is 10000: position 10000 gives 249, and 9999 gives 249.975, also 249.
  UINT64 index = *position == length ? header.frameCount - 1
                                     : static_cast<UINT64>(static_cast<double>(*position) * header.frameRate * 0.001);
  // Rounding in the double product could still reach the count.
  if (index >= header.frameCount) index = header.frameCount - 1;
  std::lock_guard<std::mutex> hold(FrameLock());
  const BYTE* jpeg = nullptr;
  size_t size = 0;
  if (!m_file.ReadFrame(index, &jpeg, &size) || !DecodeFrame(jpeg, size)) return E_FAIL;
  *frame = reinterpret_cast<BITMAPINFOHEADER*>(m_picture);
  return S_OK;
}

HRESULT CJpegVideoStream::GetLength(int which, int units, LONGLONG* value) {
  const HRESULT answered = AnswerLengthRequest(which, units, value);
  if (answered != S_FALSE) return answered;
  const HRESULT opened = EnsureOpen();
  if (opened != S_OK) return opened;
  const CRvvFile::Header& header = m_file.GetHeader();
  // ReadHeader admits only positive rates, so the division is defined, but a tiny rate can make
  // the result too large for a LONGLONG. The fraction is dropped: 250 frames at 30 per second give
  // 8333.
  const double ms = static_cast<double>(header.frameCount) / header.frameRate * 1000;
  // A count no file can hold cannot be given as a length.
  if (!(ms < 9.0e18)) return E_FAIL;
  *value = static_cast<LONGLONG>(ms);
  return S_OK;
}

HRESULT CJpegVideoStream::GetInfo(RVVideoModuleInfo* info) {
  return FillModuleInfo(info, CLSID_JpegVideoStream, "RVV", "Internal RVV Import");
}
