// Speed of the portable extended type beside the x87 unit's long double: each operation on
// its own, the decimal texts, and the depth-of-field computation's shape (the metre branch
// of computeDepthOfField with its fault checks after every step) in both types.

#include "numeric/Real.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <stdexcept>

using kestrova::Extended;

namespace {

#if LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384
using Hardware = long double;
#else
using Hardware = double; // no x87 unit: the figures of this column are no comparison
#endif

// Operands that stay finite and normal through a long chain of operations.
template <typename T> std::array<T, 8> operands() {
    return {T(100), T(10), T(30000), T(1000), T(0.029), T(3.5), T(7), T(0.3048)};
}

template <typename T, typename Operation>
void binary(benchmark::State& state, Operation operation) {
    const auto values = operands<T>();
    std::size_t i = 0;
    for (auto _ : state) {
        // Masking with 7 cycles through the eight operands and pairs each with the one three
        // places on, for example i = 6 gives 7 and 10; it needs exactly eight operands.
        T a = values[i & 7];
        T b = values[(i + 3) & 7];
        // Hiding a and b from the optimiser keeps it from folding the operation over known
        // constants, and hiding the result keeps it from dropping the operation.
        benchmark::DoNotOptimize(a);
        benchmark::DoNotOptimize(b);
        T result = operation(a, b);
        benchmark::DoNotOptimize(result);
        ++i;
    }
}

template <typename T> void add(benchmark::State& state) {
    binary<T>(state, [](T a, T b) { return a + b; });
}
template <typename T> void multiply(benchmark::State& state) {
    binary<T>(state, [](T a, T b) { return a * b; });
}
template <typename T> void divide(benchmark::State& state) {
    binary<T>(state, [](T a, T b) { return a / b; });
}
template <typename T> void compare(benchmark::State& state) {
    // The comparison's bool is stored in a T inside binary, so this row includes that conversion.
    binary<T>(state, [](T a, T b) { return a < b; });
}
BENCHMARK(add<Hardware>);
BENCHMARK(add<Extended>);
BENCHMARK(multiply<Hardware>);
BENCHMARK(multiply<Extended>);
BENCHMARK(divide<Hardware>);
BENCHMARK(divide<Extended>);
BENCHMARK(compare<Hardware>);
BENCHMARK(compare<Extended>);

// The computation as computeDepthOfField does it in metres: every result checked for an
// overflow, every divisor for zero.
template <typename T> T checked(T value) {
    using kestrova::isinf;
    using std::isinf;
    // With both using-declarations in scope, overload resolution picks kestrova::isinf for
    // Extended and std::isinf for the hardware type.
    if (isinf(value))
        throw std::overflow_error("overflow");
    return value;
}
template <typename T> T quotient(T a, T b) {
    // The divisor is tested before the division and the quotient is then checked for overflow, the
    // same two checks every step of the chain gets.
    if (b == 0)
        throw std::domain_error("division by zero");
    return checked(a / b);
}

template <typename T> void depthOfField(benchmark::State& state) {
    const T thousand = 1000;
    const T hundred = 100;
    T f = 100;
    T n = 10;
    T coc = 0.029;
    T shown = 30;
    for (auto _ : state) {
        // The inputs are hidden from the optimiser on each pass, so the chain cannot be computed
        // once ahead of the loop.
        benchmark::DoNotOptimize(f);
        benchmark::DoNotOptimize(n);
        benchmark::DoNotOptimize(coc);
        benchmark::DoNotOptimize(shown);
        const T S = checked(shown * thousand);
        // h = 100 * 100 / (10 * 0.029) + 100, about 34582.76 mm, so hyperfocal is about 34.58 m.
        const T h = checked(quotient(checked(f * f), checked(n * coc)) + f);
        const T hyperfocal = quotient(h, thousand);
        // With S = 30000 mm, dn = S * h / (h + S - f) / 1000, about 16.09 m, and df = S * h / (h -
        // S - f) / 1000, about 231.44 m.
        const T dn = quotient(quotient(checked(S * h), checked(checked(h + S) - f)), thousand);
        const T df = quotient(quotient(checked(S * h), checked(checked(h - S) - f)), thousand);
        const T total = checked(df - dn);
        const T span = quotient(total, hundred);
        // Each share is a percentage of total: about 6.46 near and 93.54 far, summing to 100.
        const T nearShare = quotient(checked(shown - dn), span);
        const T farShare = quotient(checked(df - shown), span);
        benchmark::DoNotOptimize(hyperfocal);
        benchmark::DoNotOptimize(nearShare);
        benchmark::DoNotOptimize(farShare);
    }
}
BENCHMARK(depthOfField<Hardware>);
BENCHMARK(depthOfField<Extended>);

#if LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384
void scientificText(benchmark::State& state, bool portable) {
    // This is the hyperfocal distance in metres that the chain above gives.
    const long double value = 34.58275862068965517L;
    for (auto _ : state) {
        std::array<char, 64> buffer{};
        // Both writers get a fresh buffer and precision 17 in scientific form, so the rows differ
        // only in the writer; the portable one first converts the value to Extended.
        if (portable)
            kestrova::to_chars(buffer.data(), buffer.data() + buffer.size(),
                               kestrova::toExtended(value), std::chars_format::scientific, 17);
        else
            std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                          std::chars_format::scientific, 17);
        benchmark::DoNotOptimize(buffer);
    }
}
BENCHMARK_CAPTURE(scientificText, hardware_to_chars, false);
BENCHMARK_CAPTURE(scientificText, portable, true);

void readText(benchmark::State& state, bool portable) {
    const std::string text = "0.00328083989501";
    for (auto _ : state) {
        long double hardware = 0;
        Extended extended;
        if (portable)
            kestrova::from_chars(text.data(), text.data() + text.size(), extended);
        else
            std::from_chars(text.data(), text.data() + text.size(), hardware);
        // Both targets are hidden whichever branch ran, so the unused one costs the same in both
        // rows.
        benchmark::DoNotOptimize(hardware);
        benchmark::DoNotOptimize(extended);
    }
}
BENCHMARK_CAPTURE(readText, hardware_from_chars, false);
BENCHMARK_CAPTURE(readText, portable, true);
#endif

} // namespace

// These rows need no window, so the library's own main replaces the shared main with the Qt
// application.
BENCHMARK_MAIN();
