// The `vardo report` command (see report_command.h).
#include "cli/report_command.h"

#include <memory>

#include "cli/batch_runner.h"
#include "cli/plot_module_loader.h"
#include "common/input_file.h"
#include "common/safe_file.h"
#include "cli/message_texts.h"

namespace vardo::cli {

int writeReportPdf(const ReportOptions& o, std::string& error) {
  // The extension must be exactly ".pdf": "out.PDF" or a name without an extension is refused with
  // exit 64 before any input is looked at.
  if (o.pdf.extension() != ".pdf") {
    error = text::fillText(text::kPackageNotPdf, {o.pdf.string()});
    return kExitUsage;
  }
  if (o.paper != "a4" && o.paper != "letter") {
    error = text::fillText(text::kUnknownPaper, {o.paper});
    return kExitUsage;
  }
  // Checking the project first gives a folder or FIFO its own reason ("it is a folder, ...") and
  // exit 66 instead of a read failure.
  const std::string why = common::notRegularFile(o.project);
  if (!why.empty()) {
    error = text::fillText(text::kCannotOpen, {common::escapeControl(o.project.string()), why});
    return kExitNoInput;
  }
  auto material = std::make_unique<TPackageMaterial>();
  // ReadPackageMaterial fills error itself; only a fault of None goes on to drawing.
  switch (ReadPackageMaterial(o.project, o.pdf, o.info, *material, error)) {
    case TPackageFault::None: break;
    case TPackageFault::MissingInput: return kExitNoInput;
    case TPackageFault::BadData: return kExitDataError;
  }

  const gui::TPlotModule* drawing = loadPlotModule(error);
  if (drawing == nullptr) return kExitCantCreate;
  std::string bytes;
  if (!drawing->RenderPackageBytes(material->package, material->results.graphs, material->elevation, o.paper,
                                   bytes, error)) {
    // The renderer's reason is prefixed with the document's path, e.g. "report.pdf: " followed by
    // it.
    error = o.pdf.string() + ": " + error;
    return kExitCantCreate;
  }
  // Any write failure leaves no partial document at o.pdf.
  if (!common::writeFileSafely(o.pdf, bytes, error)) return kExitCantCreate;
  return 0;
}

}  // namespace vardo::cli
