#pragma once
// The number texts every subsystem writes from a double, in one place, with their parameters:
// the shortest digits for a file a script reads back (JSON, CSV seconds), a number of
// significant digits for a distance a person sets on a lens, and a fixed number of decimals
// for seconds and distances. Written without the C library's locale; the decimal separator is
// always passed in ('.' for files that scripts read). Each writes finite values only: infinity
// and NaN throw FloatingPointError (platform/core/Errors.h) instead of becoming "inf" or "nan". The
// depth-of-field window's six- and four-character texts are its own rule (dof/core/NumberText.h).

#include <string>

namespace kestrova::platform {

// The shortest digits that read back as the same double, with '.': 0.1, 1.0485396267470082,
// 1e+300.
std::string shortestText(double value);

// The value rounded to `digits` significant digits (digits >= 1), trailing zeros dropped, in
// the shorter of the fixed and the exponent form: 1.0213, 5.95, 10.043, 1e-05.
std::string significantText(double value, int digits, char decimalSeparator);

// Whether a fixed text keeps its trailing zeros ("2.50") or drops them and a separator left
// alone ("2.5", "3").
enum class TrailingZeros { Kept, Dropped };

// The value rounded to `decimals` digits after the separator: 12.35 for two decimals.
std::string fixedText(double value, int decimals, char decimalSeparator,
                      TrailingZeros zeros = TrailingZeros::Kept);

} // namespace kestrova::platform
