#pragma once
// The ID3v2 tag of an MP3 file with the test whether the program's download
// shop sold it. The tag reader and writer lives above the file model and is
// reached through the tag factory it registers; without one the file has
// no tag here. A tag marked changed is written back when the object goes.

#include <memory>

#include "files/manager/IId3v2TagFile.h"
#include "platform/base/WinTypes.h"

class CTavikID3V2Extension {
 public:
  // Opens and parses the tag of the file at `path`.
  explicit CTavikID3V2Extension(const char* path);
  virtual ~CTavikID3V2Extension();
  CTavikID3V2Extension(const CTavikID3V2Extension&) = delete;
  CTavikID3V2Extension& operator=(const CTavikID3V2Extension&) = delete;

  // Whether the ownership frame names the shop as seller.
  BOOL IsShopPurchase();

  // The tag; null without a tag reader.
  IId3v2TagFile* GetTag() { return m_tag.get(); }
  BOOL IsChanged() const { return m_changed; }
  void SetChanged(BOOL changed) { m_changed = changed; }

 private:
  std::unique_ptr<IId3v2TagFile> m_tag;
  BOOL m_changed = FALSE;
};
