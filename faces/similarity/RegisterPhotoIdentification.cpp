#include "faces/similarity/RegisterPhotoIdentification.h"

#include "browser/items/IPhotoIdentification.h"
#include "faces/similarity/CLentixManager.h"

namespace {

class PhotoIdentification final : public IPhotoIdentification {
 public:
  void ExaminePicture(const char* path) override {
    if (!path || !*path) return;
    // A manager for the one call, without a progress box: the callers are
    // workers or lists that show their own progress.
    CLentixManager manager;
    manager.UpdateLentixData(path);
  }
};

}  // namespace

void RegisterPhotoIdentification() {
  static PhotoIdentification identification;
  SetPhotoIdentification(&identification);
}
