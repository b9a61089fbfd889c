#pragma once
// The small pictures and pixel sizes of a device's files, as the import
// page's list draws them: a camera's own preview of each photo, a card
// photo's Exif thumbnail or, without one, the photo itself fitted into the
// box, a phone's picture of each. Each is made the first time a row shows it and kept while the
// listing stands; a bounded number are kept, the oldest dropped first.

#include <deque>
#include <map>
#include <memory>
#include <string>

#include "acquire/import/CardFiles.h"
#include "platform/base/WinTypes.h"

class CThumbnail;
class IPortableDevice;
struct IRVWIA;

class CardThumbnails {
 public:
  // The longest side of a kept picture; rows draw it smaller as needed.
  static constexpr int kEdge = 160;
  static constexpr size_t kMaxKept = 400;

  CardThumbnails();
  ~CardThumbnails();
  CardThumbnails(const CardThumbnails&) = delete;
  CardThumbnails& operator=(const CardThumbnails&) = delete;

  // The module whose selected camera holds the files that lie on a camera;
  // null when there is none. Drops what was kept.
  void SetCamera(IRVWIA* camera);
  // The phone or player that holds the files that lie on a portable
  // device; null when there is none. Drops what was kept.
  void SetPortable(IPortableDevice* portable);
  void Clear();
  // Null for files without a picture (sounds, videos, a phone's file it
  // keeps no picture of, files that cannot be decoded).
  CThumbnail* Picture(const CardFile& file);
  // The picture's width and height in pixels; false when they are unknown.
  bool PixelSize(const CardFile& file, int& width, int& height);

 private:
  struct Entry {
    std::unique_ptr<CThumbnail> picture;
    bool pictureTried = false;
    int width = 0;
    int height = 0;
    bool sizeTried = false;
  };
  Entry& Find(const CardFile& file);

  // A phone's picture of the file: its local file, else its preview.
  bool PortablePicture(const CardFile& file, CThumbnail& picture, std::string* localFile);

  IRVWIA* m_camera = nullptr;
  IPortableDevice* m_portable = nullptr;
  std::map<std::string, Entry> m_entries;
  std::deque<std::string> m_order;
};
