#pragma once
// Shared by the markup tests: the render target they measure with, a spy
// that records what is drawn, and short descriptions of entity trees.

#include <memory>
#include <string>
#include <vector>

#include "gfx/markup/FontFormat.h"
#include "gfx/markup/IRenderTarget.h"
#include "platform/gdi/Gdi.h"

class IGraphicalEntity;

namespace markup_test {

// A white 32-bit canvas selected into a memory device context.
class Canvas {
 public:
  Canvas(int width, int height);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;
  HDC dc() const { return m_dc; }

 private:
  HDC m_dc = nullptr;
  HBITMAP m_bitmap = nullptr;
  HGDIOBJ m_previous = nullptr;
};

// The render target of the tests: the real drawing layer and fonts.
std::shared_ptr<IRenderTarget> MakeTarget();

// Forwards to a real target and remembers every DrawString call.
class RecordingTarget : public IRenderTarget {
 public:
  struct Call {
    std::string text;
    FontFormat format;
    RECT rect;
    unsigned flags;
  };

  explicit RecordingTarget(std::shared_ptr<IRenderTarget> inner) : m_inner(std::move(inner)) {}
  void FillRectangle(int left, int top, int right, int bottom, const BYTE color[3]) override;
  SIZE DrawString(SIZE& size, const std::string& text, const FontFormat& format, const RECT& rect, int& descent,
                  unsigned flags) override;
  void Reserved(std::shared_ptr<void> object, int a, int b) override;

  std::vector<Call> calls;

 private:
  std::shared_ptr<IRenderTarget> m_inner;
};

// Width and height of a text as the target measures it, and the descent.
SIZE Extent(IRenderTarget& target, const std::string& text, const FontFormat& format, int* descent = nullptr);

// The children of a container, one token each: a word in quotes, _ for a
// space, | for a line break, <url|text> for a link ('' is an empty word or a
// nested textblock).
std::string Units(IGraphicalEntity& container);

}  // namespace markup_test
