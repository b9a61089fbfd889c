/*
 * Runs LibRaw in single passes: Open loads a file with its settings, then one step measures it,
 * develops it or takes its thumbnail. Develop and Thumbnail copy their result out and recycle the
 * decoder, as does a failing step, so the next step needs a new Open. The reason for a failure
 * stays in m_error.
 */
#include "acquire/raw/RawDecoder.h"

#include <libraw/libraw.h>

namespace {

// LibRaw allocates these images itself, so they must go back through its own function and not
// through delete.
struct MemoryImageFree {
  void operator()(libraw_processed_image_t* image) const { LibRaw::dcraw_clear_mem(image); }
};
using MemoryImage = std::unique_ptr<libraw_processed_image_t, MemoryImageFree>;

}  // namespace

RawDecoder::RawDecoder() : m_raw(std::make_unique<LibRaw>(LIBRAW_OPIONS_NO_DATAERR_CALLBACK)) {}

// Defined here because the unique_ptr can delete LibRaw only where the class is complete.
RawDecoder::~RawDecoder() = default;

bool RawDecoder::Failed(const char* step, int code) {
  m_error = std::string(step) + ": " + libraw_strerror(code);
  m_raw->recycle();
  return false;
}

bool RawDecoder::Open(const std::string& linuxPath, const RawDecodeSettings& settings) {
  m_raw->recycle();
  m_error.clear();
  // Recycling keeps the parameters, so each one used is set again and none carries over from the
  // picture before.
  libraw_output_params_t& p = m_raw->imgdata.params;
  p.half_size = settings.halfSize ? 1 : 0;
  p.user_black = settings.userBlack;
  p.user_qual = settings.userQuality;
  p.bright = settings.brightness;
  p.highlight = settings.highlight;
  p.use_camera_wb = settings.cameraWhiteBalance ? 1 : 0;
  p.use_auto_wb = settings.autoWhiteBalance ? 1 : 0;
  // Develop accepts nothing but 8-bit samples.
  p.output_bps = 8;
  p.output_color = 1;
  p.use_fuji_rotate = 1;
  const int opened = m_raw->open_file(linuxPath.c_str());
  return opened == LIBRAW_SUCCESS || Failed("open", opened);
}

int RawDecoder::Flip() const { return m_raw->imgdata.sizes.flip; }

bool RawDecoder::OutputSize(int& width, int& height) {
  // This works on the sizes inside the open decoder; CRawImport::Identify closes it afterwards, so
  // developing starts from a fresh Open.
  const int adjusted = m_raw->adjust_sizes_info_only();
  if (adjusted != LIBRAW_SUCCESS) return Failed("identify", adjusted);
  width = m_raw->imgdata.sizes.iwidth;
  height = m_raw->imgdata.sizes.iheight;
  return true;
}

void RawDecoder::ThumbnailSize(int& width, int& height) const {
  width = m_raw->imgdata.thumbnail.twidth;
  height = m_raw->imgdata.thumbnail.theight;
}

bool RawDecoder::Develop(RawRgbImage& image) {
  int code = m_raw->unpack();
  // The first failing step leaves its code for the message.
  if (code == LIBRAW_SUCCESS) code = m_raw->dcraw_process();
  if (code != LIBRAW_SUCCESS) return Failed("develop", code);
  MemoryImage developed(m_raw->dcraw_make_mem_image(&code));
  if (!developed) return Failed("develop", code);
  // The length check protects the copy below: 6000 x 4000 pixels need 72,000,000 bytes.
  if (developed->type != LIBRAW_IMAGE_BITMAP || developed->colors != 3 || developed->bits != 8 ||
      developed->data_size < size_t(developed->width) * developed->height * 3) {
    m_error = "develop: the decoder gave no 8-bit colour picture";
    m_raw->recycle();
    return false;
  }
  image.width = developed->width;
  image.height = developed->height;
  image.rgb.assign(developed->data, developed->data + size_t(image.width) * image.height * 3);
  m_raw->recycle();
  return true;
}

bool RawDecoder::Thumbnail(RawThumbnail& thumbnail) {
  int code = m_raw->unpack_thumb();
  if (code != LIBRAW_SUCCESS) return Failed("thumbnail", code);
  MemoryImage made(m_raw->dcraw_make_mem_thumb(&code));
  if (!made) return Failed("thumbnail", code);
  thumbnail.jpeg = made->type == LIBRAW_IMAGE_JPEG;
  thumbnail.width = made->width;
  thumbnail.height = made->height;
  // A JPEG is passed on as compressed bytes, so its length says nothing about its sides and only a
  // bitmap is measured.
  if (!thumbnail.jpeg && (made->colors != 3 || made->bits != 8 ||
                          made->data_size < size_t(made->width) * made->height * 3)) {
    m_error = "thumbnail: neither JPEG nor 8-bit colour";
    m_raw->recycle();
    return false;
  }
  thumbnail.bytes.assign(made->data, made->data + made->data_size);
  m_raw->recycle();
  return true;
}

// The error text is left alone; Open clears it.
void RawDecoder::Close() { m_raw->recycle(); }
