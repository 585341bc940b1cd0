// "Drilled-Shaft Properties": the diameters, the bell, the exclusion zones
// and the modulus of the shaft, beside a drawing of a belled shaft that names
// the dimensions the fields ask for.
#pragma once

#include <QWidget>

#include "app/gui/dialogs/data_dialog.h"

namespace vardo {

// A belled drilled shaft in elevation with its dimensions B, Bb, Ang, Lue and
// Lle marked, drawn with the painter at any size.
class TShaftDrawing : public QWidget {
  Q_OBJECT
 public:
  explicit TShaftDrawing(QWidget* parent = nullptr);
  QSize sizeHint() const override { return {260, 330}; }

 protected:
  void paintEvent(QPaintEvent* event) override;
};

class TfrmShaftpeneta : public TDataDialog {
  Q_OBJECT
 public:
  explicit TfrmShaftpeneta(const TDataContext& context, QWidget* parent = nullptr);

 protected:
  void LoadValues() override;
  void StoreValues() override;
};

}  // namespace vardo
