// facade_states: the page's road into the library (web/batch.cpp, the parser, the gas
// facade) built natively, so compare_native.py can set the same request beside the
// WebAssembly build's.
//
//   facade_states --list                      name available composition helmholtz, per line
//   facade_states METHOD GAS T P              JSON: [[status, T, P, {prop: value}], ...]
//
// GAS is a composition as the paste box takes it, or for the gross method
// "input,HV,RELDEN,N2,CO2,H2,CO" (MJ/m^3, mole percent); T and P as the page's fields.
#include <cstdio>
#include <string>
#include <vector>

#include "gasz/parse.h"
#include "web/batch.h"

namespace {

using namespace gasz;

int fail(const std::string& why) {
  std::fprintf(stderr, "facade_states: %s\n", why.c_str());
  return 2;
}

bool axis(const char* text, parse::Quantity q, std::vector<double>& out) {
  parse::Error err;
  if (parse::values(text, q, out, err)) return true;
  std::fprintf(stderr, "facade_states: %s: %s\n", text, err.message.c_str());
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::string(argv[1]) == "--list") {
    for (const model::MethodInfo& m : model::kMethods)
      std::printf("%s %d %d %d\n", std::string(m.name).c_str(), m.available, m.composition,
                  m.helmholtz);
    return 0;
  }
  if (argc != 5) return fail("usage: facade_states --list | METHOD GAS T P");
  const std::optional<model::Method> m = model::find_method(argv[1]);
  if (!m) return fail(std::string("unknown method ") + argv[1]);
  model::GasDescription desc;
  if (model::method_info(*m).composition) {
    const web::GasText g = web::parse_gas_text(argv[2]);
    if (!g.ok) return fail(g.error);
    desc.percent = g.percent;
  } else {
    web::GrossFields f;
    if (std::sscanf(argv[2], "%d,%lf,%lf,%lf,%lf,%lf,%lf", &f.input, &f.HV, &f.RELDEN, &f.N2,
                    &f.CO2, &f.H2, &f.CO) != 7)
      return fail("gross inputs: input,HV,RELDEN,N2,CO2,H2,CO");
    desc = web::gross_description(f);
  }
  std::vector<double> T, P;
  if (!axis(argv[3], parse::Quantity::T, T) || !axis(argv[4], parse::Quantity::P, P)) return 2;
  const web::Batch b = web::compute_batch(*m, desc, T, P);
  if (!b.ok) return fail(b.error);
  std::printf("[");
  for (std::size_t k = 0; k < b.states.size(); ++k) {
    const model::State& st = b.states[k];
    const model::Result& r = b.results[k];
    std::printf("%s[\"%s\",%.17g,%.17g,{", k ? ",\n" : "",
                std::string(status_text(r.status)).c_str(), st.T, st.P);
    if (!is_failure(r.status))
      for (std::size_t i = 0; i < b.props.size(); ++i)
        std::printf("%s\"%s\":%.17g", i ? "," : "", std::string(prop_info(b.props[i]).name).c_str(),
                    model::prop_value(b.props[i], st, r, *b.gas));
    std::printf("}]");
  }
  std::printf("]\n");
  return 0;
}
