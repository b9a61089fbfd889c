#pragma once
// An event reader over expat that hands each element's start and end to
// the handler its parent chose; an element whose handler answers null is
// skipped with everything inside it. Files come from users' folders, so
// size, depth and attribute count are bounded.

#include <vector>

class IXmlReader {
 public:
  virtual ~IXmlReader() = default;
  // `attributes`: name and value alternating, ended by a null name. The
  // answer takes the element's children; null skips them.
  virtual IXmlReader* OnStartElement(const char* name, const char** attributes) = 0;
  virtual int OnEndElement(const char* name) = 0;
};

class CXmlFileParser {
 public:
  static constexpr int kChunkSize = 1048576;
  static constexpr long long kMaxFileSize = 16LL * 1048576;
  static constexpr int kMaxDepth = 64;
  static constexpr int kMaxAttributes = 64;

  CXmlFileParser();
  ~CXmlFileParser();
  CXmlFileParser(const CXmlFileParser&) = delete;
  CXmlFileParser& operator=(const CXmlFileParser&) = delete;

  // 1 when the whole file parsed without error; the events delivered
  // before an error stand.
  int ParseFile(const char* path, IXmlReader* root);

 private:
  struct Callbacks;
  void* m_parser = nullptr;
  std::vector<IXmlReader*> m_handlers;
  int m_depth = -1;
  bool m_tooDeep = false;
};
