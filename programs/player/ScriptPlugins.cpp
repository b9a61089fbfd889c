// Extension libraries of the script language: found beside the program,
// their functions entered in the function dictionary.

#include <cstring>
#include <string>
#include <vector>

#include "platform/kernel/Modules.h"
#include "programs/player/PlayerSystem.h"
#include "programs/player/ScriptInternals.h"
#include "programs/player/ScriptLexer.h"
#include "programs/player/ScriptPlugin.h"

namespace script {
namespace {

constexpr int kServiceQuery = 4;

using ServiceInfo = int (*)(int, void*);
using SyntaxTables = int (*)(const GvxFunction**, void*);

// The functions of every library loaded; the libraries stay loaded.
std::vector<Builtin>& PluginTable() {
  static std::vector<Builtin> table;
  return table;
}
std::vector<const GvxFunction*>& PluginEntries() {
  static std::vector<const GvxFunction*> entries;
  return entries;
}

int CallPlugin(const GvxFunction* entry, const Arguments& a, ScriptValue* result) {
  std::vector<GvxValue> values(a.values.size());
  std::vector<const GvxValue*> pointers(a.values.size(), nullptr);
  for (size_t i = 0; i < a.values.size(); ++i) {
    if (!a.Has(i)) continue;
    const ScriptValue& v = a.values[i];
    values[i] = GvxValue{v.type, v.number, static_cast<double>(v.real), v.count, v.text.c_str()};
    pointers[i] = &values[i];
  }
  GvxValue out{entry->resultType == kValueAny ? kValueInt : entry->resultType, 0, 0, 0, nullptr};
  const int status = entry->handler(pointers.data(), static_cast<int32_t>(pointers.size()), &out);
  *result = ScriptValue{};
  result->type = out.type >= kValueInt && out.type <= kValueTime ? out.type : kValueInt;
  result->number = out.number;
  result->real = out.real;
  result->count = out.count;
  if (out.text != nullptr) result->text.assign(out.text, strnlen(out.text, kScriptTextLimit - 1));
  return status;
}

}  // namespace

const std::vector<Builtin>& PluginFunctions() { return PluginTable(); }

int CallPluginFunction(const Builtin* builtin, const Arguments& arguments, ScriptValue* result) {
  const auto index = static_cast<size_t>(builtin - PluginTable().data());
  if (index >= PluginEntries().size()) return 21238;
  return CallPlugin(PluginEntries()[index], arguments, result);
}

}  // namespace script

using namespace script;

int LoadExtensionPlugins(const char* folder) {
  struct Found {
    std::vector<std::string> names;
  } found;
  EnumFiles(folder, "*.gvx",
            [](const char* name, void* data) {
              static_cast<Found*>(data)->names.emplace_back(name);
              return 1;
            },
            &found);
  int loaded = 0;
  for (const std::string& name : found.names) {
    const std::string path = std::string(folder) + "\\" + name;
    HMODULE module = LoadLibrary(path.c_str());
    if (module == nullptr) continue;
    auto info = reinterpret_cast<ServiceInfo>(GetProcAddress(module, "GetServiceInfo"));
    auto tables = reinterpret_cast<SyntaxTables>(GetProcAddress(module, "GetSyntaxTables"));
    const GvxFunction* table = nullptr;
    if (info == nullptr || info(kServiceQuery, nullptr) == 0 || tables == nullptr || tables(&table, nullptr) != 0 ||
        table == nullptr) {
      continue;
    }
    for (const GvxFunction* entry = table; entry->name != nullptr; ++entry) {
      if (entry->handler == nullptr || entry->argumentCount < 0 || entry->argumentCount > kGvxMaxArguments) continue;
      Builtin builtin{entry->name, entry->resultType, nullptr, {}};
      for (int32_t i = 0; i < entry->argumentCount; ++i) {
        const int32_t type = entry->argumentTypes[i];
        builtin.argumentTypes.push_back(type == kValueInt || type == kValueString ? type : kValueAny);
      }
      PluginTable().push_back(std::move(builtin));
      PluginEntries().push_back(entry);
    }
    ++loaded;
  }
  InvalidatePluginDictionary();
  return loaded;
}
