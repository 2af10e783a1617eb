#include "dof/core/DepthOfField.h"

#include "dof/core/DofLists.h"
#include "dof/core/NumberText.h"
#include "lang/core/OwnTexts.h"
#include "platform/core/Errors.h"

#include <algorithm>
#include <cmath>

namespace kestrova::dof {

namespace {

// Arithmetic that reports its faults as the calculator always has: a division by zero, an
// invalid operation (0 / 0) or an overflow ends the computation with its German message;
// underflow and inexact results pass. The operands are always finite (the parser guarantees
// it for the inputs, these checks for every result), so an infinite result of a product or
// sum can only be an overflow.
[[noreturn]] void fault(std::string_view message) {
    throw FloatingPointError(std::string(message));
}

Real finite(Real result) {
    if (isinf(result))
        fault(kOverflowMessage);
    return result;
}
Real mul(Real a, Real b) {
    return finite(a * b);
}
Real add(Real a, Real b) {
    return finite(a + b);
}
Real sub(Real a, Real b) {
    return finite(a - b);
}
Real div(Real a, Real b) {
    if (b == 0)
        fault(a == 0 ? kInvalidOperationMessage : kDivisionByZeroMessage);
    return finite(a / b);
}

constexpr Real kThousand = 1000;
constexpr Real kHundred = 100;

} // namespace

FocusDistance focusDistance(double typed, Unit unit, bool fieldInMetres) {
    const Real v = typed;
    if (unit == Unit::Meter) {
        if (fieldInMetres)
            return {v, mul(v, kThousand)};
        return {mul(v, kMetresPerFoot), mul(mul(v, kMetresPerFoot), kThousand)};
    }
    return {fieldInMetres ? div(v, kMetresPerFoot) : v, 0};
}

Real cocMillimetres(std::string_view text, char decimalSeparator) {
    const auto formats = namedSensorFormats();
    const auto named = std::ranges::find(formats, text, &NamedSensorFormat::text);
    if (named != formats.end())
        return named->cocMillimetres;
    return div(StrToReal(text, decimalSeparator), kThousand);
}

void computeDepthOfField(double focalLength, double fNumber, Real cocMm, const FocusDistance& focus,
                         Unit unit, const DofResultSink& finished) {
    const Real f = focalLength;
    const Real n = fNumber;
    const Real s = focus.shown;
    Real dn = 0;
    Real df = 0;
    bool farAtInfinity = false;

    // The far limit's divisor is exactly zero when the focus lies at H - f: the far limit is
    // then at infinity, which is no fault.
    const auto farLimit = [&](Real numerator, Real divisor) {
        farAtInfinity = divisor == 0;
        return farAtInfinity ? Real(0) : div(numerator, divisor);
    };

    if (unit == Unit::Meter) {
        const Real S = focus.millimetres;
        const Real h = add(div(mul(f, f), mul(n, cocMm)), f);
        finished(DofField::HyperFocalDistance, div(h, kThousand)); // shown in metres
        dn = div(div(mul(S, h), sub(add(h, S), f)), kThousand);
        finished(DofField::NearPoint, dn);
        df = farLimit(mul(S, h), sub(sub(h, S), f));
        if (!farAtInfinity)
            df = div(df, kThousand);
    } else {
        const Real c = mul(cocMm, kFeetPerMillimetre);
        const Real F = mul(f, kFeetPerMillimetre);
        const Real h = add(div(mul(F, F), mul(n, c)), F);
        finished(DofField::HyperFocalDistance, h);
        dn = div(mul(s, h), sub(add(h, s), F));
        finished(DofField::NearPoint, dn);
        df = farLimit(mul(s, h), sub(sub(h, s), F));
    }

    using Result = std::optional<Real>;
    finished(DofField::FarPoint, !farAtInfinity && df >= 0 ? Result(df) : std::nullopt);
    if (farAtInfinity || df <= 0) {
        finished(DofField::Schaerfe_tot, std::nullopt);
        finished(DofField::Proz_NearPoint, std::nullopt);
        finished(DofField::Proz_FarPoint, std::nullopt);
        return;
    }
    finished(DofField::Schaerfe_tot, sub(df, dn));
    finished(DofField::Proz_NearPoint,
             s > dn ? Result(div(sub(s, dn), div(sub(df, dn), kHundred))) : std::nullopt);
    finished(DofField::Proz_FarPoint,
             s < df ? Result(div(sub(df, s), div(sub(df, dn), kHundred))) : std::nullopt);
}

void calculateDepthOfField(const DofInputTexts& inputs, Unit unit, bool& distanceFieldInMetres,
                           char decimalSeparator, const DofFieldWriter& write) {
    const double focalLength = StrToReal(inputs.focalLength, decimalSeparator);
    // The list texts carry trailing blanks ("10 "), which the parser skips.
    const double fNumber = StrToReal(inputs.aperture, decimalSeparator);
    const FocusDistance focus =
        focusDistance(StrToReal(inputs.distance, decimalSeparator), unit, distanceFieldInMetres);
    write(DofField::DistanceToObject, unit == Unit::Meter
                                          ? metreDistanceText(focus.shown)
                                          : sixCharacterText(focus.shown, decimalSeparator));
    distanceFieldInMetres = unit == Unit::Meter;
    const Real coc = cocMillimetres(inputs.circleOfConfusion, decimalSeparator);

    // Each result is written as soon as it is finished, so a fault leaves the fields before it
    // written and the ones after it as they were.
    computeDepthOfField(focalLength, fNumber, coc, focus, unit,
                        [&](DofField field, std::optional<Real> value) {
                            switch (field) {
                            case DofField::Proz_NearPoint:
                                write(field, value ? fourCharacterText(*value, decimalSeparator)
                                                   : std::string(lang::kNoNearShareText));
                                return;
                            case DofField::Proz_FarPoint:
                                write(field, value ? fourCharacterText(*value, decimalSeparator)
                                                   : std::string(lang::kWholeFarShareText));
                                return;
                            default:
                                write(field, value ? sixCharacterText(*value, decimalSeparator)
                                                   : std::string(lang::kInfinityText));
                                return;
                            }
                        });
}

} // namespace kestrova::dof
