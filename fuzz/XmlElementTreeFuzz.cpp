// Feeds arbitrary bytes to the XML element tree reader as an element file:
// the tree is read into element objects that take their attributes (text,
// numbers, flags, binary blocks) and children, written back to a second
// file and read again. An element file from outside must never crash, hang
// or make the reader grow memory without bound.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "foundation/xml/CMsXmlElement.h"
#include "foundation/xml/CMsXmlException.h"
#include "foundation/xml/CMsXmlManager.h"
#include "fuzz/FuzzScratch.h"
#include "platform/files/PathConversion.h"

namespace {

template <typename Read>
void Optional(Read read) {
  try {
    read();
  } catch (const CMsXmlException&) {
  }
}

// An element as the application defines them, every attribute optional.
class Element : public CMsXmlElement {
 public:
  explicit Element(const CString& tag, int* budget) : CMsXmlElement(tag), m_budget(budget) {}

  void ReadAttributes() override {
    // A missing attribute throws; each is optional here, so that the
    // fuzzer reaches the others and the children.
    Optional([&] { GetAttribute("name", m_name); });
    Optional([&] { GetIntAttribute("count", m_count); });
    Optional([&] { GetBoolAttribute("on", m_on); });
    Optional([&] {
      int length = 0;
      GetBinaryAttribute("data", m_data, sizeof m_data, length);
      m_length = length;
    });
  }
  void WriteAttributes() override {
    AddAttribute("name", m_name);
    AddIntAttribute("count", m_count);
    AddBoolAttribute("on", m_on);
    AddBinaryAttribute("data", m_data, m_length);
  }
  IMsXmlElement* CreateChild(const CString& tag) override {
    if (*m_budget <= 0 || tag == "refused") return nullptr;
    --*m_budget;
    m_children.push_back(std::make_unique<Element>(tag, m_budget));
    return m_children.back().get();
  }
  void WriteChildren() override {
    for (auto& child : m_children) WriteChild(child.get());
  }

 private:
  int* m_budget;
  CString m_name;
  int m_count = 0;
  bool m_on = false;
  BYTE m_data[64] = {};
  int m_length = 0;
  std::vector<std::unique_ptr<Element>> m_children;
};

const std::filesystem::path& Folder() {
  static const std::filesystem::path folder = fuzz::ScratchFolder("lumira-fuzz-xml-tree");
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::WriteBytes(Folder() / "in.xml", data, size);
  static const CString in(platform::ToDrivePath((Folder() / "in.xml").string()).c_str());
  static const CString out(platform::ToDrivePath((Folder() / "out.xml").string()).c_str());
  int budget = 10000;
  Element root("root", &budget);
  CMsXmlManager manager;
  if (!manager.ReadFile(in, &root)) return 0;
  if (!manager.WriteFile(out, &root)) return 0;
  int againBudget = 10000;
  Element again("root", &againBudget);
  CMsXmlManager second;
  if (!second.ReadFile(out, &again)) __builtin_trap();  // what was written must read back
  return 0;
}
