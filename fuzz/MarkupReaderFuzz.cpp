// Markup texts from anywhere (news pages, skins, translations) through the
// reader, the entity builder and the layout: any input may be refused with
// DefaultException, nothing may crash, hang or read outside the input.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "gfx/markup/DefaultException.h"
#include "gfx/markup/EntityBuilder.h"
#include "gfx/markup/FormattingEntity.h"
#include "gfx/markup/GDIRenderTarget.h"
#include "gfx/markup/MouseEvent.h"
#include "gfx/markup/XAMLLanguageMapper.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string markup(reinterpret_cast<const char*>(data), size);
  try {
    EntityBuilder builder(CreateXAMLLanguageMapper(), 1);
    std::shared_ptr<IGraphicalEntity> root = builder.generateEntities(markup);
    // Without a device context every leaf measures 0 by 0: the layout walks
    // the whole tree without the cost of fonts.
    auto target = std::make_shared<GDIRenderTarget>(nullptr);
    auto laidOut = std::make_shared<FormattingEntity>();
    laidOut->FormatInto(root, target, RECT{0, 0, 200, 100});
    laidOut->OnMouse(MouseEvent{0, 0, 0, 0});
  } catch (const DefaultException&) {
  }
  return 0;
}
