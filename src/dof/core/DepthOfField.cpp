#include "dof/core/DepthOfField.h"

#include "dof/core/DofLists.h"
#include "dof/core/FaultingArithmetic.h"
#include "dof/core/NumberText.h"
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

void computeDepthOfField(double focalLength, double fNumber, Real cocMm, const FocusDistance& focus,
                         Unit unit, const DofResultSink& finished) {
    const Real f = focalLength;
    const Real n = fNumber;
    const Real s = focus.shown;
    Real dn = 0;
    std::optional<Real> df;

    if (unit == Unit::Meter) {
        const Real S = focus.millimetres;
        const Real h = hyperfocalDistance(f, n, cocMm);
        finished(DofField::HyperFocalDistance, div(h, kThousand)); // shown in metres
        dn = div(nearLimit(S, h, f), kThousand);
        finished(DofField::NearPoint, dn);
        df = farLimit(S, h, f);
        if (df)
            df = div(*df, kThousand);
    } else {
        const Real c = mul(cocMm, kFeetPerMillimetre);
        const Real F = mul(f, kFeetPerMillimetre);
        const Real h = hyperfocalDistance(F, n, c);
        finished(DofField::HyperFocalDistance, h);
        dn = nearLimit(s, h, F);
        finished(DofField::NearPoint, dn);
        df = farLimit(s, h, F);
    }

    using Result = std::optional<Real>;
    finished(DofField::FarPoint, df);
    // A far limit of 0 (focus at 0) leaves no depth to share out.
    if (!df || *df <= 0) {
        finished(DofField::Schaerfe_tot, std::nullopt);
        finished(DofField::Proz_NearPoint, std::nullopt);
        finished(DofField::Proz_FarPoint, std::nullopt);
        return;
    }
    const Real far = *df;
    finished(DofField::Schaerfe_tot, sub(far, dn));
    finished(DofField::Proz_NearPoint,
             s > dn ? Result(div(sub(s, dn), div(sub(far, dn), kHundred))) : std::nullopt);
    finished(DofField::Proz_FarPoint,
             s < far ? Result(div(sub(far, s), div(sub(far, dn), kHundred))) : std::nullopt);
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
