#pragma once
// The local file that shows a device's photo in the main window: a card's
// photo itself, a camera's photo copied once into the temporary folder and
// kept (the copy goes when the previews go). Phones' files and everything
// but photos have none.

#include <memory>
#include <string>
#include <vector>

#include "acquire/import/CLBPreviewCacheLink.h"
#include "acquire/import/CardFiles.h"

struct IRVWIA;

class CardPreviews {
 public:
  // The module whose selected camera holds the files on a camera.
  explicit CardPreviews(IRVWIA* camera = nullptr) : m_camera(camera) {}
  void SetCamera(IRVWIA* camera) { m_camera = camera; }
  // Empty when the file has no picture to show or cannot be copied.
  std::string LocalCopy(const CardFile& file);
  size_t CopyCount() const { return m_links.size(); }

 private:
  IRVWIA* m_camera;
  std::vector<std::unique_ptr<CLBPreviewCacheLink>> m_links;
};
