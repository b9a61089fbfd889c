/*
 * Fills the caller's list with the shortcut rows of the main window, each tying a name and key
 * text to a command id, a list key, a registered object's method or a command class of its own.
 * Every row goes through TableBuilder, whose methods allocate the matching command object and
 * append it, so the order of calls is the order of the table. Rows that call a method keep the
 * address of an `s_current` slot and may carry up to four filters for the controls they stand for.
 * The group number in a row is also the index for the group name lookup.
 */
#include "app/shortcuts/MainWindowShortcutTable.h"

#include <new>
#include <utility>

#include "app/shortcuts/CActionRoutableBtn.h"
#include "app/shortcuts/CActionRoutableFadr.h"
#include "app/shortcuts/CActionRoutableHldBtn.h"
#include "app/shortcuts/CActionRoutableSel.h"
#include "app/shortcuts/CActiveTableAction.h"
#include "app/shortcuts/CActiveTableFader.h"
#include "app/shortcuts/CActiveTableHldBtn.h"
#include "app/shortcuts/CCallCommand.h"
#include "app/shortcuts/CGammaFaderShortcutCtrl.h"
#include "app/shortcuts/CKeyCtrl.h"
#include "app/shortcuts/CMultiCtrlAction.h"
#include "app/shortcuts/CUndoRedoShortcutCtrl.h"
#include "app/shortcuts/IMainWindowCommands.h"
#include "app/shortcuts/IVazazORShortcutManager.h"

namespace {

using Commands = std::vector<std::unique_ptr<CRoutableCmd>>;
using FilterPtr = std::unique_ptr<IKeyCtrl>;

// A filter's description is the string of its control, as a command's
// prompt is the string of its id.
FilterPtr Ctrl(int controlId, int dialogId = 0) {
  // The control id goes in twice, as the control and as the id of its description: Ctrl(6078,
  // 1387) builds CKeyCtrl(6078, 1387, 6078), and Ctrl(34223) builds CKeyCtrl(34223, 0, 34223).
  // When memory runs out the result is an empty pointer, which Multi hands on as null, just as it
  // does for a filter the row never gave.
  return FilterPtr(new (std::nothrow) CKeyCtrl(controlId, dialogId, controlId));
}
// Takes a dialog id, where Ctrl starts with a control id. Rows 295 and 296 name the same dialog
// 32545, but each makes a separate filter, because an action owns its filters and two rows cannot
// share one.
FilterPtr Gamma(int dialogId) { return FilterPtr(new (std::nothrow) CGammaFaderShortcutCtrl(dialogId)); }
// Takes a control id and no dialog: 5373 for the redo row and 5372 for the undo row.
FilterPtr UndoRedo(int controlId) { return FilterPtr(new (std::nothrow) CUndoRedoShortcutCtrl(controlId)); }

// Has one short method for each kind of command, so that a table row fits on one line and the
// differences between constructors stay here. Names and key texts travel on as plain pointers. The
// table passes string literals and the constant kRedoKeys, which live as long as the program; text
// from a temporary string would not.
class TableBuilder {
 public:
  // Keeps a reference and no copy, so rows land straight in the caller's list, and that list must
  // outlive the builder. Entries already in it are left alone.
  explicit TableBuilder(Commands& commands) : m_commands(commands) {}

  // The command id and the description id are separate because some rows have a command but no
  // text: row 3 has command 34222 with description 0, while row 4 uses 35184 for both. Row 92 is
  // the one Btn row that passes TRUE for `repeat`; row 107 has the same command 57632 and passes
  // FALSE. A row with command 0 still gets its object, so its name and group stay in the table.
  void Btn(const char* name, const char* key, int group, int command, int description, BOOL repeat, int dialog) {
    // BOOL is a plain int, so `repeat` and `dialog` could be swapped without a compile error.
    Add(new (std::nothrow) CActionRoutableBtn(name, key, group, command, description, repeat, dialog));
  }
  // Rows cannot choose a repeat flag or a dialog here, as FALSE is fixed and no dialog id is
  // passed. In the sample button rows the commands run in step with the scan codes: on the left
  // 0x02 to 0x09 give 2514 to 2521, the code plus 2512, and on the right 0x10 to 0x17 give 2614 to
  // 2621, the code plus 2598.
  void HldBtn(const char* name, const char* key, int group, int command, int description) {
    Add(new (std::nothrow) CActionRoutableHldBtn(name, key, group, command, description, FALSE));
  }
  // Paired rows share one command, and the sign of `divisor` tells up from down: rows 10 and 11
  // both name 2765, with 100 and -100, and rows 188 and 189 both name 3246, with 1 and -1. `spare`
  // is 0 except in rows 210 and 228, and row 210 is also the one fader row that names a dialog,
  // 32592.
  void Fadr(const char* name, const char* key, int group, int command, int description, int divisor, int spare,
            int dialog) {
    Add(new (std::nothrow) CActionRoutableFadr(name, key, group, command, description, divisor, spare, dialog));
  }
  // `navigationKey` is a virtual-key code, while `key` is the text of the binding, and the two are
  // independent: row 74 binds TAB and passes 9, the value of VK_TAB, and binding the row to
  // another key would leave the 9 as it is.
  void Sel(const char* name, const char* key, int group, int navigationKey) {
    Add(new (std::nothrow) CActionRoutableSel(name, key, group, navigationKey, 0));
  }
  // `first` belongs to the left side and `second` to the right, as the one-sided rows show: row 38
  // passes 6192 and 6193, the commands of rows 23 and 24, and row 153 passes 2538 and 2638, those
  // of rows 43 and 46. A change to a one-sided command id has to be made in the matching row of
  // this kind as well.
  void Table(const char* name, const char* key, int group, int first, int second) {
    Add(new (std::nothrow) CActiveTableAction(name, key, group, first, second, FALSE));
  }
  // The two-sided counterpart of HldBtn. Row 35 passes 6184 and 6188 and row 36 passes 6187 and
  // 6191, where the first of each pair is the left-hand command of rows 28 and 29.
  void TableHld(const char* name, const char* key, int group, int first, int second) {
    Add(new (std::nothrow) CActiveTableHldBtn(name, key, group, first, second, FALSE));
  }
  // Combines the two commands of Table with the signed amount of Fadr: rows 151 and 152 both pass
  // 6238 and 6239, the commands of rows 41 and 44, with -100 to slow down and 100 to speed up.
  // That amount arrives as `start`, and `step` is 0 in both rows.
  void TableFader(const char* name, const char* key, int group, int first, int second, int start, int step) {
    Add(new (std::nothrow) CActiveTableFader(name, key, group, first, second, start, step));
  }
  // A row names a method of the hub in place of a command id. The pointer refers to a virtual
  // method, so a call through it ends in the override of the hub it is made on. Its type admits
  // only methods that take nothing and return void, so ToggleWhiteBalance(bool) cannot be named in
  // such a row. Filters come by value because a unique_ptr can only be moved: row 1 hands over
  // four, row 297 none.
  template <typename... Filters>
  void Hub(const char* name, const char* key, int group, int mask, void (IVazazORShortcutManager::*method)(),
           Filters... filters) {
    // The address of `s_current` goes in, not the pointer it holds now. The table can therefore be
    // built while no hub is registered, and a hub that registers later can be found through the
    // same slot. Passing the current value would tie the row to whatever was there at build time,
    // which may be null.
    Multi<IVazazORShortcutManager>(name, key, group, mask, &IVazazORShortcutManager::s_current, method,
                                   std::move(filters)...);
  }
  // The same limit on the method's type holds for the main window: OnListKey takes arguments and
  // GetVideoMonitor returns a handle, so neither can be a Main row. Row 142 is the one Main row
  // with filters; rows 173, 205 and 206 leave the pack empty.
  template <typename... Filters>
  void Main(const char* name, const char* key, int group, int mask, void (IMainWindowCommands::*method)(),
            Filters... filters) {
    // The owner type is spelled out and the filter types are deduced. The owner has to match both
    // the slot and the method pointer, so a hub method paired with the main window's slot does not
    // compile.
    Multi<IMainWindowCommands>(name, key, group, mask, &IMainWindowCommands::s_current, method,
                               std::move(filters)...);
  }
  // For command classes with a constructor of their own. The row names the class, which must
  // derive from CRoutableCmd, and whatever follows the group is handed on in order: row 138 builds
  // CCallActivatePerformanceDialog(name, key, 6, 1), while row 313 passes 1, 5347, 5347 and 32544
  // after its group. The compiler checks these arguments against the constructor of the chosen
  // class.
  template <typename Command, typename... Args>
  void Call(const char* name, const char* key, int group, Args... args) {
    Add(new (std::nothrow) Command(name, key, group, args...));
  }

