/*
 * Runs an expat parser over the bytes it is given and passes its callbacks on to a Handler. Each
 * callback gets the Parser struct back through expat's user data and, except for external entity
 * references, goes through Guard, which drops events after a failure and turns exceptions into a
 * recorded refusal. Once the failed flag is set nothing clears it, so a reader serves for one
 * document. The error getters may be asked after Parse has returned false.
 */
#include "foundation/xml/CSaxReader.h"

#include <expat.h>

#include <climits>
#include <exception>

// Lives on the heap behind m_parser, so the address given to expat as user data stays the same for
// the reader's whole life.
struct CSaxReader::Parser {
  XML_Parser parser = nullptr;
  Handler* handler = nullptr;
  int maxDepth = 0;
  int depth = 0;
  std::string refusal;
  bool failed = false;

  // Keeps the first reason, since later ones would only hide the cause. XML_FALSE makes the stop
  // final rather than a pause that could be resumed.
  void Refuse(const std::string& reason) {
    if (refusal.empty()) refusal = reason;
    failed = true;
    XML_StopParser(parser, XML_FALSE);
  }

  // Expat is C: nothing may unwind through it.
  template <typename Call>
  static void Guard(void* data, Call call) {
    auto* self = static_cast<Parser*>(data);
    // Expat may still deliver a callback after XML_StopParser, such as the end of an empty element
    // whose start was refused; the handler must not see it.
    if (self->failed) return;
    try {
      call(*self);
    } catch (const std::exception& e) {
      self->Refuse(e.what());
    } catch (...) {
      self->Refuse("The document could not be taken in.");
    }
  }

  static void XMLCALL OnStart(void* data, const XML_Char* name, const XML_Char** attributes) {
    Guard(data, [&](Parser& self) {
      // The root counts as depth 1. With a limit of 256 the 256th nested element still reaches the
      // handler and the 257th does not.
      if (++self.depth > self.maxDepth) return self.Refuse("Elements are nested deeper than the reader accepts.");
      self.handler->StartElement(name, attributes);
    });
  }
  static void XMLCALL OnEnd(void* data, const XML_Char* name) {
    Guard(data, [&](Parser& self) {
      // Makes the count follow nesting, not the number of elements: a root with two empty children
      // goes 1, 2, 1, 2, 1, 0.
      --self.depth;
      self.handler->EndElement(name);
    });
  }
  static void XMLCALL OnCharacters(void* data, const XML_Char* text, int length) {
    Guard(data, [&](Parser& self) { self.handler->Characters(text, length); });
  }
  static void XMLCALL OnCDataStart(void* data) {
    Guard(data, [&](Parser& self) { self.handler->StartCData(); });
  }
  static void XMLCALL OnCDataEnd(void* data) {
    Guard(data, [&](Parser& self) { self.handler->EndCData(); });
  }
  static void XMLCALL OnComment(void* data, const XML_Char* text) {
    Guard(data, [&](Parser& self) { self.handler->Comment(text); });
  }
  static void XMLCALL OnProcessingInstruction(void* data, const XML_Char* target, const XML_Char* text) {
    Guard(data, [&](Parser& self) { self.handler->ProcessingInstruction(target, text); });
  }
  static void XMLCALL OnDeclaration(void* data, const XML_Char*, const XML_Char*, int) {
    Guard(data, [&](Parser& self) { self.handler->XmlDeclaration(); });
  }
  static void XMLCALL OnDoctypeStart(void* data, const XML_Char* name, const XML_Char* systemId, const XML_Char*,
                                     int) {
    Guard(data, [&](Parser& self) {
      // A document type with only an internal subset has no system id and is let through.
      if (systemId) return self.Refuse("The document type refers to an external entity.");
      self.handler->StartDoctype(name);
    });
  }
  static void XMLCALL OnDoctypeEnd(void* data) {
    Guard(data, [&](Parser& self) { self.handler->EndDoctype(); });
  }
  static void XMLCALL OnEntityDeclaration(void* data, const XML_Char*, int, const XML_Char*, int, const XML_Char*,
                                          const XML_Char* systemId, const XML_Char*, const XML_Char*) {
    Guard(data, [&](Parser& self) {
      // Internal entities, whose text stands in the document itself, have no system id and are
      // accepted.
      if (systemId) self.Refuse("The document declares an external entity.");
    });
  }
  static int XMLCALL OnExternalEntity(XML_Parser, const XML_Char*, const XML_Char*, const XML_Char*,
                                      const XML_Char*) {
    // This value is 0, which expat takes as a failed handler, so the parse ends. No refusal is
    // recorded here; the reason then comes from expat's own error text.
    return XML_STATUS_ERROR;
  }
};

