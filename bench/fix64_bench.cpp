// Fix64 multiply, divide and square root against double on the same inputs.

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "platform/fix64/Fix64.h"

namespace platform::fix64 {
namespace {

// Length of each vector in Inputs. The timed loop indexes up to this count without looking at the
// vectors' sizes, so the filling loop must use it too.
constexpr std::size_t kCount = 4096;

struct Inputs {
    std::vector<Fix64> fix_a, fix_b;
    std::vector<double> double_a, double_b;
};

// Values of battle size: positions and distances up to a few thousand, factors around one.
const Inputs& inputs() {
    // Built on the first call. Callers pass the result as an argument to run(), so the filling is
    // over before the timed loop starts.
    static const Inputs data = [] {
        Inputs result;
        std::mt19937 engine(7);
        std::uniform_real_distribution<float> a(-5000.0f, 5000.0f), b(0.01f, 50.0f);
        for (std::size_t i = 0; i < kCount; ++i) {
            // The divisor is drawn from 0.01 upwards, which keeps the divide benchmarks away from
            // zero.
            const Fix64 x(a(engine)), y(b(engine));
            result.fix_a.push_back(x);
            result.fix_b.push_back(y);
            // Converted back from the Fix64 rather than taken from the drawn float, so both sides
            // compute on the value left after Fix64 rounding.
            result.double_a.push_back(x.ToDouble());
            result.double_b.push_back(y.ToDouble());
        }
        return result;
    }();
    return data;
}

template <class T, class Op>
void run(benchmark::State& state, const std::vector<T>& a, const std::vector<T>& b, Op op) {
    std::vector<T> out(kCount);
    for (auto _ : state) {
        for (std::size_t i = 0; i < kCount; ++i)
            out[i] = op(a[i], b[i]);
        // Together these two make the stored results count as used; without them the compiler
        // could drop the inner loop.
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kCount));
}

void Fix64Multiply(benchmark::State& state) {
    run(state, inputs().fix_a, inputs().fix_b, [](Fix64 x, Fix64 y) { return x * y; });
}
void DoubleMultiply(benchmark::State& state) {
    run(state, inputs().double_a, inputs().double_b, [](double x, double y) { return x * y; });
}
void Fix64Divide(benchmark::State& state) {
    run(state, inputs().fix_a, inputs().fix_b, [](Fix64 x, Fix64 y) { return x / y; });
}
void DoubleDivide(benchmark::State& state) {
    run(state, inputs().double_a, inputs().double_b, [](double x, double y) { return x / y; });
}
void Fix64Sqrt(benchmark::State& state) {
    // Abs is needed because the first operand may be negative. DoubleSqrt pays for a matching
    // fabs, and both ignore the second operand.
    run(state, inputs().fix_a, inputs().fix_b, [](Fix64 x, Fix64) { return Fix64::Sqrt(Fix64::Abs(x)); });
}
void DoubleSqrt(benchmark::State& state) {
    run(state, inputs().double_a, inputs().double_b,
        [](double x, double) { return std::sqrt(std::fabs(x)); });
}

BENCHMARK(Fix64Multiply);
BENCHMARK(DoubleMultiply);
BENCHMARK(Fix64Divide);
BENCHMARK(DoubleDivide);
BENCHMARK(Fix64Sqrt);
BENCHMARK(DoubleSqrt);

}  // namespace
}  // namespace platform::fix64
