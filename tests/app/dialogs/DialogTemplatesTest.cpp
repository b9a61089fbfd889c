// The dialog templates that scripts/resources/make-program-dialogs writes
// hold the same bytes as the layouts still built in code, for every id:
// a layout can move from its builder to its description unchanged.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/base/ResourceStrings.h"
#include "platform/user/DialogTemplate.h"
#include "platform/user/ResourceTable.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"

void DialogTemplateBuilder_ui_columnedit_CColumnEditDlg();
void DialogTemplateBuilder_ui_crash_CCrashGuardDlg();
void DialogTemplateBuilder_ui_crash_CCrashReportDlg();
void DialogTemplateBuilder_ui_dialogs_CConnectDialog();
void DialogTemplateBuilder_ui_dialogs_CDestructiveChangeDlg();
void DialogTemplateBuilder_ui_dialogs_CNameConflictDlg();
void DialogTemplateBuilder_ui_encoders_CMSAudioOptionsDlg();
void DialogTemplateBuilder_ui_encoders_COggVorbisOptionsDlg();
void DialogTemplateBuilder_ui_folders_CCopyToDlg();
void DialogTemplateBuilder_ui_info_InformationTemplate();
void DialogTemplateBuilder_ui_names_CFilenameDlg();
void DialogTemplateBuilder_ui_names_CNewDirectoryDlg();
void DialogTemplateBuilder_ui_options_CJoystickPropPage();
void DialogTemplateBuilder_ui_options_CPropPagePhoto();
void DialogTemplateBuilder_ui_options_CPropPage_Common();
void DialogTemplateBuilder_ui_options_CPropPage_DS();
void DialogTemplateBuilder_ui_options_CPropPage_Database();
void DialogTemplateBuilder_ui_options_CPropPage_Explorer();
void DialogTemplateBuilder_ui_options_CPropPage_FileTypes();
void DialogTemplateBuilder_ui_options_CPropPage_Intel();
void DialogTemplateBuilder_ui_options_CPropPage_Path();
void DialogTemplateBuilder_ui_stats_CRVDBStats();
void DialogTemplateBuilder_video_clips_CVideoConfigStreamingDlg();
void DialogTemplateBuilder_video_clips_CVideoDlg();
void DialogTemplateBuilder_video_clips_CVideoEffectDialog();
void DialogTemplateBuilder_video_clips_CVideoMixerDlg();
void DialogTemplateBuilder_video_edit_CVideoEditDlg();
void DialogTemplateBuilder_video_monitor_CSimpleVideomonitor();
void DialogTemplateBuilder_video_monitor_CVideoMonitorDlg();
void DialogTemplateBuilder_video_monitor_CVideoMonitorSizeDlg();
void DialogTemplateBuilder_video_preview_CTabCompoundDocDlg();
void DialogTemplateBuilder_video_preview_CVideoPreviewDlg();

namespace {

using lumira::user::ResourceTable;

constexpr void (*kBuilders[])() = {
    DialogTemplateBuilder_ui_columnedit_CColumnEditDlg,
    DialogTemplateBuilder_ui_crash_CCrashGuardDlg,
    DialogTemplateBuilder_ui_crash_CCrashReportDlg,
    DialogTemplateBuilder_ui_dialogs_CConnectDialog,
    DialogTemplateBuilder_ui_dialogs_CDestructiveChangeDlg,
    DialogTemplateBuilder_ui_dialogs_CNameConflictDlg,
    DialogTemplateBuilder_ui_encoders_CMSAudioOptionsDlg,
    DialogTemplateBuilder_ui_encoders_COggVorbisOptionsDlg,
    DialogTemplateBuilder_ui_folders_CCopyToDlg,
    DialogTemplateBuilder_ui_info_InformationTemplate,
    DialogTemplateBuilder_ui_names_CFilenameDlg,
    DialogTemplateBuilder_ui_names_CNewDirectoryDlg,
    DialogTemplateBuilder_ui_options_CJoystickPropPage,
    DialogTemplateBuilder_ui_options_CPropPagePhoto,
    DialogTemplateBuilder_ui_options_CPropPage_Common,
    DialogTemplateBuilder_ui_options_CPropPage_DS,
    DialogTemplateBuilder_ui_options_CPropPage_Database,
    DialogTemplateBuilder_ui_options_CPropPage_Explorer,
    DialogTemplateBuilder_ui_options_CPropPage_FileTypes,
    DialogTemplateBuilder_ui_options_CPropPage_Intel,
    DialogTemplateBuilder_ui_options_CPropPage_Path,
    DialogTemplateBuilder_ui_stats_CRVDBStats,
    DialogTemplateBuilder_video_clips_CVideoConfigStreamingDlg,
    DialogTemplateBuilder_video_clips_CVideoDlg,
    DialogTemplateBuilder_video_clips_CVideoEffectDialog,
    DialogTemplateBuilder_video_clips_CVideoMixerDlg,
    DialogTemplateBuilder_video_edit_CVideoEditDlg,
    DialogTemplateBuilder_video_monitor_CSimpleVideomonitor,
    DialogTemplateBuilder_video_monitor_CVideoMonitorDlg,
    DialogTemplateBuilder_video_monitor_CVideoMonitorSizeDlg,
    DialogTemplateBuilder_video_preview_CTabCompoundDocDlg,
    DialogTemplateBuilder_video_preview_CVideoPreviewDlg,
};

std::map<unsigned, std::string> GeneratedTemplates(const std::string& folder) {
  std::map<unsigned, std::string> templates;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() != ".dlg") continue;
    templates[static_cast<unsigned>(std::stoul(entry.path().stem().string()))] =
        lumira::test::TempDir::read(entry.path().string());
  }
  return templates;
}

