/*
 * Keeps one process-wide table of modules whose entry points are functions in the program, and
 * uses each module's address as its HMODULE. Registration fills the table, Find turns a name into
 * a handle, and the other calls match the handle against the table before touching it, so a
 * foreign handle is refused and not dereferenced. One mutex guards names, entries and counts.
 * Modules are not removed, so a handle stays valid after its count falls to zero.
 */
#include "platform/kernel/BuiltInModules.h"

#include <cctype>
#include <map>
#include <memory>
#include <mutex>


namespace platform {

namespace {

struct Module {
  std::string name;  // upper case, without ".DLL"
  std::map<std::string, FARPROC> entries;
  int references = 0;
};

struct ModuleTable {
  std::mutex mutex;
  // Held by pointer so that a Module keeps its address, which is its handle, when the vector
  // grows.
  std::vector<std::unique_ptr<Module>> modules;
};

ModuleTable& TheModuleTable() {
  static auto* table = new ModuleTable();  // modules are served as long as the process runs
  return *table;
}

// Upper-casing comes first so one suffix test is enough: "user32.dll" and "User32" both give
// "USER32", while a bare ".dll" stays ".DLL".
std::string Key(std::string name) {
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (name.size() > 4 && name.compare(name.size() - 4, 4, ".DLL") == 0) name.resize(name.size() - 4);
  return name;
}

// The caller must hold table.mutex.
Module* BuiltInModulesLookup(ModuleTable& table, HMODULE module) {
  for (auto& m : table.modules)
    if (reinterpret_cast<HMODULE>(m.get()) == module) return m.get();
  return nullptr;
}

}  // namespace

void RegisterBuiltInModule(const char* name, const std::vector<std::pair<const char*, FARPROC>>& entries) {
  if (!name) return;
  ModuleTable& table = TheModuleTable();
  std::lock_guard lock(table.mutex);
  const std::string key = Key(name);
  Module* module = nullptr;
  for (auto& m : table.modules)
    if (m->name == key) module = m.get();
  if (!module) {
    table.modules.push_back(std::make_unique<Module>());
    module = table.modules.back().get();
    module->name = key;
  }
  // Null names and functions are skipped; an entry registered again takes the newer function.
  for (const auto& [entry, function] : entries)
    if (entry && function) module->entries[entry] = function;
}

namespace builtin {

HMODULE Find(const std::string& name) {
  ModuleTable& table = TheModuleTable();
  std::lock_guard lock(table.mutex);
  const std::string key = Key(name);
  for (auto& m : table.modules)
    if (m->name == key) return reinterpret_cast<HMODULE>(m.get());
  return nullptr;
}

bool IsBuiltIn(HMODULE module) {
  ModuleTable& table = TheModuleTable();
  std::lock_guard lock(table.mutex);
  return BuiltInModulesLookup(table, module) != nullptr;
}

bool AddReference(HMODULE module) {
  ModuleTable& table = TheModuleTable();
  std::lock_guard lock(table.mutex);
  Module* m = BuiltInModulesLookup(table, module);
  if (!m) return false;
  ++m->references;
  return true;
}

bool Release(HMODULE module) {
  ModuleTable& table = TheModuleTable();
  std::lock_guard lock(table.mutex);
  Module* m = BuiltInModulesLookup(table, module);
  // The count never goes below zero.
  if (!m || m->references == 0) return false;
  --m->references;
  return true;
}

bool Loaded(HMODULE module) {
  ModuleTable& table = TheModuleTable();
  std::lock_guard lock(table.mutex);
  Module* m = BuiltInModulesLookup(table, module);
  return m && m->references > 0;
}

FARPROC Entry(HMODULE module, const char* name) {
  ModuleTable& table = TheModuleTable();
  std::lock_guard lock(table.mutex);
  Module* m = BuiltInModulesLookup(table, module);
  if (!m || !name) return nullptr;
  // Unlike module names, entry names are matched with their case.
  auto it = m->entries.find(name);
  return it == m->entries.end() ? nullptr : it->second;
}

std::string Name(HMODULE module) {
  ModuleTable& table = TheModuleTable();
  std::lock_guard lock(table.mutex);
  Module* m = BuiltInModulesLookup(table, module);
  return m ? m->name + ".DLL" : std::string();
}

}  // namespace builtin

}  // namespace platform
