// read_columns, column_value and property_names.
#include "cli/columns.h"

#include <cmath>

#include "cli/input.h"
#include "gasz/parse.h"

namespace gasz::cli {
namespace {

// Turns the texts of --props and --units into a list of columns, then gives the value of each
// cell, row by row. read_columns parses the units first, resolves each name to a property, refuses
// one that the run cannot give, and stores the property with its unit label. column_value later
// compares that label with the property's own unit to decide whether to convert, so both must
// spell units alike. Bad text ends in fail while the columns are being built, before any row is
// computed.
parse::OutputUnits unit_system(const std::string& text) {
  parse::OutputUnits us;
  if (parse::Error err; !parse::output_units(text, us, err))
    fail("--units " + text + ": " +
         (err.column ? "column " + std::to_string(err.column) + ": " : "") + err.message);
  return us;
}

// An empty answer from the chosen units means that --units says nothing of this property, which
// then keeps its own unit.
std::string unit_of(Prop p, const parse::OutputUnits& us) {
  if (const std::string_view u = us.of(prop_info(p).name); !u.empty()) return std::string(u);
  return std::string(prop_info(p).unit);
}

// The property of `name` as spelled, else the one it names in another letter case.
std::optional<Prop> prop_named(const std::string& name) {
  // The exact spelling is tried first, so names that differ only in letter case stay distinct;
  // after that the first match in table order wins.
  if (const std::optional<Prop> p = find_prop(name)) return p;
  for (const PropInfo& p : kProps)
    if (lower(p.name) == lower(name)) return p.prop;
  return std::nullopt;
}

}  // namespace

Columns read_columns(const OutputChoice& out, std::span<const model::Method> methods,
                     bool composition) {
  const parse::OutputUnits us = unit_system(out.units);
  Columns columns;
  const std::string list = out.props.empty() ? "T,P,D,Z,Fpv" : out.props;
  for (const std::string& name : list_items(list)) {
    const std::optional<Prop> p = prop_named(name);
    if (!p) fail("--props: unknown property \"" + name + "\" (" + property_names() + ")");
    // One method that gives the property is enough; a reference property needs none when there is
    // a composition.
    bool offered = composition && prop_info(*p).reference;
    for (const model::Method m : methods) offered = offered || model::offers(m, *p);
    if (!offered && prop_info(*p).reference)
      fail("--props: " + name + " needs a composition, and gross inputs are none");
    if (!offered)
      fail("--props: the " + std::string(model::method_info(methods.front()).name) +
           (methods.size() > 1 ? " and the other methods do" : " method does") + " not give " +
           name + " in this build");
    // The flags gather over all columns: run_states computes the Helmholtz properties, and insists
    // on a working summation method, only if some column asks for it.
    columns.helmholtz = columns.helmholtz || prop_info(*p).helmholtz;
    columns.reference = columns.reference || prop_info(*p).reference;
    columns.list.push_back({*p, unit_of(*p, us)});
  }
  return columns;
}

std::optional<double> column_value(const Column& c, const model::State& s, const model::Result& r,
                                   const model::Gas& g) {
  const double M = g.M();
  // What the gas does not have (no base state: ZB, DB, Fpv) is an empty cell.
  if ((c.prop == Prop::ZB || c.prop == Prop::DB || c.prop == Prop::Fpv) && !(g.ZB() > 0))
    return std::nullopt;
  // These cases come before the test of r.status because they do not need a computed state.
  switch (c.prop) {
    case Prop::T:
      return parse::from_internal("T", c.unit, s.T, M);
    case Prop::P:
      return parse::from_internal("P", c.unit, s.P, M);
    case Prop::DB:
      return parse::from_internal("D", c.unit, g.DB(), M);
    case Prop::ZB:
    case Prop::M:
      return model::prop_value(c.prop, s, r, g);
    case Prop::HV:
    case Prop::RD: {
      const double v = model::prop_value(c.prop, s, r, g);
      // NaN stands for a gas without this input and becomes an empty cell.
      if (std::isnan(v)) return std::nullopt;
      if (c.prop == Prop::RD || c.unit == prop_info(c.prop).unit) return v;
      return parse::from_internal("HV", c.unit, v, M);
    }
    default:
      break;
  }
  // Also ahead of the status test, so a failed state still shows its gas's reference properties.
  if (prop_info(c.prop).reference) return model::prop_value(c.prop, s, r, g);
  if (is_failure(r.status)) return std::nullopt;
  // Both densities from D, so a mass density in any unit is one conversion.
  if (c.prop == Prop::D || c.prop == Prop::rho) return parse::from_internal("D", c.unit, r.D, M);
  const double v = model::prop_value(c.prop, s, r, g);
  // An equal label returns the number untouched, with no rounding from a conversion.
  if (c.unit == prop_info(c.prop).unit) return v;
  return parse::from_internal(prop_info(c.prop).name, c.unit, v, M);
}

std::string property_names() {
  std::string names;
  for (const PropInfo& p : kProps) names.append(names.empty() ? "" : ",").append(p.name);
  return names;
}

}  // namespace gasz::cli
