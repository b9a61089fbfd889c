#pragma once
// A caption shown as markup text: the plain text, font and alignment are
// wrapped into one text block, parsed once, laid out at the first draw and
// drawn from that layout every time after. Copies share one state.

#include <memory>

#include "gfx/dib/SmartPointer.h"
#include "platform/gdi/GdiTypes.h"

class FormattingEntity;
class IGraphicalEntity;
class IRenderTarget;
class IRVMemoryRC;

class CRVMarkupTextDocument {
 public:
  CRVMarkupTextDocument();
  virtual ~CRVMarkupTextDocument();

  // True when the markup was parsed.
  bool SetText(const char* text, unsigned int drawTextFlags, SmartPointer<LOGFONTA> font);
  // True when the markup was parsed; a failure keeps the previous tree.
  bool Parse(const std::string& markup);
  void Draw(IRVMemoryRC* context, const RECT& rect);
  static std::shared_ptr<FormattingEntity> Layout(const std::shared_ptr<IGraphicalEntity>& parsed,
                                                  const std::shared_ptr<IRenderTarget>& target, const RECT& rect);

  bool HasParsedTree() const;
  std::shared_ptr<FormattingEntity> GetLaidOutRoot() const;

 private:
  struct State;
  std::shared_ptr<State> m_state;
};
