#include "audio/files/CACMFile.h"

#include <mutex>

namespace {

// Made on first use: a maker may be registered during static initialisation.
struct MakerSlot {
  std::mutex lock;
  CACMFile::Maker maker;
};

MakerSlot& Slot() {
  static MakerSlot slot;
  return slot;
}

}  // namespace

CACMFile::~CACMFile() = default;

std::unique_ptr<CACMFile> CACMFile::Create() {
  MakerSlot& slot = Slot();
  std::lock_guard guard(slot.lock);
  return slot.maker ? slot.maker() : nullptr;
}

void CACMFile::SetMaker(Maker maker) {
  MakerSlot& slot = Slot();
  std::lock_guard guard(slot.lock);
  slot.maker = std::move(maker);
}
