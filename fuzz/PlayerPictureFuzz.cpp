// Feeds arbitrary bytes to a presentation's picture element as the
// picture it holds (detected as JPEG or BMP by its first bytes, or forced
// to either), then draws it into a small frame in every fit mode. The BMP
// layout and the JPEG frame check must stay inside the bytes, and drawing
// inside the frame.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "programs/player/AttrTypes.h"
#include "programs/player/AttributeStore.h"
#include "programs/player/ElementObject.h"
#include "programs/player/ImageElement.h"
#include "programs/player/MemoryBlock.h"
#include "programs/player/Player.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || size > (1u << 20)) return 0;
  static Player* player = [] {
    Player* made = CreatePlayer(kModeNoScripts, nullptr);
    FrameSurface* surface = nullptr;
    CreateMemorySurface(48, 32, 32, &surface);
    made->surface.reset(surface);
    return made;
  }();
  const LONG kind = data[0] % 3;  // 0 detect, 1 JPEG, 2 BMP
  std::vector<BYTE> blob(4 + size - 1);
  const DWORD count = static_cast<DWORD>(size - 1);
  std::memcpy(blob.data(), &count, 4);
  if (count > 0) std::memcpy(blob.data() + 4, data + 1, count);
  BYTE* record = nullptr;
  if (NewElement(kTagIMAG, &record) != S_OK) return 0;
  SetAttr(&record, 0, AttrValue::Int(0x1000));
  SetAttr(&record, 1, AttrValue::Int(0x1000));
  SetAttr(&record, 9, AttrValue::Int(0xC000));
  SetAttr(&record, 10, AttrValue::Int(0xC000));
  SetAttr(&record, 14, AttrValue::Int(kind));
  SetAttr(&record, 22, AttrValue::Counted(blob.data()));
  ElementObject object;
  object.record = record;
  object.tag = kTagIMAG;
  LoadPicture(&object, player, record);
  ComputeBounds(player, &object, 48, 32);
  for (LONG mode : {0x100, 0x201, 0x300, 0x400}) {
    SetAttr(&object.record, 11, AttrValue::Int(mode));
    DrawImageElement(&object, player, object.record, player->surface.get(), nullptr);
  }
  FreePicture(&object, player);
  BlockFree(object.record);
  return 0;
}
