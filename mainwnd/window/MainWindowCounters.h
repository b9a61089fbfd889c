#pragma once
// The main window's two persistent settings and its usage counters. Each
// counter adds its count to crm.ini at program end (when usage statistics
// are on and it counted something); handlers count with ++ where the event
// happens. Counters that nothing in the program counts are not declared.
#include "foundation/settings/CRegBOOL.h"
#include "foundation/settings/CRegInt.h"
#include "foundation/usage/CCRMInt.h"

struct MainWindowCounters {
  // Categories of crm.ini.
  static constexpr UINT kBackup = 3;
  static constexpr UINT kDatabase = 5;
  static constexpr UINT kExport = 7;
  static constexpr UINT kGui = 9;
  static constexpr UINT kHelp = 10;
  static constexpr UINT kImport = 12;
  static constexpr UINT kModules = 15;
  static constexpr UINT kOnline = 20;
  static constexpr UINT kPhotoFx = 21;
  static constexpr UINT kSystem2 = 29;

  // Whether the destination (album-side) navigator shows.
  CRegBOOL showDestinationNavigator{"MasterDlg", "ShowDestNavi", FALSE, 0};
  // The 1-based filter preselected in the "Import playlist" dialog.
  CRegInt playlistImportFilter{"MasterDlg", "LastPlaylistImportFilter", 1, 0};

  CCRMInt backupDialog{kBackup, "Dialog"};
  CCRMInt tabPlaylists{kDatabase, "TabPlaylists"};
  CCRMInt tabArtists{kDatabase, "TabArtists"};
  CCRMInt tabGenres{kDatabase, "TabGenres"};
  CCRMInt tabYears{kDatabase, "TabYears"};
  CCRMInt tabCategories{kDatabase, "TabCategories"};
  CCRMInt databaseTab{kDatabase, "Tab"};
  CCRMInt databaseLoad{kDatabase, "Load"};
  CCRMInt databaseSave{kDatabase, "Save"};
  CCRMInt databaseDrop{kDatabase, "Drop"};
  CCRMInt databaseRestore{kDatabase, "Restore"};
  CCRMInt playlistOpen{kGui, "Playlist_Open"};
  CCRMInt masterEqOpen{kGui, "MasterEQ"};
  CCRMInt masterEqBand{kGui, "MasterEQ_Band"};
  CCRMInt masterEqReset{kGui, "MasterEQ_Reset"};
  CCRMInt volumeOpen{kGui, "Volume"};
  CCRMInt playlistClose{kGui, "Playlist_Close"};
  CCRMInt sortName{kGui, "Sort_Name"};
  CCRMInt sortType{kGui, "Sort_Type"};
  CCRMInt sortDateModify{kGui, "Sort_DateModify"};
  CCRMInt sortDateCreate{kGui, "Sort_DateCreate"};
  CCRMInt sortSize{kGui, "Sort_Size"};
  CCRMInt sortPath{kGui, "Sort_Path"};
  CCRMInt sortGroup{kGui, "Sort_Group"};
  CCRMInt sortRating{kGui, "Sort_Rating"};
  CCRMInt sortManual{kGui, "Sort_Manual"};
  CCRMInt thumbnailIncrease{kGui, "ThumbnailSize_Increase"};
  CCRMInt thumbnailDecrease{kGui, "ThumbnailSize_Decrease"};
  CCRMInt viewDetail{kGui, "View_Detail_Switch"};
  CCRMInt viewDetailFixed{kGui, "View_DetailFixed_Switch"};
  CCRMInt viewList{kGui, "View_List_Switch"};
  CCRMInt viewListSimple{kGui, "View_ListSimple_Switch"};
  CCRMInt viewStrip{kGui, "View_Strip_Switch"};
  CCRMInt viewThumbnail{kGui, "View_Thumbnail_Switch"};
  CCRMInt viewThumbnailWithoutText{kGui, "View_ThumbnailWOT_Switch"};
  CCRMInt skinDark{kGui, "Skin_SwitchToDark"};
  CCRMInt skinBright{kGui, "Skin_SwitchToBright"};
  CCRMInt skinUnknown{kGui, "Skin_SwitchToUnknown"};
  CCRMInt tutorialTooltip{kHelp, "Tutorial_Tooltip"};
  CCRMInt scan{kImport, "Scan"};
  CCRMInt scanSelectDevice{kImport, "Scan_SelectDevice"};
  CCRMInt workshops{kModules, "Workshops"};
  CCRMInt recordComment{kModules, "RecordComment"};
  CCRMInt slideShow{kModules, "SlideShow"};
  CCRMInt retouro{kModules, "Retouro"};
  CCRMInt favoritesMenu{kModules, "FavoritesMenu"};
  CCRMInt favoritesAdd{kModules, "FavoritesAdd"};
  CCRMInt serviceOverview{kOnline, "Ostrel"};
  CCRMInt question{kOnline, "Question"};
  CCRMInt training{kOnline, "Training"};
  CCRMInt screenSharingHost{kOnline, "ScreenSharingHost"};
  CCRMInt screenSharingGuest{kOnline, "ScreenSharingGuest"};
  CCRMInt rotationLeft{kPhotoFx, "RotationLeft"};
  CCRMInt rotationRight{kPhotoFx, "RotationRight"};
  CCRMInt easyModeSwitch{kPhotoFx, "EasyModeSwitch"};
  CCRMInt exportFilesOne{kExport, "CountExportFiles1"};
  CCRMInt exportFilesMany{kExport, "CountExportFilesX"};
  CCRMInt mailExport{kExport, "EM_Email"};
  CCRMInt zipExport{kExport, "ZIP"};
  CCRMInt mobileExport{kExport, "Mobile"};
  // A print of a list's photos: on paper (from the print page or the
  // assistant's), or as an order from the online print service.
  CCRMInt printExport{kExport, "Print"};
  CCRMInt onlinePrintExport{kExport, "OnlinePrint"};
  CCRMInt startUp[7] = {{kSystem2, "StartUpTime05"},      {kSystem2, "StartUpTime10"}, {kSystem2, "StartUpTime15"},
                        {kSystem2, "StartUpTime20"},      {kSystem2, "StartUpTime25"}, {kSystem2, "StartUpTime30"},
                        {kSystem2, "StartUpTimeInfinite"}};

  // The one set of the program, made on first use and written at exit.
  static MainWindowCounters& Instance();
  // The start-up counter for a start that took `seconds` whole seconds: up
  // to 5 the first, then one per five seconds, over 30 the last.
  CCRMInt& StartUpCounter(int seconds);
  // Counts the skin command `id` (3780 dark, 3781 bright, 3782-3798 others).
  void CountSkinCommand(UINT id);
};
