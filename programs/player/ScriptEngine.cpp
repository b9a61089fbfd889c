#include "programs/player/ScriptEngine.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <ctime>
#include <string_view>
#include <unordered_map>

#include "platform/base/NoCase.h"
#include "platform/mfc/CFileDialog.h"
#include "platform/user/User.h"
#include "programs/player/AttrTypes.h"
#include "programs/player/AttributeStore.h"
#include "programs/player/ElementClass.h"
#include "programs/player/ElementObject.h"
#include "programs/player/MemoryBlock.h"
#include "programs/player/Player.h"
#include "programs/player/PlayerSystem.h"
#include "programs/player/PresentationClasses.h"
#include "programs/player/PresentationInput.h"
#include "programs/player/ScriptErrorDialog.h"
#include "programs/player/ScriptInternals.h"
#include "programs/player/ScriptPlaces.h"
#include "programs/player/ScriptLexer.h"
#include "programs/player/TextRoutines.h"

namespace script {
namespace {

constexpr int kEndOfRun = 1;
constexpr int kScriptEngineScriptTimerKind = 1;
constexpr LONG kIgnoreErrors = 0x10;

enum Keyword : int {
  kKwInt = 0x00,
  kKwString = 0x01,
  kKwIf = 0x02,
  kKwThen = 0x03,
  kKwElse = 0x04,
  kKwEndif = 0x05,
  kKwFor = 0x06,
  kKwTo = 0x07,
  kKwStep = 0x08,
  kKwNext = 0x09,
  kKwSwitch = 0x0A,
  kKwCase = 0x0B,
  kKwEndcase = 0x0C,
  kKwRem = 0x0D,
  kKwFloat = 0x0E,
  kKwInclude = 0x0F,
};

struct KeywordName {
  const char* name;
  int code;
};
constexpr KeywordName kKeywords[] = {
    {"int", kKwInt},       {"string", kKwString}, {"if", kKwIf},           {"then", kKwThen},
    {"else", kKwElse},     {"endif", kKwEndif},   {"switch", kKwSwitch},   {"case", kKwCase},
    {"endcase", kKwEndcase}, {"for", kKwFor},     {"to", kKwTo},           {"step", kKwStep},
    {"next", kKwNext},     {"rem", kKwRem},       {"float", kKwFloat},     {"include", kKwInclude},
};

constexpr int kTokCommand = 0x0600;
constexpr int kTokFunction = 0x0800;
constexpr int kTokKeyword = 0x0400;
constexpr int kTokVariable = 0x0700;
constexpr int kTokMethod = 0x0500;
constexpr int kTokPropertyInt = 0x0101;
constexpr int kTokPropertyString = 0x0102;
constexpr int kTokPropertyRecord = 0x0106;

// Property types of the element classes' tables.
enum PropertyType : int { kPropInt = 1, kPropString = 2, kPropX = 3, kPropY = 4, kPropBinary = 5 };

struct PropertyField {
  const char* name;
  int type;
  int index;
};

struct StoredProperty {
  const char* name;
  DWORD tag;  // 0: any class
  int type;
  int attribute;
  DWORD kind = 0;  // a field of a record attribute of this kind
  const PropertyField* fields = nullptr;
  int fieldCount = 0;
  bool perLanguage = false;
};

constexpr PropertyField kBorderFields[] = {
    {"width", kPropX, 3}, {"type", kPropInt, 0}, {"innercolor", kPropInt, 1}, {"outercolor", kPropInt, 2}};
constexpr PropertyField kCircleFields[] = {
    {"centerx", kPropX, 0}, {"centery", kPropY, 1}, {"radiusa", kPropX, 2}, {"radiusb", kPropY, 3}};
constexpr PropertyField kFontFields[] = {{"size", kPropInt, 0},    {"name", kPropString, 1}, {"charset", kPropInt, 2},
                                         {"style", kPropInt, 3},   {"width", kPropInt, 4},   {"kerning", kPropInt, 5}};

const StoredProperty kUnivStored[] = {
    {"left", 0, kPropX, 0},
    {"top", 0, kPropY, 1},
    {"width", 0, kPropX, 9},
    {"height", 0, kPropY, 10},
    {"bgcolor", 0, kPropInt, 5},
    {"title", 0, kPropString, 6},
    {"border", 0, 0, 4, kKindBorder, kBorderFields, 4},
    {"tooltip", 0, kPropString, 8, kKindLanguageText, nullptr, 0, true},
    {"circle", 0, 0, 2, kKindShape, kCircleFields, 4},
};
const StoredProperty kApplStored[] = {
    {"version", 0, kPropInt, 22},      {"author", 0, kPropString, 12}, {"creationdate", 0, kPropString, 13},
    {"width", 0, kPropInt, 9},         {"height", 0, kPropInt, 10},
};
const StoredProperty kTextStored[] = {
    {"shadowcolor", kTagTEXT, kPropInt, 17}, {"shadowx", kTagTEXT, kPropX, 18},    {"shadowy", kTagTEXT, kPropY, 19},
    {"leftspace", kTagTEXT, kPropX, 15},     {"rightspace", kTagTEXT, kPropX, 20}, {"topspace", kTagTEXT, kPropY, 16},
    {"bottomspace", kTagTEXT, kPropY, 21},   {"alignment", kTagTEXT, kPropInt, 13}, {"linespace", kTagTEXT, kPropY, 14},
    {"text", kTagTEXT, kPropString, 22, kKindLanguageText, nullptr, 0, true},
    {"font", kTagTEXT, 0, 12, kKindFont, kFontFields, 6},
    {"originx", kTagTEXT, kPropX, 24},       {"originy", kTagTEXT, kPropY, 25},
};
const StoredProperty kImagStored[] = {
    {"originx", kTagIMAG, kPropInt, 12}, {"originy", kTagIMAG, kPropInt, 13}, {"imageflags", kTagIMAG, kPropInt, 11},
    {"source", kTagIMAG, kPropString, 22}, {"image", kTagIMAG, kPropBinary, 22},
};

struct StoredTable {
  const StoredProperty* entries;
  size_t count;
};

StoredTable ClassStored(DWORD tag) {
  if (tag == kTagAPPL) return {kApplStored, std::size(kApplStored)};
  if (tag == kTagTEXT) return {kTextStored, std::size(kTextStored)};
  if (tag == kTagIMAG) return {kImagStored, std::size(kImagStored)};
  return {nullptr, 0};
}

// Names that cannot stand in a dictionary start with no letter A-Z.
bool DictionaryName(const std::string& name) {
  return !name.empty() && std::isalpha(static_cast<unsigned char>(std::toupper(static_cast<unsigned char>(name[0])))) &&
         static_cast<unsigned char>(name[0]) < 0x80;
}

struct Token {
  int code = 0;
  size_t start = 0;
  ScriptValue value;
  const Builtin* builtin = nullptr;
  int keyword = -1;
  Variable* variable = nullptr;
  size_t index = 0;
  ElementObject* object = nullptr;
  int objectSerial = -1;
  const StoredProperty* stored = nullptr;
  const PropertyField* field = nullptr;
  int languageIndex = -1;
  const ObjectProperty* accessor = nullptr;
  const ObjectMethod* method = nullptr;
  bool language = false;  // the presentation's `language`
};

int Budget(Run& run) { return ++run.tokens > run.context->tokenBudget ? kScriptStepsSpent : 0; }

int Raw(Run& run, size_t position, RawToken* token) {
  if (const int spent = Budget(run)) return spent;
  *token = ReadRawToken(run.text, position);
  return 0;
}

bool IsLexicalError(int code) { return code >= kTokUnfinishedString && code <= kTokTooLong; }

std::string Lowered(const std::string& name) {
  std::string lowered = name;
  for (char& c : lowered) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lowered;
}

// The dictionaries ignore case; each is made once, on first use.
using Dictionary = std::unordered_map<std::string, const Builtin*>;
Dictionary MakeDictionary(const std::vector<Builtin>& table) {
  Dictionary dictionary;
  for (const Builtin& entry : table) dictionary.emplace(Lowered(entry.name), &entry);
  return dictionary;
}

int g_pluginVersion = 0;

const Builtin* FindBuiltin(const std::vector<Builtin>& table, const std::string& name) {
  static const Dictionary commands = MakeDictionary(Commands());
  static const Dictionary functions = MakeDictionary(Functions());
  if (&table == &Commands()) {
    const auto found = commands.find(Lowered(name));
    return found != commands.end() ? found->second : nullptr;
  }
  // Plug-in functions come before the built-ins, a later library's before
  // an earlier one's.
  static Dictionary plugins;
  static int pluginsMade = 0;
  if (pluginsMade != g_pluginVersion) {
    plugins.clear();
    for (const Builtin& entry : PluginFunctions()) plugins[Lowered(entry.name)] = &entry;
    pluginsMade = g_pluginVersion;
  }
  const std::string lowered = Lowered(name);
  if (const auto found = plugins.find(lowered); found != plugins.end()) return found->second;
  const auto found = functions.find(lowered);
  return found != functions.end() ? found->second : nullptr;
}

int FindKeyword(const std::string& name) {
  if (name.size() > 7) return -1;
  for (const KeywordName& entry : kKeywords) {
    if (ascii::EqualNoCase(name, entry.name)) return entry.code;
  }
  return -1;
}

LONG DesignWidth(Player* player) {
  DesignSize size;
  GetDesignSize(player, &size);
  return size.width > 0 ? size.width : 640;
}
LONG DesignHeight(Player* player) {
  DesignSize size;
  GetDesignSize(player, &size);
  return size.height > 0 ? size.height : 480;
}

int32_t ToPixels(Player* player, int type, LONG stored) {
  const int64_t design = type == kPropX ? DesignWidth(player) : DesignHeight(player);
  return static_cast<int32_t>((static_cast<int64_t>(stored) * design + 0x8000) >> 16);
}
LONG FromPixels(Player* player, int type, int32_t pixels) {
  const int64_t design = type == kPropX ? DesignWidth(player) : DesignHeight(player);
  return static_cast<LONG>((static_cast<int64_t>(pixels) * 65536) / design);
}

int LanguagePosition(Player* player, std::string_view wanted) {
  DWORD count = 0;
  const BYTE* bytes = CountedBytes(GetAttr(player->rootRecord(), 19), &count);
  if (bytes == nullptr) return -1;
  int position = 0;
  DWORD at = 0;
  while (at < count) {
    const BYTE* zero = static_cast<const BYTE*>(std::memchr(bytes + at, 0, count - at));
    const DWORD length = zero != nullptr ? static_cast<DWORD>(zero - (bytes + at)) : count - at;
    if (length > 0) {
      const std::string name(reinterpret_cast<const char*>(bytes + at), length);
      if (ascii::EqualNoCase(wanted, name.c_str())) return position;
      ++position;
    }
    at += length + 1;
  }
  return -1;
}

struct NameSearch {
  std::string name;
  DWORD tag;
  ElementObject* found = nullptr;
};

ElementObject* FindElementByName(Player* player, const std::string& name, DWORD tag) {
  NameSearch search{name, tag};
  VisitObjects(
      player,
      [](ElementObject* object, void* data) {
        auto* s = static_cast<NameSearch*>(data);
        if (s->found != nullptr || object->record == nullptr) return 1;
        if (s->tag != 0 && object->tag != s->tag) return 1;
        if (GetAttr(object->record, 6) == nullptr) return 1;
        if (ascii::EqualNoCase(s->name, BlobText(GetAttr(object->record, 6)).c_str())) s->found = object;
        return 1;
      },
      &search, 7);
  return search.found;
}

std::string ElementName(ElementObject* object) {
  return object != nullptr && object->record != nullptr ? BlobText(GetAttr(object->record, 6)) : std::string();
}

// Declared below: expressions and name resolution call each other.
int Evaluate(Run& run, size_t& pos, int terminator, int wanted, ScriptValue* out);
int ReadToken(Run& run, size_t& pos, Token* token);

int ReadArguments(Run& run, size_t& pos, const std::vector<int>& types, Arguments* arguments) {
  arguments->values.assign(types.size(), ScriptValue{});
  arguments->given.assign(types.size(), false);
  for (size_t i = 0; i < types.size(); ++i) {
    ScriptValue value;
    const int wanted = types[i] == kValueInt || types[i] == kValueString ? types[i] : kValueAny;
    const int status = Evaluate(run, pos, kTokComma, wanted, &value);
    if (status == 0) {
      arguments->values[i] = std::move(value);
      arguments->given[i] = true;
    } else if (status != 21239) {
      return status;
    }
    RawToken next;
    if (const int spent = Raw(run, pos, &next)) return spent;
    if (next.code == kTokEndOfLine || next.code == kTokClose || next.code == kTokEndOfText) break;
    pos = next.end;
  }
  return 0;
}

int CallFunction(Run& run, size_t& pos, const Builtin* function, ScriptValue* result) {
  if (PeekClass(run.text, &pos, 7) != 0) return 21232;
  if (++run.depth > kMaxExpressionDepth) {
    --run.depth;
    return 21238;
  }
  Arguments arguments;
  int status = ReadArguments(run, pos, function->argumentTypes, &arguments);
  --run.depth;
  if (status != 0) return status;
  if (PeekClass(run.text, &pos, 8) != 0) return 21233;
  *result = ScriptValue{};
  if (function->resultType != kValueAny) result->type = function->resultType;
  status = function->handler != nullptr ? function->handler(run, arguments, result)
                                        : CallPluginFunction(function, arguments, result);
  if (function->resultType != kValueAny) result->type = function->resultType;
  if (result->type == kValueString && result->text.size() >= kScriptTextLimit) result->text.resize(kScriptTextLimit - 1);
  return status;
}

int ReadIndex(Run& run, size_t& pos, int32_t* index) {
  ScriptValue value;
  const int status = Evaluate(run, pos, kTokCloseBracket, kValueInt, &value);
  if (status != 0) return status;
  if (PeekClass(run.text, &pos, 21) != 0) return 21247;
  *index = value.number;
  return 0;
}

void LoadVariable(Token* token) {
  Variable& v = *token->variable;
  token->value = ScriptValue{};
  token->value.type = v.type;
  if (v.type == kValueInt) token->value.number = v.ints[token->index];
  else if (v.type == kValueFloat) token->value.real = v.reals[token->index];
  else token->value.text = v.texts[token->index];
}

int ResolveVariable(Run& run, size_t& pos, Variable* variable, Token* token) {
  size_t index = 0;
  for (size_t d = 0; d < variable->dims.size(); ++d) {
    if (PeekClass(run.text, &pos, 20) != 0) return 21245;
    int32_t at = 0;
    if (const int status = ReadIndex(run, pos, &at)) return status;
    if (at < 0 || at >= variable->dims[d]) return 21246;
    index = index * static_cast<size_t>(variable->dims[d]) + static_cast<size_t>(at);
  }
  size_t probe = pos;
  if (PeekClass(run.text, &probe, 20) == 0) return 21245;
  token->variable = variable;
  token->index = index;
  token->code = kTokVariable | variable->type;
  LoadVariable(token);
  return 0;
}

int ReadStored(Run& run, ElementObject* object, const StoredProperty* property, const PropertyField* field,
               int languageIndex, Token* token) {
  const BYTE* record = object->record;
  if (property->kind == 0) {
    switch (property->type) {
      case kPropInt: token->value = ScriptValue::Int(GetAttrInt(record, property->attribute, 0)); break;
      case kPropX:
      case kPropY:
        token->value = ScriptValue::Int(ToPixels(run.player, property->type, GetAttrInt(record, property->attribute, 0)));
        break;
      case kPropString: token->value = ScriptValue::String(BlobText(GetAttr(record, property->attribute))); break;
      default: token->code = kTokPropertyRecord; return 0;
    }
    token->code = property->type == kPropString ? kTokPropertyString : kTokPropertyInt;
    return 0;
  }
  const BYTE* nested = GetAttr(record, property->attribute);
  if (field == nullptr && languageIndex < 0) {
    token->code = kTokPropertyRecord;
    return 0;
  }
  const int index = field != nullptr ? field->index : languageIndex;
  const int type = field != nullptr ? field->type : kPropString;
  if (type == kPropString) {
    token->value = ScriptValue::String(nested != nullptr ? BlobText(GetRecordAttr(nested, index, property->kind)) : "");
    token->code = kTokPropertyString;
  } else {
    const LONG stored = nested != nullptr ? GetRecordAttrInt(nested, index, property->kind, 0) : 0;
    token->value = ScriptValue::Int(type == kPropInt ? stored : ToPixels(run.player, type, stored));
    token->code = kTokPropertyInt;
  }
  return 0;
}

int ResolveElement(Run& run, size_t& pos, ElementObject* object, Token* token) {
  if (PeekClass(run.text, &pos, 10) != 0) return 21235;
  RawToken member;
  if (const int spent = Raw(run, pos, &member)) return spent;
  if (member.code != kTokName) return 21236;
  pos = member.end;
  token->object = object;
  token->objectSerial = object->serial;
  // Methods first, the class's own then the common ones.
  for (const ElementClass* ops : {object->classOps, object->baseOps}) {
    MethodTable methods{};
    if (ops == nullptr || ops->methodTable(object, &methods) != S_OK) continue;
    for (int i = 0; i < methods.count; ++i) {
      if (ascii::EqualNoCase(member.text, methods.entries[i].name)) {
        token->method = &methods.entries[i];
        token->code = kTokMethod;
        return 0;
      }
    }
  }
  if (object->tag == kTagAPPL && ascii::EqualNoCase(member.text, "language")) {
    token->language = true;
    token->value = ScriptValue::String(CurrentLanguageName(run.player));
    token->code = kTokPropertyString;
    return 0;
  }
  const StoredTable own = ClassStored(object->tag);
  const StoredTable tables[] = {own, {kUnivStored, std::size(kUnivStored)}};
  for (int pass = 0; pass < 2; ++pass) {
    const StoredTable& table = tables[pass];
    for (size_t i = 0; i < table.count; ++i) {
      const StoredProperty* property = &table.entries[i];
      if (!ascii::EqualNoCase(member.text, property->name)) continue;
      if (property->tag != 0 && property->tag != object->tag) return 2305;
      token->stored = property;
      const PropertyField* field = nullptr;
      int languageIndex = -1;
      size_t probe = pos;
      if (property->kind != 0 && PeekClass(run.text, &probe, 10) == 0) {
        RawToken name;
        if (const int spent = Raw(run, probe, &name)) return spent;
        if (name.code != kTokName) return 2563;
        if (property->perLanguage) {
          languageIndex = LanguagePosition(run.player, name.text);
          if (languageIndex < 0) return 2563;
        } else {
          for (int f = 0; f < property->fieldCount; ++f) {
            if (ascii::EqualNoCase(name.text, property->fields[f].name)) field = &property->fields[f];
          }
          if (field == nullptr) return 2563;
        }
        pos = name.end;
      }
      token->field = field;
      token->languageIndex = languageIndex;
      return ReadStored(run, object, property, field, languageIndex, token);
    }
    // The accessor properties of the class's table, then the common ones.
    const ElementClass* ops = pass == 0 ? object->classOps : object->baseOps;
    PropertyTable accessors{};
    if (ops == nullptr || ops->propertyTable(object, &accessors) != S_OK) continue;
    for (int i = 0; i < accessors.count; ++i) {
      if (ascii::EqualNoCase(member.text, accessors.entries[i].name)) {
        token->accessor = &accessors.entries[i];
        token->value = ScriptValue::Int(accessors.entries[i].get(object));
        token->code = kTokPropertyInt;
        return 0;
      }
    }
  }
  return 21237;
}

int ReadToken(Run& run, size_t& pos, Token* token) {
  *token = Token{};
  RawToken raw;
  if (const int spent = Raw(run, pos, &raw)) return spent;
  token->start = pos;
  pos = raw.end;
  if (IsLexicalError(raw.code)) return raw.code;
  token->code = raw.code;
  if (raw.code == kTokInt) {
    token->value = ScriptValue::Int(raw.number);
    return 0;
  }
  if (raw.code == kTokFloat) {
    token->value = ScriptValue::Float(raw.real);
    return 0;
  }
  if (raw.code == kTokString) {
    token->value = ScriptValue::String(std::move(raw.text));
    return 0;
  }
  if (raw.code != kTokName) return 0;
  const std::string& name = raw.text;
  if (DictionaryName(name)) {
    if (const Builtin* command = FindBuiltin(Commands(), name)) {
      token->builtin = command;
      token->code = kTokCommand;
      return 0;
    }
    if (const Builtin* function = FindBuiltin(Functions(), name)) {
      token->builtin = function;
      if (const int status = CallFunction(run, pos, function, &token->value)) return status;
      token->code = kTokFunction | token->value.type;
      return 0;
    }
    const int keyword = FindKeyword(name);
    if (keyword >= 0) {
      token->keyword = keyword;
      token->code = kTokKeyword | keyword;
      return 0;
    }
  }
  auto variable = run.context->variables.find(name);
  if (variable != run.context->variables.end()) return ResolveVariable(run, pos, &variable->second, token);
  ElementObject* object = nullptr;
  if (ascii::EqualNoCase(name, "element")) {
    if (PeekClass(run.text, &pos, 7) != 0) return 21232;
    ScriptValue which;
    if (const int status = Evaluate(run, pos, kTokClose, kValueString, &which)) return status;
    if (PeekClass(run.text, &pos, 8) != 0) return 21233;
    object = FindElementByName(run.player, which.text, 0);
    if (object == nullptr) return 21250;
  } else if (ascii::EqualNoCase(name, "this")) {
    object = run.Element();
    if (object == nullptr) return 21251;
  } else if (ascii::EqualNoCase(name, "main")) {
    object = run.player->appObject;
    if (object == nullptr) return 21251;
  } else {
    object = FindElementByName(run.player, name, 0);
  }
  if (object == nullptr) {
    token->code = kTokName;
    token->value = ScriptValue::String(name);
    return 0;
  }
  return ResolveElement(run, pos, object, token);
}

// ---- expressions -------------------------------------------------------

bool Numeric(int type) { return type == kValueInt || type == kValueFloat || type == kValueDate || type == kValueTime; }
bool Dated(int type) { return type == kValueDate || type == kValueTime; }

long double AsReal(const ScriptValue& v) {
  if (v.type == kValueInt) return v.number;
  if (v.type == kValueFloat) return v.real;
  return static_cast<long double>(v.count);
}

int Compare(const ScriptValue& a, const ScriptValue& b, int op, int32_t* result) {
  int order = 0;
  if (a.type == kValueInt && b.type == kValueInt) {
    order = a.number < b.number ? -1 : a.number > b.number ? 1 : 0;
  } else if ((a.type == kValueFloat && Numeric(b.type)) || (b.type == kValueFloat && Numeric(a.type))) {
    const long double x = AsReal(a), y = AsReal(b);
    order = x < y ? -1 : x > y ? 1 : 0;
  } else if (a.type == kValueString || b.type == kValueString) {
    const int c = std::strcoll(ValueText(a).c_str(), ValueText(b).c_str());
    order = c < 0 ? -1 : c > 0 ? 1 : 0;
  } else {
    return 21253;
  }
  switch (op) {
    case kTokEqual: *result = order == 0; break;
    case kTokNotEqual: *result = order != 0; break;
    case kTokGreater: *result = order > 0; break;
    case kTokLess: *result = order < 0; break;
    case kTokGreaterEqual: *result = order >= 0; break;
    default: *result = order <= 0; break;
  }
  return 0;
}

constexpr int64_t kTicksPerSecond = 10'000'000;
constexpr int64_t kTicksPerDay = 86'400 * kTicksPerSecond;

int AddValues(ScriptValue* a, const ScriptValue& b, bool subtract) {
  if (a->type == kValueInt && b.type == kValueInt) {
    int32_t out = 0;
    if (subtract ? __builtin_sub_overflow(a->number, b.number, &out) : __builtin_add_overflow(a->number, b.number, &out))
      return 21203;
    a->number = out;
    return 0;
  }
  if ((a->type == kValueFloat && Numeric(b.type)) || (b.type == kValueFloat && Numeric(a->type))) {
    const long double x = AsReal(*a), y = AsReal(b);
    *a = ScriptValue::Float(subtract ? x - y : x + y);
    return 0;
  }
  if (a->type == kValueString || b.type == kValueString) {
    if (subtract) return 21253;
    *a = ScriptValue::String(ValueText(*a) + ValueText(b));
    return 0;
  }
  // A date counts whole days, a time whole seconds; the left operand less
  // the right.
  if (Dated(a->type) || Dated(b.type)) {
    const int type = Dated(a->type) ? a->type : b.type;
    if (b.type == kValueDate && a->type == kValueTime) return 21253;
    if (a->type == kValueInt && subtract) return 21253;
    const int64_t unit = type == kValueDate ? kTicksPerDay : kTicksPerSecond;
    const int64_t x = a->type == kValueInt ? a->number * unit : a->count;
    const int64_t y = b.type == kValueInt ? b.number * unit : b.count;
    int64_t out = 0;
    if (subtract ? __builtin_sub_overflow(x, y, &out) : __builtin_add_overflow(x, y, &out)) return 21203;
    *a = ScriptValue{};
    a->type = type;
    a->count = out;
    return 0;
  }
  return 21253;
}

int MultiplyValues(ScriptValue* a, const ScriptValue& b, int op) {
  if (a->type == kValueString || b.type == kValueString) return 21253;
  if (a->type == kValueInt && b.type == kValueInt) {
    const int32_t x = a->number, y = b.number;
    switch (op) {
      case kTokTimes:
        if (__builtin_mul_overflow(x, y, &a->number)) return 21203;
        return 0;
      case kTokDivide:
        if (y == 0) return 21204;
        if (x == INT32_MIN && y == -1) return 21203;
        a->number = x / y;
        return 0;
      case kTokShiftLeft: {
        const int n = y & 31;
        if (n == 0) return 0;
        if ((static_cast<uint32_t>(x) >> (32 - n)) & 1u) return 21203;
        a->number = static_cast<int32_t>(static_cast<uint32_t>(x) << n);
        return 0;
      }
      default: {
        const int n = y & 31;
        if (n == 0) return 0;
        if ((static_cast<uint32_t>(x) >> (n - 1)) & 1u) return 21203;
        a->number = x >> n;
        return 0;
      }
    }
  }
  if ((a->type == kValueFloat && Numeric(b.type)) || (b.type == kValueFloat && Numeric(a->type))) {
    if (op == kTokShiftLeft || op == kTokShiftRight) return 21238;
    const long double x = AsReal(*a), y = AsReal(b);
    if (op == kTokDivide && y == 0) return 21204;
    *a = ScriptValue::Float(op == kTokTimes ? x * y : x / y);
    return 0;
  }
  return 21253;
}

int Level1(Run& run, size_t& pos, int terminator, ScriptValue* out);

int Level5(Run& run, size_t& pos, int terminator, ScriptValue* out) {
  bool negate = false;
  Token token;
  for (;;) {
    const size_t before = pos;
    if (const int status = ReadToken(run, pos, &token)) return status;
    if (token.code == kTokPlus) continue;
    if (token.code == kTokMinus) {
      negate = !negate;
      continue;
    }
    if (token.code == kTokEndOfLine || token.code == kTokEndOfText || token.code == terminator ||
        token.code == kTokClose) {
      pos = before;
      return 21239;
    }
    break;
  }
  if (token.code == kTokOpen) {
    if (++run.depth > kMaxExpressionDepth) {
      --run.depth;
      return 21238;
    }
    const int status = Level1(run, pos, kTokClose, out);
    --run.depth;
    if (status != 0) return status;
    if (PeekClass(run.text, &pos, 8) != 0) return 21233;
  } else if (token.code == kTokInt || token.code == kTokFloat || token.code == kTokString ||
             (token.code & 0xFF00) == kTokVariable || (token.code & 0xFF00) == kTokFunction ||
             token.code == kTokPropertyInt || token.code == kTokPropertyString) {
    *out = std::move(token.value);
  } else if (token.code == kTokName) {
    return 2304;
  } else {
    return 21238;
  }
  if (negate) {
    if (out->type == kValueInt) {
      out->number = static_cast<int32_t>(0u - static_cast<uint32_t>(out->number));
    } else if (out->type == kValueFloat) {
      out->real = -out->real;
    } else {
      return 21253;
    }
  }
  return 0;
}

// Looks at the operator after an operand without evaluating anything.
int PeekOperator(Run& run, size_t pos, RawToken* next) { return Raw(run, pos, next); }

int Level4(Run& run, size_t& pos, int terminator, ScriptValue* out) {
  if (const int status = Level5(run, pos, terminator, out)) return status;
  for (;;) {
    RawToken next;
    if (const int spent = PeekOperator(run, pos, &next)) return spent;
    if (next.code != kTokTimes && next.code != kTokDivide && next.code != kTokShiftLeft && next.code != kTokShiftRight)
      return 0;
    pos = next.end;
    ScriptValue right;
    if (const int status = Level5(run, pos, terminator, &right)) return status == 21239 ? 21238 : status;
    if (const int status = MultiplyValues(out, right, next.code)) return status;
  }
}

int Level3(Run& run, size_t& pos, int terminator, ScriptValue* out) {
  if (const int status = Level4(run, pos, terminator, out)) return status;
  for (;;) {
    RawToken next;
    if (const int spent = PeekOperator(run, pos, &next)) return spent;
    if (next.code != kTokPlus && next.code != kTokMinus) return 0;
    pos = next.end;
    ScriptValue right;
    if (const int status = Level4(run, pos, terminator, &right)) return status == 21239 ? 21238 : status;
    if (const int status = AddValues(out, right, next.code == kTokMinus)) return status;
  }
}

int Level2(Run& run, size_t& pos, int terminator, ScriptValue* out) {
  if (const int status = Level3(run, pos, terminator, out)) return status;
  for (;;) {
    RawToken next;
    if (const int spent = PeekOperator(run, pos, &next)) return spent;
    if (next.code < kTokEqual || next.code > kTokLess) return 0;
    pos = next.end;
    ScriptValue right;
    if (const int status = Level3(run, pos, terminator, &right)) return status == 21239 ? 21238 : status;
    int32_t result = 0;
    if (const int status = Compare(*out, right, next.code, &result)) return status;
    *out = ScriptValue::Int(result);
  }
}

int Level1(Run& run, size_t& pos, int terminator, ScriptValue* out) {
  if (const int status = Level2(run, pos, terminator, out)) return status;
  for (;;) {
    RawToken next;
    if (const int spent = PeekOperator(run, pos, &next)) return spent;
    if (next.code != kTokAnd && next.code != kTokOr) return 0;
    pos = next.end;
    ScriptValue right;
    if (const int status = Level2(run, pos, terminator, &right)) return status == 21239 ? 21238 : status;
    if (out->type != kValueInt || right.type != kValueInt) return 21253;
    const bool a = out->number != 0, b = right.number != 0;
    *out = ScriptValue::Int(next.code == kTokAnd ? (a && b) : (a || b));
  }
}

int Evaluate(Run& run, size_t& pos, int terminator, int wanted, ScriptValue* out) {
  const size_t begin = pos;
  *out = ScriptValue{};
  const int status = Level1(run, pos, terminator, out);
  if (status == 21239) pos = begin;
  if (status != 0) return status;
  return ConvertValue(out, wanted);
}

// ---- statements --------------------------------------------------------

int LineMustEnd(Run& run, size_t& pos, int error) {
  RawToken next;
  if (const int spent = Raw(run, pos, &next)) return spent;
  if (next.code == kTokEndOfLine) {
    pos = next.end;
    return 0;
  }
  return next.code == kTokEndOfText ? 0 : error;
}

// Skips tokens to the keyword that ends a branch at depth 0, counting the
// nested structures that `open` and `close` begin and end; the position is
// left before the keyword found.
int SkipTo(Run& run, size_t& pos, int open, int close, std::initializer_list<int> stops, int endOfText, int* found) {
  int depth = 0;
  for (;;) {
    RawToken raw;
    if (const int spent = Raw(run, pos, &raw)) return spent;
    if (raw.code == kTokEndOfText) return endOfText;
    if (IsLexicalError(raw.code)) return raw.code;
    const size_t before = pos;
    pos = raw.end;
    if (raw.code != kTokName) continue;
    const int keyword = DictionaryName(raw.text) ? FindKeyword(raw.text) : -1;
    if (keyword == kKwRem) {
      pos = SkipLine(run.text, pos);
      continue;
    }
    if (keyword == open) {
      ++depth;
      continue;
    }
    if (depth > 0) {
      if (keyword == close) --depth;
      continue;
    }
    if (std::find(stops.begin(), stops.end(), keyword) != stops.end()) {
      pos = before;
      *found = keyword;
      return 0;
    }
  }
}

int PushBlock(Run& run, Block block) {
  if (run.blocks.size() >= static_cast<size_t>(kMaxBlocks)) return 21202;
  run.blocks.push_back(block);
  return 0;
}

// The open block of `kind`: 0 when it is on top, `none` without any block,
// 21202 when another kind is on top.
int TopBlock(Run& run, int kind, int none) {
  if (run.blocks.empty()) return none;
  return run.blocks.back().kind == kind ? 0 : 21202;
}

int Declare(Run& run, size_t& pos, int keyword) {
  const int type = keyword == kKwInt ? kValueInt : keyword == kKwFloat ? kValueFloat : kValueString;
  const int badToken = keyword == kKwInt ? 21208 : keyword == kKwFloat ? 21210 : 21209;
  const size_t elementBytes = type == kValueFloat ? 16 : 4;
  for (;;) {
    RawToken name;
    if (const int spent = Raw(run, pos, &name)) return spent;
    if (name.code != kTokName) return badToken;
    pos = name.end;
    if ((DictionaryName(name.text) && (FindBuiltin(Commands(), name.text) || FindBuiltin(Functions(), name.text) ||
                                       FindKeyword(name.text) >= 0)) ||
        ascii::EqualNoCase(name.text, "element") || ascii::EqualNoCase(name.text, "this") || ascii::EqualNoCase(name.text, "main") ||
        FindElementByName(run.player, name.text, 0) != nullptr) {
      return 21206;
    }
    std::vector<int> dims;
    uint64_t count = 1;
    while (PeekClass(run.text, &pos, 20) == 0) {
      if (dims.size() == 7) return 21248;
      int32_t size = 0;
      if (const int status = ReadIndex(run, pos, &size)) return status;
      if (size < 1 || size > 0x3FFFFFFF) return 21249;
      dims.push_back(size);
      count *= static_cast<uint64_t>(size);
      if (count * elementBytes > 0x3FFFFFFFu) return 21244;
    }
    auto existing = run.context->variables.find(name.text);
    if (existing != run.context->variables.end()) {
      if (existing->second.type != type) return 21207;
      if (existing->second.dims.size() != dims.size()) return 21211;
    } else {
      const size_t bytes = static_cast<size_t>(count) * elementBytes;
      // All variables of a player share one bound, so a script cannot take
      // the machine's memory.
      if (run.context->variableBytes + bytes > kMaxVariableBytes) return 21244;
      run.context->variableBytes += bytes;
      Variable variable;
      variable.type = type;
      variable.dims = dims;
      if (type == kValueInt) variable.ints.assign(count, 0);
      else if (type == kValueFloat) variable.reals.assign(count, 0);
      else variable.texts.assign(count, std::string());
      run.context->variables.emplace(name.text, std::move(variable));
    }
    RawToken next;
    if (const int spent = Raw(run, pos, &next)) return spent;
    if (next.code == kTokComma) {
      pos = next.end;
      continue;
    }
    if (next.code == kTokEndOfLine) {
      pos = next.end;
      return 0;
    }
    if (next.code == kTokEndOfText) return 0;
    return badToken;
  }
}

void StoreVariable(Variable* variable, size_t index, const ScriptValue& value) {
  if (variable->type == kValueInt) variable->ints[index] = value.number;
  else if (variable->type == kValueFloat) variable->reals[index] = value.real;
  else variable->texts[index] = value.text;
}

int IncludeFile(Run& run, size_t& pos, size_t start) {
  ScriptValue name;
  if (const int status = Evaluate(run, pos, kTokEndOfLine, kValueString, &name)) return status;
  if (++run.includes > kMaxIncludes) return 20260;
  const std::string path = ReadablePlace(run, name.text);
  if (path.empty()) return kOutsideRefused;
  std::vector<BYTE> bytes;
  if (LoadReferencedFile(run.player, path.c_str(), &bytes) != 0) return 20260;
  size_t skip = bytes.size() >= 2 && bytes[0] == 0xFE && bytes[1] == 0xFF ? 2 : 0;
  std::string inserted(bytes.begin() + static_cast<long>(skip), bytes.end());
  if (run.text.size() - (pos - start) + inserted.size() > kMaxScriptBytes) return 20260;
  run.text.replace(start, pos - start, inserted);
  pos = start;
  return 0;
}

int RunKeyword(Run& run, size_t& pos, const Token& token) {
  switch (token.keyword) {
    case kKwInt:
    case kKwString:
    case kKwFloat: return Declare(run, pos, token.keyword);
    case kKwIf: {
      ScriptValue condition;
      if (const int status = Evaluate(run, pos, kTokKeyword | kKwThen, kValueInt, &condition)) return status;
      size_t probe = pos;
      RawToken next;
      if (const int spent = Raw(run, probe, &next)) return spent;
      if (next.code != kTokName || FindKeyword(next.text) != kKwThen) return 21225;
      Block block;
      block.kind = kKwIf;
      block.value = condition.number;
      return PushBlock(run, block);
    }
    case kKwThen: {
      if (const int status = TopBlock(run, kKwIf, 21226)) return status;
      if (run.blocks.back().value != 0) return 0;
      int found = 0;
      return SkipTo(run, pos, kKwIf, kKwEndif, {kKwElse, kKwEndif}, 21225, &found);
    }
    case kKwElse: {
      if (const int status = TopBlock(run, kKwIf, 21228)) return status;
      if (run.blocks.back().value == 0) return 0;
      int found = 0;
      return SkipTo(run, pos, kKwIf, kKwEndif, {kKwEndif}, 21227, &found);
    }
    case kKwEndif:
      if (const int status = TopBlock(run, kKwIf, 21229)) return status;
      run.blocks.pop_back();
      return 0;
    case kKwSwitch: {
      ScriptValue value;
      if (const int status = Evaluate(run, pos, kTokEndOfLine, kValueInt, &value)) return status;
      Block block;
      block.kind = kKwSwitch;
      block.value = value.number;
      return PushBlock(run, block);
    }
    case kKwCase: {
      if (const int status = TopBlock(run, kKwSwitch, 21221)) return status;
      ScriptValue value;
      if (const int status = Evaluate(run, pos, kTokColon, kValueInt, &value)) return status;
      if (value.number == run.blocks.back().value) return PeekClass(run.text, &pos, 12) == 0 ? 0 : 21222;
      int found = 0;
      return SkipTo(run, pos, kKwSwitch, kKwEndcase, {kKwCase, kKwEndcase}, 21223, &found);
    }
    case kKwEndcase:
      if (const int status = TopBlock(run, kKwSwitch, 21224)) return status;
      run.blocks.pop_back();
      return 0;
    case kKwFor: {
      Token counter;
      if (const int status = ReadToken(run, pos, &counter)) return status;
      if (counter.code != (kTokVariable | kValueInt) || !counter.variable->dims.empty()) return 21216;
      if (PeekClass(run.text, &pos, 15) != 0) return 21217;
      ScriptValue start;
      if (const int status = Evaluate(run, pos, kTokKeyword | kKwTo, kValueInt, &start)) return status;
      counter.variable->ints[0] = start.number;
      Token to;
      if (const int status = ReadToken(run, pos, &to)) return status;
      if (to.keyword != kKwTo) return 21218;
      ScriptValue end;
      if (const int status = Evaluate(run, pos, kTokKeyword | kKwStep, kValueInt, &end)) return status;
      Block block;
      block.kind = kKwFor;
      block.variable = counter.variable;
      block.end = end.number;
      size_t probe = pos;
      RawToken next;
      if (const int spent = Raw(run, probe, &next)) return spent;
      if (next.code == kTokName && FindKeyword(next.text) == kKwStep) {
        pos = next.end;
        ScriptValue step;
        if (const int status = Evaluate(run, pos, kTokEndOfLine, kValueInt, &step)) return status;
        if (step.number == 0) return 21252;
        block.step = step.number;
      }
      block.bodyStart = pos;
      return PushBlock(run, block);
    }
    case kKwNext: {
      if (const int status = TopBlock(run, kKwFor, 21219)) return status;
      Block& loop = run.blocks.back();
      const int64_t next = static_cast<int64_t>(loop.variable->ints[0]) + loop.step;
      if ((loop.step >= 0 && next > loop.end) || (loop.step < 0 && next < loop.end)) {
        run.blocks.pop_back();
        return 0;
      }
      loop.variable->ints[0] = static_cast<int32_t>(next);
      pos = loop.bodyStart;
      return 0;
    }
    case kKwTo: return 21220;
    case kKwStep: return 21215;
    case kKwRem: pos = SkipLine(run.text, pos); return 0;
    case kKwInclude: return IncludeFile(run, pos, token.start);
    default: return 21200;
  }
}

int CallMethod(Run& run, size_t& pos, const Token& token) {
  std::vector<LONG> values;
  for (;;) {
    ScriptValue value;
    const int status = Evaluate(run, pos, kTokComma, kValueInt, &value);
    if (status == 21239) break;
    if (status != 0) return status;
    if (values.size() == 8) return 2566;
    values.push_back(value.number);
    size_t probe = pos;
    if (PeekClass(run.text, &probe, 4) != 0) break;
    pos = probe;
  }
  ElementObject* object = FindObjectBySerial(run.player, token.objectSerial);
  if (object == nullptr) return 21251;
  const HRESULT result = token.method->call(object, run.player, values.data(), static_cast<int>(values.size()));
  if (result >= 20000) return static_cast<int>(result);
  return LineMustEnd(run, pos, 2566);
}

// The attribute written in place; the class hears of the change before
// and after so that the element redraws.
void WriteAttribute(Player* player, ElementObject* object, int attribute, AttrValue value) {
  const DWORD changes0 = attribute < 32 ? 1u << attribute : 0;
  const DWORD changes1 = attribute >= 32 ? 1u << (attribute - 32) : 0;
  const bool drawn = (object->flags & kObjectDrawn) && player->surface;
  if (drawn) EraseObject(player, object, nullptr);
  object->classOps->beforeChange(object, player, changes0, changes1);
  SetAttr(&object->record, attribute, value);
  object->classOps->afterChange(object, player, changes0, changes1);
  if (drawn) DrawObject(player, object, nullptr);
}

std::vector<BYTE> CountedText(const std::string& text) {
  std::vector<BYTE> blob(4);
  const DWORD bytes = static_cast<DWORD>(text.size() + 1);
  std::memcpy(blob.data(), &bytes, 4);
  blob.insert(blob.end(), text.begin(), text.end());
  blob.push_back(0);
  return blob;
}

int AssignProperty(Run& run, size_t& pos, const Token& token) {
  if (PeekClass(run.text, &pos, 15) != 0) return 21230;
  if (token.language) {
    ScriptValue value;
    if (const int status = Evaluate(run, pos, kTokEndOfLine, kValueString, &value)) return status;
    if (const HRESULT status = SetLanguageByName(run.player, value.text.c_str())) return static_cast<int>(status);
    return LineMustEnd(run, pos, 2565);
  }
  if (token.code == kTokPropertyRecord) return 2563;
  ScriptValue value;
  const int wanted = token.code == kTokPropertyString ? kValueString : kValueInt;
  if (const int status = Evaluate(run, pos, kTokEndOfLine, wanted, &value)) return status;
  ElementObject* object = FindObjectBySerial(run.player, token.objectSerial);
  if (object == nullptr || object->record == nullptr) return 21251;
  if (token.accessor != nullptr) {
    if (token.accessor->set == nullptr) return kPropertyReadOnly;
    const HRESULT status = token.accessor->set(object, run.player, value.number);
    if (status != S_OK) return static_cast<int>(status);
    return LineMustEnd(run, pos, 2565);
  }
  const StoredProperty* property = token.stored;
  if (property->kind == 0) {
    if (property->type == kPropString) {
      const std::vector<BYTE> blob = CountedText(value.text);
      WriteAttribute(run.player, object, property->attribute, AttrValue::Counted(blob.data()));
    } else {
      const LONG stored = property->type == kPropInt ? value.number : FromPixels(run.player, property->type, value.number);
      WriteAttribute(run.player, object, property->attribute, AttrValue::Int(stored));
    }
    return LineMustEnd(run, pos, 2565);
  }
  // A field: a copy of the nested record is changed and stored back.
  const BYTE* nested = GetAttr(object->record, property->attribute);
  BYTE* copy = nullptr;
  DWORD count = 0;
  if (nested != nullptr && CountedBytes(nested, &count) != nullptr) copy = BlockDuplicate(nested, 0, count + 4);
  if (copy == nullptr) copy = NewAttrRecord();
  if (copy == nullptr) return 21203;
  const int index = token.field != nullptr ? token.field->index : token.languageIndex;
  const int type = token.field != nullptr ? token.field->type : kPropString;
  HRESULT status = S_OK;
  if (type == kPropString) {
    const std::vector<BYTE> blob = CountedText(value.text);
    status = SetRecordAttr(&copy, index, AttrValue::Counted(blob.data()), property->kind);
  } else {
    const LONG stored = type == kPropInt ? value.number : FromPixels(run.player, type, value.number);
    status = SetRecordAttr(&copy, index, AttrValue::Int(stored), property->kind);
  }
  if (status == S_OK) WriteAttribute(run.player, object, property->attribute, AttrValue::Counted(copy));
  BlockFree(copy);
  if (status != S_OK) return 2563;
  return LineMustEnd(run, pos, 2565);
}

int RunCommand(Run& run, size_t& pos, const Builtin* command) {
  Arguments arguments;
  if (const int status = ReadArguments(run, pos, command->argumentTypes, &arguments)) return status;
  ScriptValue unused;
  const int status = command->handler(run, arguments, &unused);
  if (status != 0) return status;
  return LineMustEnd(run, pos, 2565);
}

int ExecuteStatement(Run& run) {
  size_t& pos = run.position;
  run.statementStart = pos;
  Token token;
  if (const int status = ReadToken(run, pos, &token)) return status;
  if (token.code == kTokEndOfLine) return 0;
  if (token.code == kTokEndOfText) return kEndOfRun;
  if ((token.code & 0xFF00) == kTokKeyword) {
    if (run.lineOnly) return 21200;
    return RunKeyword(run, pos, token);
  }
  if (token.code == kTokCommand) return RunCommand(run, pos, token.builtin);
  if (token.code == kTokMethod) return CallMethod(run, pos, token);
  if (token.code == kTokPropertyInt || token.code == kTokPropertyString || token.code == kTokPropertyRecord)
    return AssignProperty(run, pos, token);
  if ((token.code & 0xFF00) == kTokVariable) {
    if (run.lineOnly) return 21200;
    if (PeekClass(run.text, &pos, 15) != 0) return 21234;
    ScriptValue value;
    if (const int status = Evaluate(run, pos, kTokEndOfLine, token.variable->type, &value)) return status;
    StoreVariable(token.variable, token.index, value);
    return LineMustEnd(run, pos, 2565);
  }
  if (token.code == kTokName) return 2304;
  return 21200;
}

const char* EventName(int event) {
  static const char* const kNames[] = {"onConstruct", "onDestruct", "onLDown", "onLUp",   "onRDown",
                                       "onRUp",       "onMDown",    "onMUp",   "onDblClick", "onMouseEnter",
                                       "onMouseExit", "onTimer"};
  return event >= 0 && event < 12 ? kNames[event] : "";
}

ScriptErrorReport MakeReport(Run& run, int error) {
  ScriptErrorReport report;
  report.error = error;
  report.shownNumber = error >= 20000 ? error - 20000 : error - 2304;
  report.message = ScriptErrorText(error);
  ElementObject* object = run.Element();
  report.elementName = ElementName(object);
  if (report.elementName.empty()) report.elementName = "unbenanntes Element";
  report.eventName = EventName(run.event);
  const size_t at = std::min(run.position, run.text.size());
  report.line = 1 + static_cast<int>(std::count(run.text.begin(), run.text.begin() + static_cast<long>(at), '\n'));
  size_t lineStart = run.text.rfind('\n', at == 0 ? 0 : at - 1);
  lineStart = lineStart == std::string::npos || at == 0 ? 0 : lineStart + 1;
  const size_t lineEnd = SkipLine(run.text, at);
  report.lineText = run.text.substr(lineStart, std::min<size_t>(lineEnd - lineStart, 259));
  report.canContinue = error != kScriptStepsSpent;
  return report;
}

int StopElementTimer(ElementObject* object, void* data) {
  auto* player = static_cast<Player*>(data);
  if ((object->flags & kObjectTimerRuns) && player->surface && player->surface->window != nullptr) {
    KillTimer(player->surface->window, object->timerId);
  }
  object->flags &= ~kObjectTimerRuns;
  return 1;
}

void HoldRun(Run& run) {
  ElementObject* object = run.Element();
  auto paused = std::make_unique<PausedRun>();
  paused->text = std::move(run.text);
  paused->blocks = std::move(run.blocks);
  paused->position = run.position;
  paused->event = run.event;
  object->waitingScript = std::move(paused);
  object->flags |= kObjectScriptPaused;
  UINT_PTR id = 0;
  if (StartWindowTimer(run.player, static_cast<UINT>(run.pauseMilliseconds), kScriptEngineScriptTimerKind, nullptr, &id) == 0) {
    object->secondTimerId = id;
  }
}

// Runs statements to the end of the text, an error the viewer ends the
// run on, or a pause. The last error, 0 when none.
int ScriptEngineExecute(Run& run) {
  Context* context = run.context;
  if (context->nestedRuns >= kMaxNestedRuns) return 0;
  ++context->nestedRuns;
  int last = 0;
  for (;;) {
    const int status = ExecuteStatement(run);
    if (status == 0 || status == kSuspendInclude) continue;
    if (status == kEndOfRun) break;
    if (run.lineOnly) {
      last = status;
      break;
    }
    if (status == kSuspendWait) {
      auto held = std::make_unique<PausedRun>();
      held->text = std::move(run.text);
      held->blocks = std::move(run.blocks);
      held->position = run.position;
      held->event = run.event;
      context->waiting = std::move(held);
      context->waitingSerial = run.serial;
      break;
    }
    if (status == kSuspendPause) {
      ElementObject* object = run.Element();
      if (object == nullptr) {
        last = 21251;
      } else if (object->flags & kObjectScriptPaused) {
        last = 21201;
      } else {
        HoldRun(run);
        break;
      }
    } else {
      last = status;
    }
    if (run.lineOnly) break;
    if (last != kScriptStepsSpent && (GetAttrInt(run.player->rootRecord(), 11, 0) & kIgnoreErrors)) {
      run.position = SkipLine(run.text, run.position);
      continue;
    }
    VisitObjects(run.player, StopElementTimer, run.player, 7);
    const ScriptErrorReport report = MakeReport(run, last);
    const bool goOn = context->host->ContinueAfterError(run.player, report);
    if (!goOn || !report.canContinue) break;
    run.position = SkipLine(run.text, run.position);
  }
  --context->nestedRuns;
  return last;
}

// The message-box host of the player program.
class BoxHost : public ScriptHost {
 public:
  bool ContinueAfterError(Player* player, const ScriptErrorReport& report) override {
    if (player->mode == kModeOffscreen) return false;
    return ShowScriptError(player->presentationWindow.load(), report);
  }
  bool Agree(Player* player, const std::string& question) override {
    if (player->mode == kModeOffscreen) return false;
    // No is the default: a stray Enter must not agree to what a received
    // presentation asks.
    return MessageBox(player->presentationWindow.load(), question.c_str(), "Glimview Information:",
                      MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
  }
  void Show(Player* player, const std::string& caption, const std::string& text) override {
    if (player->mode == kModeOffscreen) return;
    MessageBox(player->presentationWindow.load(), text.c_str(), caption.c_str(), MB_OK | MB_TASKMODAL);
  }
  std::string ChooseFile(Player* player, const std::string& title) override {
    if (player->mode == kModeOffscreen) return {};
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, "*.*|*.*||");
    dialog.m_ofn.hwndOwner = player->presentationWindow.load();
    dialog.m_ofn.lpstrTitle = title.c_str();
    if (dialog.DoModal() != IDOK) return {};
    return dialog.GetPathName().GetString();
  }
};

void DeleteContext(Context* context) { delete context; }

void EventSink(Player* player, ElementObject* object, int event) { RunEventScript(player, object, event); }

Run NewRun(Player* player, Context* context, ElementObject* object, int event, std::string text) {
  Run run;
  run.player = player;
  run.context = context;
  run.serial = object != nullptr ? object->serial : -1;
  run.event = event;
  run.text = std::move(text);
  return run;
}

bool ScriptsRun(const Player* player) {
  return player->mode != 0 && player->mode != kModeEditing && player->mode != kModeNoScripts;
}

}  // namespace

void InvalidatePluginDictionary() { ++g_pluginVersion; }

Context* ContextOf(Player* player) { return player != nullptr ? static_cast<Context*>(player->scriptContext.get()) : nullptr; }

ElementObject* Run::Element() const { return serial >= 0 ? FindObjectBySerial(player, serial) : nullptr; }

}  // namespace script

