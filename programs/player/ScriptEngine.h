#pragma once
// The presentation script language: values, the per-player context with
// its variables, name resolution, expressions, statements and the runs of
// element event scripts and click commands. A script comes from outside
// (a presentation received from anyone), so every run is bounded: its text
// size, nesting, includes and a budget of tokens read; and what it may do
// to the machine goes through the player's script host.

#include <cstdint>
#include <memory>
#include <string>

struct ElementObject;
struct Player;

enum ScriptValueType : int {
  kValueInt = 1,
  kValueString = 2,
  kValueFloat = 3,
  kValueDate = 4,
  kValueTime = 5,
  kValueAny = 255,
};

struct ScriptValue {
  int type = kValueInt;
  int32_t number = 0;
  long double real = 0;
  int64_t count = 0;  // a date or time: 100-ns intervals since 1601, local time
  std::string text;
  static ScriptValue Int(int32_t v) {
    ScriptValue value;
    value.number = v;
    return value;
  }
  static ScriptValue String(std::string v) {
    ScriptValue value;
    value.type = kValueString;
    value.text = std::move(v);
    return value;
  }
  static ScriptValue Float(long double v) {
    ScriptValue value;
    value.type = kValueFloat;
    value.real = v;
    return value;
  }
};

// What a failed statement tells the viewer.
struct ScriptErrorReport {
  int error = 0;
  int shownNumber = 0;  // the number the viewer sees
  std::string message;
  std::string elementName;
  std::string eventName;
  int line = 0;
  std::string lineText;
  bool canContinue = true;  // false when the run cannot go on (its budget is spent)
};

// The viewer's side of the script runs: errors, questions before anything
// reaches outside the presentation, and message boxes. The default host
// asks with message boxes over the player window.
class ScriptHost {
 public:
  virtual ~ScriptHost() = default;
  // True: go on with the next statement.
  virtual bool ContinueAfterError(Player* player, const ScriptErrorReport& report) = 0;
  // True when the viewer agrees to what `question` describes.
  virtual bool Agree(Player* player, const std::string& question) = 0;
  virtual void Show(Player* player, const std::string& caption, const std::string& text) = 0;
  // A file the viewer picks to open (it must exist), in drive form; empty
  // when cancelled.
  virtual std::string ChooseFile(Player*, const std::string& /*title*/) { return {}; }
};

// Makes the player run its scripts: a context with the predefined
// constants, and the player's event sink. With no host the message-box
// host is taken. In a screensaver nothing is started for the script.
void AttachScriptEngine(Player* player, std::unique_ptr<ScriptHost> host = nullptr, bool screensaver = false);
bool HasScriptEngine(const Player* player);
// The tokens one run may read before it is stopped (a pause starts the
// count again).
void SetScriptTokenBudget(Player* player, uint64_t tokens);

// 1 when a run ended or was held, 0 when nothing ran. Event -1 resumes
// the element's paused run.
int RunEventScript(Player* player, ElementObject* object, int event);
// A click command: commands, methods and property assignments run;
// anything else ends the line without a word. 1 when the whole line ran.
int RunScriptLine(Player* player, ElementObject* object, const char* text);
// Runs `text` as the script of `object` (null: the presentation) for the
// event; the error of the last failed statement, 0 when none failed.
int RunScriptText(Player* player, ElementObject* object, const std::string& text, int event = 0);

// Enters the functions of every "*.gvx" library of `folder` (drive form)
// into the function dictionary, before the built-ins of the same name;
// the number of libraries taken. Libraries stay loaded.
int LoadExtensionPlugins(const char* folder);

// The value of a variable as text ("" when it does not exist), for the
// viewer's tools and tests.
bool ScriptVariable(Player* player, const std::string& name, ScriptValue* value);

// The text of a script error number.
const char* ScriptErrorText(int error);
// A float as the language writes it: at most six fraction digits.
std::string ScriptFloatText(long double value);

constexpr int kScriptStepsSpent = 21254;
// Posted to the player window by a mail's thread: wParam the outcome.
constexpr unsigned kMailSentMessage = 1134;
// Tells the viewer how a mail went.
void ShowMailOutcome(Player* player, int result);
