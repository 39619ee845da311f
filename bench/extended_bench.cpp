// The cost of the software extended type beside the x87 long double: a chain of the mixed
// operations formulas use, and each operation, comparison and conversion alone, over the same
// operands.
#include <benchmark/benchmark.h>

#include <random>
#include <string_view>
#include <vector>

#include "base/extended.h"
#include "base/soft_extended.h"

namespace {

using pug::SoftExtended;

// Builds the constant from its decimal digits instead of from a double, which would already have
// rounded 1.1 to 53 significant bits and so would not match the 1.1L on the other side. The
// constexpr members of K force this to happen at compile time, so no parsing is timed.
constexpr SoftExtended soft(std::string_view decimal) {
  const pug::ExtendedParts p = pug::nearestExtended(decimal);
  return SoftExtended::fromParts(false, p.exponent, p.significand);
}

// The same constants for both types.
template <typename T>
struct K;
template <>
struct K<long double> {
  static constexpr long double a = 1.1L, b = 0.15L, c = 0.0025L;
};
template <>
struct K<SoftExtended> {
  static constexpr SoftExtended a = soft("1.1"), b = soft("0.15"), c = soft("0.0025");
};

// The fixed seed gives both number types the same 1024 operands, spread over 0 to 1000, so their
// timings can be compared.
std::vector<double> inputs() {
  std::mt19937_64 rng(7);
  std::uniform_real_distribution<double> dist(0, 1000);
  std::vector<double> v(1024);
  for (double& x : v) x = dist(rng);
  return v;
}

// From double, * + with constants, + int, /, sqrt, floor, a comparison, to double.
template <typename T>
void MixedChain(benchmark::State& state) {
  const std::vector<double> in = inputs();
  for (auto _ : state) {
    double sum = 0;
    for (double x : in) {
      const T a = x;
      const T b = a * K<T>::a + K<T>::b;
      // The inputs are not negative, so the divisor is at least 3 and the square root below gets
      // no negative operand.
      const T c = b / (a + 3);
      const T d = pug::sqrt(c * c + a);
      // Leaves what d has beyond two decimals: for d = 3.14159, floor(314.159) / 100 is 3.14 and e
      // is 0.00159. As e lies between 0 and about 0.01, the comparison with 0.0025 goes both ways
      // over the inputs.
      const T e = d - pug::floor(d * 100) / 100;
      sum += static_cast<double>(e) + (e > K<T>::c);
    }
    benchmark::DoNotOptimize(sum);
  }
  // One item is the whole chain for one input, not one operation.
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(in.size()));
}
BENCHMARK(MixedChain<long double>);
BENCHMARK(MixedChain<SoftExtended>);

// Passed as a template argument, so the choice is made at compile time and costs nothing in the
// timed loop.
enum Op {
  kAdd,
  kMul,
  kDiv,
  kSqrt,
  kMulDouble,
  kLess,
  kEqual,
  kFromDouble,
  kFromInt,
  kToDouble,
  kToInt,
  kTrunc
};

// One operation over independent operands; the result feeds only a running sum.
template <typename T, Op op>
void Single(benchmark::State& state) {
  const std::vector<double> raw = inputs();
  std::vector<T> x, y, same;
  std::vector<int> ints;
  for (std::size_t i = 0; i < raw.size(); ++i) {
    // Dividing in T fills the significand beyond the 53 bits a double has.
    x.push_back(T(raw[i]) / 7);
    // 31 is odd, so i * 31 modulo 1024 visits each index once and pairs x with a different order
    // of inputs. Adding 1 keeps y at 1 or more, so the division has no zero divisor.
    y.push_back(T(raw[(i * 31) % raw.size()]) / 3 + 1);
    same.push_back(i % 2 == 0 ? x.back() : y.back());  // equal to x half the time
    // Shifted to run from about -500 to 500, so that both signs are converted.
    ints.push_back(static_cast<int>(raw[i]) - 500);
  }
  std::vector<T> out(x.size());
  for (auto _ : state) {
    double sum = 0;
    long long count = 0;
    for (std::size_t i = 0; i < x.size(); ++i) {
      if constexpr (op == kAdd) out[i] = x[i] + y[i];
      if constexpr (op == kMul) out[i] = x[i] * y[i];
      if constexpr (op == kDiv) out[i] = x[i] / y[i];
      if constexpr (op == kSqrt) out[i] = pug::sqrt(x[i]);
      if constexpr (op == kMulDouble) out[i] = x[i] * raw[i];
      if constexpr (op == kLess) count += x[i] < y[i];
      if constexpr (op == kEqual) count += x[i] == same[i];
      if constexpr (op == kFromDouble) out[i] = T(raw[i]);
      if constexpr (op == kFromInt) out[i] = T(ints[i]);
      if constexpr (op == kToDouble) sum += static_cast<double>(x[i]);
      if constexpr (op == kToInt) count += static_cast<long long>(y[i]);
      if constexpr (op == kTrunc) out[i] = pug::trunc(y[i]);
    }
    // Exposes the output array, and the clobber below makes its stores count as read; otherwise
    // the compiler could drop them.
    benchmark::DoNotOptimize(out.data());
    benchmark::DoNotOptimize(sum);
    benchmark::DoNotOptimize(count);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(x.size()));
}
BENCHMARK(Single<long double, kAdd>);
BENCHMARK(Single<SoftExtended, kAdd>);
BENCHMARK(Single<long double, kMul>);
BENCHMARK(Single<SoftExtended, kMul>);
BENCHMARK(Single<long double, kDiv>);
BENCHMARK(Single<SoftExtended, kDiv>);
BENCHMARK(Single<long double, kSqrt>);
BENCHMARK(Single<SoftExtended, kSqrt>);
BENCHMARK(Single<long double, kMulDouble>);
BENCHMARK(Single<SoftExtended, kMulDouble>);
BENCHMARK(Single<long double, kLess>);
BENCHMARK(Single<SoftExtended, kLess>);
BENCHMARK(Single<long double, kEqual>);
BENCHMARK(Single<SoftExtended, kEqual>);
BENCHMARK(Single<long double, kFromDouble>);
BENCHMARK(Single<SoftExtended, kFromDouble>);
BENCHMARK(Single<long double, kFromInt>);
BENCHMARK(Single<SoftExtended, kFromInt>);
BENCHMARK(Single<long double, kToDouble>);
BENCHMARK(Single<SoftExtended, kToDouble>);
BENCHMARK(Single<long double, kToInt>);
BENCHMARK(Single<SoftExtended, kToInt>);
BENCHMARK(Single<long double, kTrunc>);
BENCHMARK(Single<SoftExtended, kTrunc>);

}  // namespace

BENCHMARK_MAIN();
