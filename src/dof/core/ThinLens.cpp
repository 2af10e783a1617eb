#include "dof/core/ThinLens.h"

#include "dof/core/FaultingArithmetic.h"

#include <cmath>

namespace kestrova::dof {

namespace {
using namespace faulting;
constexpr Real kTwo = 2;
constexpr Real kFour = 4;
} // namespace

Real thinLensH(Real focalLength, Real fNumber, Real coc) {
    return div(mul(focalLength, focalLength), mul(fNumber, coc));
}

Real thinLensNear(Real focus, Real h, Real focalLength) {
    return div(mul(focus, h), add(h, sub(focus, focalLength)));
}

std::optional<Real> thinLensFar(Real focus, Real h, Real focalLength) {
    const Real divisor = sub(h, sub(focus, focalLength));
    if (!(divisor > 0))
        return std::nullopt;
    return div(mul(focus, h), divisor);
}

Real magnification(Real focus, Real focalLength) {
    return div(focalLength, sub(focus, focalLength));
}

Real effectiveFNumber(Real fNumber, Real magnification) {
    return mul(fNumber, add(1, magnification));
}

std::optional<Real> focusForNear(Real x, Real h, Real focalLength) {
    const Real rest = sub(h, x);
    if (!(rest > 0))
        return std::nullopt;
    const Real focus = div(mul(x, sub(h, focalLength)), rest);
    if (focus >= add(h, focalLength))
        return std::nullopt;
    return focus;
}

Real sensorPlaneDistance(Real objectDistance, Real focalLength) {
    return div(mul(objectDistance, objectDistance), sub(objectDistance, focalLength));
}

Real objectDistance(Real sensorPlaneDistance, Real focalLength) {
    const Real d = sensorPlaneDistance;
    // At exactly 4 f the root is 0 (1:1); a rounding below it is that too.
    const Real square = mul(d, sub(d, mul(kFour, focalLength)));
    Real root = 0;
    if (square > 0) {
        // The double's root, then two Newton steps in the extended format: Real has no square
        // root of its own where it is the portable type.
        root = Real(std::sqrt(static_cast<double>(square)));
        for (int step = 0; step < 2; ++step)
            root = div(add(root, div(square, root)), kTwo);
    }
    return div(add(d, root), kTwo);
}

Real shortestDistance(DistanceFrom from, Real focalLength) {
    return from == DistanceFrom::Sensor ? mul(kFour, focalLength) : focalLength;
}

} // namespace kestrova::dof
