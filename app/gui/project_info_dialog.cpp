// The project information dialog (see project_info_dialog.h).
#include "app/gui/project_info_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace vardo {

namespace {

// Turns the stored UTF-8 texts into QStrings.
QString Q(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

TProjectInfoDialog::TProjectInfoDialog(const TPackageSettings& settings, QWidget* parent) : QDialog(parent) {
  setObjectName("ProjectInfoDialog");
  setWindowTitle("Project Information");

  auto* intro = new QLabel(
      "These values stand on the title page of every calculation package "
      "and are kept for the next export.");
  intro->setWordWrap(true);

  // Each edit is at least 44 average characters wide, so a long name stays readable. The object
  // name lets each field be found by name.
  auto field = [this](const char* name, const std::string& value) {
    auto* edit = new QLineEdit(Q(value), this);
    edit->setObjectName(name);
    edit->setMinimumWidth(edit->fontMetrics().averageCharWidth() * 44);
    return edit;
  };
  FJobNumber = field("JobNumber", settings.info.jobNumber);
  FEngineer = field("Engineer", settings.info.engineer);
  FChecker = field("Checker", settings.info.checker);
  FPaper = new QComboBox(this);
  FPaper->setObjectName("Paper");
  // The item data, "a4" or "letter", is what Settings hands back, not the text shown.
  FPaper->addItem("A4 (210 x 297 mm)", "a4");
  FPaper->addItem("US Letter (8.5 x 11 in)", "letter");
  // Any paper other than "letter", including an empty one, shows A4.
  FPaper->setCurrentIndex(settings.paper == "letter" ? 1 : 0);

  auto* form = new QFormLayout;
  form->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
  form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
  form->setHorizontalSpacing(12);
  form->setVerticalSpacing(8);
  form->addRow("&Job number:", FJobNumber);
  form->addRow("&Engineer:", FEngineer);
  form->addRow("&Checker:", FChecker);
  form->addRow("&Paper size:", FPaper);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->setObjectName("Buttons");
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(16, 16, 16, 12);
  layout->setSpacing(14);
  layout->addWidget(intro);
  layout->addLayout(form);
  layout->addWidget(buttons);
  // SetFixedSize keeps the dialog at its layout's size hint and forbids resizing.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  // The fields in reading order, then the buttons; the job number first.
  setTabOrder(FJobNumber, FEngineer);
  setTabOrder(FEngineer, FChecker);
  setTabOrder(FChecker, FPaper);
  setTabOrder(FPaper, buttons);
  FJobNumber->setFocus();
}

// Builds fresh settings from the widgets alone. Any field of TPackageSettings not set below keeps
// its default value, not the value passed to the constructor.
TPackageSettings TProjectInfoDialog::Settings() const {
  TPackageSettings settings;
  // Surrounding blanks are trimmed, so a field holding only spaces is stored empty.
  settings.info.jobNumber = FJobNumber->text().trimmed().toStdString();
  settings.info.engineer = FEngineer->text().trimmed().toStdString();
  settings.info.checker = FChecker->text().trimmed().toStdString();
  settings.paper = FPaper->currentData().toString().toStdString();
  return settings;
}

}  // namespace vardo
