// The program's face stores as a restored backup, a shared folder or a
// damaged disk may leave them: the bytes before a line "--idx--" are the
// face database file, the rest its number file beside it. The store opens
// them as the program does at start (a refusal opens nothing); what opens
// is saved and must open again with the same size. The same bytes are a
// photo's feature container as the media cache keeps it, read by the
// similarity search's container reader, and one that reads is stored and
// read back.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "faces/binding/MirvoBinding.h"
#include "faces/similarity/CLentixContainerData.h"
#include "faces/store/MirvoDatabaseStore.h"
#include "fuzz/FuzzScratch.h"
#include "libs/lentix/IGXRContainer.h"
#include "libs/lentix/IGXRDatabase.h"
#include "libs/lentix/IGXRManager.h"
#include "platform/files/PathConversion.h"
#include "thumbs/thumbnail/CCBMemoryStream.h"

namespace {

// The stores hold a few hundred faces at most; larger inputs only slow the
// run down.
constexpr size_t kMostBytes = 1 << 17;

int OpenedSize() {
  IGXRDatabase* database = nullptr;
  int next = 0;
  if (OpenMirvoDatabase(&database, &next, false) != 1) return -1;
  MirvoRef<IGXRDatabase> held(database);
  if (!database || next < 1) std::abort();
  return database->GetSize();
}

void ReadStores(const std::string& folder, const std::string& bytes) {
  const size_t cut = bytes.find("--idx--\n");
  const std::string database = bytes.substr(0, cut);
  const std::string number = cut == std::string::npos ? std::string() : bytes.substr(cut + 8);
  const std::string file = folder + "/QHGXR.GXRB";
  fuzz::WriteBytes(file, reinterpret_cast<const uint8_t*>(database.data()), database.size());
  fuzz::WriteBytes(MirvoIndexPath(file), reinterpret_cast<const uint8_t*>(number.data()), number.size());
  const int size = OpenedSize();
  if (size >= 0) {
    // Saved as a change would save it, then read as the next run reads it.
    LockMirvoDatabase();
    MarkMirvoDatabaseChanged(-1);
    UnlockMirvoDatabase();
    if (!RequestMirvoSave(nullptr, nullptr, -1, false) || !WaitForMirvoSave(true) || !DidLastMirvoSaveSucceed())
      std::abort();
    ReleaseHeldMirvoDatabase();
    if (OpenedSize() != size) std::abort();
  }
  // Each input starts from its own files.
  ReleaseHeldMirvoDatabase();
}

void ReadContainer(const uint8_t* data, size_t size) {
  IGXRManager* made = nullptr;
  GetFaceDetectorAndManager(nullptr, &made);
  MirvoRef<IGXRManager> manager(made);
  if (!manager) return;
  IGXRContainer* first = nullptr;
  if (manager->CreateContainer(first) != GXR_Ok || !first) return;
  MirvoRef<IGXRContainer> container(first);
  CLentixContainerData stored(container.get(), nullptr);
  CCBMemoryStream in(std::vector<BYTE>(data, data + size));
  if (!stored.LoadFromStream(in)) return;
  stored.IsCurrentFeatureVersion();
  CCBMemoryStream out;
  if (!stored.SaveToStream(out)) return;
  IGXRContainer* second = nullptr;
  if (manager->CreateContainer(second) != GXR_Ok || !second) return;
  MirvoRef<IGXRContainer> again(second);
  CLentixContainerData reread(again.get(), nullptr);
  CCBMemoryStream back(std::vector<BYTE>(out.GetData(), out.GetData() + out.GetSize()));
  if (!reread.LoadFromStream(back)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > kMostBytes) return 0;
  static const std::string folder = [] {
    const std::string made = (fuzz::ScratchFolder("lumira-fuzz-face-stores") / "faces").string();
    SetMirvoDatabaseFolder(platform::ToDrivePath(made).c_str());
    GetMirvoDatabasePath();  // makes the folder
    return made;
  }();
  ReadStores(folder, std::string(reinterpret_cast<const char*>(data), size));
  ReadContainer(data, size);
  return 0;
}
