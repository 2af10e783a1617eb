/*
 * Turns the depth-of-field window's typed texts into its result fields. calculateDepthOfField
 * parses the texts, converts the focus with focusDistance and rewrites the distance field, reads
 * the circle of confusion, then lets computeDepthOfField fill DofValues step by step with the
 * checked arithmetic. The caller keeps distanceFieldInMetres between calls, so a change of unit
 * converts the field's text once. When a step faults, the fields finished before it are still
 * written.
 */
#include "dof/DepthOfField.h"

#include "dof/DofLists.h"
#include "dof/NumberText.h"
#include "platform/Errors.h"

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
    // The divisor is checked before dividing: 0 / 0 is the invalid operation, any other dividend a
    // division by zero; a circle of confusion of 0, for instance, makes the hyperfocal division f²
    // / (N · 0) fault with division by zero.
    if (b == 0)
        fault(a == 0 ? kInvalidOperationMessage : kDivisionByZeroMessage);
    return finite(a / b);
}

constexpr Real kThousand = 1000;
constexpr Real kHundred = 100;

} // namespace

// Returns {shown, millimetres}: shown is the focus in the chosen unit, and millimetres is filled
// only for metres, because the feet branch never reads it. fieldInMetres says which unit the typed
// number is in: 2 in a metre field with metres chosen gives {2, 2000}, with feet chosen 2 /
// kMetresPerFoot feet.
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
    // Not the exact text of a listed format: the text is read as micrometres, so "29" gives 0.029
    // mm.
    return div(StrToReal(text, decimalSeparator), kThousand);
}

void computeDepthOfField(double focalLength, double fNumber, Real cocMm, const FocusDistance& focus,
                         Unit unit, DofValues& values) {
    // ready counts the results finished, in the writer's order (1 hyperfocal … 6 far share); the
    // reset keeps a previous call's values out.
    values = {};
    const Real f = focalLength;
    const Real n = fNumber;
    const Real s = focus.shown;
    Real df = 0;
    bool farAtInfinity = false;

    // The far limit's divisor is exactly zero when the focus lies at H - f: the far limit is
    // then at infinity, which is no fault.
    const auto farLimit = [&](Real numerator, Real divisor) {
        farAtInfinity = divisor == 0;
        return farAtInfinity ? Real(0) : div(numerator, divisor);
    };

    // Works in millimetres and shows metres. With f 50, N 8 and coc 0.03 mm, h = 2500 / 0.24 + 50
    // ≈ 10466.7 mm (10.47 m); a focus of 2000 mm gives a near limit ≈ 1685.9 mm and a far limit ≈
    // 2487.1 mm.
    if (unit == Unit::Meter) {
        const Real S = focus.millimetres;
        const Real h = add(div(mul(f, f), mul(n, cocMm)), f);
        values.hyperfocal = div(h, kThousand); // shown in metres
        values.ready = 1;
        values.nearLimit = div(div(mul(S, h), sub(add(h, S), f)), kThousand);
        values.ready = 2;
        df = farLimit(mul(S, h), sub(sub(h, S), f));
        if (!farAtInfinity)
            df = div(df, kThousand);
    } else {
        const Real c = mul(cocMm, kFeetPerMillimetre);
        const Real F = mul(f, kFeetPerMillimetre);
        const Real h = add(div(mul(F, F), mul(n, c)), F);
        values.hyperfocal = h;
        values.ready = 1;
        values.nearLimit = div(mul(s, h), sub(add(h, s), F));
        values.ready = 2;
        df = farLimit(mul(s, h), sub(sub(h, s), F));
    }
    const Real dn = values.nearLimit;

    // A negative far limit (focus beyond H - f) leaves farLimit empty, shown as infinity; total
    // and shares then stay empty too and are shown as infinity, "0.0" and "100.0".
    if (!farAtInfinity && df >= 0)
        values.farLimit = df;
    values.ready = 3;
    if (farAtInfinity || df <= 0) {
        values.ready = 6;
        return;
    }
    values.total = sub(df, dn);
    values.ready = 4;
    // The shares are percentages of the depth, each left empty when the focus is not inside it;
    // the example above gives about 39.2 % in front and 60.8 % behind.
    if (s > dn)
        values.nearShare = div(sub(s, dn), div(sub(df, dn), kHundred));
    values.ready = 5;
    if (s < df)
        values.farShare = div(sub(df, s), div(sub(df, dn), kHundred));
    values.ready = 6;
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
    // Set right after the field is rewritten in the chosen unit, so the next call converts from
    // what the field now holds.
    distanceFieldInMetres = unit == Unit::Meter;
    const Real coc = cocMillimetres(inputs.circleOfConfusion, decimalSeparator);

    DofValues values;
    const auto writeReady = [&] {
        const auto six = [&](Real value) { return sixCharacterText(value, decimalSeparator); };
        const auto four = [&](Real value) { return fourCharacterText(value, decimalSeparator); };
        const std::string infinity = " infinity";
        if (values.ready >= 1)
            write(DofField::HyperFocalDistance, six(values.hyperfocal));
        if (values.ready >= 2)
            write(DofField::NearPoint, six(values.nearLimit));
        if (values.ready >= 3)
            write(DofField::FarPoint, values.farLimit ? six(*values.farLimit) : infinity);
        if (values.ready >= 4)
            write(DofField::Schaerfe_tot, values.total ? six(*values.total) : infinity);
        if (values.ready >= 5)
            write(DofField::Proz_NearPoint, values.nearShare ? four(*values.nearShare) : "0.0");
        if (values.ready >= 6)
            write(DofField::Proz_FarPoint, values.farShare ? four(*values.farShare) : "100.0");
    };
    // On a fault only the fields up to ready are written before the error goes on: an overflow in
    // the far limit's division leaves ready at 2, so the hyperfocal distance and near point are
    // shown and the later fields are left as they were.
    try {
        computeDepthOfField(focalLength, fNumber, coc, focus, unit, values);
    } catch (const FloatingPointError&) {
        writeReady();
        throw;
    }
    writeReady();
}

} // namespace kestrova::dof
