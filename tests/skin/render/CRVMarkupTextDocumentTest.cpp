// Captions as markup: parsing once, laying out at the first draw.
#include <gtest/gtest.h>

#include "gfx/markup/FormattingEntity.h"
#include "gfx/markup/IFormatter.h"
#include "skin/render/CRVControlRC.h"
#include "skin/render/CRVMarkupTextDocument.h"
#include "tests/skin/render/DrawingTestSupport.h"

namespace {

// Checks that a caption's markup is parsed by SetText or Parse, while its layout is built by the
// first Draw and then reused. A failed parse leaves an earlier tree in place. Drawing needs a
// parsed tree and a control context that has been given a size; without either, no layout is made.
TEST(CRVMarkupTextDocument, SetTextAnswersTrueWhenTheMarkupParses) {
  CRVMarkupTextDocument document;
  EXPECT_TRUE(document.SetText("plain <bold>and bold</bold>", 0, SmartPointer<LOGFONTA>()));
  EXPECT_TRUE(document.HasParsedTree());
  EXPECT_FALSE(document.Parse("<textblock><bold>unclosed</textblock>"));
  EXPECT_TRUE(document.HasParsedTree()) << "a failed parse keeps the previous tree";
  CRVMarkupTextDocument empty;
  EXPECT_FALSE(empty.Parse("<textblock>"));
  EXPECT_FALSE(empty.HasParsedTree());
}

// Reads the alignment from the laid-out root, which exists only after a draw, so each case draws
// once. DT_CENTER gives 1 and DT_RIGHT gives 2, while DT_BOTTOM concerns the vertical position and
// leaves 0.
TEST(CRVMarkupTextDocument, AlignmentComesFromTheDrawTextFlags) {
  const struct {
    unsigned int flags;
    int alignment;
  } cases[] = {{0, 0}, {DT_CENTER, 1}, {DT_RIGHT, 2}, {DT_BOTTOM, 0}};
  for (const auto& c : cases) {
    CRVMarkupTextDocument document;
    ASSERT_TRUE(document.SetText("x", c.flags, skin_render_test::TestFont(-12)));
    CRVControlRC rc;
    rc.SetSize(CRVSize<int>{40, 20});
    document.Draw(&rc, RECT{0, 0, 40, 20});
    ASSERT_TRUE(document.GetLaidOutRoot());
    EXPECT_EQ(document.GetLaidOutRoot()->GetFormatter()->GetHorizontalAlignment(), c.alignment) << c.flags;
  }
}

TEST(CRVMarkupTextDocument, TheFirstLayoutIsKept) {
  CRVMarkupTextDocument document;
  ASSERT_TRUE(document.SetText("a few words", 0, skin_render_test::TestFont(-12)));
  CRVControlRC rc;
  rc.SetSize(CRVSize<int>{200, 60});
  // The narrow rectangle comes first, so a new layout at 200 pixels would be free to use fewer
  // lines and would show in the child count.
  document.Draw(&rc, RECT{0, 0, 20, 60});
  auto first = document.GetLaidOutRoot();
  ASSERT_TRUE(first);
  const int lines = first->GetChildCount();
  document.Draw(&rc, RECT{0, 0, 200, 60});
  EXPECT_EQ(document.GetLaidOutRoot(), first);
  EXPECT_EQ(first->GetChildCount(), lines) << "a wider rectangle does not break the lines anew";

  CRVMarkupTextDocument broken;
  broken.Parse("<textblock>");
  broken.Draw(&rc, RECT{0, 0, 20, 20});
  EXPECT_FALSE(broken.GetLaidOutRoot()) << "nothing parsed, nothing laid out";
  CRVControlRC none;
  document.Draw(&none, RECT{0, 0, 20, 20});  // no device context: nothing happens
}

}  // namespace
