#include "skin/render/CRVMarkupTextDocument.h"

#include <string>

#include "gfx/dib/IRVMemoryRC.h"
#include "gfx/markup/ComposeMarkup.h"
#include "gfx/markup/DefaultException.h"
#include "gfx/markup/EntityBuilder.h"
#include "gfx/markup/FormattingEntity.h"
#include "gfx/markup/GDIRenderTarget.h"
#include "gfx/markup/IFormatter.h"
#include "gfx/markup/SimpleFormatter.h"
#include "gfx/markup/XAMLLanguageMapper.h"

struct CRVMarkupTextDocument::State {
  std::shared_ptr<FormattingEntity> root;
  std::shared_ptr<IGraphicalEntity> parsed;
  bool laidOut = false;
};

CRVMarkupTextDocument::CRVMarkupTextDocument() : m_state(std::make_shared<State>()) {}

CRVMarkupTextDocument::~CRVMarkupTextDocument() = default;

bool CRVMarkupTextDocument::SetText(const char* text, unsigned int drawTextFlags, SmartPointer<LOGFONTA> font) {
  unsigned flags = 0;
  if (drawTextFlags & DT_CENTER) flags |= kComposeCenter;
  if (drawTextFlags & DT_RIGHT) flags |= kComposeRight;
  if (drawTextFlags & DT_BOTTOM) flags |= kComposeBottom;
  std::shared_ptr<LOGFONT> logFont = font ? std::make_shared<LOGFONT>(*font) : nullptr;
  return Parse(ComposeMarkup(text ? text : "", flags, logFont));
}

bool CRVMarkupTextDocument::Parse(const std::string& markup) {
  try {
    EntityBuilder builder(CreateXAMLLanguageMapper(), DEFAULT_CHARSET);
    std::shared_ptr<IGraphicalEntity> tree = builder.generateEntities(markup);
    m_state->parsed = tree;
    return true;
  } catch (const DefaultException&) {
    return false;
  }
}

std::shared_ptr<FormattingEntity> CRVMarkupTextDocument::Layout(const std::shared_ptr<IGraphicalEntity>& parsed,
                                                                const std::shared_ptr<IRenderTarget>& target,
                                                                const RECT& rect) {
  if (!parsed) return nullptr;
  std::shared_ptr<FormattingEntity> root;
  if (auto formatting = std::dynamic_pointer_cast<FormattingEntity>(parsed)) {
    std::shared_ptr<IFormatter> formatter = formatting->GetFormatter();
    if (!formatter) return nullptr;
    root = std::make_shared<FormattingEntity>(std::make_shared<SimpleFormatter>(
        formatter->GetHorizontalAlignment(), formatter->GetVerticalAlignment()));
  } else {
    root = std::make_shared<FormattingEntity>();
  }
  try {
    root->FormatInto(parsed, target, RECT{0, 0, rect.right - rect.left, rect.bottom - rect.top});
  } catch (const DefaultException&) {
    // A caption that cannot be laid out shows what was placed so far.
  }
  return root;
}

void CRVMarkupTextDocument::Draw(IRVMemoryRC* context, const RECT& rect) {
  if (!context) return;
  CDC* dc = context->GetDrawDC();
  if (!dc || !dc->GetSafeHdc()) return;
  auto target = std::make_shared<GDIRenderTarget>(dc->GetSafeHdc());
  if (!m_state->laidOut) {
    m_state->root = Layout(m_state->parsed, target, rect);
    m_state->laidOut = true;
  }
  if (m_state->root) m_state->root->Draw(target, POINT{rect.left, rect.top});
}

bool CRVMarkupTextDocument::HasParsedTree() const { return m_state->parsed != nullptr; }

std::shared_ptr<FormattingEntity> CRVMarkupTextDocument::GetLaidOutRoot() const { return m_state->root; }
