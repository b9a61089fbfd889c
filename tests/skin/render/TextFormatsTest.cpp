// Text formats of skin templates and the edit field's value names.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/CString.h"
#include "platform/mfc/CDC.h"
#include "skin/render/CRVEditValueTable.h"
#include "skin/render/CRVMultipleTextFormat.h"
#include "skin/render/CRVTextFormat.h"
#include "tests/gfx/dib/TestCanvas.h"

namespace {

// The box around every pixel that differs from the canvas's white.
RECT InkBox(const gfx_test::Canvas& canvas, COLORREF* inkColour = nullptr) {
  // Starts inside out, so the first inked pixel sets all four sides. A blank canvas leaves left
  // greater than right, which the caller can test.
  RECT box{canvas.Width(), canvas.Height(), -1, -1};
  for (int y = 0; y < canvas.Height(); ++y)
    for (int x = 0; x < canvas.Width(); ++x) {
      const COLORREF c = canvas.At(x, y);
      if (c == RGB(255, 255, 255)) continue;
      // Keeps the pixel with the smallest sum of channels. The colour passed in is the one to
      // beat, so the caller must start it at white.
      if (inkColour && GetRValue(c) + GetGValue(c) + GetBValue(c) < GetRValue(*inkColour) +
                                                                   GetGValue(*inkColour) + GetBValue(*inkColour))
        *inkColour = c;
      box.left = std::min<LONG>(box.left, x);
      box.top = std::min<LONG>(box.top, y);
      // One past the pixel, since right and bottom of a RECT are exclusive.
      box.right = std::max<LONG>(box.right, x + 1);
      box.bottom = std::max<LONG>(box.bottom, y + 1);
    }
  return box;
}

TEST(CRVTextFormatTest, TheDefaultDrawsOneCentredBlackLine) {
  gfx_test::Canvas canvas(120, 40, RGB(255, 255, 255));
  CDC dc;
  dc.Attach(canvas.dc());
  CRVTextFormat format;
  EXPECT_EQ(format.GetFormat(), 0x8025u);
  CString text = "Hello";
  RECT rect{0, 0, 120, 40};
  EXPECT_GT(format.Draw(&dc, text, &rect), 0);
  COLORREF darkest = RGB(255, 255, 255);
  const RECT ink = InkBox(canvas, &darkest);
  ASSERT_LT(ink.left, ink.right) << "something was drawn";
  // Compares the left margin with the right one. The vertical check allows more, as a line's
  // height includes room below the letters that "Hello" does not fill.
  EXPECT_NEAR(ink.left, 120 - ink.right, 2) << "centred horizontally";
  EXPECT_NEAR(ink.top, 40 - ink.bottom, 4) << "centred vertically";
  // Text is smoothed; its darkest pixels are black but for the smoothing.
  EXPECT_LE(GetRValue(darkest), 16) << "in black";
  EXPECT_EQ(GetRValue(darkest), GetGValue(darkest)) << "in black";
  EXPECT_EQ(GetRValue(darkest), GetBValue(darkest)) << "in black";

  // Wipes the first caption, which would otherwise widen the box measured for the second.
  canvas.Fill(0xFFFFFF);
  CString longText = "A caption far too long to fit into this narrow rectangle";
  RECT narrow{10, 0, 70, 40};
  format.Draw(&dc, longText, &narrow);
  const RECT cut = InkBox(canvas);
  EXPECT_GE(cut.left, 10);
  EXPECT_LE(cut.right, 70) << "one line, cut with an ellipsis inside the rectangle";
  EXPECT_GT(cut.bottom - cut.top, 0);
  EXPECT_LT(cut.bottom - cut.top, 20) << "a single line";
  // The context belongs to the canvas. An MFC CDC deletes the handle it still holds when it is
  // destroyed, so the handle is taken back first.
  dc.Detach();
}

TEST(CRVTextFormatTest, TheOffsetShrinksTheRectangle) {
  gfx_test::Canvas canvas(120, 40, RGB(255, 255, 255));
  CDC dc;
  dc.Attach(canvas.dc());
  CRVTextFormat format;
  format.SetOffset(RECT{5, 2, 5, 2});
  format.SetFormat(DT_LEFT | DT_TOP | DT_SINGLELINE);
  format.SetColor(RGB(200, 0, 0));
  CString text = "Il";
  RECT rect{0, 0, 120, 40};
  format.Draw(&dc, text, &rect);
  // Draw writes the shrunk rectangle back to the caller: left and top grow by the offset, right
  // and bottom lose it, so 120 - 5 = 115 and 40 - 2 = 38.
  EXPECT_EQ(rect.left, 5);
  EXPECT_EQ(rect.top, 2);
  EXPECT_EQ(rect.right, 115);
  EXPECT_EQ(rect.bottom, 38);
  const RECT ink = InkBox(canvas);
  EXPECT_GE(ink.left, 5);
  EXPECT_LE(ink.left, 9) << "drawn from the shrunk left edge";
  EXPECT_GE(ink.top, 2);
  dc.Detach();

  // Without a context or a rectangle the call returns 0 and draws nothing, so it does not matter
  // that dc is already detached.
  EXPECT_EQ(format.Draw(nullptr, text, &rect), 0);
  EXPECT_EQ(format.Draw(&dc, text, nullptr), 0);
  // The clone belongs to the caller and carries over colour, offset and format flags.
  std::unique_ptr<IRVTextFormat> copy(format.Clone());
  auto* typed = dynamic_cast<CRVTextFormat*>(copy.get());
  ASSERT_NE(typed, nullptr);
  EXPECT_EQ(typed->GetColor(), RGB(200, 0, 0));
  EXPECT_EQ(typed->GetOffset().right, 5);
  EXPECT_EQ(typed->GetFormat(), static_cast<UINT>(DT_LEFT | DT_TOP | DT_SINGLELINE));
}

// A format that writes what it draws into a shared log.
class LoggingFormat : public IRVTextFormat {
 public:
  // Counts itself in and out of the shared counter, which lets the tests follow ownership. The log
  // and the counter are held by reference and must outlive each format and its clones.
  LoggingFormat(std::string name, std::vector<std::string>& log, int& alive)
      : m_name(std::move(name)), m_log(log), m_alive(alive) {
    ++m_alive;
  }
  ~LoggingFormat() override { --m_alive; }
  int Draw(CDC*, CString& text, RECT* rect) override {
    m_log.push_back(m_name + ":" + static_cast<const char*>(text));
    rect->left += 1000;  // a format may change its rectangle; the next entry must not see it
    return 1;
  }
  // The added apostrophe tells in the log whether a clone or its original was drawing.
  IRVTextFormat* Clone() override { return new LoggingFormat(m_name + "'", m_log, m_alive); }

