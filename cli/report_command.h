// The `vardo report` command: writes the calculation package of a project
// as one PDF document.
//
// The package is made from the project and the report, plot data and run
// notes of its last run, which must be there and not older than the
// project. The drawing is done by the module vardo_plot beside the program,
// as for `vardo plot`, so that `vardo` itself links no Qt. The document is
// written through a temporary file in the target folder and a rename.
#pragma once

#include <filesystem>
#include <string>

#include "app/graphics/calc_package.h"

namespace vardo::cli {

struct ReportOptions {
  std::filesystem::path project;  // NAME.vrd
  std::filesystem::path pdf;      // the document to write
  std::string paper = "a4";       // "a4" or "letter"
  TProjectInfo info;              // job number, engineer, checker for the title page
};

// Writes the package. Returns 0, or the exit status with the reason in
// error: 64 an output that is not a .pdf or an unknown paper, 65 a project,
// report or plot data that cannot be read, 66 a missing project, report or
// plot data, one older than the project, or an output named like an input,
// 73 a document that cannot be made or written, or a missing drawing module.
int writeReportPdf(const ReportOptions& options, std::string& error);

}  // namespace vardo::cli
