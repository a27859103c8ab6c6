// Column, read_columns, column_value, property_names: the properties a run writes.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "cli/request.h"
#include "gasz/model.h"

namespace gasz::cli {

struct Column {
  Prop prop;
  std::string unit;  // the output unit's label
};

struct Columns {
  std::vector<Column> list;
  bool helmholtz = false;  // some column needs the Helmholtz properties
  bool reference = false;  // some column is a reference property (GCV ... Mref)
};

// The columns of --props (default T,P,D,Z,Fpv) in the units of --units, each one that
// one of `methods` gives (the rows of the others leave it empty), the reference
// properties of a `composition` in every method's rows (the gross method's inputs are
// then computed from it); an InputError otherwise.
Columns read_columns(const OutputChoice& out, std::span<const model::Method> methods,
                     bool composition);

// The value of column c for a state, in the output unit; none for a failed row. The
// gas's own facts and the state as asked have values in every row (the gross inputs
// HV and RD only in the gross method's).
std::optional<double> column_value(const Column& c, const model::State& s, const model::Result& r,
                                   const model::Gas& g);

// Every property name, comma-separated.
std::string property_names();

}  // namespace gasz::cli
