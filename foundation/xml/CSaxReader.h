#pragma once
// The SAX reader that XML element files and markup texts are parsed with
// (expat underneath). It reads only the bytes it is given and refuses, like
// a malformed document, anything that could make it read elsewhere or work
// without bound: a document type with an external subset, any declared or
// referenced external entity, and elements nested deeper than its limit.
// Exceptions thrown by a handler end the parse as a failure.

#include <cstddef>
#include <memory>
#include <string>

class CSaxReader {
 public:
  // The events; every one has an empty default.
  class Handler {
   public:
    virtual ~Handler() = default;
    // Attributes: alternating names and values, ended by null.
    virtual void StartElement(const char* name, const char* const* attributes);
    virtual void EndElement(const char* name);
    virtual void Characters(const char* text, int length);
    virtual void StartCData();
    virtual void EndCData();
    virtual void Comment(const char* text);
    virtual void ProcessingInstruction(const char* target, const char* data);
    virtual void XmlDeclaration();
    virtual void StartDoctype(const char* name);
    virtual void EndDoctype();
  };

  // With an encoding, the document's own declaration of one is overridden;
  // without, it is detected (byte-order mark, declaration, else UTF-8).
  CSaxReader(Handler& handler, int maxDepth, const char* encoding = nullptr);
  ~CSaxReader();
  CSaxReader(const CSaxReader&) = delete;
  CSaxReader& operator=(const CSaxReader&) = delete;

  // Feeds the next piece of the document; `last` ends it. False once the
  // document failed; then GetErrorReason and the position say why and where.
  bool Parse(const char* data, size_t size, bool last);
  // Ends the parse as a failure, from inside a handler.
  void Stop(const std::string& reason);

  std::string GetErrorReason() const;
  long GetErrorCode() const;
  long GetErrorLine() const;
  long GetErrorColumn() const;  // counted from 1

 private:
  struct Parser;
  std::unique_ptr<Parser> m_parser;
};
