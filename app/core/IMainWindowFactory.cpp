#include "app/core/IMainWindowFactory.h"

IMainWindow::~IMainWindow() = default;
IMainWindowFactory::~IMainWindowFactory() = default;
