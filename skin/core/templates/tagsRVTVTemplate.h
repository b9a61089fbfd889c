#pragma once
// The look of a tree-list view as a template gives it. Colours read -1 when
// the template gives none; the applied mask says which groups were read, and
// the view applies only those.

#include "gfx/draw/tagsRVGUIGenericOptions.h"

class CRV_DIB;
struct tagsRVTemplate;

// Applied mask bits.
constexpr DWORD RVTVT_STYLEFLAGS = 0x1;
constexpr DWORD RVTVT_COLORS = 0x2;
constexpr DWORD RVTVT_FONT = 0x4;
constexpr DWORD RVTVT_PLACEMENT = 0x8;
constexpr DWORD RVTVT_PARENTPLACEMENTS = 0x10;
constexpr DWORD RVTVT_GEOMETRY = 0x20;
constexpr DWORD RVTVT_MINIMUMSIZE = 0x40;
constexpr DWORD RVTVT_HEADER = 0x80;
constexpr DWORD RVTVT_HEADERCOLORS = 0x100;
constexpr DWORD RVTVT_HEADERFONT = 0x200;
constexpr DWORD RVTVT_EXTENDEDFLAGS = 0x400;
constexpr DWORD RVTVT_DYNAMICSCROLL = 0x800;
constexpr DWORD RVTVT_FADERFLAGS = 0x1000;
constexpr DWORD RVTVT_FOREGROUNDCORNERS = 0x2000;
constexpr DWORD RVTVT_BIGICONSIZE = 0x4000;
constexpr DWORD RVTVT_ITEMHEIGHT = 0x8000;
constexpr DWORD RVTVT_CHILDINDENT = 0x10000;

constexpr COLORREF kNoTemplateColor = 0xFFFFFFFF;

struct tagsRVTVTemplate {
  DWORD appliedMask = 0;
  DWORD flagsToAdd = 0;
  DWORD flagsToRemove = 0;
  COLORREF textColor = kNoTemplateColor;
  COLORREF backgroundColor = kNoTemplateColor;
  COLORREF cmtColor = kNoTemplateColor;
  DWORD selectedBkgColor = kNoTemplateColor;  // RGBA, red low, alpha high
  COLORREF selectedTextColor = kNoTemplateColor;
  DWORD selectedPassiveColor = kNoTemplateColor;
  COLORREF alternativeTextColor = kNoTemplateColor;
  DWORD alternativeBkgColor = kNoTemplateColor;
  COLORREF lineColor = kNoTemplateColor;
  COLORREF frameColor = kNoTemplateColor;
  COLORREF frameShadowColor = kNoTemplateColor;
  DWORD selectedTextBkgColor = kNoTemplateColor;
  COLORREF dotFrameColor = kNoTemplateColor;
  COLORREF inactiveTextColor = kNoTemplateColor;
  LOGFONTA font{};
  CRV_DIB* standardDib = nullptr;
  CRV_DIB* pressedDib = nullptr;
  CRV_DIB* hiliteDib = nullptr;
  RECT placement{0, 0, 0, 0};
  tagsRVGUIGenericOptions* background = nullptr;  // supplied by the caller
  CRV_DIB* parentButtonsDib = nullptr;
  RECT placementParentClosed{0, 0, 0, 0};
  RECT placementParentOpened{0, 0, 0, 0};
  RECT mainRect{0, 0, 0, 0};
  RECT treeList{0, 0, 0, 0};
  RECT headCtrl{0, 0, 0, 0};
  RECT vScroll{0, 0, 0, 0};
  RECT faderUp{0, 0, 0, 0};
  RECT faderDown{0, 0, 0, 0};
  RECT hScroll{0, 0, 0, 0};
  RECT faderLeft{0, 0, 0, 0};
  RECT faderRight{0, 0, 0, 0};
  RECT foregroundClip{0, 0, 0, 0};
  SIZE minimumMainSize{0, 0};
  CRV_DIB* headerDib = nullptr;
  RECT headerPlacement{0, 0, 0, 0};
  RECT headerBorders{0, 0, 0, 0};
  DWORD headerTextFlags = 0x8025;
  int headerStates = 5;
  int headerMouseOverState = 3;
  int headerPressedState = 4;
  COLORREF headerTextColor = kNoTemplateColor;
  COLORREF headerDividerColor = kNoTemplateColor;
  LOGFONTA headerFont{};
  DWORD extendedFlagsToAdd = 0;
  DWORD extendedFlagsToRemove = 0;
  tagsRVTemplate* dynamicHScroll = nullptr;  // records of the same template file
  tagsRVTemplate* dynamicVScroll = nullptr;
  // Horizontal extended add, extended remove, add, remove; vertical the same.
  DWORD faderFlags[8] = {0, 0, 0, 0, 0, 0, 0, 0};
  POINT foregroundCorners{0, 0};
  SIZE bigIconSize{0, 0};
  int itemHeight = 0;
  int childIndent = 0;
};
