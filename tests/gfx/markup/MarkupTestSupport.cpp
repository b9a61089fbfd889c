#include "tests/gfx/markup/MarkupTestSupport.h"

#include "gfx/markup/HyperLink.h"
#include "gfx/markup/IGraphicalEntity.h"
#include "gfx/markup/SpecialCharacter.h"

namespace markup_test {

namespace {

// Stand-in metrics until the drawing layer measures text: every byte is as
// wide as half the height.
class FixedTarget : public IRenderTarget {
 public:
  void FillRectangle(int, int, int, int, const BYTE*) override {}
  SIZE DrawString(SIZE& size, const std::string& text, const FontFormat& format, const RECT& rect, int& descent,
                  unsigned flags) override {
    const int height = format.height < 0 ? -format.height : format.height == 0 ? 16 : format.height;
    descent = height / 4;
    if (flags & kMeasure) size = SIZE{static_cast<LONG>(text.size()) * height / 2, text.empty() ? 0 : height};
    else size = SIZE{rect.right - rect.left, rect.bottom - rect.top};
    return size;
  }
  void Reserved(std::shared_ptr<void>, int, int) override {}
};

}  // namespace

std::shared_ptr<IRenderTarget> MakeTarget() { return std::make_shared<FixedTarget>(); }

void RecordingTarget::FillRectangle(int left, int top, int right, int bottom, const BYTE color[3]) {
  m_inner->FillRectangle(left, top, right, bottom, color);
}

SIZE RecordingTarget::DrawString(SIZE& size, const std::string& text, const FontFormat& format, const RECT& rect,
                                 int& descent, unsigned flags) {
  calls.push_back(Call{text, format, rect, flags});
  return m_inner->DrawString(size, text, format, rect, descent, flags);
}

void RecordingTarget::Reserved(std::shared_ptr<void> object, int a, int b) { m_inner->Reserved(object, a, b); }

SIZE Extent(IRenderTarget& target, const std::string& text, const FontFormat& format, int* descent) {
  SIZE size{0, 0};
  int d = 0;
  target.DrawString(size, text, format, RECT{0, 0, 0, 0}, d, IRenderTarget::kMeasure);
  if (descent) *descent = d;
  return size;
}

std::string Units(IGraphicalEntity& container) {
  std::string out;
  for (int i = 0; i < container.GetChildCount(); ++i) {
    std::shared_ptr<IGraphicalEntity> child = container.GetChild(i);
    if (!out.empty()) out += ' ';
    if (auto* link = dynamic_cast<HyperLink*>(child.get())) {
      out += "<" + link->GetNavigateURL() + "|" + link->GetText() + ">";
    } else if (auto* special = dynamic_cast<SpecialCharacter*>(child.get())) {
      out += special->IsLineBreak() ? "|" : "_";
    } else if (auto* word = dynamic_cast<SimpleString*>(child.get())) {
      out += "'" + word->GetText() + "'";
    } else {
      out += "?";
    }
  }
  return out;
}

}  // namespace markup_test
