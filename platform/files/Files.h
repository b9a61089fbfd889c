#pragma once
// The file functions of the platform layer: files and folders, drives and
// volumes, special folders, and the conversion between the program's Windows
// paths and Linux paths.

#include "platform/files/CFile.h"
#include "platform/files/CStdioFile.h"
#include "platform/files/DriveMap.h"
#include "platform/files/FileApi.h"
#include "platform/kernel/Synch.h"
#include "platform/files/PathAccess.h"
#include "platform/files/PathConversion.h"
#include "platform/files/ShownPath.h"
#include "platform/files/ShellFileOperation.h"
#include "platform/files/ShellPath.h"
#include "platform/files/SpecialFolders.h"
#include "platform/files/Volumes.h"
