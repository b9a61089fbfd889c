#pragma once
// Turns a skinned button into a drop-down: pressed (or hovered) it shows a
// popup beside the button that hosts a skinned dialog, and turns the hosted
// dialog's commands into events of its own listeners. Containers chain:
// each knows its parent container and owns its children, and the chain
// closes from the innermost popup outward.

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/WinTypes.h"
#include "skin/controls/dropdown/CRV_DropDownContainerListenerAccu.h"
#include "skin/core/dialogs/CRV_BeautyDialogDesignerListener.h"
#include "skin/core/listeners/CRV_UniButtonListener.h"

class CRV_BeautyDialog;
class CRV_DropDownDialog;
class CWnd;

constexpr unsigned int RVDDC_OPENONHOVER = 0x1;
constexpr unsigned int RVDDC_OPENONPRESS = 0x2;
constexpr unsigned int RVDDC_FADEIN = 0x4;
constexpr unsigned int RVDDC_OPAQUE = 0x8;
constexpr unsigned int RVDDC_NODIALOG = 0x10;

struct DropDownSetup {
  CRV_ListenerAccu* button = nullptr;
  CRV_BeautyDialog* dialog = nullptr;
  CRV_Listener* listener = nullptr;
  CWnd* parent = nullptr;
  unsigned int flags = RVDDC_OPENONHOVER | RVDDC_FADEIN;
  int placement = 8;
  int distance = 0;
  int fadeTime = 200;
  int templateId = 0;
  int containerId = 0;
  std::string skinFolder;
  std::string iniFile;
};

class CRV_DropDownContainer : public CRV_DropDownContainerListenerAccu,
                              public CRV_UniButtonListener,
                              public CRV_BeautyDialogDesignerListener {
 public:
  CRV_DropDownContainer();
  ~CRV_DropDownContainer() override;
  CRV_DropDownContainer(const CRV_DropDownContainer&) = delete;
  CRV_DropDownContainer& operator=(const CRV_DropDownContainer&) = delete;

  bool Create(CWnd* parent, int containerId, bool createPopup);
  bool Setup(const DropDownSetup& setup);
  bool SetButton(CRV_ListenerAccu* accu);
  CWnd* DetachButton();
  bool SetDialog(CRV_BeautyDialog* dialog);
  bool LoadDialog(const char* folder, const char* file, int templateId);
  void FireDialogControls(CRV_BeautyDialog* dialog);
  bool RegisterCommand(const char* name, int id, int notifyCode);
  void MapCommand(int id, int commandValue, int notifyCode);
  bool GetButtonRect(RECT* rect) const;
  CRV_BeautyDialog* GetDialog() const;
  void SetPlacement(int mode, int distance);
  void SetFlags(unsigned int flags);
  unsigned int GetFlags() const { return m_flags; }
  bool ComputePopupRect(RECT* out) const;
  void Show(bool show);
  void HideUpTo(CWnd* window);
  void ShowChildren(int showCommand);
  bool IsChildPopup(CWnd* window) const;
  void ActivateRootParent();

  // Links `child` below this container, which owns it from now on.
  void AddChild(CRV_DropDownContainer* child);
  CRV_DropDownContainer* GetParentContainer() const { return m_parentContainer; }
  CRV_DropDownDialog* GetPopup() const { return m_popup.get(); }
  CWnd* GetButton() const { return m_button; }
  CWnd* GetParentWindow() const { return m_parent; }
  int GetContainerId() const { return m_containerId; }

  // Button events.
  void OnButtonDown(const CRV_Sender& sender, UINT flags, const CPoint& point) override;
  void OnButtonMouseMove(const CRV_Sender& sender, const CPoint& point) override;
  // Hosted dialog's designer events.
  void OnDialogSectionRead(const CRV_Sender& sender, const std::string& name, CRVIniFileReader* reader) override;
  bool OnDialogMessage(const CRV_Sender& sender, LRESULT* result, UINT message, WPARAM wParam,
                       LPARAM lParam) override;

 private:
  void EnsurePopup();
  void HookDialog(CRV_BeautyDialog* dialog);

  CWnd* m_parent = nullptr;
  CWnd* m_button = nullptr;
  std::unique_ptr<CRV_DropDownDialog> m_popup;
  unsigned int m_flags = RVDDC_OPENONHOVER | RVDDC_FADEIN;
  int m_placement = 8;
  int m_distance = 0;
  int m_containerId = 0;
  CRV_DropDownContainer* m_parentContainer = nullptr;
  std::vector<std::unique_ptr<CRV_DropDownContainer>> m_children;
  std::map<int, std::pair<int, int>> m_commandMap;
};