// With empty defaults a handler overrides just what it needs. CMsXmlManager ignores the CDATA
// events, yet the text inside such a section still reaches it through Characters.
void CSaxReader::Handler::StartElement(const char*, const char* const*) {}
void CSaxReader::Handler::EndElement(const char*) {}
void CSaxReader::Handler::Characters(const char*, int) {}
void CSaxReader::Handler::StartCData() {}
void CSaxReader::Handler::EndCData() {}
void CSaxReader::Handler::Comment(const char*) {}
void CSaxReader::Handler::ProcessingInstruction(const char*, const char*) {}
void CSaxReader::Handler::XmlDeclaration() {}
void CSaxReader::Handler::StartDoctype(const char*) {}
void CSaxReader::Handler::EndDoctype() {}

CSaxReader::CSaxReader(Handler& handler, int maxDepth, const char* encoding) : m_parser(std::make_unique<Parser>()) {
  m_parser->handler = &handler;
  m_parser->maxDepth = maxDepth;
  XML_Parser p = XML_ParserCreate(encoding);
  m_parser->parser = p;
  // A constructor has no result to return, so the null parser is kept and the first Parse reports
  // the failure.
  if (!p) return;
  XML_SetUserData(p, m_parser.get());
  XML_SetElementHandler(p, Parser::OnStart, Parser::OnEnd);
  XML_SetCharacterDataHandler(p, Parser::OnCharacters);
  XML_SetCdataSectionHandler(p, Parser::OnCDataStart, Parser::OnCDataEnd);
  XML_SetCommentHandler(p, Parser::OnComment);
  XML_SetProcessingInstructionHandler(p, Parser::OnProcessingInstruction);
  XML_SetXmlDeclHandler(p, Parser::OnDeclaration);
  XML_SetDoctypeDeclHandler(p, Parser::OnDoctypeStart, Parser::OnDoctypeEnd);
  XML_SetEntityDeclHandler(p, Parser::OnEntityDeclaration);
  XML_SetExternalEntityRefHandler(p, Parser::OnExternalEntity);
  XML_SetParamEntityParsing(p, XML_PARAM_ENTITY_PARSING_NEVER);
}

CSaxReader::~CSaxReader() {
  if (m_parser->parser) XML_ParserFree(m_parser->parser);
}

bool CSaxReader::Parse(const char* data, size_t size, bool last) {
  if (!m_parser->parser) {
    m_parser->failed = true;
    if (m_parser->refusal.empty()) m_parser->refusal = "The XML parser could not be created.";
    return false;
  }
  if (m_parser->failed) return false;
  // Expat takes an int length; larger inputs go in pieces.
  while (size > static_cast<size_t>(INT_MAX)) {
    // These pieces are never marked as last, because more bytes follow. An input of 5,000,000,000
    // bytes goes as two pieces of 2,147,483,647 and a rest of 705,032,706, which the call after
    // the loop takes.
    if (XML_Parse(m_parser->parser, data, INT_MAX, XML_FALSE) != XML_STATUS_OK) m_parser->failed = true;
    if (m_parser->failed) return false;
    data += INT_MAX;
    size -= INT_MAX;
  }
  // Also runs for a size of 0, so that an empty last piece can still end the document and show up
  // elements left open.
  if (XML_Parse(m_parser->parser, data, static_cast<int>(size), last ? XML_TRUE : XML_FALSE) != XML_STATUS_OK)
    m_parser->failed = true;
  return !m_parser->failed;
}

void CSaxReader::Stop(const std::string& reason) { m_parser->Refuse(reason); }

std::string CSaxReader::GetErrorReason() const {
  // The recorded reason comes first: after a stop, expat itself only knows that parsing was
  // aborted.
  if (!m_parser->refusal.empty()) return m_parser->refusal;
  if (!m_parser->parser) return {};
  const XML_LChar* text = XML_ErrorString(XML_GetErrorCode(m_parser->parser));
  // Expat has no text for "no error" and returns null, which must not go into a std::string.
  return text ? text : "";
}

long CSaxReader::GetErrorCode() const {
  return m_parser->parser ? static_cast<long>(XML_GetErrorCode(m_parser->parser)) : 0;
}

long CSaxReader::GetErrorLine() const {
  return m_parser->parser ? static_cast<long>(XML_GetCurrentLineNumber(m_parser->parser)) : 0;
}

long CSaxReader::GetErrorColumn() const {
  // Expat counts columns from 0 but lines from 1, so only the column is shifted.
  return m_parser->parser ? static_cast<long>(XML_GetCurrentColumnNumber(m_parser->parser)) + 1 : 0;
}
