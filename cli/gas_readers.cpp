// read_gas, gas_from_text, read_composition, read_conditions, choose_method, method_names,
// and the readers of a gas file and of gross inputs.
#include "cli/gas_readers.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

#include "cli/input.h"
#include "gasz/parse.h"
#include "setupfile/setup_gas.h"

namespace gasz::cli {
namespace {

using Items = std::vector<std::pair<std::string, double>>;

// The parser's note, after refusing a sum far from 100 % (or 1) unless asked to
// normalize whatever it is.
void say_note(const parse::GasText& g, bool normalize, const std::string& where) {
  // With normalize set, any sum passes this test; the parser's note is still printed.
  if (!normalize && !parse::plausible_sum(g.sum))
    fail(where + ": " + parse::implausible_sum(g.sum, "--normalize"));
  if (!g.note.empty()) std::cerr << "gasz: note: " << g.note << "\n";
}

model::GasDescription composition(const parse::GasText& g, bool normalize,
                                  const std::string& where) {
  say_note(g, normalize, where);
  // Only percent is filled in; everything else keeps the defaults of GasDescription.
  model::GasDescription d;
  d.percent = g.percent;
  return d;
}

void json_items(const std::string& name, const std::string& text, Items& items) {
  // The ordered variant keeps the keys in the order of the file, so items come out in that order
  // too.
  nlohmann::ordered_json j;
  // The parser keeps the last of two equal keys; the gas would silently lose the first.
  std::vector<std::string> keys;
  std::string twice;
  auto key_once = [&](int depth, nlohmann::ordered_json::parse_event_t event,
                      nlohmann::ordered_json& parsed) {
    // Depth 1 is a key of the outermost object; keys of nested objects lie deeper and are not
    // compared. For {"methane": 90, "methane": 5} the second key finds the first in keys and is
    // noted in twice. Later repeats leave twice alone, so the message names the first one.
    if (depth == 1 && event == nlohmann::ordered_json::parse_event_t::key && twice.empty()) {
      const std::string key = parsed.get<std::string>();
      if (std::find(keys.begin(), keys.end(), key) != keys.end()) twice = key;
      keys.push_back(key);
    }
    return true;
  };
  try {
    j = nlohmann::ordered_json::parse(text, key_once);
  } catch (const nlohmann::json::parse_error& e) {
    fail(name + ": not a JSON object: " + e.what());
  }
  // Checked after the parse, so text that is not JSON is reported as such first.
  if (!twice.empty()) fail(name + ": component \"" + twice + "\" is given twice");
  if (!j.is_object()) fail(name + ": not a JSON object of components and amounts");
  for (auto& [key, v] : j.items()) {
    // A number in quotes is a JSON string and is refused here too.
    if (!v.is_number()) fail(name + ": \"" + key + "\": the amount is not a number");
    items.emplace_back(key, v.get<double>());
  }
}

// "name value" lines (or name=value, name: value, name,value); `lines` gets the line
// of each item, for the messages.
void line_items(const std::string& name, const std::string& text, Items& items,
                std::vector<std::size_t>& lines) {
  std::size_t line = 0, pos = 0;
  // The <= lets the last line be read when no newline ends it. Text that does end in one gives a
  // final empty line, which is skipped; pos then passes size() and the loop stops.
  while (pos <= text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    ++line;
    // trim also drops a trailing carriage return, so CRLF files read the same.
    std::string_view l = trim(std::string_view(text).substr(pos, end - pos));
    pos = end + 1;
    if (line == 1 && l.substr(0, 3) == "\xEF\xBB\xBF") l.remove_prefix(3);
    if (l.empty() || l.front() == '#') continue;
    // The last separator splits the line, so a name may contain spaces. In "carbon dioxide = 1.5"
    // it is the space before 1.5: the value is "1.5" and the name part "carbon dioxide =", whose
    // sign the loop below removes.
    const std::size_t sp = l.find_last_of(" \t=:,");
    if (sp == std::string_view::npos)
      fail(name + ":" + std::to_string(line) + ": \"" + std::string(l) + "\" is not name value");
    const std::string_view v = trim(l.substr(sp + 1));
    const std::optional<double> x = parse::number(v);
    if (!x)
      fail(name + ":" + std::to_string(line) + ": column " + std::to_string(sp + 2) + ": \"" +
           std::string(v) + "\" is not a number");
    std::string_view n = trim(l.substr(0, sp));
    while (!n.empty() && (n.back() == '=' || n.back() == ':' || n.back() == ','))
      n = trim(n.substr(0, n.size() - 1));
    // items and lines grow together, here only. text_of_file relies on that to turn an item's
    // number into its line.
    items.emplace_back(std::string(n), *x);
    lines.push_back(line);
  }
}

parse::GasText text_of_file(const std::string& name) {
  const std::string text = read_file(name);
  Items items;
  std::vector<std::size_t> lines;
  const std::string_view t = trim(text);
  // An opening brace selects JSON; any other start is read as lines.
  if (!t.empty() && t.front() == '{')
    json_items(name, text, items);
  else
    line_items(name, text, items, lines);
  parse::GasText g;
  parse::Error err;
  if (!parse::gas(items, g, err)) {
    std::string where = name;
    // For a list of items, err.column counts items from 1, so column 2 is looked up as lines[1].
    // JSON items have no lines, which leaves lines empty and the message with the file's name
    // alone.
    if (err.column && !lines.empty())
      where.append(":").append(std::to_string(lines[err.column - 1]));
    fail(where + ": " + err.message);
  }
  return g;
}

parse::GasText text_of_gas(const std::string& text) {
  parse::GasText g;
  parse::Error err;
  // Here the gas is one string, and refusal puts the column, if there is one, before the message.
  if (!parse::gas(text, g, err)) fail("--gas: " + refusal(err));
  return g;
}

// The three comma-separated values of --gross1 or --gross2.
std::vector<double> gross_values(const std::string& opt, const std::string& text, int method) {
  std::vector<double> v;
  std::size_t pos = 0;
  // As in line_items, <= also visits the empty part after a trailing comma, so that it is judged
  // and not dropped.
  while (pos <= text.size()) {
    std::size_t end = text.find(',', pos);
    if (end == std::string::npos) end = text.size();
    const std::string_view part = trim(std::string_view(text).substr(pos, end - pos));
    // The heating value may carry its unit ("1030 Btu/ft3"); it scales, the reference
    // conditions stay those of --ref-T-hv.
    parse::Error err;
    // Only the first value of --gross1 is a heating value and may have a unit; v is still empty at
    // that point. The other values are plain numbers.
    const std::optional<double> x = method == 1 && v.empty()
                                        ? parse::value(part, parse::Quantity::HV, err)
                                        : parse::number(part);
    // Only parse::value can fill err, so an empty message means a plain number failed, and the
    // general text below is used.
    if (!x && !err.message.empty())
      fail(opt + ": column " + std::to_string(pos + 1) + ": " + err.message);
    if (!x || *x < 0)
      fail(opt + ": column " + std::to_string(pos + 1) + ": \"" + std::string(part) +
           "\" is not a number of 0 or more");
    v.push_back(*x);
    pos = end + 1;
  }
  // The count is checked after the values, so a bad value is reported ahead of a missing or
  // surplus one.
  if (v.size() != 3)
    fail(opt + ": three values expected, " + std::string(method == 1 ? "HV,RD,CO2" : "RD,N2,CO2"));
  return v;
}

double percent(const std::string& opt, const std::string& s) {
  // An option that was not given arrives as an empty string and counts as 0 %.
  if (s.empty()) return 0.0;
  const std::optional<double> x = parse::number(trim(s));
  if (!x || *x < 0) fail(opt + ": \"" + s + "\" is not a number of 0 or more");
  return *x;
}

double reference(const std::string& opt, const std::string& s, parse::Quantity q, double dflt) {
  if (s.empty()) return dflt;
  parse::Error err;
  const std::optional<double> x = parse::value(s, q, err);
  // Written as !(x > 0) so that NaN is refused as well as zero and negative values. When nothing
  // was parsed, the parser's own message is shown.
  if (!x || !(*x > 0)) fail(opt + ": " + (x ? "\"" + s + "\" must be above 0" : err.message));
  return *x;
}

model::GasDescription gas_from_gross(int method, const std::string& text, const GasInput& request) {
  const std::vector<double> v = gross_values(method == 1 ? "--gross1" : "--gross2", text, method);
  model::GasDescription d;
  d.has_composition = false;
  model::GrossDescription& g = d.gross;
  const double H2 = percent("--h2", request.h2), CO = percent("--co", request.co);
  // The arguments are method, heating value, relative density, N2, CO2, H2 and CO. Method 1 reads
  // HV,RD,CO2 and passes 0 for N2; method 2 reads RD,N2,CO2 and passes 0 for the heating value.
  g = method == 1 ? model::gross_from_percent(1, v[0], v[1], 0, v[2], H2, CO)
                  : model::gross_from_percent(2, 0, v[0], v[1], v[2], H2, CO);
  // This must follow the assignment of g, which replaces the whole struct. The field's present
  // value serves as the default, so an option not given leaves it unchanged.
  g.TREFHV = reference("--ref-T-hv", request.ref_T_hv, parse::Quantity::T, g.TREFHV);
  g.TREFDR = reference("--ref-T-rd", request.ref_T_rd, parse::Quantity::T, g.TREFDR);
  g.PREF = reference("--ref-P", request.ref_P, parse::Quantity::P, g.PREF);
  return d;
}

// name as typed when it exists, else the one file of its folder whose name differs
// only in letter case, as the menu program finds its setup files.
std::string setup_name(const std::string& name) {
  struct stat st;
  // lstat does not follow links, so a link with a missing target counts as existing and no other
  // file is taken in its place.
  if (::lstat(name.c_str(), &st) == 0) return name;
  const std::size_t slash = name.find_last_of('/');
  // folder keeps its slash: "a/b/X" splits into "a/b/" and "X", and joining them again needs no
  // separator.
  const std::string folder = slash == std::string::npos ? "" : name.substr(0, slash + 1);
  const std::string leaf = slash == std::string::npos ? name : name.substr(slash + 1);
  std::vector<std::string> found;
  std::error_code ec;
  // With ec, a folder that cannot be opened gives an empty loop instead of an exception. The name
  // then comes back as typed, for read_file to report.
  for (const auto& e : std::filesystem::directory_iterator(folder.empty() ? "." : folder, ec)) {
    const std::string n = e.path().filename().string();
    if (lower(n) == lower(leaf)) found.push_back(n);
  }
  if (found.size() == 1) return folder + found[0];
  if (found.size() > 1) {
    // Directory order is not defined; sorting gives the same message on each run.
    std::sort(found.begin(), found.end());
    std::string list;
    for (const std::string& f : found) list.append(list.empty() ? "" : ", ").append(folder + f);
    fail(name + ": no such file, and several differ from it only in letter case: " + list);
  }
  return name;
}

GasChoice gas_from_setup(const std::string& typed) {
  const std::string name = setup_name(typed);
  std::string why;
  const std::optional<setupfile::SetupGas> s = setupfile::read_setup(read_file(name), why);
  if (!s) fail(name + ": " + why);
  // The method travels with the gas, and choose_method uses it when no name is given.
  return {s->gas, s->method};
}

}  // namespace

model::GasDescription gas_from_text(const std::string& text, bool normalize) {
  return composition(text_of_gas(text), normalize, "--gas");
}

parse::GasText read_composition(const GasInput& request) {
  const bool gross = !request.gross1.empty() || !request.gross2.empty() || !request.h2.empty() ||
                     !request.co.empty() || !request.ref_T_hv.empty() ||
                     !request.ref_T_rd.empty() || !request.ref_P.empty();
  // The two empty() results are equal when both options are given or neither is, so this one test
  // refuses both cases. Any option that describes a gross gas is refused as well, rather than
  // ignored.
  if (gross || !request.setup.empty() || request.text.empty() == request.file.empty())
    fail("give one composition: -g or --gas-file");
  const parse::GasText g =
      request.text.empty() ? text_of_file(request.file) : text_of_gas(request.text);
  say_note(g, request.normalize, request.text.empty() ? request.file : "--gas");
  return g;
}

heating::Conditions read_conditions(const ReferenceInput& request) {
  heating::Conditions c;
  // Each member's initial value is passed as its own default, so the defaults live in
  // heating::Conditions alone.
  c.combustion_T =
      reference("--combustion-T", request.combustion_T, parse::Quantity::T, c.combustion_T);
  c.metering_T = reference("--metering-T", request.metering_T, parse::Quantity::T, c.metering_T);
  c.metering_P = reference("--metering-P", request.metering_P, parse::Quantity::P, c.metering_P);
  return c;
}

GasChoice read_gas(const GasInput& request) {
  // Each test adds 0 or 1, so given is the number of gas sources. The branches below rely on it
  // being exactly 1: just one of them runs.
  const int given = !request.text.empty() + !request.file.empty() + !request.setup.empty() +
                    !request.gross1.empty() + !request.gross2.empty();
  if (given != 1) fail("give one gas: -g, --gas-file, --setup, --gross1 or --gross2");
  GasChoice c;
  if (!request.text.empty()) c.gas = gas_from_text(request.text, request.normalize);
  if (!request.file.empty())
    c.gas = composition(text_of_file(request.file), request.normalize, request.file);
  if (!request.gross1.empty()) c.gas = gas_from_gross(1, request.gross1, request);
  if (!request.gross2.empty()) c.gas = gas_from_gross(2, request.gross2, request);
  // This replaces the whole choice, since a setup file brings a method along with its gas.
  if (!request.setup.empty()) c = gas_from_setup(request.setup);
  // These checks wait until the gas is read, because only then is it known whether a setup file
  // holds a composition.
  if (c.gas.has_composition && (!request.h2.empty() || !request.co.empty()))
    fail("--h2 and --co belong to --gross1 and --gross2: a composition gives its own");
  if (!c.gas.has_composition && request.gross_method)
    fail("--gross-method belongs to a composition: --gross1 and --gross2 name their own");
  return c;
}

bool gross_options(const GasInput& request) {
  // --h2 and --co are not asked about, since read_gas refuses them beside a composition.
  return request.gross_method || !request.ref_T_hv.empty() || !request.ref_T_rd.empty() ||
         !request.ref_P.empty();
}

heating::GrossReference gross_reference(const GasInput& request) {
  // Reads the same three options as gas_from_gross, but on their own, without a gross gas to put
  // them in.
  heating::GrossReference r;
  r.TREFHV = reference("--ref-T-hv", request.ref_T_hv, parse::Quantity::T, r.TREFHV);
  r.TREFDR = reference("--ref-T-rd", request.ref_T_rd, parse::Quantity::T, r.TREFDR);
  r.PREF = reference("--ref-P", request.ref_P, parse::Quantity::P, r.PREF);
  return r;
}

model::Method choose_method(const std::string& name, const GasChoice& choice) {
  // Without a name, a setup file's method comes first, then the detailed method for a composition
  // and the gross one for gross inputs.
  if (name.empty())
    return choice.method                ? *choice.method
           : choice.gas.has_composition ? model::Method::detailed
                                        : model::Method::gross;
  // The name is lowered before the search, so GERG2008 finds gerg2008.
  const std::optional<model::Method> m = model::find_method(lower(name));
  if (!m) fail("--method: unknown method \"" + name + "\" (" + method_names() + ")");
  const model::MethodInfo& info = model::method_info(*m);
  // A method can be known and yet absent from the build. It gets its own message, with the list of
  // those that can be used.
  if (!info.available) fail("--method: " + name + " is not in this build (" + method_names() + ")");
  // The gross method takes a composition too, by the inputs computed from it.
  if (info.composition && !choice.gas.has_composition)
    fail("--method: " + name + " takes a composition");
  return *m;
}

std::string method_names() {
  std::string names;
  for (const model::MethodInfo& m : model::kMethods)
    if (m.available) names.append(names.empty() ? "" : "|").append(m.name);
  return names;
}

}  // namespace gasz::cli