using namespace script;

void AttachScriptEngine(Player* player, std::unique_ptr<ScriptHost> host, bool screensaver) {
  if (player == nullptr) return;
  auto* context = new Context;
  context->host = host != nullptr ? std::move(host) : std::make_unique<BoxHost>();
  context->screensaver = screensaver;
  EnterConstants(context);
  player->scriptContext = std::unique_ptr<void, void (*)(void*)>(
      context, [](void* p) { DeleteContext(static_cast<Context*>(p)); });
  player->eventSink = EventSink;
}

void SetScriptTokenBudget(Player* player, uint64_t tokens) {
  if (Context* context = ContextOf(player)) context->tokenBudget = tokens;
}

void ShowMailOutcome(Player* player, int result) {
  if (Context* context = ContextOf(player)) context->host->Show(player, "Glimview Information:", ScriptErrorText(result));
}

bool HasScriptEngine(const Player* player) { return player != nullptr && player->scriptContext != nullptr; }

int RunScriptText(Player* player, ElementObject* object, const std::string& text, int event) {
  Context* context = ContextOf(player);
  if (context == nullptr) return 0;
  if (text.size() > kMaxScriptBytes) return 2567;
  Run run = NewRun(player, context, object, event, text);
  return ScriptEngineExecute(run);
}

