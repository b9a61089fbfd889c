/*
 * Makes thumbnails and reads pixel sizes for photos on a card, a camera or a phone, and remembers
 * both by path. Picture and PixelSize share the entry that Find gives, each with its own tried
 * flag, so a failure is remembered too and a slow device is not asked again while the entry lasts.
 * Changing the device empties the cache.
 */
#include "acquire/import/CardThumbnails.h"

#include "plugins/RVWIA/IRVWIA.h"
#include "acquire/devices/IPortableSources.h"
#include "files/model/MediaTypes.h"
#include "platform/base/DibTypes.h"
#include "platform/imaging/ImageCodecs.h"
#include "thumbs/thumbnail/CThumbnail.h"

namespace {

// The camera's item of `file`, released when the holder goes.
struct CardThumbnailItem {
  explicit CardThumbnailItem(IRVWIAItem* held) : item(held) {}
  ~CardThumbnailItem() {
    if (item) item->Release();
  }
  // A copy would release the same item twice.
  CardThumbnailItem(const CardThumbnailItem&) = delete;
  CardThumbnailItem& operator=(const CardThumbnailItem&) = delete;
  IRVWIAItem* item;
};

}  // namespace

CardThumbnails::CardThumbnails() = default;
CardThumbnails::~CardThumbnails() = default;

// Entries are keyed by path alone, so one left from another camera could answer for a different
// photo of the same name.
void CardThumbnails::SetCamera(IRVWIA* camera) {
  m_camera = camera;
  Clear();
}

void CardThumbnails::SetPortable(IPortableDevice* portable) {
  m_portable = portable;
  Clear();
}

// A local file is preferred to the preview bytes. `localFile`, when given, is filled before
// decoding, so it may hold a path even when the result is false.
bool CardThumbnails::PortablePicture(const CardFile& file, CThumbnail& picture, std::string* localFile) {
  if (!m_portable) return false;
  std::string local;
  std::vector<uint8_t> preview;
  if (!m_portable->GetPicture(file.path, local, preview)) return false;
  if (localFile) *localFile = local;
  const SIZE box{kEdge, kEdge};
  if (!local.empty())
    return picture.ExtractEmbeddedCovering(local.c_str(), box) || picture.LoadFromFile(local.c_str(), &box, FALSE);
  return !preview.empty() && picture.DecodeJpeg(preview.data(), static_cast<unsigned>(preview.size()));
}

// Both go together, since Find takes the length of m_order as the number of entries.
void CardThumbnails::Clear() {
  m_entries.clear();
  m_order.clear();
}

// When full, the entry added first goes, however recently it was used. A later call for another
// file can therefore destroy the entry returned here.
CardThumbnails::Entry& CardThumbnails::Find(const CardFile& file) {
  auto found = m_entries.find(file.path);
  if (found != m_entries.end()) return found->second;
  while (m_order.size() >= kMaxKept) {
    m_entries.erase(m_order.front());
    m_order.pop_front();
  }
  m_order.push_back(file.path);
  return m_entries[file.path];
}

// The picture stays the cache's own: the pointer is good until its entry is pushed out or Clear
// runs. Null means no photo, or no thumbnail could be made.
CThumbnail* CardThumbnails::Picture(const CardFile& file) {
  if (file.mediaClass != MediaClassPicture) return nullptr;
  Entry& entry = Find(file);
  if (entry.pictureTried) return entry.picture.get();
  entry.pictureTried = true;
  auto picture = std::make_unique<CThumbnail>();
  const SIZE box{kEdge, kEdge};
  bool made = false;
  if (file.onPortable) {
    made = PortablePicture(file, *picture, nullptr);
  } else if (file.onCamera) {
    if (!m_camera) return nullptr;
    // The item is held until the picture has been made from its bitmap.
    CardThumbnailItem held(m_camera->FindItem(file.path.c_str()));
    const BYTE* dib = held.item ? held.item->GetThumbDIB() : nullptr;
    made = dib && picture->CreateFromDib(reinterpret_cast<const BITMAPINFOHEADER*>(dib));
  } else {
    // A photo without a thumbnail of its own is decoded, reduced already.
    made = picture->ExtractEmbeddedCovering(file.path.c_str(), box) ||
           picture->LoadFromFile(file.path.c_str(), &box, FALSE);
  }
  if (made) entry.picture = std::move(picture);
  return entry.picture.get();
}

// A size that cannot be read is kept as 0 by 0 and answers false. For a file that is no photo,
// `width` and `height` are left untouched.
bool CardThumbnails::PixelSize(const CardFile& file, int& width, int& height) {
  if (file.mediaClass != MediaClassPicture) return false;
  Entry& entry = Find(file);
  if (!entry.sizeTried) {
    entry.sizeTried = true;
    std::string local;
    std::vector<uint8_t> preview;
    if (file.onPortable) {
      // Only a local file tells the photo's own size; a preview is smaller.
      if (!m_portable || !m_portable->GetPicture(file.path, local, preview) || local.empty() ||
          !lumira::imaging::ReadImageFileSize(local.c_str(), entry.width, entry.height))
        entry.width = entry.height = 0;
    } else if (file.onCamera) {
      // Read into locals, so the entry changes only when the camera gives a size.
      LONG w = 0, h = 0;
      CardThumbnailItem held(m_camera ? m_camera->FindItem(file.path.c_str()) : nullptr);
      if (held.item && held.item->GetImageSize(&w, &h)) entry.width = w, entry.height = h;
    } else if (!lumira::imaging::ReadImageFileSize(file.path.c_str(), entry.width, entry.height)) {
      entry.width = entry.height = 0;
    }
  }
  width = entry.width;
  height = entry.height;
  return width > 0 && height > 0;
}
