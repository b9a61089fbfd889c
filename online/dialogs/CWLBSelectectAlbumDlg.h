#pragma once
// The choice of one online album from a list the caller fills: each entry
// a line "first -> second" (a folder and its album), a prompt and an OK
// text the caller may replace. After OK the chosen entry, or none when no
// line was selected.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/mfc/CListBox.h"
#include "ui/dialogs/CTessoDlg.h"

class CWLBSelectectAlbumDlg : public CTessoDlg {
 public:
  static constexpr UINT kTemplateId = 1524;
  static constexpr int kPromptId = 5830, kListId = 6611;

  struct TWLBAlbum {
    virtual ~TWLBAlbum() = default;
    std::string first;
    std::string second;
    int32_t albumId = 0;
    int32_t folderId = 0;
  };

  explicit CWLBSelectectAlbumDlg(CWnd* parent);

  const char* GetIniFileName() const override { return "Dialogs\\WLBAlbumSelect.ini"; }
  void RegisterControls() override;
  BOOL OnInitDialog() override;
  void OnOK() override;

  std::vector<TWLBAlbum> m_albums;
  std::string m_prompt;
  std::string m_okText;
  // Into m_albums; null without a choice.
  const TWLBAlbum* m_chosen = nullptr;

 private:
  CListBox m_list;
};
