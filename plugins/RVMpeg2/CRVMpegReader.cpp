/*
 * Serves an MPEG file as pictures asked for by time in milliseconds and, through a second file
 * set, as 44,100 Hz 16-bit stereo sound; the two open and close independently. OpenWithFormat
 * opens the files, checks the navigation map, opens the video with any table stored by SetData and
 * sizes the buffers. GetFrame then turns a time into a picture index, decodes onward or seeks, and
 * has Deliver scale the result. m_lastPicture and m_lastField name what the buffers hold;
 * kNoPicture there makes the next GetFrame decode again.
 */
#include "plugins/RVMpeg2/CRVMpegReader.h"

extern "C" {
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <new>

#include "plugins/RVMpeg2/ModuleCount.h"
#include "platform/base/CRT.h"
#include "platform/base/NoCase.h"
#include "platform/base/WinError.h"
#include "platform/files/FileApi.h"
#include "platform/base/ProgramFile.h"
#include "platform/files/PathConversion.h"
#include "platform/kernel/Synch.h"
#include "platform/media/AudioStreamDecoder.h"
#include "platform/registry/Profile.h"

namespace rvmpeg2 {

namespace {

constexpr DWORD kYuy2 = 0x32595559;  // "YUY2"
constexpr DWORD kInfoFieldMask = 0x61F;
constexpr DWORD kKindMpeg2 = 8192;
constexpr DWORD kKindMpeg1 = 4;
constexpr int kAudioRate = 44100;
constexpr int kAudioBlock = 4;
constexpr int kSamplesPerAudioFrame = 1152;

// YUY2 takes two bytes a pixel. RGB24 takes three, with the row rounded up to a multiple of four
// as bitmaps need: width 101 gives 303 + 3 = 306, and clearing the low two bits leaves 304.
LONG RowBytes(LONG width, bool yuy2) { return yuy2 ? width * 2 : (width * 3 + 3) & ~LONG{3}; }

}  // namespace

// Owns the swscale context. Freeing a null context does nothing, so a Scaler that never got one
// can be destroyed too.
struct CRVMpegReader::Scaler {
  SwsContext* context = nullptr;
  ~Scaler() { platform::ffmpeg::Api().sws_freeContext(context); }
};

// The stream's sound, decoded over the reader's own file set; the decoder
// goes before the input whose bytes it reads.
class CRVMpegReader::AudioInput {
 public:
  MpegInput input;
  platform::AudioStreamDecoder decoder;
  ~AudioInput() { decoder.Close(); }
};

MpegSettings MpegSettings::Read(const std::string& iniPath) {
  MpegSettings settings;
  const char* file = iniPath.c_str();
  // The number of pictures a decoded time may be off before GetFrame declines to remember the
  // picture; 0 turns that check off.
  settings.fileSync = static_cast<int>(GetPrivateProfileInt("Video", "MPEGDecoderFileSync", 3, file));
  settings.resyncBeep = static_cast<int>(GetPrivateProfileInt("Video", "MPEGDecoderDVBResyncBeep", 0, file));
  settings.useAlternativeDecoder = static_cast<int>(GetPrivateProfileInt("Video", "MPEGDecoderUseMainconcept", 1, file));
  settings.safeMode = static_cast<int>(GetPrivateProfileInt("Video", "MPEGDecoderSafeMode", 0, file));
  return settings;
}

std::string MpegSettings::ProgramIniPath() {
  const std::string program = platform::ProgramLinuxFile();
  if (program.empty()) return {};
  // "lumira" has no extension to replace: the settings file is "lumira.ini".
  const size_t name = program.rfind('/') + 1;
  // The search starts at the file name, so a dot in a folder name is not taken for an extension:
  // "/opt/a.b/lumira" gives "/opt/a.b/lumira.ini". Without any slash, npos + 1 wraps to 0 and the
  // search covers the whole text.
  const size_t dot = program.find('.', name);
  return platform::ToDrivePath((dot == std::string::npos ? program : program.substr(0, dot)) + ".ini");
}

// The module lock taken here is given back in the destructor, so the module's count covers every
// living reader.
CRVMpegReader::CRVMpegReader(const MpegSettings& settings) : m_settings(settings) { LockModule(); }

CRVMpegReader::~CRVMpegReader() {
  CloseAudio();
  Close();
  UnlockModule();
}

HRESULT CRVMpegReader::QueryInterface(REFIID iid, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  static constexpr IID kUnknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
  // Each interface is a base with its own pointer, so the cast must name the one asked for.
  // IUnknown is answered with the IRVVideoStream pointer every time, because COM compares that
  // pointer to tell whether two interfaces belong to one object.
  if (iid == kUnknown || iid == IID_IRVVideoStream) *object = static_cast<IRVVideoStream*>(this);
  else if (iid == IID_IRVVideoImportPlugIn) *object = static_cast<IRVVideoImportPlugIn*>(this);
  else if (iid == IID_IRVVideoData) *object = static_cast<IRVVideoData*>(this);
  else if (iid == IID_IRVAudioStream) *object = static_cast<IRVAudioStream*>(this);
  else if (iid == IID_IRVVideoOutputFormat) *object = static_cast<IRVVideoOutputFormat*>(this);
  else if (iid == IID_IRVVideoSourceOpen) *object = static_cast<IRVVideoSourceOpen*>(this);
  else if (iid == IID_IRVVideoSourceLink) *object = static_cast<IRVVideoSourceLink*>(this);
  else if (iid == IID_IRVVideoPosition) *object = static_cast<IRVVideoPosition*>(this);
  else return E_NOINTERFACE;
  AddRef();
  return S_OK;
}

ULONG CRVMpegReader::AddRef() { return static_cast<ULONG>(++m_refCount); }

ULONG CRVMpegReader::Release() {
  // The count is copied first, since m_refCount is gone after the delete.
  const LONG count = --m_refCount;
  if (count == 0) delete this;
  return static_cast<ULONG>(count);
}

// ---- the video stream ------------------------------------------------------------

HRESULT CRVMpegReader::Open(LPCSTR path, LONG* out1, LONG* out2) {
  if (out1) *out1 = 0;
  if (out2) *out2 = 0;
  // This call only turns away audio. Other names, and files that cannot be opened or are shorter
  // than four bytes, get S_OK and are left for OpenWithFormat to judge.
  if (!path || !ascii::EndsWithNoCase(path, ".mp2")) return S_OK;
  // ".mp2" names MPEG video streams and MPEG audio alike: an audio frame
  // starts with twelve set bits.
  HANDLE file = CreateFile(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return S_OK;
  BYTE head[4] = {};
  DWORD got = 0;
  const bool read = ReadFile(file, head, sizeof head, &got, nullptr) && got == sizeof head;
  CloseHandle(file);
  // FF FD passes both tests and is refused as audio; a video file starting 00 00 01 fails the
  // first one and is accepted.
  return read && head[0] == 0xFF && (head[1] & 0xF0) == 0xF0 ? E_FAIL : S_OK;
}

HRESULT CRVMpegReader::OpenWithFormat(LPCSTR path, REFGUID subtype, DWORD flags) {
  if (!path) return E_INVALIDARG;
  if (!(subtype == MEDIASUBTYPE_RGB24)) return E_FAIL;
  Close();
  // Close keeps the stored table, so one handed over by SetData is used below unless the caller
  // asks for a new one.
  if (flags & kOpenNewTable) m_storedVideo.clear();
  if (!m_files.Open(path)) {
    const DWORD error = GetLastError();
    // HRESULT_FROM_WIN32(0) would be S_OK, so a failure without an error code must be answered
    // with E_FAIL.
    return error ? HRESULT_FROM_WIN32(error) : E_FAIL;
  }
  // A title set's navigation map must be sound: a damaged one is refused
  // rather than followed.
  const NavigationMapResult map = ReadNavigationMap(m_files.Path(), m_navigationMap);
  if (map == NavigationMapResult::kBadIdentifier || map == NavigationMapResult::kBadMap) {
    Close();
    return E_INVALIDARG;
  }
  if (!m_video.Open(m_files, m_storedVideo)) {
    Close();
    return E_FAIL;
  }
  const VideoFacts& facts = m_video.Facts();
  m_fields = (flags & kOpenFields) && !facts.progressive;
  // Both limits must be passed: 720 x 480 becomes 360 x 240, while 704 x 480 keeps its size.
  m_halved = (flags & kOpenHalfSize) && facts.width > 719 && facts.height > 479;
  m_width = m_halved ? facts.width / 2 : facts.width;
  m_height = m_halved ? facts.height / 2 : facts.height;
  SetPictureFormat(false, m_width);
  if (!MakeBuffers()) {
    Close();
    return E_OUTOFMEMORY;
  }
  return S_OK;
}

// Ends the video only; the sound and the stored tables stay. OpenWithFormat calls it before
// opening and on each failure after the files are open, so a failed open leaves no half-set state.
HRESULT CRVMpegReader::Close() {
  m_video.Close();
  m_files.Close();
  m_navigationMap.clear();
  m_picture.clear();
  m_fieldPicture.clear();
  m_scaler.reset();
  m_lastPicture = m_lastField = kNoPicture;
  m_width = m_height = m_stride = 0;
  m_fields = m_halved = m_yuy2 = false;
  return S_OK;
}

void CRVMpegReader::SetPictureFormat(bool yuy2, LONG width) {
  m_yuy2 = yuy2;
  m_stride = RowBytes(width, yuy2);
}

// m_picture holds the bitmap header and the pixels right behind it in one block; m_fieldPicture
// holds pixels alone. The stride and height must be set before this call. A buffer that is large
// enough is kept, and growing one moves it, which ends the pointer GetFrame gave out.
bool CRVMpegReader::MakeBuffers() {
  const size_t pixels = static_cast<size_t>(m_stride) * static_cast<size_t>(m_height);
  // An exception must not leave through a COM method, so a failed allocation becomes false and the
  // callers answer E_OUTOFMEMORY.
  try {
    if (m_picture.size() < sizeof(BITMAPINFOHEADER) + pixels) m_picture.assign(sizeof(BITMAPINFOHEADER) + pixels, 0);
    if (m_fields && m_fieldPicture.size() < pixels) m_fieldPicture.assign(pixels, 0);
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

HRESULT CRVMpegReader::GetStreamInfo(RVVideoStreamInfo* info) {
  if (!info) return E_POINTER;
  if (!IsOpen()) return OLE_E_BLANK;
  const VideoFacts& facts = m_video.Facts();
  *info = RVVideoStreamInfo();
  info->fieldMask = kInfoFieldMask;
  info->kind = facts.mpeg2 ? kKindMpeg2 : kKindMpeg1;
  info->width = m_width;
  info->height = m_height;
  info->decodedWidth = facts.width;
  info->decodedHeight = facts.height;
  info->frameRate = Rate();
  // The stream's shape of picture over the shape of its samples.
  const double aspect = facts.sampleAspect * facts.width / std::max(facts.height, 1);
  info->pixelAspect = facts.mpeg2 && aspect != 1 ? 1 / aspect : facts.width / (aspect * std::max(facts.height, 1));
  // 0 means no separate fields, as for MPEG-1 and progressive pictures; 1 is top field first, 2
  // bottom field first.
  info->fieldOrder = !facts.mpeg2 || facts.progressive ? 0 : facts.topFieldFirst ? 1 : 2;
  return S_OK;
}

HRESULT CRVMpegReader::GetLength(int which, int units, LONGLONG* value) {
  if (!value) return E_POINTER;
  if (units != kVideoUnitsMs) return VIDEO_E_UNITS;
  if (!IsOpen()) return OLE_E_BLANK;
  if (which == 1) {
    *value = 0;
    return S_OK;
  }
  // The rate is the divisor below, so it must be above 0. 250 pictures at 25 a second give 250 *
  // 1000 / 25 = 10000 ms.
  if (which != 2 || Rate() <= 0) return E_INVALIDARG;
  *value = static_cast<LONGLONG>(static_cast<double>(Pictures()) * 1000 / Rate());
  return S_OK;
}

// Needs a buffer that MakeBuffers has filled: with an empty one the size below would wrap around.
// GetFrame checks for that before it gets here.
void CRVMpegReader::ClearPicture() {
  BYTE* pixels = m_picture.data() + sizeof(BITMAPINFOHEADER);
  const size_t size = m_picture.size() - sizeof(BITMAPINFOHEADER);
  if (!m_yuy2) {
    std::memset(pixels, 0, size);
    return;
  }
  // Black in YUY2: luma 16, chroma 128.
  for (size_t i = 0; i + 4 <= size; i += 4) {
    pixels[i] = 0x10;
    pixels[i + 1] = 0x80;
    pixels[i + 2] = 0x10;
    pixels[i + 3] = 0x80;
  }
}

// Scales one decoded frame to the output size and format. In field mode the result goes to
// m_fieldPicture, from which GetFrame picks the lines; otherwise it goes straight behind the
// header in m_picture.
bool CRVMpegReader::Deliver(const AVFrame* frame) {
  if (!m_scaler) m_scaler = std::make_unique<Scaler>();
  const AVPixelFormat format = m_yuy2 ? AV_PIX_FMT_YUYV422 : AV_PIX_FMT_BGR24;
  // swscale returns the old context while sizes and formats are the same, and otherwise frees it
  // and makes another. The result must therefore replace the stored pointer even when it is null.
  m_scaler->context = platform::ffmpeg::Api().sws_getCachedContext(
      m_scaler->context, frame->width, frame->height, static_cast<AVPixelFormat>(frame->format), m_width, m_height,
      format, SWS_BILINEAR, nullptr, nullptr, nullptr);
  if (!m_scaler->context) return false;
  BYTE* target = m_fields ? m_fieldPicture.data() : m_picture.data() + sizeof(BITMAPINFOHEADER);
  // RGB rows go bottom-up, YUY2 rows top-down.
  uint8_t* rows[4] = {m_yuy2 ? target : target + static_cast<size_t>(m_stride) * (m_height - 1), nullptr, nullptr,
                      nullptr};
  // A negative stride makes swscale write upwards from the last row: with stride 304 and height
  // 100, the top line lands at offset 304 * 99 = 30096.
  const int strides[4] = {m_yuy2 ? m_stride : -m_stride, 0, 0, 0};
  return platform::ffmpeg::Api().sws_scale(m_scaler->context, frame->data, frame->linesize, 0, frame->height, rows,
                                           strides) > 0;
}

HRESULT CRVMpegReader::GetFrame(int units, LONGLONG* position, void*, BITMAPINFOHEADER** frame) {
  if (units != kVideoUnitsMs) return VIDEO_E_UNITS;
  if (!position || !frame) return E_POINTER;
  if (!IsOpen() || m_picture.empty()) return OLE_E_BLANK;
  // The header is filled in before the time is checked, so the caller gets the format even with a
  // refused time. The pointer leads into m_picture and stays the reader's own.
  auto* header = reinterpret_cast<BITMAPINFOHEADER*>(m_picture.data());
  *header = BITMAPINFOHEADER{};
  header->biSize = sizeof(BITMAPINFOHEADER);
  // For YUY2 the width is derived from the stride, so the doubled stride of SetOutputFormat's flag
  // 8 shows up as a doubled width.
  header->biWidth = m_yuy2 ? m_stride / 2 : m_width;
  header->biHeight = m_height;
  header->biPlanes = 1;
  header->biBitCount = m_yuy2 ? 16 : 24;
  header->biCompression = m_yuy2 ? kYuy2 : BI_RGB;
  header->biSizeImage = static_cast<DWORD>(m_stride) * static_cast<DWORD>(m_height);
  *frame = header;

  const double rate = Rate();
  const LONGLONG time = *position;
  if (time < 0 || rate <= 0 || static_cast<double>(time) > static_cast<double>(Pictures()) * 1000 / rate)
    return VIDEO_E_UNITS;
  LONGLONG picture = static_cast<LONGLONG>(std::floor(static_cast<double>(time) * rate / 1000));
  // At 25 pictures a second 1010 ms gives 25.25, hence picture 25. The exact end passes the check
  // above: 10000 ms of 250 pictures gives 250, which is brought back to 249.
  picture = std::min<LONGLONG>(picture, Pictures() - 1);
  // In field mode two requests share a decoded picture: number 7 is field 1 of picture 3.
  const LONGLONG index = m_fields ? picture / 2 : picture;
  const LONGLONG field = m_fields ? picture % 2 : 0;
  if (index == m_lastPicture && field == m_lastField) return S_OK;

  // The other field of the same picture needs no decoding, since m_fieldPicture still holds both.
  if (index != m_lastPicture) {
    const LONGLONG step = index - m_lastPicture;
    const FrameEntry& entry = m_video.Table()[static_cast<size_t>(index)];
    // Decoding on is cheaper than a seek while the last picture lies
    // between the key picture and this one.
    const bool onward = m_lastPicture >= 0 && (step == 1 || (step > 0 && step < entry.keyDistance)) &&
                        m_video.NextIndex() == m_lastPicture + 1;
    // Going on also requires the decoder to stand right behind the last picture. With 40 shown, 43
    // asked for and a key distance of 5, the key picture is 38 and three decodes suffice; with a
    // key distance of 2 it is 41, and seeking skips the pictures before it.
    if (!onward && !m_video.SeekTo(index)) {
      // An unreachable picture is shown black with S_OK rather than reported as an error, and
      // forgetting the position makes the next request try afresh.
      m_lastPicture = m_lastField = kNoPicture;
      ClearPicture();
      return S_OK;
    }
    const AVFrame* decoded = nullptr;
    int64_t at = -1;
    // The limit ends the search in a stream that never reaches the index; the 64 extra steps leave
    // room beyond the key distance.
    for (int64_t steps = 0; steps <= static_cast<int64_t>(entry.keyDistance) + 64; ++steps) {
      decoded = m_video.DecodeNext(&at);
      if (!decoded || at >= index) break;
    }
    // An index past the wanted one means that picture did not come out of the decoder; its
    // neighbour is not shown in its place.
    if (!decoded || at != index || !Deliver(decoded)) {
      m_lastPicture = m_lastField = kNoPicture;
      ClearPicture();
      return S_OK;
    }
    // A picture whose own time is far from the one asked for is shown but
    // not remembered: the next request seeks again.
    const int64_t shownAt = m_video.TicksOf(decoded);
    if (m_settings.fileSync > 0 && shownAt != INT64_MIN && m_video.Facts().frameRate > 0) {
      // Times here are ticks of 90 kHz, 90 to the millisecond. At 25 pictures a second a picture
      // lasts 3600 ticks, so with fileSync 3 a difference of 10800 ticks or more counts as too
      // far.
      const double pictureTicks = 90000 / m_video.Facts().frameRate;
      const double expected = static_cast<double>(time) * 90 + static_cast<double>(m_video.Facts().origin);
      if (std::fabs(static_cast<double>(shownAt) - expected) / pictureTicks >= m_settings.fileSync) {
        m_lastPicture = m_lastField = kNoPicture;
        return S_OK;
      }
    }
    m_lastPicture = index;
  }
  if (m_fields) {
    // Each field becomes a picture of its own: its lines, doubled.
    BYTE* pixels = m_picture.data() + sizeof(BITMAPINFOHEADER);
    for (LONG y = 0; y < m_height; ++y) {
      const LONG source = std::min<LONG>((y & ~1) + static_cast<LONG>(field), m_height - 1);
      // RGB rows are stored bottom-up, so both line numbers are counted from the end there.
      const LONG from = m_yuy2 ? source : m_height - 1 - source, to = m_yuy2 ? y : m_height - 1 - y;
      std::memcpy(pixels + static_cast<size_t>(to) * m_stride, m_fieldPicture.data() + static_cast<size_t>(from) * m_stride,
                  static_cast<size_t>(m_stride));
    }
  }
  m_lastField = field;
  return S_OK;
}

HRESULT CRVMpegReader::GetInfo(RVVideoModuleInfo* info) {
  if (!info) return E_POINTER;
  *info = RVVideoModuleInfo();
  info->classId = CLSID_RVMpegReader;
  info->flags = 1;
  // The copies come from malloc and the reader keeps no pointer to them, so the caller has to free
  // them. A text is null when its allocation failed.
  const auto copy = [](const char* text) {
    const size_t size = std::strlen(text) + 1;
    auto* out = static_cast<char*>(std::malloc(size));
    if (out) std::memcpy(out, text, size);
    return out;
  };
  info->extensions = copy(kModuleExtensions);
  info->name = copy(kModuleName);
  return S_OK;
}

// ---- the frame table -------------------------------------------------------------

HRESULT CRVMpegReader::GetData(void* buffer, ULONGLONG* size) {
  if (!size) return E_POINTER;
  // While closed, the reader hands back the table last stored, so SetData followed by GetData
  // works without a file.
  const std::vector<FrameEntry>& video = IsOpen() ? m_video.Table() : m_storedVideo;
  std::vector<uint8_t> block;
  try {
    block = PackDoubleTable(video, m_storedAudio);
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
  // Meant for two calls: a null buffer asks for the size, and the second call must pass exactly
  // that size, as a larger one is refused too.
  if (!buffer) {
    *size = block.size();
    return S_OK;
  }
  if (*size != block.size()) return E_INVALIDARG;
  std::memcpy(buffer, block.data(), block.size());
  return S_OK;
}

HRESULT CRVMpegReader::SetData(const void* block, ULONGLONG size, DWORD videoOnly) {
  if (!block) return E_POINTER;
  try {
    // Unpacking goes into locals that are moved over only on success, so a bad block leaves both
    // stored tables as they were.
    std::vector<FrameEntry> video, audio;
    if (!UnpackStored(static_cast<const uint8_t*>(block), static_cast<size_t>(size), videoOnly != 0, video, audio))
      return E_INVALIDARG;
    m_storedVideo = std::move(video);
    m_storedAudio = std::move(audio);
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
  return S_OK;
}

// ---- the picture format ----------------------------------------------------------

HRESULT CRVMpegReader::SetOutputFormat(GUID subtype, LONG width, DWORD flags) {
  // Without flag 1 nothing changes, and the subtype is not even looked at.
  if (!(flags & 1)) return S_OK;
  const bool yuy2 = subtype == MEDIASUBTYPE_YUY2;
  if (!yuy2 && !(subtype == MEDIASUBTYPE_RGB24)) return E_FAIL;
  if (width <= 0) width = m_width;
  // The buffer still holds the picture in the other layout, so it must not be taken for the
  // requested one.
  if (yuy2 != m_yuy2 && IsOpen()) m_lastPicture = m_lastField = kNoPicture;
  SetPictureFormat(yuy2, width);
  // Rows then take four bytes a pixel, 1440 instead of 720 for width 360. This has to come before
  // MakeBuffers, which sizes by the stride.
  if (yuy2 && (flags & 8)) m_stride = width * 2 * 2;
  m_scaler.reset();
  return MakeBuffers() ? S_OK : E_OUTOFMEMORY;
}

HRESULT CRVMpegReader::GetCurrentFrame(LONGLONG* frame) {
  if (!frame) return E_POINTER;
  // The answer is the index of the decoded picture, not of a field, and 0 when none is remembered.
  if (!IsOpen() || Rate() <= 0) return E_FAIL;
  *frame = m_lastPicture >= 0 ? m_lastPicture : 0;
  return S_OK;
}

// ---- the sound -------------------------------------------------------------------

HRESULT CRVMpegReader::OpenAudio(LPCSTR path, DWORD, DWORD flags, DWORD) {
  if (!path) return E_INVALIDARG;
  // The old sound is closed before the new path is tried, so after a failed open there is none at
  // all.
  CloseAudio();
  if (!m_audioFiles.Open(path)) return E_FAIL;
  auto audio = std::make_unique<AudioInput>();
  AudioInput& input = *audio;
  const int opened = input.decoder.OpenWith(
      [&](platform::ffmpeg::Deadline& deadline) { return input.input.OpenDetached(m_audioFiles, deadline); });
  if (opened != platform::AudioStreamDecoder::kOk) {
    // The input reads from m_audioFiles, so it must go before those files are closed; CloseAudio
    // keeps the same order.
    audio.reset();
    m_audioFiles.Close();
    return E_FAIL;
  }
  // The output is stereo either way; flag 2 only has GetAudioInfo report that it was made from
  // mono.
  m_announceStereo = (flags & 2) && input.decoder.IsMono();
  m_audio = std::move(audio);
  return S_OK;
}

HRESULT CRVMpegReader::CloseAudio() {
  if (!m_audio) return E_FAIL;
  m_audio.reset();
  m_audioFiles.Close();
  return S_OK;
}

HRESULT CRVMpegReader::GetAudioInfo(RVAudioStreamInfo* info) {
  if (!info) return E_POINTER;
  if (!m_audio) return E_FAIL;
  *info = RVAudioStreamInfo();
  info->kind = 255;
  info->version = 7;
  info->format.wFormatTag = 1;
  info->format.nChannels = 2;
  info->format.nSamplesPerSec = kAudioRate;
  info->format.wBitsPerSample = 16;
  info->format.nBlockAlign = kAudioBlock;
  info->format.nAvgBytesPerSec = kAudioRate * kAudioBlock;
  info->expandedFromMono = m_announceStereo ? 1 : 0;
  info->bytesPerFrame = kSamplesPerAudioFrame * kAudioBlock;
  // A negative frame count is reported as 0 bytes instead of wrapping to a huge unsigned number.
  info->totalBytes = static_cast<ULONGLONG>(std::max<int64_t>(m_audio->decoder.GetFrameCount(), 0)) * kAudioBlock;
  return S_OK;
}

HRESULT CRVMpegReader::ReadAudio(LONGLONG position, void* buffer, DWORD bytes, DWORD* written) {
  if (written) *written = 0;
  if (!m_audio) return E_FAIL;
  if (!buffer || position < 0) return E_INVALIDARG;
  // Only whole sample frames are served: a request for 10 bytes yields 2 frames, 8 bytes, and
  // leaves the last two untouched. The position counts sample frames as well, not bytes.
  const DWORD frames = bytes / kAudioBlock;
  if (frames == 0) return S_OK;
  auto* samples = static_cast<int16_t*>(buffer);
  int got = 0;
  // The decoder may return fewer frames than asked for, so it is called until the request is full;
  // its end and an error both stop the loop.
  while (got < static_cast<int>(frames)) {
    const int read = m_audio->decoder.Read(position + got, static_cast<int>(frames) - got, samples + 2 * got);
    if (read <= 0) break;
    got += read;
  }
  // What the stream does not hold is silence.
  std::memset(samples + 2 * got, 0, static_cast<size_t>(frames - got) * kAudioBlock);
  // Silence counts as written, so this number does not reveal the end of the sound; totalBytes
  // from GetAudioInfo has to serve for that.
  if (written) *written = frames * kAudioBlock;
  return S_OK;
}

}  // namespace rvmpeg2
