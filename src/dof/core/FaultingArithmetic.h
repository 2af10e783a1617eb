#pragma once
// The arithmetic of the depth-of-field formula, which reports its faults as the calculator
// always has: a division by zero, an invalid operation (0 / 0) or an overflow ends the
// computation with its German message; underflow and inexact results pass. The operands are
// always finite (the parser guarantees it for the inputs, these checks for every result), so
// an infinite result of a product or sum can only be an overflow. The compute click and the
// scene planner both go through it, so that they fail alike.

#include "lang/core/ErrorMessages.h"
#include "numeric/Real.h"
#include "platform/core/Errors.h"

#include <string>
#include <string_view>

namespace kestrova::dof::faulting {

[[noreturn]] inline void fault(std::string_view message) {
    throw FloatingPointError(std::string(message));
}

inline Real finite(Real result) {
    if (isinf(result))
        fault(lang::kOverflowMessage);
    return result;
}
inline Real mul(Real a, Real b) {
    return finite(a * b);
}
inline Real add(Real a, Real b) {
    return finite(a + b);
}
inline Real sub(Real a, Real b) {
    return finite(a - b);
}
inline Real div(Real a, Real b) {
    if (b == 0)
        fault(a == 0 ? lang::kInvalidOperationMessage : lang::kDivisionByZeroMessage);
    return finite(a / b);
}

} // namespace kestrova::dof::faulting
