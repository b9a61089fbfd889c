// A drag of the picture's comment moves it by the drag's share of the
// picture where it stands in the frame, and never off the picture.
#include <gtest/gtest.h>

#include "engine/core/PictureTextDrag.h"

namespace {

TEST(PictureTextDrag, TheCommentMovesByTheDragsShareOfThePicture) {
  struct Case {
    const char* what;
    PictureTextPosition from;
    int32_t drag[4];
    SIZE frame, picture;
    double x, y;
  };
  const Case cases[] = {
      {"a picture that fills the frame", {0.5, 0.5}, {10, 10, 30, 0}, {200, 100}, {400, 300}, 0.6, 0.4},
      {"a picture half as wide as the frame: twice the step", {0.5, 0.5}, {10, 10, 30, 0}, {200, 100}, {100, 100},
       0.7, 0.4},
      {"down and to the left", {0.5, 0.5}, {50, 20, 30, 40}, {200, 100}, {200, 100}, 0.4, 0.7},
      {"past the left and top edges", {0.05, 0.05}, {100, 50, 0, 0}, {200, 100}, {200, 100}, 0.0, 0.0},
      {"past the right and bottom edges", {0.95, 0.95}, {0, 0, 100, 50}, {200, 100}, {200, 100}, 1.0, 1.0},
      {"no frame yet: where it was", {0.3, 0.2}, {0, 0, 100, 50}, {0, 0}, {200, 100}, 0.3, 0.2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const PictureTextPosition moved = MovePictureText(c.from, c.drag, c.frame, c.picture);
    EXPECT_NEAR(moved.x, c.x, 1e-9);
    EXPECT_NEAR(moved.y, c.y, 1e-9);
  }
}

}  // namespace
