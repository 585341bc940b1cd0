// Writing the calculation package as a PDF document.
//
// The package (app/graphics/calc_package.h) is laid out on A4 or US Letter
// pages with QPdfWriter and QPainter: a title page, the input tables, the
// methods page, per stem diameter the shaft data, the capacity table, the
// load-settlement table and the notes, the run notes, the result graphs
// (drawn as vector drawings by the painter of `vardo plot`, without the soil
// pattern strip, whose textures are pictures) and the elevation of the
// shaft. Every page but the title page carries the project title as its
// header and "page i of n" as its footer; a table that breaks across pages
// repeats its header. The text is real text with the fonts embedded, so the
// numbers can be searched and copied. The document is made in memory and
// handed back as bytes, for the caller to write through the safe writer.
#pragma once

#include <string>

#include "app/graphics/calc_package.h"
#include "app/graphics/elevation.h"

namespace vardo::gui {

// The paper of the package.
enum class TPaper { A4, Letter };

// Returns the paper of a setting's text: "letter" (any case) is US Letter,
// anything else A4.
TPaper PaperOf(const std::string& text);

// Lays out and draws the package into the bytes of a PDF file. Returns false
// with the reason in error.
bool RenderPackagePdf(const TCalcPackage& package, TResultGraphs& graphs, const TElevation& elevation,
                      TPaper paper, std::string& bytes, std::string& error);

}  // namespace vardo::gui