 private:
  // Takes ownership of the raw pointer. A null from a failed allocation is stored as an empty
  // entry and not skipped, so the later rows keep their positions; code that walks the list has to
  // expect null entries.
  void Add(CRoutableCmd* command) { m_commands.emplace_back(command); }

  // Turns a variable number of filters into the four fixed places of the CMultiCtrlAction
  // constructor, for both kinds of owner. A row may give from none to four, the size of `all`.
  template <typename Owner, typename... Filters>
  void Multi(const char* name, const char* key, int group, int mask, Owner** slot, void (Owner::*method)(),
             Filters... filters) {
    // The places start out null, and those beyond the given filters stay so. Row 157 gives one
    // filter, so the action receives that one and three nulls.
    FilterPtr all[4];
    // The next free place. The comma fold runs from left to right, so row 142 puts Ctrl(1099,
    // 32592) in place 0 and Ctrl(34068) in place 1 and leaves `count` at 2.
    int count = 0;
    ((all[count++] = std::move(filters)), ...);
    // The final count is not needed, since unused places are null anyway. For a row without
    // filters the fold is empty and nothing else would use `count`, so the cast keeps compilers
    // from warning about it.
    static_cast<void>(count);
    // get() only lends the filters while `all` still owns them. If the allocation fails or the
    // constructor throws, the array deletes them on the way out. Once the action exists they must
    // be released before this method returns, because the array would otherwise delete filters
    // that the action still points to.
    auto* action = new (std::nothrow) CMultiCtrlAction<Owner>(name, key, group, mask, slot, method, all[0].get(),
                                                              all[1].get(), all[2].get(), all[3].get());
    // The action owns the filters only once it exists.
    if (action)
      for (auto& filter : all) filter.release();
    // Runs for a null action as well, so the row still takes its place in the list.
    Add(action);
  }

  Commands& m_commands;
};

// Ctrl+Shift+Z (Z is scan code 0x2c). Named sides: the generic words
// "Ctrl" and "Shift" together would also bind Shift+Z and Ctrl+Z alone.
constexpr char kRedoKeys[] = "0x2c-LCtrl-LShift,0x2c-RCtrl-RShift,0x2c-LCtrl-RShift,0x2c-RCtrl-LShift";

// The position in this array is the group number used in the rows, from 0 for Globals to 8 for
// Videomonitor. A name inserted in the middle would shift the names of the groups after it, so new
// ones go at the end. Group 7 has a name but no row in this table, while the rows of group 10 have
// no name here.
constexpr const char* kGroupNames[] = {
    "Globals",           "Transport control",   "Crossfader", "BPM & Sync", "Marker", "Sample&FX Buttons",
    "Playlist & Explorer", "Songrecorder & Mixcontrols", "Videomonitor",
};

}  // namespace

// Does not return null: a number without a name gives the empty string, so the result can be used
// as text without a test. It points at a string literal, which the caller must not change or free.
const char* GetShortcutGroupName(int group) {
  // std::size yields an unsigned count, and the cast keeps the comparison signed. With nine names,
  // 8 passes while -1 and 9 do not, and group 10, used by many rows from 236 on, also gets the
  // empty string.
  if (group < 0 || group >= static_cast<int>(std::size(kGroupNames))) return "";
  return kGroupNames[group];
}

