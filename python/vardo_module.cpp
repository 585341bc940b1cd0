// The compiled core of the Python package `vardo` (module vardo._vardo).
//
// It joins three parts of VARDO that already exist and adds no rule of its
// own: the program's project model (TProgramData and its tables, read and
// written by the project file reader and writer, so that a project built in
// Python obeys the limits the reader applies to a file, with the reader's
// words), the engine's in-memory run (runProjectText: no file per run) and
// the command line's JSON writer (so that Result.to_json() is what
// `vardo run --json` writes). The Python side (vardo/*.py) turns these plain
// values into pandas tables and studies.
//
// A project crosses into Python as a dict of plain values (title, control
// values, shaft values, layers with their soil rows), which pickles as it is
// and so travels to the workers of a Dask cluster. The engine runs with the
// global interpreter lock released, so that threads of one process run
// projects side by side.
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/core/errors.h"
#include "app/core/word_reader.h"
#include "app/project/program_data.h"
#include "app/project/project_file.h"
#include "app/tables/column_types.h"
#include "app/tables/table_definitions.h"
#include "cli/batch_runner.h"
#include "cli/json_results.h"
#include "engine/api.h"

namespace py = pybind11;

namespace {

using vardo::TGridTable;
using vardo::TProgramData;
using vardo::TProjectTables;

// Returns text as a Python str; bytes that are not UTF-8 (a title in an old
// single-byte code page) are kept as surrogate escapes, so that the text
// goes back unchanged.
py::str pyText(const std::string& text) {
  PyObject* s = PyUnicode_DecodeUTF8(text.data(), static_cast<Py_ssize_t>(text.size()), "surrogateescape");
  if (!s) throw py::error_already_set();
  return py::reinterpret_steal<py::str>(s);
}

// Returns the bytes of a Python str made by pyText (or typed by a user).
std::string bytesOf(const py::handle& text) {
  PyObject* b = PyUnicode_AsEncodedString(text.ptr(), "utf-8", "surrogateescape");
  if (!b) throw py::error_already_set();
  std::string out(PyBytes_AS_STRING(b), static_cast<std::size_t>(PyBytes_GET_SIZE(b)));
  Py_DECREF(b);
  return out;
}

bool isFloat(const vardo::TData& cell) { return dynamic_cast<const vardo::TFloatColumn*>(&cell.Column()); }

double cellValue(const vardo::TData& cell) {
  return isFloat(cell) ? static_cast<double>(cell.AsFloat()) : cell.AsInteger();
}

void setCell(vardo::TData& cell, double value) {
  if (isFloat(cell))
    cell.SetAsFloat(value);
  else
    cell.SetAsInteger(static_cast<std::int32_t>(value));
}

// Returns the values of a project as a dict (see the package's project.py
// for the keys).
py::dict toDict(const TProgramData& data) {
  py::dict d;
  d["title"] = pyText(data.FTitle);
  d["units"] = data.FUnits;
  d["design_control"] = data.FDesignControl;
  d["loading"] = data.FLoadingType;
  d["uplift_factor"] = static_cast<double>(data.FUpliftFactor);
  d["output_increment"] = static_cast<double>(data.FOutputIncrement);
  d["sand_end_bearing"] = data.FSandEndBearing;
  d["design_method"] = data.FDesignMethod;
  py::list shaft;
  for (long double v : data.FShaft) shaft.append(static_cast<double>(v));
  d["shaft"] = shaft;
  d["water_table"] = static_cast<double>(data.FWaterDepth);
  d["length"] = static_cast<double>(data.FShaftLength);
  d["design_load"] = static_cast<double>(data.FDesignLoad);
  d["fs_side"] = static_cast<double>(data.FSafetySide);
  d["fs_base"] = static_cast<double>(data.FSafetyBase);
  py::list layers;
  const TGridTable& t = data.Tables().D();
  for (int row = 0; row < t.RowCount(); ++row) {
    py::dict layer;
    layer["code"] = t.Cells(vardo::kLayerSoilType, row).AsInteger();
    layer["bottom"] = cellValue(t.Cells(vardo::kLayerDepth, row));
    layer["max_side"] = cellValue(t.Cells(vardo::kLayerMaxSide, row));
    layer["max_end"] = cellValue(t.Cells(vardo::kLayerMaxEnd, row));
    layer["lrfd_side"] = cellValue(t.Cells(vardo::kLayerLrfdSide, row));
    layer["lrfd_end"] = cellValue(t.Cells(vardo::kLayerLrfdEnd, row));
    py::list rows;
    if (const TGridTable* soil = t.Cells(vardo::kLayerData, row).AsTable()) {
      for (int r = 0; r < 2 && r < soil->RowCount(); ++r) {
        py::list values;
        for (int c = 0; c < soil->ColumnCount(); ++c) values.append(cellValue(soil->Cells(c, r)));
        rows.append(values);
      }
    }
    layer["soil"] = rows;
    layers.append(layer);
  }
  d["layers"] = layers;
  return d;
}

// Fills data (a new project) from a dict of toDict's form. The values are
// taken as given: the caller checks them by reading the project's text back
// (readText), the way the file reader checks a file.
void fromDict(TProgramData& data, const py::dict& d) {
  data.SetUnits(d["units"].cast<int>());
  data.FTitle = bytesOf(d["title"]);
  data.FDesignControl = d["design_control"].cast<int>();
  data.FLoadingType = d["loading"].cast<int>();
  data.FUpliftFactor = d["uplift_factor"].cast<double>();
  data.FOutputIncrement = d["output_increment"].cast<double>();
  data.FSandEndBearing = d["sand_end_bearing"].cast<int>();
  data.FDesignMethod = d["design_method"].cast<int>();
  const auto shaft = d["shaft"].cast<std::vector<double>>();
  if (shaft.size() != data.FShaft.size()) throw py::value_error("a project has 7 shaft values");
  for (std::size_t i = 0; i < shaft.size(); ++i) data.FShaft[i] = shaft[i];
  data.FWaterDepth = d["water_table"].cast<double>();
  data.FShaftLength = d["length"].cast<double>();
  data.FDesignLoad = d["design_load"].cast<double>();
  data.FSafetySide = d["fs_side"].cast<double>();
  data.FSafetyBase = d["fs_base"].cast<double>();
  const py::list layers = d["layers"];
  TGridTable& t = data.Tables().D();
  t.SetRowCount(static_cast<int>(layers.size()));
  for (int row = 0; row < static_cast<int>(layers.size()); ++row) {
    const py::dict layer = layers[static_cast<std::size_t>(row)];
    t.Cells(vardo::kLayerSoilType, row).SetAsInteger(layer["code"].cast<int>());
    setCell(t.Cells(vardo::kLayerDepth, row), layer["bottom"].cast<double>());
    setCell(t.Cells(vardo::kLayerMaxSide, row), layer["max_side"].cast<double>());
    setCell(t.Cells(vardo::kLayerMaxEnd, row), layer["max_end"].cast<double>());
    setCell(t.Cells(vardo::kLayerLrfdSide, row), layer["lrfd_side"].cast<double>());
    setCell(t.Cells(vardo::kLayerLrfdEnd, row), layer["lrfd_end"].cast<double>());
    TGridTable* soil = t.Cells(vardo::kLayerData, row).AsTable();
    if (!soil) continue;
    soil->SetRowNumber(row + 1);
    soil->SetRowCount(soil->MinRows());
    const auto rows = layer["soil"].cast<std::vector<std::vector<double>>>();
    for (int r = 0; r < 2 && r < static_cast<int>(rows.size()) && r < soil->RowCount(); ++r) {
      const auto& values = rows[static_cast<std::size_t>(r)];
      for (int c = 0; c < soil->ColumnCount() && c < static_cast<int>(values.size()); ++c)
        setCell(soil->Cells(c, r), values[static_cast<std::size_t>(c)]);
    }
  }
}

// Raises ValueError with a reader's refusal as `vardo upgrade` shows it:
// the file, then the line, the item and the value refused.
[[noreturn]] void refuse(const std::string& name, const std::string& message) {
  throw py::value_error(name + ": " + vardo::ReaderLine(message));
}

// Reads a project from text as the program reads a file named name.
py::dict readText(const std::string& text, const std::string& name) {
  TProjectTables tables;
  TProgramData data(tables);
  for (TGridTable* table : tables.All()) table->SetRowCount(0);
  try {
    vardo::TWordReader reader = vardo::TWordReader::FromText(text);
    vardo::ReadProjectFile(data, reader, true);
  } catch (const vardo::EInOutError& e) {
    refuse(name, e.what());
  }
  tables.EnsureMinimumRows();
  return toDict(data);
}

// The outcome of one engine run as Python sees it.
struct Run {
  std::string project;  // the project's path, as the run took it
  vardo::engine::RunResult result;
  vardo::engine::RunTexts texts;
  bool withTexts = false;
};

// The capacity columns of a row, in the order of `vardo run --json`.
py::tuple capacityRow(double diameter, const vardo::engine::CapacityValues& r) {
  return py::make_tuple(diameter, r.LENGTH, r.VOLUME, r.QS, r.QB, r.QU, r.QBD, r.QDN, r.QUV, r.lrfdQS,
                        r.lrfdQB, r.lrfdQU);
}

py::list capacityRows(const Run& run, bool finalOnly) {
  py::list rows;
  for (const auto& d : run.result.diameters) {
    if (d.rows.empty()) continue;
    if (finalOnly) {
      rows.append(capacityRow(d.D, d.rows.back()));
      continue;
    }
    for (const auto& r : d.rows) rows.append(capacityRow(d.D, r));
  }
  return rows;
}

py::list settlementRows(const Run& run) {
  static const char* const kCurves[] = {"trend", "upper", "lower"};
  py::list rows;
  for (const auto& d : run.result.diameters) {
    const int curves = d.settlementMode > 1 ? 3 : 1;
    for (int c = 0; c < curves; ++c)
      for (int i = 0; i < vardo::engine::kSettlementRows; ++i)
        rows.append(py::make_tuple(d.D, kCurves[c], d.settlement[static_cast<std::size_t>(c)].topLoad[i],
                                   d.settlement[static_cast<std::size_t>(c)].topMove[i]));
  }
  return rows;
}

std::string jsonOf(const Run& run) {
  std::ostringstream out;
  std::string error;
  if (!vardo::cli::streamJsonResults(out, vardo::engine::filesBeside(run.project), run.result, error))
    throw py::value_error(error);
  return out.str();
}

// The project functions: new, read, format, convert units, write.
void bindProjects(py::module_& m) {
  m.def(
      "new_project",
      [] {
        TProjectTables tables;
        TProgramData data(tables);
        return toDict(data);
      },
      "Returns the values of a new project (English units, one default sand layer).");

  m.def(
      "read_project_text",
      [](const py::bytes& text, const std::string& name) { return readText(std::string(text), name); },
      py::arg("text"), py::arg("name"),
      "Reads a project from the text of a file named name; raises ValueError with the reader's refusal.");

  m.def(
      "read_project_file",
      [](const std::string& path) {
        TProjectTables tables;
        TProgramData data(tables, path, true);
        if (!data.ReadError().empty()) refuse(path, data.ReadError());
        return toDict(data);
      },
      py::arg("path"),
      "Reads a project file; raises ValueError with the reader's refusal (file, line, value).");

  m.def(
      "format_project",
      [](const py::dict& values) {
        TProjectTables tables;
        TProgramData data(tables);
        fromDict(data, values);
        return py::bytes(vardo::FormatProjectFile(data));
      },
      py::arg("values"), "Returns the project file's text of a project's values, as the program writes it.");

  m.def(
      "convert_units",
      [](const py::dict& values, int units) {
        TProjectTables tables;
        TProgramData data(tables);
        fromDict(data, values);
        data.SetUnits(units);
        return toDict(data);
      },
      py::arg("values"), py::arg("units"),
      "Returns the values converted to unit system 1 (English) or 2 (SI).");

  m.def(
      "write_project",
      [](const std::string& path, const py::bytes& text) {
        try {
          vardo::ReplaceFile(path, std::string(text));
        } catch (const vardo::Exception& e) {
          throw py::value_error(e.what());
        }
      },
      py::arg("path"), py::arg("text"),
      "Replaces the file at path with the project text, whole or not at all.");
}

// The outcome of a run and the in-memory run itself.
void bindRuns(py::module_& m) {
  py::class_<Run>(m, "Run", "The outcome of one engine run.")
      .def_property_readonly("project", [](const Run& r) { return r.project; })
      .def_property_readonly("result_code", [](const Run& r) { return r.result.resultCode; })
      .def_property_readonly("result_message", [](const Run& r) { return r.result.resultMessage; })
      .def_property_readonly("title", [](const Run& r) { return pyText(r.result.title); })
      .def_property_readonly("messages",
                             [](const Run& r) {
                               py::list out;
                               for (const auto& line : r.result.messages) out.append(pyText(line));
                               return out;
                             })
      .def_property_readonly("units",
                             [](const Run& r) {
                               const auto& u = r.result.units;
                               py::dict d;
                               d["system"] = u.system;
                               d["length"] = u.length;
                               d["force"] = u.force;
                               d["volume"] = u.volume;
                               d["forcePerVolume"] = u.forcePerVolume;
                               d["movement"] = u.movement;
                               return d;
                             })
      .def(
          "capacity_rows", [](const Run& r, bool finalOnly) { return capacityRows(r, finalOnly); },
          py::arg("final_only") = false,
          "Returns the capacity rows (diameter and the 11 values), or only the last row of each diameter.")
      .def("settlement_rows", &settlementRows,
           "Returns the load-settlement points (diameter, curve, load, settlement).")
      .def("to_json", &jsonOf, "Returns the results as `vardo run --json` writes them.")
      .def_property_readonly("report",
                             [](const Run& r) {
                               return r.withTexts ? py::object(pyText(r.texts.report)) : py::none();
                             })
      .def_property_readonly("plot_data",
                             [](const Run& r) {
                               return r.withTexts ? py::object(pyText(r.texts.plot)) : py::none();
                             })
      .def_property_readonly("run_notes", [](const Run& r) {
        return r.withTexts ? py::object(pyText(r.texts.notes)) : py::none();
      });

  m.def(
      "run_text",
      [](const py::bytes& text, const std::string& project, bool texts) {
        auto run = std::make_unique<Run>();
        run->project = project;
        run->withTexts = texts;
        std::string projectText(text);
        {
          py::gil_scoped_release free;
          run->result = vardo::engine::runProjectText(projectText, project, texts ? &run->texts : nullptr);
        }
        return run;
      },
      py::arg("text"), py::arg("project"), py::arg("texts") = false,
      "Runs the engine on a project's text in memory, the interpreter lock released; the report, plot data and "
      "run notes texts are kept when texts is true.");
}

}  // namespace

PYBIND11_MODULE(_vardo, m) {
  m.doc() = "The compiled core of the vardo package: project reading and writing, in-memory engine runs.";
  m.attr("version") = vardo::kVersionText;
  bindProjects(m);
  bindRuns(m);
}
