/*
 * Gives a host program one panorama session through a table of callbacks. InitLibrary stores the
 * host's own callbacks, writes this library's functions into the same table and creates the
 * engine; the functions then reach that engine through Engine(). Close ends the session, and only
 * then can InitLibrary succeed again.
 */
#include "seamjoin/PanoLibrary.h"

#include <new>
#include <string>

#include "seamjoin/PanoImage.h"
#include "seamjoin/BmpFile.h"
#include "seamjoin/LookupTables.h"
#include "seamjoin/OverlapMetrics.h"
#include "seamjoin/PanoFile.h"
#include "seamjoin/PanoServices.h"
#include "seamjoin/PanoSettings.h"
#include "seamjoin/PanoramaBase.h"
#include "seamjoin/StatusTexts.h"

namespace seamjoin {
namespace {

constexpr const char* kResultName = "pan_crop";

std::unique_ptr<PanoramaBase>& EngineSlot() {
  static std::unique_ptr<PanoramaBase> engine;
  return engine;
}

void SetText(int id, const char* text) { Texts().Set(id, text); }

int AddImage(const char* path) {
  PanoramaBase* engine = Engine();
  // The limit is tested before adding: with six photos held a seventh is accepted, with seven the
  // next is refused.
  if (!engine || !path || engine->PhotoCount() >= PanoramaBase::kMaxPhotos) return 0;
  try {
    int width = 0, height = 0;
    if (!ReadBmpSize(path, width, height)) return 0;
    auto photo = std::make_unique<PanoImage>(width, height, 4);
    // A photo whose pixels cannot be read would stitch in as a black frame.
    if (!LoadBmp(*photo, path)) return 0;
    engine->AddPhoto(std::move(photo), path);
    return 1;
  } catch (const std::bad_alloc&) {
    return 0;
  }
}

int Stitch(int* width, int* height) {
  PanoramaBase* engine = Engine();
  if (!engine || !width || !height || engine->PhotoCount() >= PanoramaBase::kMaxPhotos) return 0;
  // The stitching stages are not part of this library yet: a stitch ends
  // without success, as a failed one does.
  Services().NotifyAbort();
  return 0;
}

// Passes the caller's sink and row callback on to the reader of the result file. Running out of
// memory ends the fetch quietly; the caller gets no status back.
void FetchResult(void* sink, void* (*row)(void* sink, int y)) {
  try {
    LoadBmpToRows(sink, row, WorkFile(kResultName));
  } catch (const std::bad_alloc&) {
  }
}

void Close() {
  PanoFile::Remove(WorkFile(kResultName));
  if (EngineSlot()) EngineSlot()->ClearSources();
  EngineSlot().reset();
}

}  // namespace

PanoramaBase* Engine() { return EngineSlot().get(); }

PanoramaBase* InitLibrary(TPanoramaCallbacks* table) {
  // An occupied slot means a session is still open, so a second start is refused without touching
  // its settings or callbacks.
  if (!table || EngineSlot()) return nullptr;
  try {
    Settings() = PanoSettings();
    Services().Connect(*table);
    table->SetText = SetText;
    table->AddImage = AddImage;
    table->Stitch = Stitch;
    table->FetchResult = FetchResult;
    table->Close = Close;
    BuildGammaCompareTable();
    BuildLookupTables();
    // Created last, so an allocation failure in any step above leaves the slot empty and
    // InitLibrary can be called again.
    EngineSlot() = std::make_unique<PanoramaBase>(0);
    return EngineSlot().get();
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

PanoSettings& Settings() {
  static PanoSettings settings;
  return settings;
}

}  // namespace seamjoin

void* InitPano(TPanoramaCallbacks* table) { return seamjoin::InitLibrary(table); }
