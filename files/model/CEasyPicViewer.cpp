/*
 * Turns ID3v2 picture frames and picture files into a picture in memory, and that picture back
 * into a frame body. Both ways of loading put the raw bytes into m_bytes and then run Decode,
 * which sets the pixels, the kind and the has-picture mark; when it fails, the holder is cleared.
 * BuildFrame writes the stored bytes and not the pixels, so an image is not encoded again on its
 * way through. The changed mark has a life of its own: Clear leaves it alone, and the loading
 * methods set it themselves.
 */
#include "files/model/CEasyPicViewer.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "platform/imaging/PictureDecoders.h"

namespace {

struct KindName {
  const char* name;
  int kind;
};

// The MIME subtypes read, searched in this order.
constexpr KindName kNames[] = {
    {"bmp", CEasyPicViewer::KindBmp},      {"x-bmp", CEasyPicViewer::KindBmp},   {"x-ms-bmp", CEasyPicViewer::KindBmp},
    {"ico", CEasyPicViewer::KindIco},      {"x-icon", CEasyPicViewer::KindIco},  {"vnd.microsoft.icon", CEasyPicViewer::KindIco},
    {"cur", CEasyPicViewer::KindCur},      {"wmf", CEasyPicViewer::KindWmf},     {"x-wmf", CEasyPicViewer::KindWmf},
    {"x-win-metafile", CEasyPicViewer::KindWmf}, {"emf", CEasyPicViewer::KindWmf}, {"x-emf", CEasyPicViewer::KindWmf},
    {"jpeg", CEasyPicViewer::KindJpg},     {"jpg", CEasyPicViewer::KindJpg},     {"pjpeg", CEasyPicViewer::KindJpg},
    {"gif", CEasyPicViewer::KindGif},      {"png", CEasyPicViewer::KindPng},
};

int KindOfFormat(lumira::imaging::PictureFormat format) {
  using lumira::imaging::PictureFormat;
  switch (format) {
    case PictureFormat::Jpeg:
      return CEasyPicViewer::KindJpg;
    case PictureFormat::Png:
      return CEasyPicViewer::KindPng;
    case PictureFormat::Gif:
      return CEasyPicViewer::KindGif;
    case PictureFormat::Bmp:
      return CEasyPicViewer::KindBmp;
    // A format without a kind here is refused by Decode, even if the frame's MIME type was a known
    // one.
    default:
      return CEasyPicViewer::KindNone;
  }
}

// Frames padded by earlier writers end in zeros after the image's own end;
// those zeros are no part of the picture and are not written again.
size_t ImageLength(const std::vector<BYTE>& bytes, int kind) {
  size_t end = bytes.size();
  while (end > 0 && bytes[end - 1] == 0) --end;
  // Zeros are cut only where the format's own end mark comes right before them: a JPEG of 1,002
  // bytes ending in FF D9 00 00 becomes 1,000. Both end marks close with a byte that is not zero,
  // so the trimming cannot eat into them.
  if (end == bytes.size()) return end;
  if (kind == CEasyPicViewer::KindJpg && end >= 2 && bytes[end - 2] == 0xFF && bytes[end - 1] == 0xD9) return end;
  // A PNG ends with its IEND chunk's type and CRC.
  static constexpr BYTE kIend[] = {'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82};
  if (kind == CEasyPicViewer::KindPng && end >= sizeof kIend &&
      std::memcmp(&bytes[end - sizeof kIend], kIend, sizeof kIend) == 0)
    return end;
  // In other formats the last zeros may be image data, such as black pixels in a BMP, so the full
  // length is kept.
  return bytes.size();
}

}  // namespace

CEasyPicViewer::CEasyPicViewer(const CEasyPicViewer& other) { *this = other; }

CEasyPicViewer& CEasyPicViewer::operator=(const CEasyPicViewer& other) {
  // Without this test, Clear would erase the source before it is copied.
  if (this == &other) return *this;
  Clear();
  // Copied even when the other side has no picture, since a removed picture is a change too. The
  // built frame is not copied.
  m_changed = other.m_changed;
  if (other.m_hasPicture) {
    m_bytes = other.m_bytes;
    m_pixels = other.m_pixels;
    m_pictureType = other.m_pictureType;
    m_description = other.m_description;
    m_kind = other.m_kind;
    m_hasPicture = 1;
  }
  return *this;
}

CEasyPicViewer::~CEasyPicViewer() { Clear(); }

void CEasyPicViewer::Clear() {
  m_pixels.reset();
  // A pointer that BuildFrame returned ends here as well.
  m_frame.clear();
  m_bytes.clear();
  m_kind = KindNone;
  m_pictureType = 0;
  m_hasPicture = 0;
  m_description.clear();
}

const char* CEasyPicViewer::MimeTypeOfKind(int kind) {
  switch (kind) {
    case KindBmp:
      return "image/bmp";
    case KindIco:
      return "image/x-icon";
    case KindJpg:
      return "image/jpeg";
    case KindGif:
      return "image/gif";
    case KindPng:
      return "image/png";
    default:
      return nullptr;
  }
}

bool CEasyPicViewer::Decode() {
  using namespace lumira::imaging;
  if (m_bytes.empty()) return false;
  const int kind = KindOfFormat(DetectPictureFormat(m_bytes.data(), m_bytes.size(), nullptr));
  if (kind == KindNone) return false;
  // The pixels go into a new object, because the old one may be shared with copies. Nothing but
  // m_bytes is needed beforehand, and no member changes until decoding has succeeded.
  auto pixels = std::make_shared<Pixels>();
  const bool decoded = DecodePictureMemory(m_bytes.data(), m_bytes.size(), nullptr, [&](int width, int height, int stride) {
    pixels->width = width;
    pixels->height = height;
    pixels->stride = stride;
    pixels->bits.assign(static_cast<size_t>(stride) * static_cast<size_t>(height), 0);
    return pixels->bits.data();
  });
  if (!decoded || pixels->width <= 0 || pixels->height <= 0) return false;
  m_pixels = std::move(pixels);
  m_kind = kind;
  m_bytes.resize(ImageLength(m_bytes, kind));
  m_hasPicture = 1;
  return true;
}

BYTE CEasyPicViewer::ParseFrame(const char*, const BYTE* body, size_t size) {
  // Must come before Clear, which resets m_hasPicture: reading over a picture already held counts
  // as a change, a first read does not.
  m_changed = m_hasPicture;
  Clear();
  // The least a frame can hold is four bytes: encoding, the zero of an empty MIME type, picture
  // type and the zero of an empty description.
  if (!body || size < 4) return 0;
  const BYTE encoding = body[0];
  const BYTE* mimeEnd = static_cast<const BYTE*>(std::memchr(body + 1, 0, size - 1));
  if (!mimeEnd) return 0;
  std::string mime(reinterpret_cast<const char*>(body + 1), static_cast<size_t>(mimeEnd - (body + 1)));
  for (char& c : mime) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  int kind = KindJpg;
  if (!mime.empty()) {
    const size_t at = mime.find("image/");
    if (at == std::string::npos) return 0;
    mime.erase(at, 6);
    const auto* found = std::find_if(std::begin(kNames), std::end(kNames),
                                     [&](const KindName& entry) { return mime == entry.name; });
    if (found == std::end(kNames)) return 0;
    kind = found->kind;
  }
  size_t at = static_cast<size_t>(mimeEnd - body) + 1;
  if (at >= size) return 0;
  const BYTE pictureType = body[at++];
  // The description ends with a zero of its encoding's width: two bytes
  // for the UTF-16 encodings (1 and 2), else one.
  const size_t width = (encoding == 1 || encoding == 2) ? 2 : 1;
  // Steps by whole characters, so that two zeros from neighbouring UTF-16 characters are not taken
  // for the end: in 41 00 00 01 the zero pair lies across two characters.
  size_t end = at;
  while (end + width <= size && !(body[end] == 0 && (width == 1 || body[end + 1] == 0))) end += width;
  if (end + width > size) return 0;
  const std::string description(reinterpret_cast<const char*>(body + at), end - at);
  m_bytes.assign(body + end + width, body + size);
  m_kind = kind;
  if (!Decode()) {
    Clear();
    return 0;
  }
  m_pictureType = pictureType;
  // A UTF-16 description is skipped over correctly but not kept.
  m_description = width == 1 ? description : std::string();
  return m_hasPicture;
}

BYTE CEasyPicViewer::LoadFromFile(const char* path) {
  Clear();
  m_changed = 1;
  if (!path || !lumira::imaging::ReadPictureFile(path, m_bytes) || !Decode()) Clear();
  return m_hasPicture;
}

const BYTE* CEasyPicViewer::BuildFrame(size_t* size) {
  const char* mime = MimeTypeOfKind(m_kind);
  if (!m_hasPicture || !mime) return nullptr;
  const size_t mimeLength = std::strlen(mime);
  // The zero fill supplies the encoding byte and the zeros after the MIME type and the empty
  // description. For "image/png", nine characters, the picture type lands at 11 and the image at
  // 13.
  m_frame.assign(m_bytes.size() + mimeLength + 4, 0);
  std::memcpy(&m_frame[1], mime, mimeLength);
  m_frame[mimeLength + 2] = m_pictureType;
  if (!m_bytes.empty()) std::memcpy(&m_frame[mimeLength + 4], m_bytes.data(), m_bytes.size());
  if (size) *size = m_frame.size();
  return m_frame.data();
}

void CEasyPicViewer::FitSize(int& width, int& height) const {
  if (!m_pixels || m_pixels->height <= 0) return;
  const double aspect = static_cast<double>(m_pixels->width) / static_cast<double>(m_pixels->height);
  // A 400 × 200 picture in 100 × 100 becomes 100 × 50; in 100 × 30 the height of 50 is too much,
  // so the width shrinks to 60.
  const int fullWidthHeight = static_cast<int>(width / aspect);
  if (fullWidthHeight <= height)
    height = fullWidthHeight;
  else
    width = static_cast<int>(height * aspect);
}
