// The encoder settings dialog: it offers only the types the restriction
// accepts, and OK writes the chosen type into the caller's record, the
// target and the section's "EncSet" and "EncBitRate"; Cancel changes nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "audio/convert/CEncoderOptionsNew.h"
#include "audio/convert/ConversionSettings.h"
#include "foundation/usage/CCRMInt.h"
#include "foundation/usage/NamedUsageCounter.h"
#include "platform/files/PathConversion.h"
#include "platform/files/SpecialFolders.h"
#include "platform/user/Controls.h"
#include "ui/folders/CDirDialog.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/TempDir.h"

namespace {

using D = CEncoderOptionsNew;
using lumira::test::ModalAnswers;

// Each entry of the list carries its encoder type as item data. A set is enough, since the callers
// ask which types are there and not in what order. An empty list gives an empty set, which the
// caller has to rule out before looping over it.
std::set<DWORD> OfferedTypes(HWND dialog) {
  std::set<DWORD> types;
  const LRESULT count = ::SendDlgItemMessage(dialog, D::kTypeCombo, CB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i)
    types.insert(static_cast<DWORD>(::SendDlgItemMessage(dialog, D::kTypeCombo, CB_GETITEMDATA, i, 0)));
  return types;
}

// CB_SETCURSEL does not notify the parent, so the CBN_SELENDOK that a user's choice would cause is
// sent by hand; without it the dialog would not learn of the new type. A type that is not in the
// list changes nothing.
void ChooseType(HWND dialog, DWORD type) {
  const LRESULT count = ::SendDlgItemMessage(dialog, D::kTypeCombo, CB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i)
    if (static_cast<DWORD>(::SendDlgItemMessage(dialog, D::kTypeCombo, CB_GETITEMDATA, i, 0)) == type) {
      ::SendDlgItemMessage(dialog, D::kTypeCombo, CB_SETCURSEL, i, 0);
      ::SendMessage(dialog, WM_COMMAND, MAKEWPARAM(D::kTypeCombo, CBN_SELENDOK),
                    reinterpret_cast<LPARAM>(::GetDlgItem(dialog, D::kTypeCombo)));
    }
}

TEST(CEncoderOptionsNew, OffersTheRestrictedTypesAndStoresTheChoiceOnOk) {
  TEncoderSettings settings;
  InitEncoderSettings(kEncoderLame, &settings, false);
  CEncFileInfo target;
  target.SetDestinationFolder("C:\\music");
  CEncTypeRestriction restriction(&CEncTypeRestriction::kProgramMask, nullptr);
  std::set<DWORD> offered;
  std::string folder;
  // The answers must be in place before the dialog runs, because RunEncoderOptionsDialog does not
  // return until the dialog is closed. The callback gets the dialog's window and has to end it
  // itself, here with OK.
  ModalAnswers answers({[&](HWND dialog) {
    offered = OfferedTypes(dialog);
    ChooseType(dialog, kEncoderOggVorbis);
    ::SetDlgItemText(dialog, D::kDestinationEdit, "C:\\out");
    ::SendMessage(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  }});
  // The result is 1 after OK and 2 after Cancel, the values of IDOK and IDCANCEL.
  ASSERT_EQ(RunEncoderOptionsDialog(&settings, &target, &restriction, 0x10, "ConvertTest", nullptr, nullptr), 1);
  // Without this check an empty list would pass the loop below unseen.
  ASSERT_FALSE(offered.empty());
  for (DWORD type : offered) EXPECT_TRUE(restriction.AcceptsKind(type)) << "type " << type << " is not allowed";
  for (DWORD type : {kEncoderWave, kEncoderOggVorbis, kEncoderLame}) EXPECT_TRUE(offered.count(type)) << type;
  EXPECT_EQ(settings.type, kEncoderOggVorbis);
  // The folder was typed without a backslash at its end and is stored with one.
  EXPECT_EQ(std::string(target.GetDestinationFolder()), "C:\\out\\");
  EXPECT_EQ(ReadConversionSetting("ConvertTest", "EncSet", 0), static_cast<int>(kEncoderOggVorbis));
  EXPECT_NE(ReadConversionSetting("ConvertTest", "EncBitRate", 0), 0);

  // Copied after the first run, so it holds Ogg Vorbis. The second run chooses the wave type and
  // cancels, which must change neither this record nor the stored "EncSet".
  const TEncoderSettings before = settings;
  ModalAnswers cancel({[&](HWND dialog) {
    ChooseType(dialog, kEncoderWave);
    ::SendMessage(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
  }});
  ASSERT_EQ(RunEncoderOptionsDialog(&settings, &target, &restriction, 0x10, "ConvertTest", nullptr, nullptr), 2);
  EXPECT_EQ(settings.type, before.type) << "Cancel leaves the record";
  EXPECT_EQ(ReadConversionSetting("ConvertTest", "EncSet", 0), static_cast<int>(kEncoderOggVorbis));
}

// The texts of the bit-rate list and the one selected ("" for none).
std::vector<std::string> BitRateTexts(HWND dialog, std::string& selected) {
  std::vector<std::string> texts;
  const LRESULT count = ::SendDlgItemMessage(dialog, D::kBitRateCombo, CB_GETCOUNT, 0, 0);
  // CB_GETCURSEL gives CB_ERR, -1, when nothing is selected. No index equals it, so the text stays
  // empty as cleared below.
  const LRESULT chosen = ::SendDlgItemMessage(dialog, D::kBitRateCombo, CB_GETCURSEL, 0, 0);
  selected.clear();
  for (LRESULT i = 0; i < count; ++i) {
    char text[128] = {};
    ::SendDlgItemMessage(dialog, D::kBitRateCombo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
    texts.emplace_back(text);
    if (i == chosen) selected = text;
  }
  return texts;
}

// Picks the entry whose text matches exactly and notifies the dialog as ChooseType does. If no
// text matches, the selection stays, and the caller sees it in the rate stored after OK.
void ChooseBitRate(HWND dialog, const std::string& wanted) {
  std::string selected;
  const std::vector<std::string> texts = BitRateTexts(dialog, selected);
  for (size_t i = 0; i < texts.size(); ++i)
    if (texts[i] == wanted) {
      ::SendDlgItemMessage(dialog, D::kBitRateCombo, CB_SETCURSEL, i, 0);
      ::SendMessage(dialog, WM_COMMAND, MAKEWPARAM(D::kBitRateCombo, CBN_SELENDOK),
                    reinterpret_cast<LPARAM>(::GetDlgItem(dialog, D::kBitRateCombo)));
    }
}

// The first row opens at 192000, shows "192 kBit" and stores 128000 after the pick of "128 kBit".
// The second picks nothing, so OK must write back the rate that was shown.
TEST(CEncoderOptionsNew, EveryBitRateHasItsTextAndTheChoiceIsKept) {
  struct Row {
    const char* what;
    DWORD type;
    DWORD rate;           // in the record when the dialog opens
    const char* shown;    // the selection then
    const char* chosen;   // picked before OK, or null
    DWORD stored;         // the record's rate after OK
  } rows[] = {
      {"MP3 at its usual rate", kEncoderLame, 192000, "192 kBit", "128 kBit", 128000},
      {"Ogg Vorbis keeps its rate", kEncoderOggVorbis, 0, "128 kBit", nullptr, 128000},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    TEncoderSettings settings;
    InitEncoderSettings(row.type, &settings, false);
    // A rate of 0 in the table means that the one set by InitEncoderSettings stands.
    if (row.rate) SetEncoderBitRate(row.rate, &settings);
    CEncFileInfo target;
    target.SetDestinationFolder("C:\\music");
    CEncTypeRestriction restriction(&CEncTypeRestriction::kProgramMask, nullptr);
    std::vector<std::string> texts;
    std::string selected;
    ModalAnswers answers({[&](HWND dialog) {
      // Read before any choice, so that the selection is the one the dialog opened with.
      texts = BitRateTexts(dialog, selected);
      if (row.chosen) ChooseBitRate(dialog, row.chosen);
      ::SendMessage(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    }});
    ASSERT_EQ(RunEncoderOptionsDialog(&settings, &target, &restriction, 0x10, "ConvertTest", nullptr, nullptr), 1);
    ASSERT_FALSE(texts.empty());
    for (const std::string& text : texts) EXPECT_FALSE(text.empty()) << "a rate without a text";
    EXPECT_EQ(selected, row.shown);
    EXPECT_EQ(GetEncoderBitRate(&settings), row.stored);
  }
}

TEST(CEncoderOptionsNew, TheSimplestLayoutChoosesTheFormatAndLeavesTheTarget) {
  TEncoderSettings settings;
  InitEncoderSettings(kEncoderLame, &settings, false);
  CEncFileInfo target;
  target.SetDestinationFolder("C:\\photos");
  target.SetFileName("IMG_1");
  CEncTypeRestriction restriction(&CEncTypeRestriction::kProgramMask, nullptr);
  UINT shown = 0;
  std::vector<int> visible;
  ModalAnswers answers({[&](HWND dialog) {
    // The layout in use is known to the dialog object and not to its window, so the object is
    // looked up from the handle.
    if (CWnd* window = CWnd::FromHandle(dialog))
      if (auto* options = dynamic_cast<CEncoderOptionsNew*>(window)) shown = options->GetDialogId();
    // The style bit is read instead of calling IsWindowVisible, which also depends on the parents
    // and would report every control as hidden while the dialog itself is. A control that does not
    // exist reads as 0 and counts as not shown.
    for (int id : {D::kDestinationEdit, D::kBrowseButton, D::kUseSubPath, D::kFileNameEdit, D::kToggleButton})
      if (::GetWindowLong(::GetDlgItem(dialog, id), GWL_STYLE) & WS_VISIBLE) visible.push_back(id);
    // Typed into the hidden fields, it must not reach the target.
    ::SetDlgItemText(dialog, D::kDestinationEdit, "C:\\elsewhere");
    ::SetDlgItemText(dialog, D::kFileNameEdit, "other");
    ChooseType(dialog, kEncoderWave);
    ::SendMessage(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  }});
  // A 1 in the first entry asks for the simplest layout. The second entry is for the answer
  // whether a naming mode was chosen, which the test of the expert layout checks.
  int layout[2] = {1, 0};
  ASSERT_EQ(RunEncoderOptionsDialog(&settings, &target, &restriction, 0x10, "ConvertTest", nullptr, layout), 1);
  EXPECT_EQ(shown, D::kSimplest);
  EXPECT_TRUE(visible.empty()) << visible.size() << " controls of the target are shown";
  EXPECT_EQ(settings.type, kEncoderWave);
  // Still the folder set before the run, with the backslash added, although another one was
  // written into the hidden field.
  EXPECT_EQ(std::string(target.GetDestinationFolder()), "C:\\photos\\");
  EXPECT_EQ(std::string(target.GetFileName()), "IMG_1");
  EXPECT_EQ(layout[0], 1) << "the request is handed back as it was";
}

// Sends a control's notification with its id, code and handle, as the control itself would. The
// handler has finished when this returns, so its effect on other controls can be read at once.
void Send(HWND dialog, int id, UINT code) {
  ::SendMessage(dialog, WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(::GetDlgItem(dialog, id)));
}

// Three runs share one record, one target and the stored "LastDlgMode", so their order matters:
// the first leaves mode 3 and the expert layout, the second builds on both, and the third checks
// that Cancel keeps what the first two stored.
TEST(CEncoderOptionsNew, TheExpertLayoutKeepsWhatWasEnteredAndNamesTheOutputs) {
  // The stored layout decides which one opens. Starting with the simple one makes the switch to
  // the expert layout part of the test.
  WriteConversionSetting("ENCODE", "LastDlgMode", static_cast<int>(D::kSimple));
  TEncoderSettings settings;
  InitEncoderSettings(kEncoderLame, &settings, false);
  CEncFileInfo target;
  target.SetDestinationFolder("C:\\music");
  CEncTypeRestriction restriction(&CEncTypeRestriction::kProgramMask, nullptr);
  std::string expertFolder;
  std::string proposed;
  ModalAnswers answers({[&](HWND simple) {
                          ChooseType(simple, kEncoderOggVorbis);
                          ::SetDlgItemText(simple, D::kDestinationEdit, "C:\\out");
                          // The switch closes this layout and opens the other as a new window,
                          // which the second callback answers. So this callback ends without OK or
                          // Cancel.
                          Send(simple, D::kToggleButton, BN_CLICKED);
                        },
                        [&](HWND expert) {
                          char text[260] = {};
                          ::GetDlgItemText(expert, D::kDestinationEdit, text, sizeof text);
                          expertFolder = text;
                          ::SetDlgItemText(expert, D::kAlbumEdit, "Trip");
                          Send(expert, D::kAlbumEdit, EN_UPDATE);
                          ::SetDlgItemText(expert, D::kArtistEdit, "Ann");
                          // The sub folder is proposed from both tags, so it is read after the
                          // second notification: artist "Ann" and album "Trip" give "Ann - Trip".
                          Send(expert, D::kArtistEdit, EN_UPDATE);
                          ::GetDlgItemText(expert, D::kSubPathEdit, text, sizeof text);
                          proposed = text;
                          ::SendDlgItemMessage(expert, D::kMaskCombo, CB_SETCURSEL, 3, 0);
                          // The position in the mask list is the naming mode: entry 3 becomes mode
                          // 3 in the target.
                          Send(expert, D::kMaskCombo, CBN_SELENDOK);
                          ::SendMessage(expert, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
                        }});
  int layout[2] = {0, 0};
  ASSERT_EQ(RunEncoderOptionsDialog(&settings, &target, &restriction, 0x10, "ConvertTest", nullptr, layout), 1);
  EXPECT_EQ(expertFolder, "C:\\out\\") << "the folder typed before the switch";
  EXPECT_EQ(settings.type, kEncoderOggVorbis) << "the type chosen before the switch";
  EXPECT_EQ(proposed, "Ann - Trip") << "the tags propose the sub folder";
  EXPECT_EQ(target.GetNamingMode(), 3);
  EXPECT_EQ(layout[1], 1) << "a naming mode was chosen";
  EXPECT_EQ(std::string(target.GetAlbum()), "Trip");
  EXPECT_EQ(std::string(target.GetArtist()), "Ann");
  // The field shows the proposal without a backslash; the target holds it with one.
  EXPECT_EQ(std::string(target.GetSubFolder()), "Ann - Trip\\");
  EXPECT_EQ(ReadConversionSetting("ENCODE", "LastDlgMode", 0), static_cast<int>(D::kExpert)) << "remembered";

  // A name typed in the expert layout is the new name (mode 1); emptied,
  // the caller's mode and its default name come back.
  int typedMode = -1;
  std::string emptied;
  ModalAnswers typing({[&](HWND expert) {
    ::SetDlgItemText(expert, D::kFileNameEdit, "Holiday");
    ::SendDlgItemMessage(expert, D::kFileNameEdit, EM_SETMODIFY, TRUE, 0);
    // Setting the text of an edit control clears its modified flag. The flag is therefore set
    // after the text and before the notification, so that the handler finds a field changed by
    // typing. The same three steps are repeated for each text below.
    Send(expert, D::kFileNameEdit, EN_UPDATE);
    typedMode = static_cast<int>(::SendDlgItemMessage(expert, D::kMaskCombo, CB_GETCURSEL, 0, 0));
    ::SetDlgItemText(expert, D::kFileNameEdit, "");
    ::SendDlgItemMessage(expert, D::kFileNameEdit, EM_SETMODIFY, TRUE, 0);
    // Emptying the field takes the choice back: the target still has mode 3 from the first run,
    // and its default name "(Album title)" must appear. The name is then typed again, so that OK
    // stores mode 1.
    Send(expert, D::kFileNameEdit, EN_UPDATE);
    char text[260] = {};
    ::GetDlgItemText(expert, D::kFileNameEdit, text, sizeof text);
    emptied = text;
    ::SetDlgItemText(expert, D::kFileNameEdit, "Holiday");
    ::SendDlgItemMessage(expert, D::kFileNameEdit, EM_SETMODIFY, TRUE, 0);
    Send(expert, D::kFileNameEdit, EN_UPDATE);
    ::SendMessage(expert, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  }});
  // No layout request is passed this time, so the remembered expert layout opens.
  ASSERT_EQ(RunEncoderOptionsDialog(&settings, &target, &restriction, 0x10, "ConvertTest", nullptr, nullptr), 1);
  EXPECT_EQ(typedMode, 1);
  EXPECT_EQ(emptied, "(Album title)") << "the default name of the caller's mode 3";
  EXPECT_EQ(target.GetNamingMode(), 1);
  EXPECT_EQ(std::string(target.GetFileName()), "Holiday");

  // The expert layout now comes first; a switch back and Cancel leave the
  // target as it was.
  ModalAnswers cancel({[&](HWND expert) {
                         ::SetDlgItemText(expert, D::kAlbumEdit, "Other");
                         // The album was changed just before. The switch may carry it over to the
                         // simple layout, but the Cancel there must keep it from the target.
                         Send(expert, D::kToggleButton, BN_CLICKED);
                       },
                       [&](HWND simple) { ::SendMessage(simple, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0); }});
  ASSERT_EQ(RunEncoderOptionsDialog(&settings, &target, &restriction, 0x10, "ConvertTest", nullptr, nullptr), 2);
  EXPECT_EQ(std::string(target.GetAlbum()), "Trip");
  // The switch is remembered even though the dialog ended with Cancel.
  EXPECT_EQ(ReadConversionSetting("ENCODE", "LastDlgMode", 0), static_cast<int>(D::kSimple));
}

// The name typed for "New file name:" is offered again the next time that
// mode is chosen; every opening of the dialog is counted.
TEST(CEncoderOptionsNew, TheLastTypedNameComesBackAndOpeningsAreCounted) {
  // The mask list used in each round belongs to the expert layout, so that one has to open.
  WriteConversionSetting("ENCODE", "LastDlgMode", static_cast<int>(D::kExpert));
  // Resets the remembered name, so that one left by an earlier test is not offered in the first
  // round.
  WriteConversionText("ENCODE", "LastUserFName", "");
  CCRMInt& openings = NamedUsageCounter(7, "ExportMusic");
  // Other tests open the dialog too, so the openings are counted as a difference from here.
  const UINT before = openings.GetCount();
  TEncoderSettings settings;
  InitEncoderSettings(kEncoderLame, &settings, false);
  CEncFileInfo target;
  target.SetDestinationFolder("C:\\music");
  CEncTypeRestriction restriction(&CEncTypeRestriction::kProgramMask, nullptr);
  // Chooses entry 1 of the mask list, the new file name, and returns the name the dialog then puts
  // into the field. This has to come before typing, which would replace the offer.
  const auto chooseNewName = [](HWND expert) {
    ::SendDlgItemMessage(expert, D::kMaskCombo, CB_SETCURSEL, 1, 0);
    Send(expert, D::kMaskCombo, CBN_SELENDOK);
    char text[260] = {};
    ::GetDlgItemText(expert, D::kFileNameEdit, text, sizeof text);
    return std::string(text);
  };
  // One opening of the dialog: what is typed, how it ends, what name was offered before the typing
  // and what is remembered after it.
  struct Round {
    const char* typed;  // null: OK with what the mask offered
    bool ok;
    const char* offered;
    const char* remembered;
  };
  // Each round starts from what the one before left. "Holiday" is remembered in round 1 and
  // offered in round 2. "Cancelled" is dropped with the Cancel of round 3, so round 4 offers
  // "Holiday" again, and its "Party" is what round 5 offers.
  const Round rounds[] = {
      {"Holiday", true, "Title", "Holiday"},
      {nullptr, true, "Holiday", "Holiday"},
      {"Cancelled", false, "Holiday", "Holiday"},
      {"Party", true, "Holiday", "Party"},
      {nullptr, false, "Party", "Party"},
  };
  int opened = 0;
  for (const Round& round : rounds) {
    std::string offered;
    ModalAnswers answers({[&](HWND expert) {
      offered = chooseNewName(expert);
      if (round.typed) {
        ::SetDlgItemText(expert, D::kFileNameEdit, round.typed);
        ::SendDlgItemMessage(expert, D::kFileNameEdit, EM_SETMODIFY, TRUE, 0);
        Send(expert, D::kFileNameEdit, EN_UPDATE);
      }
      ::SendMessage(expert, WM_COMMAND, MAKEWPARAM(round.ok ? IDOK : IDCANCEL, BN_CLICKED), 0);
    }});
    EXPECT_EQ(RunEncoderOptionsDialog(&settings, &target, &restriction, 0x10, "ConvertTest", nullptr, nullptr),
              round.ok ? 1 : 2);
    ++opened;
    EXPECT_EQ(offered, round.offered) << "round " << opened;
    // The default "?" differs from every expected name, so a missing entry cannot look like a
    // remembered one.
    EXPECT_EQ(std::string(ReadConversionText("ENCODE", "LastUserFName", "?")), round.remembered) << "round " << opened;
  }
  // Cancelled rounds count as well: five rounds, five openings.
  EXPECT_EQ(openings.GetCount() - before, static_cast<UINT>(opened));
}

// Browse opens the folder picker at the typed folder, else at the target's;
// OK there makes the chosen folder the destination, Cancel keeps it.
TEST(CEncoderOptionsNew, BrowseStartsAtAnExistingFolderAndTakesTheChoice) {
  WriteConversionSetting("ENCODE", "LastDlgMode", static_cast<int>(D::kExpert));
  lumira::test::TempDir dir;
  std::filesystem::create_directories(dir.file("typed"));
  std::filesystem::create_directories(dir.file("target"));
  // The typed folder and the target's are different, so the start of the picker tells which of
  // them was taken.
  const std::string typed = platform::ToDrivePath(dir.file("typed"));
  const std::string targetFolder = platform::ToDrivePath(dir.file("target"));
  // A typed folder that is gone gives way to the user's music folder.
  char musicPath[MAX_PATH] = {};
  // The last argument creates the folder if it is missing, since the picker is expected to start
  // in it.
  ASSERT_TRUE(SHGetSpecialFolderPath(nullptr, musicPath, CSIDL_MYMUSIC, TRUE));
  const std::string music = musicPath;
  // Drops the backslashes at the end, so that folders compare equal whichever way the picker and
  // the dialog write them. Whether one is there is checked separately at the end.
  const auto bare = [](std::string path) {
    while (!path.empty() && path.back() == '\\') path.pop_back();
    return path;
  };
  // What stands in the destination field, how the picker is closed, where it must start and what
  // the field must hold afterwards.
  struct Case {
    std::string edit;
    bool ok;
    std::string startsAt;
    std::string destination;
  } const cases[] = {
      {typed, true, typed, typed + "\\"},
      {platform::ToDrivePath(dir.file("gone")), true, music, music},
      {typed, false, typed, typed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.edit);
    TEncoderSettings settings;
    InitEncoderSettings(kEncoderLame, &settings, false);
    CEncFileInfo target;
    target.SetDestinationFolder(targetFolder.c_str());
    CEncTypeRestriction restriction(&CEncTypeRestriction::kProgramMask, nullptr);
    std::string title, startedAt, afterBrowse;
    // The callbacks are nested and not run one after the other: the picker opens inside the first
    // one's click on Browse, and the second answers it there.
    lumira::test::ModalAnswers answers({[&](HWND options) {
                                          ::SetDlgItemText(options, D::kDestinationEdit, c.edit.c_str());
                                          // Returns when the picker has closed, so the text read
                                          // next is the result of its OK or Cancel.
                                          Send(options, D::kBrowseButton, BN_CLICKED);
                                          char text[260] = {};
                                          ::GetDlgItemText(options, D::kDestinationEdit, text, sizeof text);
                                          afterBrowse = text;
                                          ::SendMessage(options, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
                                        },
                                        [&](HWND picker) {
                                          char text[260] = {};
                                          ::GetWindowText(picker, text, sizeof text);
                                          title = text;
                                          // Read before the picker is closed and with nothing
                                          // chosen in it, so the path is the one it started at. OK
                                          // then takes that same folder.
                                          if (auto* dialog = dynamic_cast<CDirDialog*>(CWnd::FromHandle(picker)))
                                            startedAt = dialog->GetPath().GetString();
                                          ::SendMessage(picker, WM_COMMAND,
                                                        MAKEWPARAM(c.ok ? IDOK : IDCANCEL, BN_CLICKED), 0);
                                        }});
    RunEncoderOptionsDialog(&settings, &target, &restriction, 0x10, "ConvertTest", nullptr, nullptr);
    // Two answers mean that the picker really opened; otherwise the texts below would be empty for
    // the wrong reason.
    EXPECT_EQ(answers.answered, 2);
    EXPECT_EQ(title, "Select a folder...");
    EXPECT_EQ(bare(startedAt), bare(c.startsAt));
    EXPECT_EQ(bare(afterBrowse), bare(c.destination));
    // A folder taken from the picker ends with a backslash, while after Cancel the typed text
    // stays as it was, without one. The test for empty comes first because back() must not be
    // called on an empty string.
    EXPECT_EQ(afterBrowse.empty() || afterBrowse.back() == '\\', c.ok) << "a chosen folder is a destination";
  }
}

// The Options button follows the chosen type: the wave writer has none.
TEST(CEncoderOptionsNew, OptionsAreOfferedForTypesThatHaveThem) {
  struct Case {
    DWORD type;
    // The wave type comes first and last: the last case shows that the button is disabled again
    // after types that enabled it.
    bool options;
  } const cases[] = {{kEncoderWave, false}, {kEncoderOggVorbis, true}, {kEncoderLame, true}, {kEncoderWave, false}};
  TEncoderSettings settings;
  // Starts with a type other than the first case, so that the choice of the wave type is a real
  // change.
  InitEncoderSettings(kEncoderOggVorbis, &settings, false);
  CEncFileInfo target;
  target.SetDestinationFolder("C:\\music");
  CEncTypeRestriction restriction(&CEncTypeRestriction::kProgramMask, nullptr);
  std::vector<bool> enabled;
  // All cases run in one open dialog, since it is the change from type to type that has to update
  // the button.
  lumira::test::ModalAnswers answers({[&](HWND dialog) {
    for (const Case& c : cases) {
      ChooseType(dialog, c.type);
      enabled.push_back(::IsWindowEnabled(::GetDlgItem(dialog, D::kOptionsButton)) != FALSE);
    }
    ::SendMessage(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
  }});
  RunEncoderOptionsDialog(&settings, &target, &restriction, 0x10, "ConvertTest", nullptr, nullptr);
  // Stops here if the callback did not go through all the cases, before the loop pairs the results
  // with them by index.
  ASSERT_EQ(enabled.size(), std::size(cases));
  for (size_t i = 0; i < enabled.size(); ++i) EXPECT_EQ(enabled[i], cases[i].options) << "type " << cases[i].type;
}

}  // namespace