TEST(DialogTemplates, GeneratedTemplatesMatchTheLayoutsBuiltInCode) {
  lumira::test::TempDir dir;
  const std::string generated = dir.file("generated");
  int code = -1;
  lumira::test::RunProgram({LUMIRA_MAKE_DIALOGS, generated}, &code);
  ASSERT_EQ(code, 0);
  const auto templates = GeneratedTemplates(generated);

  // A resource folder without templates: each builder registers its own.
  auto& strings = ResourceStrings::Instance();
  const std::string previous = strings.GetPath();
  strings.SetPath(dir.file("strings.txt"));
  for (auto* build : kBuilders) build();
  std::map<unsigned, std::string> built;
  for (unsigned id = 0; id <= 0xFFFF; ++id)
    if (const auto* item = ResourceTable::Instance().Find(ResourceTable::Kind::Dialog, id))
      built[id] = std::string(item->data.begin(), item->data.end());
  strings.SetPath(previous);

  for (const auto& [id, bytes] : built) {
    const auto it = templates.find(id);
    if (it == templates.end()) {
      ADD_FAILURE() << "dialog " << id << " has no description";
      continue;
    }
    EXPECT_EQ(it->second, bytes) << "dialog " << id << " differs from its builder";
  }
}

// What the platform reads back from a generated template is what was
// written: the generator and the dialog reader agree on the layout.
TEST(DialogTemplates, EachGeneratedTemplateReadsBackWhole) {
  lumira::test::TempDir dir;
  int code = -1;
  lumira::test::RunProgram({LUMIRA_MAKE_DIALOGS, dir.file("generated")}, &code);
  ASSERT_EQ(code, 0);
  const auto templates = GeneratedTemplates(dir.file("generated"));
  ASSERT_FALSE(templates.empty());
  for (const auto& [id, bytes] : templates) {
    const auto dialog = lumira::user::DialogDescription::Parse(bytes.data(), bytes.size());
    ASSERT_TRUE(dialog) << "dialog " << id;
    const auto again = dialog->Build();
    EXPECT_EQ(std::string(again.begin(), again.end()), bytes) << "dialog " << id;
  }
}

// A description the generator cannot read stops the build with the file and
// line at fault, and writes nothing.
TEST(DialogTemplates, AFaultyDescriptionIsRefusedWithItsLine) {
  struct Case {
    const char* description;
    const char* line;
  };
  const Case cases[] = {
      {"dialog 7 modal 100 50 \"A\"\nButton 1 0 0 10 10 BS_NOSUCHSTYLE\n", "x.dialogs:2"},
      {"Button 1 0 0 10 10\n", "x.dialogs:1"},
      {"dialog 7 modal 100 50\ndialog 7 page 10 10\n", "x.dialogs"},
      {"dialog 7 window 100 50\n", "x.dialogs:1"},
      {"dialog 7 modal 100 50\nButton 1 0 0 10 10\nat 5 5\n", "x.dialogs:3"},
      {"dialog 7 modal 100 50\nStatic 1 0 0 10\n", "x.dialogs:2"},
  };
  for (const Case& c : cases) {
    lumira::test::TempDir dir;
    dir.write("descriptions/x.dialogs", c.description);
    int code = -1;
    const std::string said = lumira::test::RunProgram(
        {LUMIRA_MAKE_DIALOGS, dir.file("generated"), dir.file("descriptions")}, &code, true);
    EXPECT_NE(code, 0) << c.description;
    EXPECT_NE(said.find(c.line), std::string::npos) << c.description << said;
    EXPECT_FALSE(std::filesystem::exists(dir.file("generated/7.dlg"))) << c.description;
  }
}

}  // namespace
