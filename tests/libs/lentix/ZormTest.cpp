/*
 * Small matrices with values that can be worked out by hand go through the ZORM functions, and the
 * results, shapes and refusals are compared with literals. Refusals arrive as two exception types,
 * so there are two helpers: MessageOf catches ZORMException, and StandardMessageOf catches the
 * StandardException of the dense operations. Both turn the exception into its text, and an empty
 * text stands for a call that went through. Matrices are filled through data() row after row, so
 * element (r, c) sits at index r * cols + c.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "libs/lentix/zorm/DenseOperations.h"
#include "libs/lentix/zorm/HeapMatrix.h"
#include "libs/lentix/zorm/MatrixFunctions.h"
#include "libs/lentix/zorm/Operations.h"
#include "libs/lentix/zorm/StandardException.h"

namespace {

using Bytes = std::vector<unsigned char>;

// The iterator pair also copies zero bytes inside the string, which the binary headers below
// depend on.
Bytes Text(const std::string& s) { return Bytes(s.begin(), s.end()); }

// Only ZORMException becomes text; an exception of another type passes through and fails the
// calling test.
std::string MessageOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const ZORMException& error) {
    return error.what();
  }
  return "";
}

TEST(MatrixBuffer, FloatMatrixWritesItsBinaryForm) {
  HeapMatrix<float> m(2, 3);
  for (uint32_t i = 0; i < 6; ++i) {
    m.data()[i] = 1.0f + static_cast<float>(i);
  }
  Bytes out(m.bufferSize());
  // 20 header bytes and 6 floats of 4 bytes make the 44 bytes reported.
  ASSERT_EQ(m.writeBuffer(out.data(), out.size(), "bin"), 44u);
  // Magic, element tag and form take 4 bytes each, followed by rows and columns as big-endian
  // 32-bit counts. The elements are big-endian too: 1.0f is 3F 80 00 00.
  const Bytes head = {'M', 'A', 'T', 0x0A, 'f', 'l', 't', 0, 'b', 'i', 'n', '\n', 0, 0, 0, 2, 0, 0, 0, 3,
                      0x3F, 0x80, 0, 0};
  EXPECT_EQ(Bytes(out.begin(), out.begin() + 24), head);

  HeapMatrix<float> back;
  EXPECT_EQ(back.readBuffer(out.data(), 44), 44u);
  EXPECT_EQ(back.rows(), 2u);
  EXPECT_EQ(back(1, 2), 6.0f);

  // The added byte keeps the 45-byte read inside the vector. The length must match the shape
  // exactly, so a surplus byte is refused with the same text as a missing one.
  out.push_back(0);
  EXPECT_EQ(MessageOf([&] { back.readBuffer(out.data(), 45); }), "too few elements in buffer");
  EXPECT_EQ(MessageOf([&] { m.writeBuffer(out.data(), 43, "bin"); }), "buffer too small");
  EXPECT_EQ(MessageOf([&] { m.writeBuffer(nullptr, 44, "bin"); }), "invalid buffer pointer");
  EXPECT_EQ(MessageOf([&] { m.writeBuffer(out.data(), 44, "txt"); }),
            "Not implemented: Write matrix in txt-format into buffer");
}

TEST(MatrixBuffer, ReadersRefuseWhatTheyCannotHold) {
  // One element: four bytes for the float reader, one for the byte reader.
  auto oneElement = [](const char* tag, std::size_t bytes) {
    // Tag and shape contain zero bytes, so both strings are built with explicit lengths; without
    // them the copy would stop at the first zero.
    return std::string("MAT\n") + std::string(tag, 4) + "bin\n" + std::string("\0\0\0\1\0\0\0\1", 8) +
           std::string(bytes, '\x01');
  };
  // Both counts are 4294967295. Their product is 1 modulo 2^32, so an element count formed in 32
  // bits would match the single data byte and the shape would be accepted.
  const std::string huge = std::string("MAT\n") + "uchr" + "bin\n" + "\xff\xff\xff\xff\xff\xff\xff\xff" + "x";
  // An empty message means that the read succeeds. The length is judged by the reader's own
  // element size before the tag is: one "uchr" element with 4 data bytes has the right length for
  // the float reader, which then objects to the type, while the byte reader expects 1 byte and
  // objects to the length.
  struct Case {
    const char* what;
    std::string bytes;
    const char* floatMessage;
    const char* byteMessage;
  } cases[] = {
      {"19 bytes", std::string(19, 'M'), "no matrix in buffer", "no matrix in buffer"},
      {"no magic", std::string("MAX\n") + std::string(16, '\0'), "file is not an ZORM matrix",
       "file is not an ZORM matrix"},
      {"unknown form", std::string("MAT\nuchrbit\n") + std::string(8, '\0'), "unhandled matrix data format",
       "unhandled matrix data format"},
      {"byte tag, float sized", oneElement("uchr", 4), "unsupported type conversion", "too few elements in buffer"},
      {"byte tag, byte sized", oneElement("char", 1), "too few elements in buffer", ""},
      {"old float tag", oneElement("fil\0", 4), "", "too few elements in buffer"},
      {"float tag, byte sized", oneElement("flt\0", 1), "too few elements in buffer", "unsupported type conversion"},
      {"shape beyond the bytes", huge, "too few elements in buffer", "too few elements in buffer"},
  };
  for (const Case& c : cases) {
    const Bytes bytes = Text(c.bytes);
    HeapMatrix<float> f;
    HeapMatrix<unsigned char> u;
    EXPECT_EQ(MessageOf([&] { f.readBuffer(bytes.data(), bytes.size()); }), c.floatMessage) << c.what;
    EXPECT_EQ(MessageOf([&] { u.readBuffer(bytes.data(), bytes.size()); }), c.byteMessage) << c.what;
  }
}

TEST(MatrixBuffer, TextFormIsReadWithinItsLength) {
  // The zero is appended as a character because a zero inside the literal would end the string
  // there.
  const std::string head = std::string("MAT\n") + "flt" + '\0' + "txt\n";
  // The trailing spaces bring the shortest inputs up to 20 bytes (12 of head, 8 of body); anything
  // shorter would be refused as "no matrix in buffer" before its numbers were looked at.
  struct Case {
    const char* what;
    std::string body;
    const char* message;
    uint32_t rows;
    uint32_t cols;
  } cases[] = {
      {"two rows", "2\n3\n1 2 3\n4 5 6\n", "", 2, 3},
      {"a letter", "2\n3\n1 2 3\n4 5 x\n", "file format mismatch (matrix data)", 0, 0},
      {"no rows", "0\n3\n    ", "", 0, 3},
      {"rows without columns", "2\n0\n    ", "file format mismatch (matrix data)", 0, 0},
      {"negative rows", "-1\n3\n    ", "file format mismatch (matrix data)", 0, 0},
      {"missing line end", "1\n2\n1 2    ", "file format mismatch (matrix data)", 0, 0},
      {"more values than text", "100000\n100000\n1 2\n", "file format mismatch (matrix data)", 0, 0},
  };
  for (const Case& c : cases) {
    const Bytes bytes = Text(head + c.body);
    HeapMatrix<float> m;
    std::size_t used = 0;
    EXPECT_EQ(MessageOf([&] { used = m.readBuffer(bytes.data(), bytes.size()); }), c.message) << c.what;
    // For "no rows" the input has 20 bytes and 16 are used: the four padding spaces after the last
    // line feed are not counted.
    if (*c.message == '\0') {
      EXPECT_EQ(used, bytes.size() - (c.rows == 0 ? 4 : 0)) << c.what;  // up to the last line feed
      EXPECT_EQ(m.rows(), c.rows) << c.what;
      EXPECT_EQ(m.cols(), c.cols) << c.what;
    }
  }
  const Bytes bytes = Text(std::string("MAT\nuchrtxt\n1\n2\n300.7 -1\n"));
  HeapMatrix<unsigned char> u;
  u.readBuffer(bytes.data(), bytes.size());
  // Text values wrap instead of being clamped: 300.7 loses its fraction and 300 - 256 is 44, while
  // -1 becomes 255.
  EXPECT_EQ(u(0, 0), 44);
  EXPECT_EQ(u(0, 1), 255);
}

TEST(Zorm, StructuralOperations) {
  HeapMatrix<float> m(2, 3);
  for (uint32_t i = 0; i < 6; ++i) {
    m.data()[i] = static_cast<float>(i + 1);
  }
  HeapMatrix<float> t = zorm::transposeCopy(m);
  EXPECT_EQ(t.rows(), 3u);
  EXPECT_EQ(t(0, 1), 4.0f);
  EXPECT_EQ(t(2, 0), 3.0f);

  // The second argument is a row count, not an end: rows 0 and 1 exist, but 1 + 2 = 3 passes the
  // end of two rows.
  EXPECT_NO_THROW(m.rowBlock(0, 2));
  EXPECT_EQ(MessageOf([&] { m.rowBlock(1, 2); }), "Index exceeds matrix dimension");

  HeapMatrix<float> empty;
  HeapMatrix<float> none;
  // With no columns on either side there is no width to adopt. Appending m next gives the empty
  // matrix its width of 3, which later appends have to match.
  EXPECT_EQ(MessageOf([&] { empty.appendMatrix(none); }), "column size is 0");
  empty.appendMatrix(m);
  EXPECT_EQ(empty.cols(), 3u);
  EXPECT_EQ(MessageOf([&] { empty.appendMatrix(t); }), "different column sizes");
  empty.appendMatrix(empty);  // appending a matrix to itself doubles it
  EXPECT_EQ(empty.rows(), 4u);
  EXPECT_EQ(empty(3, 2), 6.0f);
  EXPECT_EQ(MessageOf([&] { empty.eraseFirstRows(5); }), "excerpt is too long");

  const float values[] = {1, 5, 3};
  // The search starts at index 2, so the 5 before it is not seen. A start equal to the count
  // leaves nothing to search and is refused.
  EXPECT_EQ(zorm::max(values, 3, 2), 3.0f);
  EXPECT_EQ(MessageOf([&] { zorm::max(values, 3, 3); }), "Max: Start-index too large");
  float a[] = {2, 4};
  const float b[] = {1, 0};
  EXPECT_EQ(MessageOf([&] { zorm::divideElements(a, b, 2); }), "attempt to divide by zero");
  EXPECT_EQ(a[0], 2.0f);

  // A row a, c, b, d of a 2 x 2 column-based image, mirrored: b, d, a, c.
  HeapMatrix<unsigned char> image(1, 4);
  const unsigned char row[] = {'a', 'c', 'b', 'd'};
  std::memcpy(image.data(), row, 4);
  HeapMatrix<float> mirrored;
  EXPECT_TRUE(zorm::appendMirroredRows(mirrored, image, 2, 2, 1));
  EXPECT_EQ(mirrored(0, 0), 'b');
  EXPECT_EQ(mirrored(0, 3), 'c');
  // 3 * 2 * 1 = 6 values do not match the 4 columns of the image; this mismatch is reported by the
  // return value, not by an exception.
  EXPECT_FALSE(zorm::appendMirroredRows(mirrored, image, 3, 2, 1));
}

}  // namespace

namespace {

std::string StandardMessageOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const StandardException& error) {
    return error.what();
  }
  return "";
}

TEST(Zorm, DenseOperationsCheckShapes) {
  HeapMatrix<float> a(2, 3);
  HeapMatrix<float> b(4, 3);
  for (uint32_t i = 0; i < 6; ++i) {
    a.data()[i] = static_cast<float>(i);
  }
  for (uint32_t i = 0; i < 12; ++i) {
    b.data()[i] = 1.0f;
  }
  HeapMatrix<float> c;
  zorm::multiplyTransposed(a, b, c);
  EXPECT_EQ(c.rows(), 2u);
  EXPECT_EQ(c.cols(), 4u);
  EXPECT_EQ(c(1, 3), 12.0f);  // 3 + 4 + 5
  // The plain product needs a's 3 columns to equal b's 4 rows. The transposed product compares
  // columns with columns, which is why a and b suit it and a and wide do not.
  EXPECT_EQ(StandardMessageOf([&] { zorm::multiplyMatrices(a, b, c); }),
            "unequal size of matrix1 cols and matrix2 rows");
  HeapMatrix<float> wide(2, 4);
  EXPECT_EQ(StandardMessageOf([&] { zorm::multiplyTransposed(a, wide, c); }),
            "unequal size of matrix1 cols and matrix2 cols -> transpose");

  HeapVector<float> mean;
  HeapVector<float> deviation;
  zorm::columnMeanStd(a, mean, deviation);
  EXPECT_EQ(mean.size(), 3u);
  EXPECT_FLOAT_EQ(mean[0], 1.5f);
  // Column 2 holds 2 and 5 with mean 3.5, so the squares add up to 4.5. Dividing by n - 1 = 1
  // leaves 4.5; dividing by n would give a deviation of 1.5.
  EXPECT_FLOAT_EQ(deviation[2], std::sqrt(4.5f));
  // A single row would make the divisor n - 1 zero, so it has to be refused; the wording is left
  // open here.
  HeapMatrix<float> one(1, 3);
  EXPECT_NE(StandardMessageOf([&] { zorm::columnMeanStd(one, mean, deviation); }), "");

  // diag(1, 3) rotated by 45 degrees: eigenvalues 3 then 1.
  HeapMatrix<float> symmetric(2, 2);
  symmetric(0, 0) = 2;
  symmetric(0, 1) = 1;
  symmetric(1, 0) = 1;
  symmetric(1, 1) = 2;
  HeapMatrix<float> vectors;
  HeapVector<float> values;
  zorm::eigenSymmetric(symmetric, vectors, values);
  EXPECT_NEAR(values[0], 3.0f, 1e-5);
  EXPECT_NEAR(values[1], 1.0f, 1e-5);
  // The unit eigenvector for 3 is (1, 1) / sqrt(2). Its negative is equally valid mathematically,
  // so these checks also pin the sign that eigenSymmetric returns.
  EXPECT_NEAR(vectors(0, 0), std::sqrt(0.5f), 1e-5);
  EXPECT_NEAR(vectors(0, 1), std::sqrt(0.5f), 1e-5);
}

}  // namespace

namespace {

// Elements count up from 1 row after row, so (r, c) holds r * cols + c + 1; in a 2 x 3 matrix (1,
// 0) is 4.
HeapMatrix<float> Rows(uint32_t rows, uint32_t cols) {
  HeapMatrix<float> m(rows, cols);
  for (uint32_t i = 0; i < rows * cols; ++i) {
    m.data()[i] = static_cast<float>(i + 1);
  }
  return m;
}

// The checks of the structural and element-wise operations, each with its
// message (and, where the callers compare them, its source and line).
TEST(Zorm, EveryCheckHasItsMessage) {
  // The actions capture these objects by reference and share them, so a refused call must leave m
  // at 2 x 3 for the cases after it.
  HeapMatrix<float> m = Rows(2, 3);
  HeapMatrix<float> block;
  HeapVector<float> three(3);
  HeapVector<float> two(2);
  const float values[] = {1, 5, 3};
  float out[3] = {};
  // Blocks are given as first row, row count, first column, column count: rows 1 + 2 = 3 pass the
  // 2 of m, and columns 2 + 2 = 4 pass its 3.
  struct Case {
    const char* what;
    std::function<void()> action;
    const char* message;
    const char* source;
    // Source and line are compared as fixed values, so moving code inside the library must not
    // change what its exceptions report.
    int line;
  } cases[] = {
      {"block past the rows", [&] { zorm::copyBlock(m, block, 1, 2, 0, 1); }, "wrongs values", "zorm/matrix_func",
       517},
      {"block past the columns", [&] { zorm::copyBlock(m, block, 0, 1, 2, 2); }, "wrongs values",
       "zorm/matrix_func", 517},
      {"paste past the destination", [&] { zorm::pasteBlock(m, Rows(1, 2), 2, 0); }, "wrongs values",
       "zorm/matrix_func", 530},
      {"normalise with another width", [&] { zorm::normaliseRows(m, two, three); },
       "unequal matrix and vector dimension", "zorm/matrix_func", 543},
      {"normalise by a zero deviation", [&] { zorm::normaliseRows(m, three, three); }, "attempt to divide by zero",
       "zorm/operations", 447},
      {"product of unequal shapes", [&] { zorm::multiply(m, m); }, "Unequal matrix dimension", "zorm/matrix_ops", 79},
      {"vector copy of another size", [&] { three.copyFrom(two); }, "unequal vector size", "zorm/base_vector", 393},
      {"divide by a zero scalar", [&] { zorm::divideByScalar(out, values, 0, 3); }, "attempt to divide by zero",
       "zorm/operations", 426},
      {"max of nothing", [&] { zorm::max(values, 0); }, "Max empty vector given error", "zorm/operations", 718},
      {"rows into no columns", [&] { HeapMatrix<float>().addRows(1); }, "column size is 0", "zorm/heap_matrix",
       222},
      {"row of another width", [&] { m.appendRow(two); }, "different column sizes", "zorm/heap_matrix", 253},
  };
  for (const Case& c : cases) {
    // These stay empty and 0 when nothing is thrown, so a call that wrongly succeeds fails the
    // comparisons below.
    std::string message;
    std::string source;
    int line = 0;
    try {
      c.action();
    } catch (const ZORMException& error) {
      message = error.what();
      source = error.source();
      line = error.line();
    }
    EXPECT_EQ(message, c.message) << c.what;
    EXPECT_EQ(source, c.source) << c.what;
    EXPECT_EQ(line, c.line) << c.what;
  }
}

TEST(Zorm, ShapesAndElementwiseResults) {
  // A row into a matrix without columns takes the row's width.
  HeapMatrix<float> grown;
  const float row[] = {7, 8};
  // The cast only satisfies the constructor's parameter type; row is a const object, so appendRow
  // may read it but must not write to it.
  grown.appendRow(BaseVector<float>(const_cast<float*>(row), 2));
  EXPECT_EQ(grown.cols(), 2u);
  EXPECT_EQ(grown.capacity(), 2u);  // never more than needed

  HeapMatrix<float> line = zorm::transposeCopy(Rows(1, 4));
  EXPECT_EQ(line.rows(), 4u);
  EXPECT_EQ(line.cols(), 1u);
  EXPECT_EQ(line(3, 0), 4.0f);

  HeapMatrix<float> product = zorm::multiply(Rows(2, 3), zorm::transposeCopy(Rows(2, 3)));
  EXPECT_EQ(product(0, 1), 32.0f);  // 1*4 + 2*5 + 3*6

  HeapMatrix<float> block;
  // Two rows from row 1 and two columns from column 1 of 1..9 give 5 6 / 8 9.
  zorm::copyBlock(Rows(3, 3), block, 1, 2, 1, 2);
  EXPECT_EQ(block(0, 0), 5.0f);
  EXPECT_EQ(block(1, 1), 9.0f);
  HeapMatrix<float> canvas(3, 3);
  std::fill_n(canvas.data(), 9, 0.0f);
  // The 2 x 2 block covers (1, 1) to (2, 2), the last place where it fits; elements outside it
  // keep their zeros.
  zorm::pasteBlock(canvas, block, 1, 1);
  EXPECT_EQ(canvas(2, 2), 9.0f);
  EXPECT_EQ(canvas(0, 0), 0.0f);

  HeapMatrix<float> normalised = Rows(2, 2);
  HeapVector<float> mean(2);
  HeapVector<float> deviation(2);
  mean[0] = 1;
  mean[1] = 2;
  deviation[0] = 2;
  deviation[1] = 4;
  zorm::normaliseRows(normalised, mean, deviation);
  EXPECT_EQ(normalised(1, 0), 1.0f);  // (3 - 1) / 2
  EXPECT_EQ(normalised(1, 1), 0.5f);  // (4 - 2) / 4

  float a[] = {2, 4};
  const float b[] = {0, 2};
  // A zero divisor leaves its element as it was, so the 2 stays, and 4 / 2 gives the other 2.
  // divideElements refuses the same input instead.
  zorm::divideNonZero(a, b, 2);
  EXPECT_EQ(a[0], 2.0f);
  EXPECT_EQ(a[1], 2.0f);
  EXPECT_EQ(zorm::sum(a, 2), 4.0f);

  // A 2 x 2 image stored column after column (a, c, b, d) as rows a b / c d.
  const unsigned char columns[] = {'a', 'c', 'b', 'd'};
  HeapMatrix<unsigned char> image;
  // Element (r, c) comes from index c * 2 + r: (0, 1) is read from index 2 and (1, 0) from index
  // 1.
  zorm::matrixFromColumnVector(image, BaseVector<unsigned char>(const_cast<unsigned char*>(columns), 4), 2, 2);
  EXPECT_EQ(image(0, 1), 'b');
  EXPECT_EQ(image(1, 0), 'c');
  HeapMatrix<float> converted;
  EXPECT_TRUE(zorm::appendConverted(converted, image));
  EXPECT_EQ(converted(1, 1), static_cast<float>('d'));

  HeapMatrix<float> kept = Rows(3, 2);
  // Erasing as many rows as there are is allowed, and the width survives although no row is left.
  kept.eraseFirstRows(3);
  EXPECT_EQ(kept.rows(), 0u);
  EXPECT_EQ(kept.cols(), 2u);
  HeapMatrix<float> copy;
  copy.assign(Rows(2, 2));
  EXPECT_EQ(copy.capacity(), 4u);
  // One row from row 1 with three columns from column 0 is 4 5 6; it replaces the 2 x 2 contents,
  // shape included.
  copy.assignBlock(Rows(3, 3), 1, 1, 0, 3);
  EXPECT_EQ(copy(0, 2), 6.0f);
}

}  // namespace
