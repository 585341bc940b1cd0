// The tagged value stream of stored table definitions: integer widths,
// 10-byte extended floats, strings, Booleans and lists, and the reader's
// refusal to run past the end.
#include "app/tables/value_stream.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace vardo {
namespace {

using Bytes = std::vector<std::uint8_t>;

struct IntegerCase {
  std::int32_t value;
  Bytes bytes;
};

TEST(ValueStream, IntegersTakeTheShortestTag) {
  // The cases sit on each side of the points where the width changes: 127/128 and -128/-129 for
  // one byte, 32767/32768 and -32768 for two.
  const IntegerCase cases[] = {
      {0, {0x02, 0x00}},
      {7, {0x02, 0x07}},
      {-1, {0x02, 0xFF}},
      {127, {0x02, 0x7F}},
      {-128, {0x02, 0x80}},
      {128, {0x03, 0x80, 0x00}},
      {-129, {0x03, 0x7F, 0xFF}},
      {32767, {0x03, 0xFF, 0x7F}},
      {-32768, {0x03, 0x00, 0x80}},
      {32768, {0x04, 0x00, 0x80, 0x00, 0x00}},
      {INT32_MAX, {0x04, 0xFF, 0xFF, 0xFF, 0x7F}},
      {INT32_MIN, {0x04, 0x00, 0x00, 0x00, 0x80}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    TValueWriter writer;
    writer.WriteInteger(c.value);
    EXPECT_EQ(writer.Bytes(), c.bytes);
    TValueReader reader(c.bytes);
    // Each value must read back and use up exactly the bytes written.
    EXPECT_EQ(reader.ReadInteger(), c.value);
    EXPECT_TRUE(reader.AtEnd());
  }
}

struct ExtendedCase {
  long double value;
  Bytes bytes;  // tag 5 and the 10 bytes
};

// After tag 5, the eight mantissa bytes come low byte first, then the two exponent bytes, low
// first. The top bit of the last byte is the sign.
TEST(ValueStream, ExtendedFloatsAreTenBytesLittleEndian) {
  // 1.0 = 1.0 * 2^0: mantissa 8000000000000000, exponent 0 + 16383 = 3FFF.
  // -2.5 = -1.25 * 2^1: mantissa A000000000000000, exponent 4000, sign bit set.
  // 0.1 = 1.6 * 2^-4: mantissa CCCCCCCCCCCCCCCD (rounded), exponent 3FFB.
  // 2000 = 1.953125 * 2^10: mantissa FA00000000000000, exponent 4009.
  const ExtendedCase cases[] = {
      {0.0L, {0x05, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {1.0L, {0x05, 0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F}},
      {-2.5L, {0x05, 0, 0, 0, 0, 0, 0, 0, 0xA0, 0x00, 0xC0}},
      {0.1L, {0x05, 0xCD, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xFB, 0x3F}},
      {2000.0L, {0x05, 0, 0, 0, 0, 0, 0, 0, 0xFA, 0x09, 0x40}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<double>(c.value));
    TValueWriter writer;
    writer.WriteFloat(c.value);
    EXPECT_EQ(writer.Bytes(), c.bytes);
    TValueReader reader(c.bytes);
    // The test uses exact equality, so the decoded value must match the original, not only come
    // close.
    EXPECT_EQ(reader.ReadFloat(), c.value);
  }
}

TEST(ValueStream, ExtendedKeepsTinyHugeAndSpecialValues) {
  // Values near both ends of the exponent range, plus one with a fractional part.
  const long double values[] = {1e-4940L, 1e4930L, -3.25e-300L, 123456789.125L};
  for (long double v : values) {
    SCOPED_TRACE(static_cast<double>(v));
    std::uint8_t bytes[10];
    EncodeExtended(v, bytes);
    EXPECT_EQ(DecodeExtended(bytes), v);
  }
  std::uint8_t bytes[10];
  EncodeExtended(std::numeric_limits<long double>::infinity(), bytes);
  // NaN is checked only with isnan, because NaN never compares equal, even to itself.
  EXPECT_TRUE(std::isinf(DecodeExtended(bytes)));
  EncodeExtended(std::numeric_limits<long double>::quiet_NaN(), bytes);
  EXPECT_TRUE(std::isnan(DecodeExtended(bytes)));
}

TEST(ValueStream, FloatReaderAcceptsIntegers) {
  TValueWriter writer;
  writer.WriteInteger(-300);
  TValueReader reader(writer.Bytes());
  // ReadFloat accepts an integer tag and returns its value as a long double.
  EXPECT_EQ(reader.ReadFloat(), -300.0L);
}

TEST(ValueStream, ShortAndLongStrings) {
  std::string shortText(255, 'a');
  std::string longText(256, 'b');
  TValueWriter writer;
  writer.WriteString("L2");
  writer.WriteString(shortText);
  writer.WriteString(longText);
  const Bytes& b = writer.Bytes();
  // "L2": tag 6, length 2, 'L', '2'.
  EXPECT_EQ(Bytes(b.begin(), b.begin() + 4), (Bytes{0x06, 0x02, 'L', '2'}));
  // 255 characters still take tag 6 with a one-byte length.
  EXPECT_EQ(b[4], 0x06);
  // 0xFF is the one-byte length 255.
  EXPECT_EQ(b[5], 0xFF);
  // 256 characters take tag 12 with a four-byte length 00000100.
  std::size_t at = 4 + 2 + 255;
  // The length 256 is written as four little-endian bytes.
  EXPECT_EQ(Bytes(b.begin() + at, b.begin() + at + 5), (Bytes{0x0C, 0x00, 0x01, 0x00, 0x00}));
  TValueReader reader(b);
  EXPECT_EQ(reader.ReadString(), "L2");
  EXPECT_EQ(reader.ReadString(), shortText);
  EXPECT_EQ(reader.ReadString(), longText);
  EXPECT_TRUE(reader.AtEnd());
}

TEST(ValueStream, ListsAndBooleans) {
  TValueWriter writer;
  writer.WriteListBegin();
  writer.WriteBoolean(true);
  writer.WriteBoolean(false);
  writer.WriteListEnd();
  // 0x01 opens the list, 0x09 and 0x08 are true and false, and 0x00 closes it.
  EXPECT_EQ(writer.Bytes(), (Bytes{0x01, 0x09, 0x08, 0x00}));
  TValueReader reader(writer.Bytes());
  reader.ReadListBegin();
  // EndOfList only looks ahead and reports whether the next byte closes the list. It consumes
  // nothing, so the Booleans are still read after it.
  EXPECT_FALSE(reader.EndOfList());
  EXPECT_TRUE(reader.ReadBoolean());
  EXPECT_FALSE(reader.ReadBoolean());
  EXPECT_TRUE(reader.EndOfList());
  reader.ReadListEnd();
  EXPECT_TRUE(reader.AtEnd());
}

TEST(ValueStream, ReaderRefusesWrongTagsAndShortData) {
  struct Case {
    const char* name;
    Bytes bytes;
    const char* message;
  };
  const Case cases[] = {
      {"empty", {}, "Stream read error"},
      {"integer cut short", {0x04, 0x01, 0x02}, "Stream read error"},
      {"string longer than the stream", {0x06, 0x05, 'a'}, "Stream read error"},
      {"a Boolean where an integer belongs", {0x09}, "Invalid property value"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TValueReader reader(c.bytes);
    try {
      // Inputs that start with tag 6 and have more bytes are read as a string. All the others are
      // read as an integer.
      if (c.bytes.size() > 1 && c.bytes[0] == 0x06)
        reader.ReadString();
      else
        reader.ReadInteger();
      // Each case must throw, so getting past the read fails the test.
      FAIL() << "no error";
    } catch (const EReadError& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

}  // namespace
}  // namespace vardo
