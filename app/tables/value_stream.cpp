// The tagged value stream of stored table definitions: encoding and decoding
// of integers, extended floats, strings, Booleans and lists (see
// value_stream.h for the tags).
#include "app/tables/value_stream.h"

#include <cmath>
#include <limits>

namespace vardo {

namespace {
// Converts long doubles to and from a 10-byte extended-float layout, and writes and reads tagged
// values in a byte vector. TValueWriter appends a tag byte and then a little-endian payload.
// TValueReader walks the same bytes with one position, FPos, and checks the remaining length
// before each take. Reads must follow the writer's order: a list is a List tag, its values, then a
// Null tag, so a reader loops until EndOfList answers true and then calls ReadListEnd.
constexpr int kExponentBias = 16383;
constexpr std::uint16_t kExponentMax = 0x7FFF;
constexpr std::uint64_t kLeadingBit = 0x8000000000000000ULL;
}  // namespace

void EncodeExtended(long double value, std::uint8_t out[10]) {
  std::uint64_t mantissa = 0;
  std::uint16_t signExp = std::signbit(value) ? 0x8000 : 0;
  long double magnitude = std::fabs(value);
  if (std::isnan(value)) {
    // A NaN is stored with the top two mantissa bits set and an all-ones exponent; the sign comes
    // from signbit like every other case.
    mantissa = 0xC000000000000000ULL;
    signExp |= kExponentMax;
  } else if (std::isinf(value)) {
    mantissa = kLeadingBit;
    signExp |= kExponentMax;
  } else if (magnitude != 0) {
    int e = 0;
    // magnitude = m * 2^e with 0.5 <= m < 1; the stored form is
    // (mantissa / 2^63) * 2^(E - bias), so E = e - 1 + bias.
    long double m = std::frexp(magnitude, &e);
    // Example: 1.0 gives m = 0.5 and e = 1, so biased = 16383 and scaled = 0.5 * 2^64 = 2^63, the
    // leading bit alone.
    int biased = e - 1 + kExponentBias;
    long double scaled;
    if (biased <= 0) {  // denormal: exponent field 0, scale 2^(1 - bias - 63)
      // Field 0 decodes with scale 1 - 16383 - 63, so the magnitude is multiplied by 2^(16382 +
      // 63) to land in that scale.
      scaled = std::ldexp(magnitude, kExponentBias - 1 + 63);
      biased = 0;
    } else {
      scaled = std::ldexp(m, 64);
    }
    // Rounding can push a value of m just under 1 up to exactly 2^64, which no longer fits in 64
    // bits.
    scaled = std::nearbyint(scaled);
    if (scaled >= std::ldexp(1.0L, 64)) {  // rounding carried past 64 bits
      // Halving the mantissa and raising the exponent by one keeps the same value.
      scaled = std::ldexp(1.0L, 63);
      ++biased;
    }
    // Values beyond the largest finite exponent are saturated to the infinity encoding.
    if (biased >= kExponentMax) {  // too large for the extended range
      mantissa = kLeadingBit;
      biased = kExponentMax;
    } else {
      mantissa = static_cast<std::uint64_t>(scaled);
    }
    signExp |= static_cast<std::uint16_t>(biased);
  }
  for (int i = 0; i < 8; ++i) out[i] = static_cast<std::uint8_t>(mantissa >> (8 * i));
  out[8] = static_cast<std::uint8_t>(signExp & 0xFF);
  out[9] = static_cast<std::uint8_t>(signExp >> 8);
}

long double DecodeExtended(const std::uint8_t in[10]) {
  std::uint64_t mantissa = 0;
  for (int i = 0; i < 8; ++i) mantissa |= static_cast<std::uint64_t>(in[i]) << (8 * i);
  std::uint16_t signExp = static_cast<std::uint16_t>(in[8] | (in[9] << 8));
  bool negative = (signExp & 0x8000) != 0;
  int biased = signExp & kExponentMax;
  long double magnitude;
  if (biased == kExponentMax) {
    magnitude = (mantissa << 1) == 0 ? std::numeric_limits<long double>::infinity()
                                     : std::numeric_limits<long double>::quiet_NaN();
  } else {
    // An exponent field of 0 uses the scale of field 1, so denormals continue below the smallest
    // normal. Example: field 16383 with mantissa 2^63 gives 2^63 * 2^-63 = 1.0.
    int scale = (biased == 0 ? 1 : biased) - kExponentBias - 63;
    magnitude = std::ldexp(static_cast<long double>(mantissa), scale);
  }
  return negative ? -magnitude : magnitude;
}

void TValueWriter::PutLittleEndian(std::uint64_t value, int count) {
  for (int i = 0; i < count; ++i) Put(static_cast<std::uint8_t>(value >> (8 * i)));
}

void TValueWriter::WriteInteger(std::int32_t value) {
  // Example: 200 is outside the Int8 range, so it is written as tag 3 followed by C8 00.
  if (value >= -128 && value <= 127) {
    Put(static_cast<std::uint8_t>(TValueType::Int8));
    PutLittleEndian(static_cast<std::uint32_t>(value), 1);
  } else if (value >= -32768 && value <= 32767) {
    Put(static_cast<std::uint8_t>(TValueType::Int16));
    PutLittleEndian(static_cast<std::uint32_t>(value), 2);
  } else {
    Put(static_cast<std::uint8_t>(TValueType::Int32));
    PutLittleEndian(static_cast<std::uint32_t>(value), 4);
  }
}

void TValueWriter::WriteFloat(long double value) {
  Put(static_cast<std::uint8_t>(TValueType::Extended));
  std::uint8_t bytes[10];
  EncodeExtended(value, bytes);
  FBytes.insert(FBytes.end(), bytes, bytes + 10);
}

void TValueWriter::WriteString(const std::string& value) {
  // A 255-character string still uses the 1-byte length; 256 switches to tag 12 and a 4-byte
  // length.
  if (value.size() <= 255) {
    Put(static_cast<std::uint8_t>(TValueType::String));
    Put(static_cast<std::uint8_t>(value.size()));
  } else {
    Put(static_cast<std::uint8_t>(TValueType::LString));
    PutLittleEndian(value.size(), 4);
  }
  FBytes.insert(FBytes.end(), value.begin(), value.end());
}

void TValueWriter::WriteBoolean(bool value) {
  Put(static_cast<std::uint8_t>(value ? TValueType::True : TValueType::False));
}

void TValueWriter::WriteListBegin() { Put(static_cast<std::uint8_t>(TValueType::List)); }

void TValueWriter::WriteListEnd() { Put(static_cast<std::uint8_t>(TValueType::Null)); }

TValueType TValueReader::NextValue() const {
  if (FPos >= FBytes.size()) throw EReadError("Stream read error");
  return static_cast<TValueType>(FBytes[FPos]);
}

std::uint8_t TValueReader::TakeByte() {
  if (FPos >= FBytes.size()) throw EReadError("Stream read error");
  return FBytes[FPos++];
}

std::uint64_t TValueReader::TakeLittleEndian(int count) {
  // FPos never passes FBytes.size(), because every advance comes after a length check, so this
  // subtraction cannot wrap.
  if (FBytes.size() - FPos < static_cast<std::size_t>(count)) throw EReadError("Stream read error");
  std::uint64_t value = 0;
  for (int i = 0; i < count; ++i) value |= static_cast<std::uint64_t>(FBytes[FPos++]) << (8 * i);
  return value;
}

std::string TValueReader::TakeChars(std::size_t count) {
  if (FBytes.size() - FPos < count) throw EReadError("Stream read error");
  std::string text(FBytes.begin() + static_cast<std::ptrdiff_t>(FPos),
                   FBytes.begin() + static_cast<std::ptrdiff_t>(FPos + count));
  FPos += count;
  return text;
}

std::int32_t TValueReader::ReadInteger() {
  switch (static_cast<TValueType>(TakeByte())) {
    case TValueType::Int8: return static_cast<std::int8_t>(TakeLittleEndian(1));
    case TValueType::Int16: return static_cast<std::int16_t>(TakeLittleEndian(2));
    case TValueType::Int32: return static_cast<std::int32_t>(TakeLittleEndian(4));
    // Stepping back leaves the unexpected tag as the next value, so a caller can inspect it with
    // NextValue or try another read.
    default: --FPos; throw EReadError("Invalid property value");
  }
}

long double TValueReader::ReadFloat() {
  // A value written with an integer tag is accepted and widened. Any other tag makes ReadInteger
  // throw with the position restored.
  if (NextValue() != TValueType::Extended) return ReadInteger();
  ++FPos;
  if (FBytes.size() - FPos < 10) throw EReadError("Stream read error");
  long double value = DecodeExtended(FBytes.data() + FPos);
  FPos += 10;
  return value;
}

std::string TValueReader::ReadString() {
  switch (static_cast<TValueType>(TakeByte())) {
    case TValueType::String: return TakeChars(TakeLittleEndian(1));
    case TValueType::LString: return TakeChars(TakeLittleEndian(4));
    default: --FPos; throw EReadError("Invalid property value");
  }
}

bool TValueReader::ReadBoolean() {
  switch (static_cast<TValueType>(TakeByte())) {
    case TValueType::True: return true;
    case TValueType::False: return false;
    default: --FPos; throw EReadError("Invalid property value");
  }
}

void TValueReader::ReadListBegin() {
  if (static_cast<TValueType>(TakeByte()) != TValueType::List) {
    --FPos;
    throw EReadError("Invalid property value");
  }
}

// On an exhausted stream this throws through NextValue instead of answering false.
bool TValueReader::EndOfList() const { return NextValue() == TValueType::Null; }

void TValueReader::ReadListEnd() {
  if (static_cast<TValueType>(TakeByte()) != TValueType::Null) {
    --FPos;
    throw EReadError("Invalid property value");
  }
}

}  // namespace vardo
