#include "libs/seamjoin/PanoLibrary.h"

#include <new>
#include <string>

#include "libs/seamjoin/PanoImage.h"
#include "libs/seamjoin/BmpFile.h"
#include "libs/seamjoin/LookupTables.h"
#include "libs/seamjoin/OverlapMetrics.h"
#include "libs/seamjoin/PanoFile.h"
#include "libs/seamjoin/PanoServices.h"
#include "libs/seamjoin/PanoSettings.h"
#include "libs/seamjoin/PanoramaBase.h"
#include "libs/seamjoin/StatusTexts.h"

namespace seamjoin {
namespace {

constexpr const char* kResultName = "pan_crop";

std::unique_ptr<PanoramaBase>& EngineSlot() {
  static std::unique_ptr<PanoramaBase> engine;
  return engine;
}

// No exception may cross into the host's C code: a block that could not be
// had ends the entry with its failure result, reported once.
template <typename Result, typename Body>
Result Guarded(Result failure, Body body) {
  try {
    return body();
  } catch (const OutOfMemory&) {
  } catch (const std::bad_alloc&) {
    ReportOutOfMemory();
  }
  return failure;
}

void SetText(int id, const char* text) {
  Guarded(0, [&] {
    Texts().Set(id, text);
    return 0;
  });
}

int AddImage(const char* path) {
  PanoramaBase* engine = Engine();
  if (!engine || !path || engine->PhotoCount() >= PanoramaBase::kMaxPhotos) return 0;
  return Guarded(0, [&] {
    auto unreadable = [&] {
      Services().ShowStatus((std::string("Cannot read the photo ") + path + ".").c_str());
      return 0;
    };
    int width = 0, height = 0;
    if (!ReadBmpSize(path, width, height)) return unreadable();
    auto photo = std::make_unique<PanoImage>(width, height, 4);
    // A photo whose pixels cannot be read would stitch in as a black frame.
    if (!LoadBmp(*photo, path)) return unreadable();
    engine->AddPhoto(std::move(photo), path);
    return 1;
  });
}

int Stitch(int* width, int* height) {
  PanoramaBase* engine = Engine();
  if (!engine || !width || !height || engine->PhotoCount() >= PanoramaBase::kMaxPhotos) return 0;
  return Guarded(0, [&] {
    if (!engine->StitchAll(false, nullptr, nullptr, false)) return 0;
    engine->AutoCrop();
    if (engine->CropAndSave(WorkFile(kResultName), *width, *height)) return 1;
    // A crop that could not be written leaves no result file and nothing of
    // the stitch in the host's work folder.
    PanoFile::Remove(WorkFile(kResultName));
    engine->Reset(false);
    engine->ClearWorkCopies();
    return 0;
  });
}

void FetchResult(void* sink, void* (*row)(void* sink, int y)) {
  PanoramaBase* engine = Engine();
  if (!engine) return;
  Guarded(false, [&] {
    return LoadBmpToRows(sink, row, WorkFile(kResultName), engine->savedWidth(), engine->savedHeight());
  });
}

void Close() {
  Guarded(0, [] {
    PanoFile::Remove(WorkFile(kResultName));
    return 0;
  });
  if (EngineSlot()) EngineSlot()->ClearSources();
  EngineSlot().reset();
}

}  // namespace

PanoramaBase* Engine() { return EngineSlot().get(); }

PanoramaBase* InitLibrary(TPanoramaCallbacks* table) {
  if (!table || EngineSlot()) return nullptr;
  // Without a work folder the work files would land in the root folder.
  const char* folder = table->GetWorkFolder ? table->GetWorkFolder() : nullptr;
  if (!folder || !*folder) return nullptr;
  return Guarded<PanoramaBase*>(nullptr, [table, folder] {
    Settings() = PanoSettings();
    Services().Connect(*table, folder);
    table->SetText = SetText;
    table->AddImage = AddImage;
    table->Stitch = Stitch;
    table->FetchResult = FetchResult;
    table->Close = Close;
    BuildGammaCompareTable();
    BuildLookupTables();
    EngineSlot() = std::make_unique<PanoramaBase>(0);
    return EngineSlot().get();
  });
}

PanoSettings& Settings() {
  static PanoSettings settings;
  return settings;
}

}  // namespace seamjoin

void* InitPano(TPanoramaCallbacks* table) { return seamjoin::InitLibrary(table); }
