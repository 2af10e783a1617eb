#include "dof/core/DepthOfField.h"

#include "dof/core/DofLists.h"
#include "dof/core/NumberText.h"
#include "lang/core/ErrorMessages.h"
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
        fault(lang::kOverflowMessage);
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
        fault(a == 0 ? lang::kInvalidOperationMessage : lang::kDivisionByZeroMessage);
    return finite(a / b);
}

constexpr Real kThousand = 1000;
constexpr Real kHundred = 100;

} // namespace

FocusDistance focusDistance(double typed, Unit unit, Unit fieldUnit) {
    const Real v = typed;
    // Feet and FeetAndInches both compute in feet.
    if (unit == Unit::Metres) {
        if (fieldUnit == Unit::Metres)
            return {v, mul(v, kThousand)};
        return {mul(v, kMetresPerFoot), mul(mul(v, kMetresPerFoot), kThousand)};
    }
    return {fieldUnit == Unit::Metres ? div(v, kMetresPerFoot) : v, 0};
}

Real cocMillimetres(std::string_view text, char decimalSeparator) {
    const auto formats = namedSensorFormats();
    const auto named = std::ranges::find(formats, text, &NamedSensorFormat::text);
    if (named != formats.end())
        return named->cocMillimetres;
    return div(StrToReal(text, decimalSeparator), kThousand);
}

namespace {

// The computation proper; each result goes into `results` as soon as it is finished, so that a
// fault leaves the ones before it.
void compute(double focalLength, double fNumber, Real cocMm, const FocusDistance& focus, Unit unit,
             DofResults& results) {
    const auto finished = [&results](std::optional<Real> value) {
        results.values[results.finished++] = value;
    };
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

    if (unit == Unit::Metres) {
        const Real S = focus.millimetres;
        const Real h = add(div(mul(f, f), mul(n, cocMm)), f);
        finished(div(h, kThousand)); // shown in metres
        dn = div(div(mul(S, h), sub(add(h, S), f)), kThousand);
        finished(dn);
        df = farLimit(mul(S, h), sub(sub(h, S), f));
        if (!farAtInfinity)
            df = div(df, kThousand);
    } else {
        const Real c = mul(cocMm, kFeetPerMillimetre);
        const Real F = mul(f, kFeetPerMillimetre);
        const Real h = add(div(mul(F, F), mul(n, c)), F);
        finished(h);
        dn = div(mul(s, h), sub(add(h, s), F));
        finished(dn);
        df = farLimit(mul(s, h), sub(sub(h, s), F));
    }

    using Result = std::optional<Real>;
    finished(!farAtInfinity && df >= 0 ? Result(df) : std::nullopt);
    if (farAtInfinity || df <= 0) {
        finished(std::nullopt); // total
        finished(std::nullopt); // near share
        finished(std::nullopt); // far share
        return;
    }
    finished(sub(df, dn));
    finished(s > dn ? Result(div(sub(s, dn), div(sub(df, dn), kHundred))) : std::nullopt);
    finished(s < df ? Result(div(sub(df, s), div(sub(df, dn), kHundred))) : std::nullopt);
}

} // namespace

DofResults computeDepthOfField(double focalLength, double fNumber, Real cocMm,
                               const FocusDistance& focus, Unit unit) {
    DofResults results;
    try {
        compute(focalLength, fNumber, cocMm, focus, unit, results);
    } catch (const FloatingPointError& fault) {
        results.fault = fault.what();
    }
    return results;
}

DofClick calculateDepthOfField(const DofInputTexts& inputs, Unit unit, Unit distanceFieldUnit,
                               char decimalSeparator) {
    DofClick click;
    click.distanceFieldUnit = distanceFieldUnit;
    const auto text = [&click](DofField field) -> std::optional<std::string>& {
        return click.texts[static_cast<std::size_t>(field)];
    };
    try {
        const double focalLength = StrToReal(inputs.focalLength, decimalSeparator);
        // The list texts carry trailing blanks ("10 "), which the parser skips.
        const double fNumber = StrToReal(inputs.aperture, decimalSeparator);
        const FocusDistance focus =
            focusDistance(StrToReal(inputs.distance, decimalSeparator), unit, distanceFieldUnit);
        text(DofField::DistanceToObject) = unit == Unit::Metres
                                               ? metreDistanceText(focus.shown)
                                               : sixCharacterText(focus.shown, decimalSeparator);
        click.distanceFieldUnit = unit == Unit::Metres ? Unit::Metres : Unit::Feet;
        const Real coc = cocMillimetres(inputs.circleOfConfusion, decimalSeparator);

        const DofResults results = computeDepthOfField(focalLength, fNumber, coc, focus, unit);
        for (std::size_t i = 0; i < results.finished; ++i) {
            const auto field = static_cast<DofField>(i + 1);
            const std::optional<Real>& value = results.values[i];
            switch (field) {
            case DofField::Proz_NearPoint:
                text(field) = value ? fourCharacterText(*value, decimalSeparator)
                                    : std::string(lang::kNoNearShareText);
                break;
            case DofField::Proz_FarPoint:
                text(field) = value ? fourCharacterText(*value, decimalSeparator)
                                    : std::string(lang::kWholeFarShareText);
                break;
            default:
                text(field) = value ? sixCharacterText(*value, decimalSeparator)
                                    : std::string(lang::kInfinityText);
                break;
            }
        }
        if (!results.fault.empty())
            click.error = results.fault;
    } catch (const Error& error) {
        click.error = error.what();
    }
    return click;
}

} // namespace kestrova::dof
