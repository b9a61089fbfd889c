#include "export/devices/CXmlFileParser.h"

#include <expat.h>

#include <vector>

#include "platform/files/FileApi.h"

struct CXmlFileParser::Callbacks {
  static void XMLCALL OnStart(void* data, const XML_Char* name, const XML_Char** attributes) {
    auto* self = static_cast<CXmlFileParser*>(data);
    ++self->m_depth;
    if (self->m_depth >= kMaxDepth || XML_GetSpecifiedAttributeCount(static_cast<XML_Parser>(self->m_parser)) >
                                          2 * kMaxAttributes) {
      self->m_tooDeep = true;
      XML_StopParser(static_cast<XML_Parser>(self->m_parser), XML_FALSE);
      return;
    }
    const size_t depth = static_cast<size_t>(self->m_depth);
    if (self->m_handlers.size() < depth + 2) self->m_handlers.resize(depth + 2, nullptr);
    IXmlReader* handler = self->m_handlers[depth];
    self->m_handlers[depth + 1] = handler ? handler->OnStartElement(name, attributes) : nullptr;
  }

  static void XMLCALL OnEnd(void* data, const XML_Char* name) {
    auto* self = static_cast<CXmlFileParser*>(data);
    if (self->m_depth >= 0 && static_cast<size_t>(self->m_depth) < self->m_handlers.size())
      if (IXmlReader* handler = self->m_handlers[static_cast<size_t>(self->m_depth)]) handler->OnEndElement(name);
    --self->m_depth;
  }
};

CXmlFileParser::CXmlFileParser() { m_handlers.reserve(10); }

CXmlFileParser::~CXmlFileParser() {
  if (m_parser) XML_ParserFree(static_cast<XML_Parser>(m_parser));
}

int CXmlFileParser::ParseFile(const char* path, IXmlReader* root) {
  if (!m_parser) m_parser = XML_ParserCreate(nullptr);
  if (!m_parser) return 0;
  auto parser = static_cast<XML_Parser>(m_parser);
  XML_ParserReset(parser, nullptr);
  XML_SetUserData(parser, this);
  XML_SetElementHandler(parser, Callbacks::OnStart, Callbacks::OnEnd);
  m_depth = -1;
  m_tooDeep = false;
  m_handlers.assign(1, root);

  HANDLE file = CreateFile(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 0;
  LARGE_INTEGER size{};
  int result = 0;
  if (GetFileSizeEx(file, &size) && size.QuadPart > 0 && size.QuadPart <= kMaxFileSize) {
    std::vector<char> buffer(static_cast<size_t>(size.QuadPart < kChunkSize ? size.QuadPart : kChunkSize));
    long long remaining = size.QuadPart;
    bool parsed = false, failed = false;
    DWORD read = 0;
    // The file's size bounds the reading even when it grows meanwhile.
    while (remaining > 0 && ReadFile(file, buffer.data(), static_cast<DWORD>(buffer.size()), &read, nullptr) &&
           read > 0) {
      remaining -= read;
      const bool last = remaining <= 0;
      if (XML_Parse(parser, buffer.data(), static_cast<int>(read), last) != XML_STATUS_OK) {
        failed = true;
        break;
      }
      parsed = true;
    }
    result = parsed && !failed && !m_tooDeep && remaining <= 0 ? 1 : 0;
  }
  CloseHandle(file);
  m_handlers.clear();
  return result;
}
