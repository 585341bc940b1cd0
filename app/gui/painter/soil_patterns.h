// The pattern pictures of the soil-layer strip and the brushes of its
// twelve fill codes.
//
// A layer of the strip beside a depth graph is filled by its soil's code:
// six of the codes are the painter's own hatch styles, seven are pictures of
// soil textures drawn here once: A clay (short dashes), B sand (dots), C
// shale (thin laminations), D rock (joints in blocks), E weak rock (blocks
// with fractures), F gravelly sand (dots with small pebbles) and G gravel
// (pebbles). Each exists as a screen tile and a larger printer tile, used on
// printer pages.
#pragma once

#include <QBrush>
#include <QImage>

namespace vardo::gui {

// The seven pattern pictures.
enum class TSoilPicture { A, B, C, D, E, F, G };

// Returns the tile of a picture: screen (80x80, or 30x42 for C, D, E) or
// printer (96x96, 96x69 for C, D, E, 96x192 for F, G) pixels, black on white.
const QImage& SoilTile(TSoilPicture picture, bool printer);

// Returns the brush of fill code `code` (1 to 12, black on a white
// background); Qt::NoBrush for any other code. The tiles and hatches are
// drawn for 96 (screen) or 300 (printer) pixels per inch; on a surface of
// more pixels per inch they are enlarged by the ratio, so that a texture
// keeps its size on paper instead of fading into grey.
QBrush LayerBrush(int code, bool printer, int ppi);

}  // namespace vardo::gui
