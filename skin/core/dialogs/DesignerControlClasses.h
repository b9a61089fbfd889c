#pragma once
// The control classes a dialog designer can make from a dialog ini file,
// one row each: how to make the object, how to turn the class's skin
// template into its creation record, which option bits mean create,
// subclass and move, how much entry text the record holds, which event is
// fired before the creation, and the creation itself. A class that has no
// row yet is treated like a type the designer does not know.

#include <cstddef>
#include <memory>
#include <string>

#include "platform/base/WinTypes.h"

class CWnd;
struct tagsRVTemplate;

// The creation record fields the designer sets over the template's values.
struct RVDesignerRecordFields {
  DWORD* options = nullptr;
  DWORD* style = nullptr;
  RECT* rect = nullptr;
  char* text = nullptr;  // null: the class takes no entry text
  size_t textSize = 0;
};

enum class RVDesignerEvent { None, Button, Label, Edit, Slider };

struct RVDesignerClass {
  const char* type;
  CWnd* (*make)();
  // The class's creation record from a template of the class; null when
  // the template is of another class. A row without it makes objects only.
  std::unique_ptr<tagsRVTemplate> (*makeRecord)(const tagsRVTemplate& templ);
  RVDesignerRecordFields (*fields)(tagsRVTemplate& record);
  DWORD createBit;
  DWORD subclassBit;
  DWORD moveBit;
  RVDesignerEvent event;
  bool (*createFromTemplate)(CWnd* control, tagsRVTemplate& record, CWnd* parent, int id);
  bool appliesExStyle;
};

// The row of a type: `ignoreCase` for making objects, byte-exact for creating.
const RVDesignerClass* FindDesignerClass(const std::string& type, bool ignoreCase);
