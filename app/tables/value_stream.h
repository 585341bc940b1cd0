// The tagged value stream in which a table keeps its column definitions.
//
// Table definitions are stored with the window that owns the tables, in the
// same component stream encoding as every other stored property: each value
// starts with a one-byte tag naming its kind, followed by its payload. This
// file writes and reads such values: integers in the shortest of three widths,
// 10-byte extended floats, short and long strings, Booleans and lists. The
// column layout on top of it is in stored_columns.h.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/core/errors.h"

namespace vardo {

// The tags of the stored value encoding.
enum class TValueType : std::uint8_t {
  Null = 0,      // end of list
  List = 1,      // list begin; values up to the matching end of list
  Int8 = 2,      // 1-byte signed integer
  Int16 = 3,     // 2-byte signed integer, little-endian
  Int32 = 4,     // 4-byte signed integer, little-endian
  Extended = 5,  // 10-byte extended float
  String = 6,    // 1-byte length, then the characters
  False = 8,     // Boolean false
  True = 9,      // Boolean true
  LString = 12,  // 4-byte length, then the characters
};

// Encodes a value as the 10 bytes of an 80-bit extended float: the 64-bit
// mantissa with explicit leading bit, then 16 bits of sign and exponent
// (bias 16383), little-endian.
void EncodeExtended(long double value, std::uint8_t out[10]);
// Decodes 10 bytes of an 80-bit extended float.
long double DecodeExtended(const std::uint8_t in[10]);

// Appends tagged values to a byte buffer.
class TValueWriter {
 public:
  // Writes an integer with the shortest of the three integer tags.
  void WriteInteger(std::int32_t value);
  // Writes an extended float (tag 5).
  void WriteFloat(long double value);
  // Writes a string: tag 6 up to 255 characters, tag 12 beyond.
  void WriteString(const std::string& value);
  // Writes a Boolean (tag 8 or 9).
  void WriteBoolean(bool value);
  // Writes the tag that opens a list.
  void WriteListBegin();
  // Writes the end-of-list tag.
  void WriteListEnd();
  // Returns the bytes written so far.
  const std::vector<std::uint8_t>& Bytes() const { return FBytes; }

 private:
  void Put(std::uint8_t b) { FBytes.push_back(b); }
  void PutLittleEndian(std::uint64_t value, int count);
  std::vector<std::uint8_t> FBytes;
};

// Reads tagged values from a byte buffer. Every read checks the tag and the
// remaining length and fails with EReadError instead of reading past the end.
class TValueReader {
 public:
  explicit TValueReader(std::vector<std::uint8_t> bytes) : FBytes(std::move(bytes)) {}
  // Returns the tag of the next value without consuming it.
  TValueType NextValue() const;
  // Reads an integer written with any of the three integer tags.
  std::int32_t ReadInteger();
  // Reads an extended float, or an integer taken as a float.
  long double ReadFloat();
  // Reads a short or long string.
  std::string ReadString();
  // Reads a Boolean.
  bool ReadBoolean();
  // Consumes the tag that opens a list.
  void ReadListBegin();
  // Answers whether the next value is the end-of-list tag (not consumed).
  bool EndOfList() const;
  // Consumes the end-of-list tag.
  void ReadListEnd();
  // Returns the number of bytes consumed so far.
  std::size_t Position() const { return FPos; }
  // Answers whether every byte has been consumed.
  bool AtEnd() const { return FPos >= FBytes.size(); }

 private:
  std::uint8_t TakeByte();
  std::uint64_t TakeLittleEndian(int count);
  std::string TakeChars(std::size_t count);
  std::vector<std::uint8_t> FBytes;
  std::size_t FPos = 0;
};

}  // namespace vardo
