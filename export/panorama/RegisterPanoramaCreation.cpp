#include "export/panorama/RegisterPanoramaCreation.h"

#include <string>
#include <vector>

#include "export/panorama/CPanoramaManager.h"
#include "files/arrays/CFileInfoArray.h"
#include "files/model/CFileInfo.h"
#include "files/model/MediaTypes.h"
#include "mainwnd/window/IPanoramaCreator.h"

namespace {

class PanoramaCreator : public IPanoramaCreator {
 public:
  std::string Run(const CFileInfoArray& records, CWnd* parent) override {
    std::vector<std::string> photos;
    for (int i = 0; i < records.GetCount(); ++i)
      if (const CFileInfo* record = records.GetAt(i); record && record->GetType() == FileTypePicture)
        photos.emplace_back(record->GetPath());
    if (photos.empty()) return {};
    // One manager a panorama: the library is loaded for this one only. A
    // panorama the user turned down goes back to the order dialog, as it
    // was stitched, for a new try.
    std::string destination;
    for (bool again = false;; again = true) {
      CPanoramaManager manager;
      if (manager.CreatePanorama(photos, destination, parent, again)) return destination;
      if (!manager.WasTurnedDown()) return {};
    }
  }
};

}  // namespace

void RegisterPanoramaCreation() {
  static PanoramaCreator creator;
  SetPanoramaCreator(&creator);
}
