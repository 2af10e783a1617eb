#include "dof/core/DepthOfField.h"

#include "dof/core/DofLists.h"
#include "dof/core/FaultingArithmetic.h"
#include "dof/core/NumberText.h"
#include "lang/core/ErrorMessages.h"
#include "lang/core/OwnTexts.h"
#include "platform/core/Errors.h"

#include <algorithm>
#include <cmath>

namespace kestrova::dof {

namespace {

using namespace faulting;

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

Real hyperfocalDistance(Real focalLength, Real fNumber, Real coc) {
    return add(div(mul(focalLength, focalLength), mul(fNumber, coc)), focalLength);
}

Real nearLimit(Real focus, Real hyperfocal, Real focalLength) {
    return div(mul(focus, hyperfocal), sub(add(hyperfocal, focus), focalLength));
}

std::optional<Real> farLimit(Real focus, Real hyperfocal, Real focalLength) {
    // Note the signs: the near limit divides by H + (S - f), the far limit by H - S - f. The
    // divisor is exactly zero when the focus lies at H - f, which is no fault, and negative
    // beyond, where the quotient turns negative: both are a far limit at infinity.
    const Real divisor = sub(sub(hyperfocal, focus), focalLength);
    if (divisor == 0)
        return std::nullopt;
    const Real far = div(mul(focus, hyperfocal), divisor);
    if (far < 0)
        return std::nullopt;
    return far;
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
    std::optional<Real> df;

    if (unit == Unit::Metres) {
        const Real S = focus.millimetres;
        const Real h = hyperfocalDistance(f, n, cocMm);
        finished(div(h, kThousand)); // shown in metres
        dn = div(nearLimit(S, h, f), kThousand);
        finished(dn);
        df = farLimit(S, h, f);
        if (df)
            df = div(*df, kThousand);
    } else {
        const Real c = mul(cocMm, kFeetPerMillimetre);
        const Real F = mul(f, kFeetPerMillimetre);
        const Real h = hyperfocalDistance(F, n, c);
        finished(h);
        dn = nearLimit(s, h, F);
        finished(dn);
        df = farLimit(s, h, F);
    }

    using Result = std::optional<Real>;
    finished(df);
    // A far limit of 0 (focus at 0) leaves no depth to share out.
    if (!df || *df <= 0) {
        finished(std::nullopt); // total
        finished(std::nullopt); // near share
        finished(std::nullopt); // far share
        return;
    }
    const Real far = *df;
    finished(sub(far, dn));
    finished(s > dn ? Result(div(sub(s, dn), div(sub(far, dn), kHundred))) : std::nullopt);
    finished(s < far ? Result(div(sub(far, s), div(sub(far, dn), kHundred))) : std::nullopt);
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
