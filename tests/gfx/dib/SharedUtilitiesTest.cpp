// Shaping curves, the star primitive, point rotation and the shared pointer.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "gfx/dib/CGuiFunction.h"
#include "gfx/dib/CGuiSternPrimitive.h"
#include "gfx/dib/RotatePoint.h"
#include "gfx/dib/SmartPointer.h"

namespace {

TEST(SharedUtilitiesTest, CurveValues) {
  CGuiFunction defaultCurve;
  const CGuiFunction::Params polyline{4, 6, {1.0f, 0.1f, 0.1f, 0.9f, 0.01f, 0.0f}, {0, 0}};
  const CGuiFunction::Params ramps{2, 6, {0.5f, 0.2f, 0, 0, 0, 0}, {0, 0}};
  const CGuiFunction::Params bezier{1, 6, {1.0f, 0.0f, 0, 0, 0, 0}, {0, 0}};
  const CGuiFunction::Params constant{5, 6, {0.3f, 0, 0, 0, 0, 0}, {0, 0}};
  const CGuiFunction::Params unknown{9, 6, {0.3f, 0, 0, 0, 0, 0.4f}, {0, 0}};
  CGuiFunction line, ramp, fall, flat, none;
  EXPECT_TRUE(line.SetParams(&polyline));
  ramp.SetParams(&ramps);
  fall.SetParams(&bezier);
  flat.SetParams(&constant);
  none.SetParams(&unknown);
  EXPECT_FALSE(CGuiFunction().SetParams(nullptr));
  const struct {
    const CGuiFunction* f;
    float x, expected;
  } cases[] = {
      {&defaultCurve, 0.0f, 1.0f}, {&defaultCurve, 1.0f, 0.0f}, {&defaultCurve, 1.5f, 0.0f},
      {&defaultCurve, -0.5f, 1.0f}, {&line, 0.05f, 0.55f},      {&ramp, 0.25f, 0.6f},
      {&ramp, 0.75f, 0.1f},        {&line, -1.0f, 1.0f},        {&line, 1.0f, 0.0f},
      {&fall, 0.5f, 0.5f},         {&fall, -0.1f, 1.0f},       {&fall, std::nanf(""), 1.0f},
      {&fall, 1.2f, 0.0f},         {&flat, 7.0f, 0.3f},        {&none, 0.5f, 0.0f},
  };
  for (const auto& c : cases) EXPECT_NEAR(c.f->Evaluate(c.x), c.expected, 0.01f) << c.x;
  EXPECT_GT(defaultCurve.Evaluate(0.3f), defaultCurve.Evaluate(0.7f));
}

TEST(SharedUtilitiesTest, StarIsClippedAndSaturates) {
  CGuiSternPrimitive star;
  EXPECT_EQ(star.IntensityAt(0, 0), 255);
  // A buffer with a guard band: the star centred near a corner must not
  // write into it.
  const int width = 7, height = 5, stride = 3 * width + width % 4;
  std::vector<uint8_t> buffer(stride * height + 64, 0xEE);
  std::fill(buffer.begin(), buffer.begin() + stride * height, 0xFF);
  star.Draw(buffer.data(), width, height, 1, 1, 20, 5, 0.0f, true);
  for (int i = 0; i < stride * height; ++i) ASSERT_EQ(buffer[i], 0xFF) << "white stays white";
  for (size_t i = stride * height; i < buffer.size(); ++i) ASSERT_EQ(buffer[i], 0xEE) << "outside the buffer";
  star.Draw(buffer.data(), width, height, -30, 40, 20, 5, 0.0f, false);
  star.Draw(buffer.data(), width, height, 3, 2, 4, 6, 0.3f, false);
  EXPECT_EQ(buffer[2 * stride + 9], 255) << "the centre";
}

TEST(SharedUtilitiesTest, RotatePointQuarterTurn) {
  FloatPoint result{};
  RotatePoint(result, {0, 0}, {1, 0}, std::numbers::pi_v<float> / 2);
  EXPECT_NEAR(result.x, 0.0f, 1e-6f);
  EXPECT_NEAR(result.y, 1.0f, 1e-6f);
}

struct Counted {
  static int alive;
  Counted() { ++alive; }
  virtual ~Counted() { --alive; }
};
int Counted::alive = 0;

TEST(SharedUtilitiesTest, SmartPointerDeletesOnceAtTheLastRelease) {
  {
    auto first = SmartPointer<Counted>::Owning(new Counted);
    {
      SmartPointer<Counted> second = first;
      EXPECT_EQ(first.UseCount(), 2);
    }
    EXPECT_EQ(Counted::alive, 1);
  }
  EXPECT_EQ(Counted::alive, 0);
  Counted local;
  {
    SmartPointer<Counted> borrowed(&local);
    borrowed.Release();
  }
  EXPECT_EQ(Counted::alive, 1) << "a pointer without a count deletes nothing";
}

TEST(SharedUtilitiesTest, SmartPointerToABaseSharesTheCount) {
  struct Base {
    virtual ~Base() = default;
  };
  struct Derived : Base {
    Counted counted;
  };
  {
    SmartPointer<Base> base;
    {
      auto derived = SmartPointer<Derived>::Owning(new Derived);
      base = derived;
      EXPECT_EQ(derived.UseCount(), 2);
    }
    EXPECT_EQ(Counted::alive, 1) << "the base pointer keeps it";
  }
  EXPECT_EQ(Counted::alive, 0) << "deleted through the base once";
}

}  // namespace
