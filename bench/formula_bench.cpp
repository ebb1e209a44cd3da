// The formula evaluator: reading and evaluating a long formula against only splitting it
// into tokens, at 1,000 and at 8,000 tokens, so that the cost is seen to grow with the
// length and no faster. On a busy machine interleave the runs, so that both sides of a pair
// see the same load: --benchmark_repetitions=12 --benchmark_enable_random_interleaving=true.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/bench_main.h"
#include "core/formula/reckoner.h"
#include "core/formula/tokenizer.h"

namespace {

// A formula of at least tokens tokens: numbers, brackets, operators of every level, a
// comparison and a function call, over and over.
std::u32string Formula(int tokens) {
  const std::u32string unit = U"(12.5*3 - 4) div 2 + Sqr(7) - 3 shl 1 + (1 < 2) - ";
  std::u32string text;
  int count = 0;
  kes::TRCKParcer counter;
  counter.SetText(unit);
  int perUnit = 0;
  while (counter.Token() != kes::tcEnd) {
    ++perUnit;
    counter.NextToken();
  }
  while (count + 1 < tokens) {
    text += unit;
    count += perUnit;
  }
  return text + U"0";
}

void BM_Tokenize(benchmark::State& state) {
  const std::u32string text = Formula(static_cast<int>(state.range(0)));
  kes::TRCKParcer parcer;
  int64_t tokens = 0;
  for (auto _ : state) {
    parcer.SetText(text);
    while (parcer.Token() != kes::tcEnd) {
      ++tokens;
      parcer.NextToken();
    }
  }
  state.SetItemsProcessed(tokens);
}
BENCHMARK(BM_Tokenize)->Arg(1000)->Arg(8000);

void BM_CalcExpression(benchmark::State& state) {
  const std::u32string text = Formula(static_cast<int>(state.range(0)));
  kes::TReckoner reckoner;
  kes::TValue result;
  for (auto _ : state) {
    reckoner.CalcExpression(text, result);
    benchmark::DoNotOptimize(result);
  }
}
BENCHMARK(BM_CalcExpression)->Arg(1000)->Arg(8000);

const bool kCompared =
    (kes::bench::CompareAfterRun({"BM_CalcExpression/1000", "reading and evaluating 1,000 tokens"},
                                 {"BM_Tokenize/1000", "splitting them into tokens"}),
     kes::bench::CompareAfterRun({"BM_CalcExpression/8000", "reading and evaluating 8,000 tokens"},
                                 {"BM_Tokenize/8000", "splitting them into tokens"}),
     kes::bench::CompareAfterRun(
         {"BM_CalcExpression/8000", "reading and evaluating 8,000 tokens"},
         {"BM_CalcExpression/1000", "reading and evaluating 1,000 tokens (8 times less)"}),
     true);

}  // namespace