 private:
  std::string m_name;
  std::vector<std::string>& m_log;
  int& m_alive;
};

TEST(CRVMultipleTextFormatTest, StatesFallBackToTheDefaultSlot) {
  std::vector<std::string> log;
  int alive = 0;
  CDC dc;
  const RECT rect{0, 0, 10, 10};
  {
    // Lives in an inner block so that its destructor has run before the last check of the counter.
    CRVMultipleTextFormat set;
    EXPECT_FALSE(set.SetFormat(1, 0, nullptr));
    EXPECT_FALSE(set.SetText(1, nullptr));
    EXPECT_EQ(set.GetCount(), 0u) << "refused calls change nothing";
    // Text and format of an entry may arrive in either order. Entry 20 is filled before entry 10
    // on purpose: drawing goes by ascending number, not by insertion.
    ASSERT_TRUE(set.SetText(20, "late"));
    ASSERT_TRUE(set.SetFormat(20, 0, new LoggingFormat("late-default", log, alive)));
    ASSERT_TRUE(set.SetFormat(10, 0, new LoggingFormat("first-default", log, alive)));
    ASSERT_TRUE(set.SetFormat(10, 2, new LoggingFormat("replaced", log, alive)));
    ASSERT_TRUE(set.SetFormat(10, 2, new LoggingFormat("pressed", log, alive)));
    // The three are late-default, first-default and pressed.
    EXPECT_EQ(alive, 3) << "setting a slot twice deletes the first format";
    ASSERT_TRUE(set.SetText(10, "early"));
    // Has neither a text nor a format in slot 0, so it draws an empty text in slot 1 and is
    // skipped in the other slots tested.
    ASSERT_TRUE(set.SetFormat(30, 1, new LoggingFormat("hover-only", log, alive)));
    // The set takes ownership even when it refuses the slot, so the caller must not delete the
    // format again.
    EXPECT_FALSE(set.SetFormat(30, 4, new LoggingFormat("no such slot", log, alive)));
    EXPECT_EQ(alive, 4) << "a format for a slot outside 0 to 3 is deleted";

    // An entry without a format for the slot uses its slot 0. In slot 1 entries 10 and 20 fall
    // back that way while entry 30 uses its own.
    struct Case {
      int slot;
      std::vector<std::string> drawn;
    } const cases[] = {
        {0, {"first-default:early", "late-default:late"}},
        {2, {"pressed:early", "late-default:late"}},
        {1, {"first-default:early", "late-default:late", "hover-only:"}},
    };
    for (const Case& c : cases) {
      log.clear();
      EXPECT_TRUE(set.Draw(&dc, &rect, c.slot));
      EXPECT_EQ(log, c.drawn) << "slot " << c.slot;
    }
    EXPECT_FALSE(set.Draw(nullptr, &rect, 0));
    EXPECT_FALSE(set.Draw(&dc, nullptr, 0));

    std::unique_ptr<IRVMultipleTextFormat> copy(set.Clone());
    log.clear();
    copy->Draw(&dc, &rect, 2);
    EXPECT_EQ(log, (std::vector<std::string>{"pressed':early", "late-default':late"}));
    // Four originals and four clones: the copy shares no format with the set, so each can delete
    // its own.
    EXPECT_EQ(alive, 8);
  }
  EXPECT_EQ(alive, 0) << "the set deletes its formats";
}

TEST(CRVEditValueTableTest, NamesForNumbersTable) {
  CRVEditValueTable table;
  table.AddEntry(0.5, "half");
  table.AddEntry(1.0, "whole");
  // The number replaces <VAL> and its name replaces <STR>, so 0.5 shows as "0.50 (half)".
  table.SetDisplayTemplate("<VAL> (<STR>)");
  ASSERT_TRUE(table.SetNumberFormat("%.2f"));
  // For display the text must be a number that has an entry; otherwise it stays as it was, so 0.25
  // is not even reformatted. Input is matched against the names ignoring case, leading blanks and
  // trailing words. A plain number needs no entry and is just formatted, 0.333 becoming 0.33.
  struct Case {
    bool display;
    const char* text;
    bool changed;
    const char* result;
  } const cases[] = {
      {true, "0.5", true, "0.50 (half)"},
      {true, "1", true, "1.00 (whole)"},
      {true, "0.25", false, "0.25"},
      {true, "half", false, "half"},
      {true, "", false, ""},
      {false, "HALF", true, "0.50"},
      {false, "  Whole and more", true, "1.00"},
      {false, "0.5", true, "0.50"},
      {false, "0.333", true, "0.33"},
      {false, "quarter", false, "quarter"},
      {false, "", false, ""},
  };
  for (const Case& c : cases) {
    CString text = c.text;
    EXPECT_EQ(c.display ? table.FormatForDisplay(text) : table.ParseInput(text), c.changed) << c.text;
    EXPECT_STREQ(text, c.result) << c.text;
  }
  const std::string longWord(3000, 'h');
  CString text = longWord.c_str();
  // No entry has this name yet, so the text is left alone. Once it is added below, the same text
  // turns into its number.
  EXPECT_FALSE(table.ParseInput(text)) << "a long word is looked up whole";
  table.AddEntry(2.0, longWord.c_str());
  EXPECT_TRUE(table.ParseInput(text));
  EXPECT_STREQ(text, "2.00");
  // The format is meant for exactly one floating-point number. In the printf family, a conversion
  // that expects another type or a second argument is undefined behaviour.
  EXPECT_FALSE(table.SetNumberFormat("%s")) << "a format that is not one number is refused";
  EXPECT_FALSE(table.SetNumberFormat("%f %f"));
  // The same bounds as a number edit's format.
  EXPECT_FALSE(table.SetNumberFormat("%123f")) << "a width of 100 or more";
  EXPECT_FALSE(table.SetNumberFormat("%.999f")) << "a precision of 100 or more";
  EXPECT_FALSE(table.SetNumberFormat("%a")) << "hexadecimal floating point";
  EXPECT_FALSE(table.SetNumberFormat(std::string(600, 'x').append("%f").c_str())) << "longer than 511 bytes";
  // Flags, a width and an exponent form are all accepted as long as width and precision stay below
  // 100; here they are 8 and 3.
  EXPECT_TRUE(table.SetNumberFormat("%+08.3e"));
}

}  // namespace
