#pragma once
// The base of the platform layer in one include: Windows types and error
// codes, the class library's value classes and collections, and the C
// run-time functions with their Windows behaviour.

#include "platform/base/CArray.h"
#include "platform/base/CException.h"
#include "platform/base/CFileException.h"
#include "platform/base/CList.h"
#include "platform/base/CMap.h"
#include "platform/base/CMemoryException.h"
#include "platform/base/CObject.h"
#include "platform/base/CRT.h"
#include "platform/base/CResourceException.h"
#include "platform/base/CString.h"
#include "platform/base/CStringArray.h"
#include "platform/base/CStringList.h"
#include "platform/base/CTime.h"
#include "platform/base/CTimeSpan.h"
#include "platform/base/Geometry.h"
#include "platform/base/LittleEndian.h"
#include "platform/base/Position.h"
#include "platform/base/RectFunctions.h"
#include "platform/base/ResourceStrings.h"
#include "platform/base/WinError.h"
#include "platform/base/WinTypes.h"