// One line per row, in table order. Rows without a control of this program
// keep command 0, so pressing them posts nothing.
void BuildMainWindowShortcutTable(Commands& commands) {
  // Adds to the present size because the list may hold commands already. Nothing is cleared, so a
  // second call appends the whole table again. With the room set aside up front, the list need not
  // move its entries while the rows are added, as long as kMainWindowShortcutRows covers them all;
  // a new row therefore calls for a higher count.
  commands.reserve(commands.size() + kMainWindowShortcutRows);
  // In a key text a comma separates alternative bindings and a hyphen joins a key with its
  // modifiers. The same key may serve several rows: 0x39 alone is row 33, 0x39-LCtrl is row 26.
  // Names are not unique: rows 171 and 172 are both StartStopSlideshow on 0x30, with commands 3233
  // and 34085, so a name alone cannot tell them apart. The numbers in front of the rows count from
  // 1, so in a list that began empty row 100 is entry 99, and a row put in the middle moves all
  // that follow.
  TableBuilder b(commands);
  // clang-format off
  /*   1 */ b.Hub("CVazazORShortcutManager::OnToggleVideoMonitor", "0x2f", 0, 1, &IVazazORShortcutManager::OnToggleVideoMonitor, Ctrl(34223), Ctrl(3200), Ctrl(6078, 1387), Ctrl(35230));
  /*   2 */ b.Call<CCallVideomonitorESC>("VideomonitorESC", "ESC", 0, 1);
  /*   3 */ b.Btn("FX/MasterEQ", "0x21", 0, 34222, 0, FALSE, 0);
  /*   4 */ b.Btn("Options", "0x2c", 0, 35184, 35184, FALSE, 0);
  /*   5 */ b.Btn("CameraList", "", 0, 0, 0, FALSE, 0);
  /*   6 */ b.Btn("PhotoFX", "0x2f-Shift", 8, 34112, 34112, FALSE, 0);
  /*   7 */ b.Btn("Transportbar", "", 0, 0, 0, FALSE, 0);
  /*   8 */ b.Btn("Close", "0x3e-Alt", 0, 1485, 1485, FALSE, 0);
  /*   9 */ b.Btn("Help", "0x3b", 0, 32845, 0, FALSE, 0);
  /*  10 */ b.Fadr("MainVolUp", "0x4e", 0, 2765, 2765, 100, 0, 0);
  /*  11 */ b.Fadr("MainVolDown", "0x4a", 0, 2765, 2765, -100, 0, 0);
  /*  12 */ b.Btn("Nav_Explorer", "", 0, 34265, 34265, FALSE, 0);
  /*  13 */ b.Btn("Nav_Category", "", 0, 34266, 34266, FALSE, 0);
  /*  14 */ b.Btn("Nav_Database", "", 0, 34267, 34267, FALSE, 0);
  /*  15 */ b.Btn("Nav_Calendar", "", 0, 34268, 34268, FALSE, 0);
  /*  16 */ b.Btn("Nav_Fotoalbum", "", 0, 34269, 0, FALSE, 0);
  /*  17 */ b.Btn("Browse_Explorer", "", 0, 0, 0, FALSE, 0);
  /*  18 */ b.Btn("Browse_Artist", "", 0, 0, 0, FALSE, 0);
  /*  19 */ b.Btn("Browse_Album", "", 0, 0, 0, FALSE, 0);
  /*  20 */ b.Btn("Browse_Year", "", 0, 0, 0, FALSE, 0);
  /*  21 */ b.Btn("Browse_Genre", "", 0, 0, 0, FALSE, 0);
  /*  22 */ b.Btn("Browse_Classic", "", 0, 0, 0, FALSE, 0);
  /*  23 */ b.Btn("Phones_On/OffLeft", "0x35-LCtrl", 0, 6192, 6192, FALSE, 0);
  /*  24 */ b.Btn("Phones_On/OffRight", "0x35-RCtrl", 0, 6193, 6193, FALSE, 0);
  /*  25 */ b.Btn("Phones_On/OffMain", "", 0, 0, 0, FALSE, 0);
  /*  26 */ b.Btn("StartStopLeft", "0x39-LCtrl", 1, 6186, 6186, FALSE, 0);
  /*  27 */ b.Btn("StopLeft", "", 1, 0, 0, FALSE, 0);
  /*  28 */ b.HldBtn("RewindLeft", "0x28-LCtrl", 1, 6184, 6184);
  /*  29 */ b.HldBtn("ForwardLeft", "0x2b-LCtrl", 1, 6187, 6187);
  /*  30 */ b.Btn("PauseLeft", "PAUSE-LCtrl", 1, 2503, 2503, FALSE, 0);
  /*  31 */ b.Btn("PlaylistSkipBack", "PageUp", 1, 6559, 6559, FALSE, 0);
  /*  32 */ b.Btn("PlaylistSkipForward", "PageDown", 1, 6560, 6560, FALSE, 0);
  /*  33 */ b.Call<CCallStartStopSelected>("StartStopSelected", "0x39", 1, 1);
  /*  34 */ b.Btn("StopActiveTable", "", 1, 0, 0, FALSE, 0);
  /*  35 */ b.TableHld("RewindActiveTable", "0x28", 1, 6184, 6188);
  /*  36 */ b.TableHld("ForwardActiveTable", "0x2b", 1, 6187, 6191);
  /*  37 */ b.Table("PauseActiveTable", "PAUSE", 1, 2503, 2603);
  /*  38 */ b.Table("Phones_On/OffActive", "0x35", 1, 6192, 6193);
  /*  39 */ b.Btn("EQPresetList", "0", 1, 2758, 2758, FALSE, 0);
  /*  40 */ b.Btn("CrossfadeTime", "0x26-Shift", 2, 6265, 6265, FALSE, 0);
  /*  41 */ b.Fadr("SlowDownLeft", "0x34-LCtrl", 3, 6238, 6238, -100, 0, 0);
  /*  42 */ b.Fadr("SpeedUpLeft", "0x27-LCtrl", 3, 6238, 6238, 100, 0, 0);
  /*  43 */ b.Btn("Pitch/TempoLeft", "0", 3, 2538, 2538, FALSE, 0);
  /*  44 */ b.Fadr("SlowDownRight", "0x34-RCtrl", 3, 6239, 6239, -100, 0, 0);
  /*  45 */ b.Fadr("SpeedUpRight", "0x27-RCtrl", 3, 6239, 6239, 100, 0, 0);
  /*  46 */ b.Btn("Pitch/TempoRight", "0", 3, 2638, 2638, FALSE, 0);
  /*  47 */ b.HldBtn("SampleButtonMenuL", "0x0a", 5, 2541, 2541);
  /*  48 */ b.HldBtn("Button1L", "0x02", 5, 2514, 0);
  /*  49 */ b.HldBtn("Button2L", "0x03", 5, 2515, 0);
  /*  50 */ b.HldBtn("Button3L", "0x04", 5, 2516, 0);
  /*  51 */ b.HldBtn("Button4L", "0x05", 5, 2517, 0);
  /*  52 */ b.HldBtn("Button5L", "0x06", 5, 2518, 0);
  /*  53 */ b.HldBtn("Button6L", "0x07", 5, 2519, 0);
  /*  54 */ b.HldBtn("Button7L", "0x08", 5, 2520, 0);
  /*  55 */ b.HldBtn("Button8L", "0x09", 5, 2521, 0);
  /*  56 */ b.HldBtn("SampleButtonMenuR", "0x18", 5, 2641, 2641);
  /*  57 */ b.HldBtn("Button1R", "0x10", 5, 2614, 0);
  /*  58 */ b.HldBtn("Button2R", "0x11", 5, 2615, 0);
  /*  59 */ b.HldBtn("Button3R", "0x12", 5, 2616, 0);
  /*  60 */ b.HldBtn("Button4R", "0x13", 5, 2617, 0);
  /*  61 */ b.HldBtn("Button5R", "0x14", 5, 2618, 0);
  /*  62 */ b.HldBtn("Button6R", "0x15", 5, 2619, 0);
  /*  63 */ b.HldBtn("Button7R", "0x16", 5, 2620, 0);
  /*  64 */ b.HldBtn("Button8R", "0x17", 5, 2621, 0);
  /*  65 */ b.Sel("MoveActSelDown", "0xd0", 6, 40);
  /*  66 */ b.Sel("MoveActSelUp", "0xc8", 6, 38);
  /*  67 */ b.Sel("MoveActSelLeft", "0xcb", 6, 37);
  /*  68 */ b.Sel("MoveActSelRight", "0xcd", 6, 39);
  /*  69 */ b.Sel("MoveActSelPageUp", "0xc9", 6, 33);
  /*  70 */ b.Sel("MoveActSelPageDown", "0xd1", 6, 34);
  /*  71 */ b.Sel("MoveActSelHome", "0xc7", 6, 36);
  /*  72 */ b.Sel("MoveActSelEnd", "0xcf", 6, 35);
  /*  73 */ b.Sel("EnterOnActSel", "ENTER,NUM_ENTER", 6, 13);
  /*  74 */ b.Sel("ToggleActiveListWindow", "TAB", 6, 9);
  /*  75 */ b.Sel("KontextMenu", "OPEN_MENU", 6, 18);
  /*  76 */ b.Btn("PlayListMenue", "0x32-RAlt", 6, 4000, 4000, FALSE, 0);
  /*  77 */ b.Btn("PlaylistShuffle", "0x1f-RAlt", 6, 2717, 2717, FALSE, 0);
  /*  78 */ b.Btn("PlaylistLoop", "0x26-RAlt", 6, 2716, 2716, FALSE, 0);
  /*  79 */ b.Btn("PlaylistConvert", "0x2e-RAlt", 6, 2708, 2708, FALSE, 0);
  /*  80 */ b.Btn("PlaylistAutoGenrate", "", 6, 0, 0, FALSE, 0);
  /*  81 */ b.Btn("PlaylistRenderVideo", "", 6, 0, 0, FALSE, 0);
  /*  82 */ b.Btn("PlaylistAutoDJ", "", 6, 0, 0, FALSE, 0);
  /*  83 */ b.Btn("LinkVideoToAudio", "", 6, 0, 0, FALSE, 0);
  /*  84 */ b.Btn("AllFilesToPlaylist", "0x1e-LAlt", 6, 5715, 0, FALSE, 0);
  /*  85 */ b.Btn("SelFilesToPlaylist", "0x17", 6, 5716, 0, FALSE, 0);
  /*  86 */ b.Btn("SelFilesToPlaylistEnd", "0x1f", 6, 3238, 0, FALSE, 0);
  /*  87 */ b.Btn("CovertAllToPlaylist", "", 6, 0, 0, FALSE, 0);
  /*  88 */ b.Btn("CovertSelToPlaylist", "", 6, 0, 0, FALSE, 0);
  /*  89 */ b.Btn("LoadPlaylist", "0x18-Ctrl", 6, 34213, 0, FALSE, 0);
  /*  90 */ b.Btn("SavePlaylist", "0x1F-Ctrl", 6, 34214, 0, FALSE, 0);
  /*  91 */ b.Btn("NewPlaylist", "0x31-Ctrl", 6, 4106, 0, FALSE, 0);
  /*  92 */ b.Btn("DestroySelected", "0xd3-Shift", 6, 57632, 57632, TRUE, 0);
  /*  93 */ b.Btn("ExScanCD", "0x2e-LAlt", 6, 2723, 2723, FALSE, 0);
  /*  94 */ b.Btn("ExMyMusic", "0x32-LAlt", 6, 2724, 2724, FALSE, 0);
  /*  95 */ b.Btn("ExMyVideos", "", 6, 0, 0, FALSE, 0);
  /*  96 */ b.Btn("ExMyPhotos", "", 6, 0, 0, FALSE, 0);
  /*  97 */ b.Btn("ExOrganizer", "0x18-LAlt", 6, 2779, 2779, FALSE, 0);
  /*  98 */ b.Btn("ExDriveList", "", 6, 0, 0, FALSE, 0);
  /*  99 */ b.Btn("ExFavoriten", "0x20-LCtrl", 6, 2736, 2736, FALSE, 0);
  // F2, as in the desktop's file managers: a letter key would also type
  // itself into the name field that the command opens.
  /* 100 */ b.Btn("RenameFile", "0x3C", 6, 35022, 0, FALSE, 0);
  /* 101 */ b.Btn("NewDirectory", "0x41", 6, 35039, 0, FALSE, 0);
  /* 102 */ b.Btn("ExOpenSortMenu", "", 6, 0, 0, FALSE, 0);
  /* 103 */ b.Btn("EditCut", "Ctrl-X", 6, 57635, 57635, FALSE, 0);
  /* 104 */ b.Btn("EditCopy", "Ctrl-C", 6, 57634, 57634, FALSE, 0);
  /* 105 */ b.Btn("EditCopyTo", "Alt-C", 6, 35228, 35228, FALSE, 0);
  /* 106 */ b.Btn("EditPaste", "Ctrl-V", 6, 57637, 57637, FALSE, 0);
  /* 107 */ b.Btn("EditClear", "DEL", 6, 57632, 57632, FALSE, 0);
  /* 108 */ b.Btn("SelectAll", "Ctrl-A", 6, 57642, 57642, FALSE, 0);
  /* 109 */ b.Btn("Properties", "Alt-ENTER", 6, 32889, 32889, FALSE, 0);
  /* 110 */ b.Btn("EditHideSel", "", 6, 0, 0, FALSE, 0);
  /* 111 */ b.Btn("EditExport", "", 6, 0, 0, FALSE, 0);
  /* 112 */ b.Btn("ExHistoryBack", "", 6, 62364, 0, FALSE, 0);
  /* 113 */ b.Btn("ExHistoryFor", "", 6, 62365, 0, FALSE, 0);
  /* 114 */ b.Btn("ExParent", "BACKSPACE", 6, 5713, 5713, FALSE, 0);
  /* 115 */ b.Btn("ExViewMenu", "", 6, 0, 0, FALSE, 0);
  /* 116 */ b.Btn("ExViewMenuDown", "", 6, 0, 0, FALSE, 0);
  /* 117 */ b.Btn("ExSortMenu", "", 6, 0, 0, FALSE, 0);
  /* 118 */ b.Btn("ExSortMenuDown", "", 6, 0, 0, FALSE, 0);
  /* 119 */ b.Btn("ExToggleDstNavi", "", 6, 0, 0, FALSE, 0);
  /* 120 */ b.Btn("ExChangeToDrivelist", "", 6, 0, 0, FALSE, 0);
  /* 121 */ b.Btn("ExThumbnail", "", 6, 0, 0, FALSE, 0);
  /* 122 */ b.Btn("ExThumbnailWoTxt", "", 6, 0, 0, FALSE, 0);
  /* 123 */ b.Btn("ExList", "", 6, 0, 0, FALSE, 0);
  /* 124 */ b.Btn("ExDetail", "", 6, 0, 0, FALSE, 0);
  /* 125 */ b.Btn("ExFilmStrip", "", 6, 0, 0, FALSE, 0);
  /* 126 */ b.Btn("ExFixDetail", "", 6, 0, 0, FALSE, 0);
  /* 127 */ b.Btn("OpenMusiceditor", "", 0, 0, 0, FALSE, 0);
  /* 128 */ b.Btn("OpenRetouro", "", 0, 0, 0, FALSE, 0);
  /* 129 */ b.Btn("BurnCD", "", 0, 0, 0, FALSE, 0);
  /* 130 */ b.Btn("BurnCD", "", 0, 0, 0, FALSE, 0);
  /* 131 */ b.Btn("PrintSel", "", 0, 2807, 2807, FALSE, 0);
  /* 132 */ b.Btn("PrintSelOnline", "", 0, 35063, 35063, FALSE, 0);
  /* 133 */ b.Btn("DJConsole", "", 0, 0, 0, FALSE, 0);
  /* 134 */ b.Btn("Online", "", 0, 0, 0, FALSE, 0);
  /* 135 */ b.Btn("PortableDevices", "", 0, 0, 0, FALSE, 0);
  /* 136 */ b.Btn("EasyMode", "", 0, 0, 0, FALSE, 0);
  /* 137 */ b.Btn("AskOnline", "", 0, 32696, 32696, FALSE, 0);
  /* 138 */ b.Call<CCallActivatePerformanceDialog>("ActivatePerformanceDialog", "0x58-Shift", 6, 1);
  /* 139 */ b.Call<CCallSavePerformanceDialog>("SavePerformanceDialog", "0x57-Shift", 6, 1);
  /* 140 */ b.Call<CCallNextDBSearchResult>("NextDBSearchResult", "0x3d", 6, 1);
  /* 141 */ b.Call<CCallPrevDBSearchResult>("PrevDBSearchResult", "0x3d-Shift", 6, 1);
  /* 142 */ b.Main("CKestruneDlg::OnRVDatabaseSearch", "0x21-Ctrl", 0, 1, &IMainWindowCommands::OnRVDatabaseSearch, Ctrl(1099, 32592), Ctrl(34068));
  /* 143 */ b.Btn("EditTitle", "", 6, 0, 0, FALSE, 0);
  /* 144 */ b.Btn("SyncActiveTable", "", 3, 0, 0, FALSE, 0);
  /* 145 */ b.Table("FineRewActiveTable", "0x22", 3, 6288, 6290);
  /* 146 */ b.Table("FineForActiveTable", "0x23", 3, 6287, 6289);
  /* 147 */ b.Table("TapActiveTable", "0x56", 3, 2553, 2653);
  /* 148 */ b.Table("NewTempoActiveTable", "0x1e", 3, 2554, 2654);
  /* 149 */ b.Table("SetTempoActiveTable", "0x1f", 3, 2555, 2655);
  /* 150 */ b.Table("BPMExpertActiveTable", "0x24", 3, 2557, 2657);
  /* 151 */ b.TableFader("SlowDownActiveTable", "0x34", 3, 6238, 6239, -100, 0);
  /* 152 */ b.TableFader("SpeedUpActiveTable", "0x27", 3, 6238, 6239, 100, 0);
  /* 153 */ b.Table("Pitch/TempoActiveTable", "0x2e", 3, 2538, 2638);
  /* 154 */ b.Btn("SetInMarkerActiveTable", "", 4, 0, 0, FALSE, 0);
  /* 155 */ b.Btn("SetOutMarkerActiveTable", "", 4, 0, 0, FALSE, 0);
  /* 156 */ b.Btn("MarkerEditorActiveTable", "", 4, 0, 0, FALSE, 0);
  /* 157 */ b.Hub("CVazazORShortcutManager::OnExportBitmap", "Ctrl-E", 0, 1, &IVazazORShortcutManager::OnExportBitmap, Ctrl(35058));
  /* 158 */ b.Btn("EditPictureComment", "", 8, 0, 0, FALSE, 0);
  /* 159 */ b.Btn("EditPictureFilename", "", 8, 0, 0, FALSE, 0);
  /* 160 */ b.Btn("VidmonPresetPrev", "NUMDIV", 8, 3201, 3201, FALSE, 0);
  /* 161 */ b.Btn("VidmonPresetNext", "NUMULT", 8, 3202, 3202, FALSE, 0);
  /* 162 */ b.Btn("ChangeCommentAttributes", "", 8, 0, 0, FALSE, 0);
  /* 163 */ b.Btn("CopyVuvoToClipboard", "", 8, 0, 0, FALSE, 0);
  /* 164 */ b.Btn("Fullscreen-Btn", "", 8, 0, 0, FALSE, 0);
  /* 165 */ b.Btn("Zoom_Pixel", "", 8, 0, 0, FALSE, 0);
  /* 166 */ b.Btn("Zoom_In", "", 8, 0, 0, FALSE, 0);
  /* 167 */ b.Btn("ZoomSlider", "", 8, 0, 0, FALSE, 0);
  /* 168 */ b.Btn("Zoom_Out", "", 8, 0, 0, FALSE, 0);
  /* 169 */ b.Btn("Zoom_Menu", "", 8, 0, 0, FALSE, 0);
  /* 170 */ b.Btn("Zoom_Fit", "", 8, 0, 0, FALSE, 0);
  /* 171 */ b.Btn("StartStopSlideshow", "0x30", 8, 3233, 3233, FALSE, 0);
  /* 172 */ b.Btn("StartStopSlideshow", "0x30", 8, 34085, 34085, FALSE, 0);
  /* 173 */ b.Main("CKestruneDlg::OnSlideshowopts", "", 8, 1, &IMainWindowCommands::OnSlideshowopts);
  /* 174 */ b.Btn("ActivateMP3Tags", "0x41-Shift", 8, 3218, 3218, FALSE, 0);
  /* 175 */ b.Btn("Maximize Videomonitor", "", 8, 0, 0, FALSE, 0);
  /* 176 */ b.Btn("MinimizeVideomonitor", "", 8, 0, 0, FALSE, 0);
  /* 177 */ b.Btn("HelpVideomonitor", "", 8, 0, 0, FALSE, 0);
  /* 178 */ b.Btn("FullScreenAVConsole", "", 8, 0, 0, FALSE, 0);
  /* 179 */ b.Call<CCallActivateVidDesc>("ActivateVidDesc", "0x40-Shift", 8, 1);
  /* 180 */ b.Call<CCallMoveZoomLeft>("MoveZoomLeft", "", 8, 15);
  /* 181 */ b.Call<CCallMoveZoomRight>("MoveZoomRight", "", 8, 15);
  /* 182 */ b.Call<CCallMoveZoomUp>("MoveZoomUp", "", 8, 15);
  /* 183 */ b.Call<CCallMoveZoomDown>("MoveZoomDown", "", 8, 15);
  /* 184 */ b.Call<CCallMoveZoomLeftUp>("MoveZoomLeftUp", "", 8, 15);
  /* 185 */ b.Call<CCallMoveZoomLeftDown>("MoveZoomLeftDown", "", 8, 15);
  /* 186 */ b.Call<CCallMoveZoomRightUp>("MoveZoomRightUp", "", 8, 15);
  /* 187 */ b.Call<CCallMoveZoomRightDown>("MoveZoomRightDown", "", 8, 15);
  /* 188 */ b.Fadr("IncreaseSlideshowTime", "0x1a", 8, 3246, 3246, 1, 0, 0);
  /* 189 */ b.Fadr("DecreaseSlideshowTime", "0x1b", 8, 3246, 3246, -1, 0, 0);
  /* 190 */ b.Btn("SetRectangle", "", 8, 0, 0, FALSE, 0);
  /* 191 */ b.Btn("SetRedEyeRectangle", "", 8, 0, 0, FALSE, 0);
  /* 192 */ b.Btn("SetHorizontMode", "", 8, 0, 0, FALSE, 0);
  /* 193 */ b.Btn("DisplayCaption", "", 8, 0, 0, FALSE, 0);
  /* 194 */ b.Btn("ToggleKeepProportion", "", 8, 0, 0, FALSE, 0);
  /* 195 */ b.Btn("ResetVazazOR", "", 8, 0, 0, FALSE, 0);
  /* 196 */ b.Btn("ApplyVazazOR", "", 8, 0, 0, FALSE, 0);
  /* 197 */ b.Btn("VuvoOptimieren", "", 8, 0, 0, FALSE, 0);
  /* 198 */ b.Btn("VMSVolume", "", 8, 0, 0, FALSE, 0);
  /* 199 */ b.Btn("VMSRewind", "", 8, 0, 0, FALSE, 0);
  /* 200 */ b.Btn("VMSStop", "", 8, 0, 0, FALSE, 0);
  /* 201 */ b.Btn("VMSStart", "", 8, 0, 0, FALSE, 0);
  /* 202 */ b.Btn("VMSForward", "", 8, 0, 0, FALSE, 0);
  /* 203 */ b.Btn("VMSFullScreen", "", 8, 0, 0, FALSE, 0);
  /* 204 */ b.Btn("EmbeddedOptimize", "", 0, 0, 0, FALSE, 0);
  /* 205 */ b.Main("CKestruneDlg::OnRotateLeft", "", 8, 1, &IMainWindowCommands::OnRotateLeft);
  /* 206 */ b.Main("CKestruneDlg::OnRotateRight", "", 8, 1, &IMainWindowCommands::OnRotateRight);
  /* 207 */ b.Btn("MoveNext", "", 8, 3236, 3236, FALSE, 0);
  /* 208 */ b.Btn("MovePrev", "", 8, 3235, 3235, FALSE, 0);
  /* 209 */ b.Btn("ZoomThumbDec", "", 8, 0, 0, FALSE, 0);
  /* 210 */ b.Fadr("ThumbnailSizeSlider", "", 8, 6001, 6001, 1, 1, 32592);
  /* 211 */ b.Btn("ZoomThumbInc", "", 8, 0, 0, FALSE, 0);
  /* 212 */ b.Btn("ZoomOptions", "", 8, 0, 0, FALSE, 0);
  /* 213 */ b.Btn("DeleteCurrent", "", 8, 0, 0, FALSE, 0);
  /* 214 */ b.Btn("FitImage", "", 8, 0, 0, FALSE, 0);
  /* 215 */ b.Btn("OriginalSizeImage", "", 8, 0, 0, FALSE, 0);
  /* 216 */ b.Btn("AutomaticLight", "", 8, 0, 0, FALSE, 0);
  /* 217 */ b.Btn("AutomaticColor", "", 8, 0, 0, FALSE, 0);
  /* 218 */ b.Btn("Retouro", "", 8, 0, 0, FALSE, 0);
  /* 219 */ b.Btn("FXtoAll", "", 8, 0, 0, FALSE, 0);
  /* 220 */ b.Btn("SplitView", "", 8, 0, 0, FALSE, 0);
  /* 221 */ b.Btn("FilmStrip", "", 8, 0, 0, FALSE, 0);
  /* 222 */ b.Btn("PhotoFX_StandardPage", "", 8, 0, 0, FALSE, 0);
  /* 223 */ b.Btn("PhotoFX_DetailPage", "", 8, 0, 0, FALSE, 0);
  /* 224 */ b.Btn("PhotoFX_CreativePage", "", 8, 0, 0, FALSE, 0);
  /* 225 */ b.Btn("BeginRectangle", "", 8, 0, 0, FALSE, 0);
  /* 226 */ b.Btn("ResetRectangle", "", 8, 0, 0, FALSE, 0);
  /* 227 */ b.Btn("BlurSharp_Btn", "", 8, 0, 0, FALSE, 0);
  /* 228 */ b.Fadr("BlurSharp_increase", "", 8, 3292, 3292, 100, 10, 0);
  /* 229 */ b.Call<CCallWhiteBalance>("WhiteBalance", "", 8, 1, 3294, 3294);
  /* 230 */ b.Btn("Sepia", "", 8, 0, 0, FALSE, 0);
  /* 231 */ b.Btn("Black_White", "", 8, 0, 0, FALSE, 0);
  /* 232 */ b.Btn("ExtendedColorDlg", "", 0, 0, 0, FALSE, 0);
  /* 233 */ b.Btn("OptimizeClose", "", 0, 3253, 3253, FALSE, 0);
  /* 234 */ b.Btn("OptimizeFullScreen", "", 0, 0, 0, FALSE, 0);
  /* 235 */ b.Btn("OptimizeMinimize", "", 0, 0, 0, FALSE, 0);
  /* 236 */ b.Btn("NaviVistorb", "", 10, 0, 0, FALSE, 0);
  /* 237 */ b.Btn("NaviExplorer", "", 10, 0, 0, FALSE, 0);
  /* 238 */ b.Btn("NaviVistorb", "", 10, 0, 0, FALSE, 0);
  /* 239 */ b.Btn("NaviExplorer", "", 10, 0, 0, FALSE, 0);
  /* 240 */ b.Call<CCallNaviOpenNext>("NaviOpenNext", "", 10, 1);
  /* 241 */ b.Call<CCallNaviOpenPrev>("NaviOpenPrev", "", 10, 1);
  /* 242 */ b.Btn("NaviOptiExposure", "", 10, 0, 0, FALSE, 0);
  /* 243 */ b.Btn("NaviOptiExposureFS", "", 10, 0, 0, FALSE, 0);
  /* 244 */ b.Btn("NaviOptiColor", "", 10, 0, 0, FALSE, 0);
  /* 245 */ b.Btn("NaviOptiColorFS", "", 10, 0, 0, FALSE, 0);
  /* 246 */ b.Btn("NaviOptiAdvanced", "", 10, 0, 0, FALSE, 0);
  /* 247 */ b.Btn("NaviOptiAdvancedFS", "", 10, 0, 0, FALSE, 0);
  /* 248 */ b.Btn("NaviOptiCreative", "", 10, 0, 0, FALSE, 0);
  /* 249 */ b.Btn("NaviOptiCreativeFS", "", 10, 0, 0, FALSE, 0);
  /* 250 */ b.Btn("NaviOptiMobile", "", 10, 0, 0, FALSE, 0);
  /* 251 */ b.Btn("NaviOptiMobileFS", "", 10, 0, 0, FALSE, 0);
  /* 252 */ b.Btn("NaviEx", "", 10, 0, 0, FALSE, 0);
  /* 253 */ b.Btn("NaviExInfo", "", 10, 0, 0, FALSE, 0);
  /* 254 */ b.Btn("NaviDbMyFolders", "", 10, 0, 0, FALSE, 0);
  /* 255 */ b.Btn("NaviDbCategories", "", 10, 0, 0, FALSE, 0);
  /* 256 */ b.Btn("NaviDbCalendar", "", 10, 0, 0, FALSE, 0);
  /* 257 */ b.Btn("NaviDbDatabase", "", 10, 0, 0, FALSE, 0);
  /* 258 */ b.Btn("NaviDbPlaylist", "", 10, 0, 0, FALSE, 0);
  /* 259 */ b.Btn("NaviDbInfo", "", 10, 0, 0, FALSE, 0);
  /* 260 */ b.Btn("NaviDbGenre", "", 10, 0, 0, FALSE, 0);
  /* 261 */ b.Btn("NaviDbYear", "", 10, 0, 0, FALSE, 0);
  /* 262 */ b.Btn("NaviDbAlbum", "", 10, 0, 0, FALSE, 0);
  /* 263 */ b.Btn("NaviDbArtist", "", 10, 0, 0, FALSE, 0);
  /* 264 */ b.Btn("NaviDbRegionFiles", "", 10, 0, 0, FALSE, 0);
  /* 265 */ b.Btn("NaviDbVideoPreview", "", 10, 0, 0, FALSE, 0);
  /* 266 */ b.Btn("NaviExMenu", "", 6, 0, 0, FALSE, 0);
  /* 267 */ b.Btn("NaviExNew", "", 6, 0, 0, FALSE, 0);
  /* 268 */ b.Btn("NaviExDelete", "", 6, 0, 0, FALSE, 0);
  /* 269 */ b.Btn("NaviExRename", "", 6, 0, 0, FALSE, 0);
  /* 270 */ b.Btn("NaviExAddFav", "", 6, 34270, 34270, FALSE, 0);
  /* 271 */ b.Btn("NaviExFav", "", 10, 0, 0, FALSE, 0);
  /* 272 */ b.Btn("NaviDbCalendarMenu", "", 10, 0, 0, FALSE, 0);
  /* 273 */ b.Btn("NaviDbCalendarCollapse", "", 10, 35001, 35001, FALSE, 0);
  /* 274 */ b.Btn("NaviDbCalendarExpand", "", 10, 34295, 34295, FALSE, 0);
  /* 275 */ b.Btn("NaviDbAlbumMenu", "", 10, 0, 0, FALSE, 0);
  /* 276 */ b.Btn("NaviDbAlbumNew", "", 10, 0, 0, FALSE, 0);
  /* 277 */ b.Btn("NaviDbAlbumSave", "", 10, 0, 0, FALSE, 0);
  /* 278 */ b.Btn("NaviDbAlbumSort", "", 10, 0, 0, FALSE, 0);
  /* 279 */ b.Btn("NaviDbAlbumSort", "", 10, 0, 0, FALSE, 0);
  /* 280 */ b.Btn("NaviDbFolderNew", "", 10, 34263, 34263, FALSE, 0);
  /* 281 */ b.Btn("NaviDbFolderMenu", "", 10, 0, 0, FALSE, 0);
  /* 282 */ b.Btn("NaviDbFolderDelete", "", 10, 0, 0, FALSE, 0);
  /* 283 */ b.Btn("NaviDbFolderrename", "", 10, 34262, 34262, FALSE, 0);
  /* 284 */ b.Btn("NaviDbCatNew", "", 10, 34256, 34256, FALSE, 0);
  /* 285 */ b.Btn("NaviDbCatMenu", "", 10, 0, 0, FALSE, 0);
  /* 286 */ b.Btn("NaviDbCatDelete", "", 10, 0, 0, FALSE, 0);
  /* 287 */ b.Btn("NaviDbCatRename", "", 10, 34258, 34258, FALSE, 0);
  /* 288 */ b.Btn("NaviDbCatAssign", "", 10, 35054, 35054, FALSE, 0);
  /* 289 */ b.Btn("NaviDbCatErase", "", 10, 35053, 35053, FALSE, 0);
  /* 290 */ b.Btn("NaviDbDbNew", "", 10, 34292, 34292, FALSE, 0);
  /* 291 */ b.Btn("NaviDbDbMenu", "", 10, 0, 0, FALSE, 0);
  /* 292 */ b.Btn("NaviDbDbDelete", "", 10, 34290, 34290, FALSE, 0);
  /* 293 */ b.Btn("TabPlaylistMiniMenu", "", 6, 0, 0, FALSE, 0);
  /* 294 */ b.Btn("TabPlaylistMiniView", "", 6, 0, 0, FALSE, 0);
  /* 295 */ b.Hub("CVazazORShortcutManager::LowerGamma", "", 0, 3, &IVazazORShortcutManager::LowerGamma, Gamma(32545));
  /* 296 */ b.Hub("CVazazORShortcutManager::RaiseGamma", "", 0, 3, &IVazazORShortcutManager::RaiseGamma, Gamma(32545));
  /* 297 */ b.Hub("CVazazORShortcutManager::LowerContrast", "", 0, 3, &IVazazORShortcutManager::LowerContrast);
  /* 298 */ b.Hub("CVazazORShortcutManager::RaiseContrast", "", 0, 3, &IVazazORShortcutManager::RaiseContrast);
  /* 299 */ b.Hub("CVazazORShortcutManager::LowerSharpness", "", 0, 3, &IVazazORShortcutManager::LowerSharpness);
  /* 300 */ b.Hub("CVazazORShortcutManager::RaiseSharpness", "", 0, 3, &IVazazORShortcutManager::RaiseSharpness);
  /* 301 */ b.Hub("CVazazORShortcutManager::LowerSaturation", "", 0, 3, &IVazazORShortcutManager::LowerSaturation);
  /* 302 */ b.Hub("CVazazORShortcutManager::RaiseSaturation", "", 0, 3, &IVazazORShortcutManager::RaiseSaturation);
  /* 303 */ b.Hub("CVazazORShortcutManager::LowerColorTemperature", "", 0, 3, &IVazazORShortcutManager::LowerColorTemperature);
  /* 304 */ b.Hub("CVazazORShortcutManager::RaiseColorTemperature", "", 0, 3, &IVazazORShortcutManager::RaiseColorTemperature);
  /* 305 */ b.Hub("CVazazORShortcutManager::OnAutoExposure", "", 0, 1, &IVazazORShortcutManager::OnAutoExposure);
  /* 306 */ b.Hub("CVazazORShortcutManager::OnOptiAutoColor", "", 0, 1, &IVazazORShortcutManager::OnOptiAutoColor);
  /* 307 */ b.Hub("CVazazORShortcutManager::OnOptiAutoSharpen", "", 0, 1, &IVazazORShortcutManager::OnOptiAutoSharpen);
  /* 308 */ b.Hub("CVazazORShortcutManager::OnOptiResetImageArea", "", 0, 1, &IVazazORShortcutManager::OnOptiResetImageArea);
  /* 309 */ b.Hub("CVazazORShortcutManager::OnOptiColorizeReset", "", 0, 1, &IVazazORShortcutManager::OnOptiColorizeReset);
  /* 310 */ b.Hub("CVazazORShortcutManager::PanoramaModeOn", "", 0, 1, &IVazazORShortcutManager::PanoramaModeOn);
  /* 311 */ b.Hub("CVazazORShortcutManager::PanoramaModeOff", "", 0, 1, &IVazazORShortcutManager::PanoramaModeOff);
  /* 312 */ b.Hub("CVazazORShortcutManager::TooglePanoramaMode", "", 0, 1, &IVazazORShortcutManager::TooglePanoramaMode);
  /* 313 */ b.Call<CCallNaviOptiWhiteBalance>("NaviOptiWhiteBalance", "", 10, 1, 5347, 5347, 32544);
  /* 314 */ b.Call<CCallNaviOptiSepia>("NaviOptiSepia", "", 10, 1, 5348, 5348, 32544);
  /* 315 */ b.Call<CCallNaviOptiBlackWhite>("NaviOptiBlackWhite", "", 10, 1, 5349, 5349, 32544);
  /* 316 */ b.Call<CCallNaviOptiSetRedEyeRect>("NaviOptiSetRedEyeRect", "", 10, 1, 5350, 5350, 32545);
  /* 317 */ b.Call<CCallNaviOptiAlignHorizon>("NaviOptiAlignHorizon", "", 10, 1, 5351, 5351, 32545);
  /* 318 */ b.Call<CCallNaviOptiBeginRect>("NaviOptiBeginRect", "", 10, 1, 5352, 5352, 32545);
  /* 319 */ b.Call<CCallNaviOptiBeginAssignRect>("NaviOptiBeginAssignRect", "", 10, 1, 5353, 5353, 32545);
  /* 320 */ b.Call<CCallNaviOptiResetEffects>("NaviOptiResetEffects", "", 10, 1, 5360, 5360, 32542);
  /* 321 */ b.Call<CCallNaviOptiFixEffects>("NaviOptiFixEffects", "", 10, 1, 5361, 5361, 32542);
  /* 322 */ b.Call<CCallNaviOptiApplyAll>("NaviOptiApplyAll", "", 10, 1, 5362, 5362, 32542);
  /* 323 */ b.Btn("TextOptions", "", 10, 0, 0, FALSE, 0);
  /* 324 */ b.Btn("RedEyeManual1", "", 10, 0, 0, FALSE, 0);
  /* 325 */ b.Btn("RedEyeManual2", "", 10, 0, 0, FALSE, 0);
  /* 326 */ b.Btn("RedEyeManual3", "", 10, 0, 0, FALSE, 0);
  /* 327 */ b.Btn("RedEyeManual4", "", 10, 0, 0, FALSE, 0);
  /* 328 */ b.Hub("CVazazORShortcutManager::OnToggleBypass", "", 0, 1, &IVazazORShortcutManager::OnToggleBypass);
  /* 329 */ b.Hub("CVazazORShortcutManager::ToogleDestructiveMode", "", 0, 1, &IVazazORShortcutManager::ToogleDestructiveMode);
  /* 330 */ b.Hub("CVazazORShortcutManager::OnOptiRedo", kRedoKeys, 0, 1, &IVazazORShortcutManager::OnOptiRedo, UndoRedo(5373));
  /* 331 */ b.Hub("CVazazORShortcutManager::OnOptiUndo", "0x2c-Ctrl", 0, 1, &IVazazORShortcutManager::OnOptiUndo, UndoRedo(5372));
  /* 332 */ b.Btn("RTDetail", "", 10, 0, 0, FALSE, 0);
  /* 333 */ b.Btn("RTBright", "", 10, 0, 0, FALSE, 0);
  /* 334 */ b.Btn("RTCorrect", "", 10, 0, 0, FALSE, 0);
  /* 335 */ b.Btn("RTObject", "", 10, 0, 0, FALSE, 0);
  /* 336 */ b.Btn("RTArt", "", 10, 0, 0, FALSE, 0);
  /* 337 */ b.Btn("RTPainting", "", 10, 0, 0, FALSE, 0);
  /* 338 */ b.Btn("RTText", "", 10, 0, 0, FALSE, 0);
  /* 339 */ b.Btn("RTPanorama", "", 10, 0, 0, FALSE, 0);
  /* 340 */ b.Btn("RTNothing", "", 10, 0, 0, FALSE, 0);
  /* 341 */ b.Btn("RTStart", "", 10, 0, 0, FALSE, 0);
  /* 342 */ b.Btn("DBRegionFilesDelete", "", 6, 0, 0, FALSE, 0);
  /* 343 */ b.Btn("DBRegionFilesMenu", "", 6, 0, 0, FALSE, 0);
  /* 344 */ b.Btn("DBRegionFilesSort", "", 6, 0, 0, FALSE, 0);
  // clang-format on
}
