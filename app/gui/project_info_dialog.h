// "Project Information": the job number, the engineer, the checker and the
// paper of the calculation package, as its title page names them.
//
// The dialog works on the values handed to it and hands them back; the
// package export stores them in the program's settings.
#pragma once

#include <QDialog>

#include "app/project/settings_store.h"

class QComboBox;
class QLineEdit;

namespace vardo {

class TProjectInfoDialog : public QDialog {
  Q_OBJECT
 public:
  // Shows settings; an empty paper (not given yet) shows A4.
  explicit TProjectInfoDialog(const TPackageSettings& settings, QWidget* parent = nullptr);
  // The values as edited, the paper "a4" or "letter" (read after OK).
  TPackageSettings Settings() const;

 private:
  QLineEdit* FJobNumber;
  QLineEdit* FEngineer;
  QLineEdit* FChecker;
  QComboBox* FPaper;
};

}  // namespace vardo
