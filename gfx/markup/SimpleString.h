#pragma once
// A leaf with one piece of text in one font. It is measured lazily: a new
// format or text marks it, and the next Measure asks the render target once.

#include <string>

#include "gfx/markup/FontFormat.h"
#include "gfx/markup/IGraphicalEntity.h"

class SimpleString : public IGraphicalEntity {
 public:
  SimpleString() = default;
  explicit SimpleString(const std::string& text);

  void Draw(std::shared_ptr<IRenderTarget> target, const POINT& origin) override;
  void Measure(RECT& rect, std::shared_ptr<IRenderTarget> target) override;
  void GetRect(RECT& rect) override;
  bool HitTest(const POINT& point) override;
  bool OnMouse(const MouseEvent& event) override;
  void SetPosition(const POINT& position) override;
  void SetPosition(const int& x, const int& y) override;
  void GetPosition(POINT& position) override;
  int GetDescent() override;
  bool IsContainer() override;
  bool IsLineBreak() override;
  IGraphicalEntity* GetParent() override;
  void SetParent(IGraphicalEntity* parent) override;

  virtual void SetFormat(const FontFormat& format);
  virtual FontFormat GetFormat();
  virtual void SetText(const std::string& text);

  const std::string& GetText() const { return m_text; }
  // Replaces every occurrence, going on behind each replacement.
  void ReplaceAll(const std::string& search, const std::string& replacement);
  void StripTabs();
  void StripLineFeeds();

 protected:
  // Sets the text without asking for a new measurement.
  void InitText(const std::string& text) { m_text = text; }

 private:
  void Remove(char c);

  IGraphicalEntity* m_parent = nullptr;
  POINT m_position{0, 0};
  int m_width = 0;
  int m_height = 0;
  int m_descent = 0;
  FontFormat m_format;
  std::string m_text;
  bool m_needsMeasuring = false;
};
