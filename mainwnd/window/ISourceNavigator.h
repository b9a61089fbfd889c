#pragma once
// How the main window reaches the navigator beside its lists: the
// navigator's subsystem registers a factory, and the navigator pane asks it
// for a navigator when the window is made. Without one the pane keeps its
// own row of topic buttons.

#include <memory>

#include "platform/base/WinTypes.h"

class CRV_RVTLCBaseListbox;
class CWnd;

class ISourceNavigator {
 public:
  virtual ~ISourceNavigator();
  // The navigator's window, a child of the pane once made.
  virtual CWnd* GetWindow() = 0;
  virtual CRV_RVTLCBaseListbox* GetListbox(int listId) = 0;
  // Brings the topic that shows `listId` to the front (`flag` non-zero:
  // also when the list is already shown) and answers its list box.
  virtual CRV_RVTLCBaseListbox* ActivateList(int listId, int kind, int flag) = 0;
  virtual void OpenAdjacentTopic(int direction) = 0;
  virtual bool GetOpenTopicListId(int& listId) = 0;
  // Whether the topic that previews the selected video is open.
  virtual bool IsPreviewTopicOpen() { return false; }
};

class ISourceNavigatorFactory {
 public:
  virtual ~ISourceNavigatorFactory();
  // A navigator whose window is made inside `parent`; null when it cannot
  // be made.
  virtual std::unique_ptr<ISourceNavigator> Create(CWnd* parent) = 0;
};

// Null until registered; not owned.
ISourceNavigatorFactory* GetSourceNavigatorFactory();
void SetSourceNavigatorFactory(ISourceNavigatorFactory* factory);
