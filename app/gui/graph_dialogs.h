// The small dialogs of the graph window: the graph title, the legend texts,
// the curves that take part, and the size of a saved image.
//
// Each dialog works on values handed to it and hands them back; the graph
// window applies them to its graph.
#pragma once

#include <QDialog>

#include <string>
#include <vector>

#include "app/gui/painter/plot_export.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace vardo {

// "Graph Caption": the graph's title and whether it goes above the graph.
// Whatever way the dialog closes, the caller applies what it shows.
class TfrmGraphCaption : public QDialog {
  Q_OBJECT
 public:
  TfrmGraphCaption(const std::string& title, bool onTop, QWidget* parent = nullptr);
  std::string Title() const;
  bool OnTop() const;

 private:
  QLineEdit* edtCaption;
  QRadioButton* rbTop;
  QRadioButton* rbBottom;
};

// "Legend": edits the legend text of every curve. An empty text is refused
// with "The line must have a name!".
class TfrmLineNames : public QDialog {
  Q_OBJECT
 public:
  TfrmLineNames(std::vector<std::string> names, QWidget* parent = nullptr);
  // The texts as edited (read after the dialog closed with OK).
  const std::vector<std::string>& Names() const { return FNames; }
  // Applies the edit field's text to the selected entry; an empty text is
  // refused with a message and the entry's text is put back.
  void ApplyEdit();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void SelectEntry(int row);
  std::vector<std::string> FNames;
  QLabel* FSelectLabel;
  QListWidget* lbLines;
  QLabel* FTypeLabel;
  QLineEdit* edLine;
  QPushButton* FOk;
  QPushButton* FCancel;
};

// "Active Curves": which curves take part in the legend and the drawing.
class TfrmActiveLines : public QDialog {
  Q_OBJECT
 public:
  TfrmActiveLines(const std::vector<std::string>& names, const std::vector<bool>& active,
                  QWidget* parent = nullptr);
  // The states as chosen (read after the dialog closed with OK).
  const std::vector<bool>& Active() const { return FActive; }
  QListWidget* List() const { return lbLines; }
  // Toggles the focused item when exactly one item is selected, else every
  // selected item.
  void ToggleSelected();
  void SetAll(bool active);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Toggle(int row);
  void ShowItem(int row);
  std::vector<std::string> FNames;
  std::vector<bool> FActive;
  QLabel* FSelectLabel;
  QLabel* FActiveLabel;
  QLabel* FCurveLabel;
  QListWidget* lbLines;
  QPushButton* FToggle;
  QPushButton* FAll;
  QPushButton* FNone;
  QPushButton* FOk;
  QPushButton* FCancel;
};

// "Save Attributes": the width and height in inches and the pixels per inch
// of a saved graph.
class TdlgFormat : public QDialog {
  Q_OBJECT
 public:
  // Opens with the given size (6 x 4 in at 72 pixels per inch unless given).
  explicit TdlgFormat(QWidget* parent = nullptr, const gui::TPlotSize& initial = {});
  // The size entered (valid after the dialog closed with OK).
  gui::TPlotSize Size() const { return FSize; }
  // Checks the entries; tells the user and returns false when one is not a
  // number or below its minimum.
  bool ReadEntries();

  void accept() override;

 private:
  QLineEdit* FHeight;
  QLineEdit* FWidth;
  QLineEdit* FPpi;
  gui::TPlotSize FSize;
};

}  // namespace vardo
