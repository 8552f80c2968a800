// Decimal numbers as the data files write them.
#pragma once

#include <cstddef>
#include <string_view>

namespace number {

// Reads a number at `pos` in `text`: an optional sign, digits with an
// optional point (at least one digit on either side of it), and an optional
// exponent, which counts only when digits follow its "e" and sign; this is
// how scanf's %f and %lf read decimal text. The spellings "inf" and "nan",
// hexadecimal numbers and values outside the range of T are not numbers here:
// no duration, deviation, position or frequency is written so. On success
// `value` is the number rounded once to T, `pos` is just past it and true is
// returned; otherwise both are left alone. Nothing is skipped before the
// number. Defined for float and double.
template <typename T>
bool read_decimal(std::string_view text, std::size_t& pos, T& value);

}  // namespace number
