// The encoder settings dialog: it offers only the types the restriction
// accepts, and OK writes the chosen type into the caller's record, the
// target and the section's "EncSet" and "EncBitRate"; Cancel changes nothing.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "audio/convert/CEncoderOptionsNew.h"
#include "audio/convert/ConversionSettings.h"
#include "platform/user/Controls.h"
#include "tests/support/ModalAnswers.h"

namespace {

using D = CEncoderOptionsNew;
using lumira::test::ModalAnswers;

std::set<DWORD> OfferedTypes(HWND dialog) {
  std::set<DWORD> types;
  const LRESULT count = ::SendDlgItemMessage(dialog, D::kTypeCombo, CB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i)
    types.insert(static_cast<DWORD>(::SendDlgItemMessage(dialog, D::kTypeCombo, CB_GETITEMDATA, i, 0)));
  return types;
}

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
  ModalAnswers answers({[&](HWND dialog) {
    offered = OfferedTypes(dialog);
    ChooseType(dialog, kEncoderOggVorbis);
    ::SetDlgItemText(dialog, D::kDestinationEdit, "C:\\out");
    ::SendMessage(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  }});
  ASSERT_EQ(RunEncoderOptionsDialog(&settings, &target, &restriction, 0x10, "ConvertTest", nullptr, nullptr), 1);
  ASSERT_FALSE(offered.empty());
  for (DWORD type : offered) EXPECT_TRUE(restriction.AcceptsKind(type)) << "type " << type << " is not allowed";
  for (DWORD type : {kEncoderWave, kEncoderOggVorbis, kEncoderLame}) EXPECT_TRUE(offered.count(type)) << type;
  EXPECT_EQ(settings.type, kEncoderOggVorbis);
  EXPECT_EQ(std::string(target.GetDestinationFolder()), "C:\\out\\");
  EXPECT_EQ(ReadConversionSetting("ConvertTest", "EncSet", 0), static_cast<int>(kEncoderOggVorbis));
  EXPECT_NE(ReadConversionSetting("ConvertTest", "EncBitRate", 0), 0);

  const TEncoderSettings before = settings;
  ModalAnswers cancel({[&](HWND dialog) {
    ChooseType(dialog, kEncoderWave);
    ::SendMessage(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
  }});
  ASSERT_EQ(RunEncoderOptionsDialog(&settings, &target, &restriction, 0x10, "ConvertTest", nullptr, nullptr), 2);
  EXPECT_EQ(settings.type, before.type) << "Cancel leaves the record";
  EXPECT_EQ(ReadConversionSetting("ConvertTest", "EncSet", 0), static_cast<int>(kEncoderOggVorbis));
}

}  // namespace
