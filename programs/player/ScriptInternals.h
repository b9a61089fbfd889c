#pragma once
// What the interpreter and its built-in commands and functions share: the
// player's script context, a run with its block stack, and the table form
// of the built-ins.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/WinTypes.h"
#include "programs/player/ElementObject.h"
#include "programs/player/ScriptEngine.h"
#include "programs/player/ScriptReadTrail.h"

struct Player;

namespace script {

// Bounds on what one script may ask of the player.
constexpr size_t kMaxScriptBytes = 1 << 20;
constexpr int kMaxIncludes = 32;
constexpr int kMaxBlocks = 256;
constexpr int kMaxExpressionDepth = 64;
constexpr int kMaxNestedRuns = 16;
constexpr uint64_t kTokenBudget = 1'000'000;
constexpr size_t kMaxVariableBytes = 64u << 20;
constexpr int kMaxLineFiles = 256;
constexpr int kMaxSearches = 64;

// Suspension codes of handlers.
constexpr int kSuspendPause = -1;
constexpr int kSuspendWait = -2;
constexpr int kSuspendInclude = -3;

struct Variable {
  int type = kValueInt;
  std::vector<int> dims;  // empty: a plain variable
  std::vector<int32_t> ints;
  std::vector<long double> reals;
  std::vector<std::string> texts;
  size_t Count() const {
    return type == kValueInt ? ints.size() : type == kValueFloat ? reals.size() : texts.size();
  }
};

struct Run;

// The arguments a handler gets: a value per declared argument, and
// whether it was given.
struct Arguments {
  std::vector<ScriptValue> values;
  std::vector<bool> given;
  bool Has(size_t i) const { return i < given.size() && given[i]; }
  int32_t Int(size_t i, int32_t fallback = 0) const { return Has(i) ? values[i].number : fallback; }
  const std::string& Text(size_t i) const {
    static const std::string empty;
    return Has(i) ? values[i].text : empty;
  }
};

using Handler = int (*)(Run& run, const Arguments& arguments, ScriptValue* result);

struct Builtin {
  const char* name;
  int resultType;  // 0 for a command
  Handler handler;
  std::vector<int> argumentTypes;
};

const std::vector<Builtin>& Commands();
const std::vector<Builtin>& Functions();
// The functions of the extension libraries; their handler is null and the
// call goes through CallPluginFunction.
const std::vector<Builtin>& PluginFunctions();
int CallPluginFunction(const Builtin* builtin, const Arguments& arguments, ScriptValue* result);
// The plug-in table changed: the dictionary is made again on next use.
void InvalidatePluginDictionary();

struct LineFile {
  std::string text;
};

struct FileSearch {
  std::vector<std::string> names;
  size_t next = 0;
};

struct Context {
  std::map<std::string, Variable> variables;
  std::unique_ptr<ScriptHost> host;
  bool screensaver = false;
  int nestedRuns = 0;
  // Runs of onConstruct and onDestruct scripts now going: the page lists
  // are being built or torn down, so no page may change under them.
  int buildingRuns = 0;
  size_t variableBytes = 0;
  // Handles a script holds are indices into these tables, never addresses.
  std::vector<std::optional<LineFile>> lineFiles;
  std::vector<std::optional<FileSearch>> searches;
  std::string smtpServer;
  // Files outside the presentation's places the viewer opened to it: read
  // (drive form, as picked) and created (Linux form, resolved).
  std::set<std::string> grantedReads;
  std::set<std::string> grantedWrites;
  ReadTrail readTrail;
  uint64_t tokenBudget = kTokenBudget;
  // The run held by WaitAnimation (one at a time: a later one replaces it).
  std::unique_ptr<ElementClassData> waiting;
  int waitingSerial = -1;
};

Context* ContextOf(Player* player);

struct Block {
  int kind = 0;  // 0x02 if, 0x0A switch, 0x06 for
  int32_t value = 0;
  size_t bodyStart = 0;
  Variable* variable = nullptr;
  int32_t end = 0;
  int32_t step = 1;
};

// A paused run, kept with its element until its timer fires.
struct PausedRun : ElementClassData {
  std::string text;
  std::vector<Block> blocks;
  size_t position = 0;
  int event = 0;
};

struct Run {
  Player* player = nullptr;
  Context* context = nullptr;
  int serial = -1;  // the element's serial; -1 for none
  int event = 0;
  std::string text;
  size_t position = 0;
  std::vector<Block> blocks;
  uint64_t tokens = 0;
  int includes = 0;
  int depth = 0;  // of expressions being read
  bool lineOnly = false;
  // Set by Pause: the milliseconds of the pause timer.
  int32_t pauseMilliseconds = 0;
  size_t statementStart = 0;

  ElementObject* Element() const;
};

// Built-in helpers the commands and functions share with the interpreter.
std::string ValueText(const ScriptValue& value);
int ConvertValue(ScriptValue* value, int wanted);
// `name` cut to 100 characters of letters, digits, '-', '_' and spaces,
// every other character a '_': one safe file name.
std::string SafeFileName(const std::string& name);
bool AskViewer(Run& run, const std::string& question);
// The player's folder among the user's settings, "<config>\lumira\glimview"
// (drive form), made first when `make` is set; empty when there is none.
std::string PlayerSettingsFolder(bool make);
// The presentation's own ini file for SetRegData/GetRegData (drive form);
// empty when the presentation has no name.
std::string ScriptDataFile(Player* player);
void ClearHandles(Context* context);
// The predefined int variables every new context starts with.
void EnterConstants(Context* context);

}  // namespace script