int RunEventScript(Player* player, ElementObject* object, int event) {
  Context* context = ContextOf(player);
  if (context == nullptr || !ScriptsRun(player)) return 0;
  if (event == -2) {
    if (context->waiting == nullptr) return 0;
    std::unique_ptr<ElementClassData> held = std::move(context->waiting);
    auto* waiting = static_cast<PausedRun*>(held.get());
    Run run = NewRun(player, context, nullptr, waiting->event, std::move(waiting->text));
    run.serial = context->waitingSerial;
    run.blocks = std::move(waiting->blocks);
    run.position = waiting->position;
    ScriptEngineExecute(run);
    return 1;
  }
  if (object == nullptr) return 0;
  if (event == -1) {
    if (!(object->flags & kObjectScriptPaused) || object->waitingScript == nullptr) return 0;
    if (object->secondTimerId != 0 && player->surface && player->surface->window != nullptr) {
      KillTimer(player->surface->window, object->secondTimerId);
    }
    object->secondTimerId = 0;
    object->flags &= ~kObjectScriptPaused;
    std::unique_ptr<ElementClassData> held = std::move(object->waitingScript);
    auto* paused = static_cast<PausedRun*>(held.get());
    Run run = NewRun(player, context, object, paused->event, std::move(paused->text));
    run.blocks = std::move(paused->blocks);
    run.position = paused->position;
    ScriptEngineExecute(run);
    return 1;
  }
  const std::string text = BlobText(GetRecordAttr(GetAttr(object->record, 3), event, kKindEventScripts));
  if (text.empty()) return 0;
  const bool building = event == kOnConstruct || event == kOnDestruct;
  if (building) ++context->buildingRuns;
  RunScriptText(player, object, text, event);
  if (building) --context->buildingRuns;
  return 1;
}

int RunScriptLine(Player* player, ElementObject* object, const char* text) {
  Context* context = ContextOf(player);
  if (context == nullptr || text == nullptr || !ScriptsRun(player)) return 0;
  Run run = NewRun(player, context, object, 0, std::string(text, strnlen(text, kMaxScriptBytes)));
  run.lineOnly = true;
  return ScriptEngineExecute(run) == 0 ? 1 : 0;
}

bool ScriptVariable(Player* player, const std::string& name, ScriptValue* value) {
  Context* context = ContextOf(player);
  if (context == nullptr) return false;
  auto found = context->variables.find(name);
  if (found == context->variables.end() || found->second.Count() == 0) return false;
  const Variable& v = found->second;
  *value = ScriptValue{};
  value->type = v.type;
  if (v.type == kValueInt) value->number = v.ints[0];
  else if (v.type == kValueFloat) value->real = v.reals[0];
  else value->text = v.texts[0];
  return true;
}
