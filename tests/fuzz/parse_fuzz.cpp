// Any bytes as the texts a front end parses: a gas description, a value with a unit, a
// list of values and ranges, a --units text. A refusal names a column inside the text;
// an acceptance gives only finite values, numbers that read as strtod reads them, and a
// gas whose percents are finite, not negative and of a positive sum.
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "gasz/parse.h"

namespace {

using gasz::parse::Error;
using gasz::parse::Quantity;

void check(bool ok) {
  if (!ok) std::abort();
}

void refused_inside(std::string_view text, const Error& err) {
  check(!err.message.empty());
  check(err.column <= text.size() + 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The first byte picks the quantity, so one corpus serves every parser.
  const Quantity q = data[0] % 3 == 0 ? Quantity::T : data[0] % 3 == 1 ? Quantity::P : Quantity::HV;
  const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);

  if (const std::optional<double> x = gasz::parse::number(text)) {
    const std::string s(text);
    char* end = nullptr;
    const double y = std::strtod(s.c_str(), &end);
    check(end == s.c_str() + s.size());
    check(std::memcmp(&*x, &y, sizeof y) == 0);
  }

  Error err;
  if (const std::optional<double> v = gasz::parse::value(text, q, err))
    check(std::isfinite(*v));
  else
    refused_inside(text, err);

  std::vector<double> values;
  err = {};
  if (gasz::parse::values(text, q, values, err)) {
    check(!values.empty() && values.size() <= gasz::parse::kMaxRange);
    for (double v : values) check(std::isfinite(v));
  } else {
    refused_inside(text, err);
    check(values.empty());
  }

  gasz::parse::GasText gas;
  err = {};
  if (gasz::parse::gas(text, gas, err)) {
    double sum = 0;
    for (double x : gas.percent) {
      check(std::isfinite(x) && x >= 0);
      sum += x;
    }
    check(sum > 0);
  } else {
    refused_inside(text, err);
  }

  gasz::parse::OutputUnits units;
  err = {};
  if (gasz::parse::output_units(text, units, err)) {
    for (std::string_view p : gasz::parse::kUnitProps)
      check(std::isfinite(gasz::parse::from_internal(p, units.of(p), 1.5, 16.043)));
  } else {
    refused_inside(text, err);
  }
  return 0;
}
