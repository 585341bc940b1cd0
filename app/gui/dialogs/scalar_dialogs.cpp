// The title, factor of safety, water table, shaft length / design load and
// control options dialogs.
#include "app/gui/dialogs/scalar_dialogs.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/gui/data_edit_widget.h"
#include "app/gui/entry_messages.h"
#include "app/project/program_data.h"

namespace vardo {

namespace {
// The longest title accepted, in characters; it also sizes the edit.
constexpr int kTitleLength = 80;
}

// --- Title ---------------------------------------------------------------

TdlgTitle::TdlgTitle(const TDataContext& context, QWidget* parent) : TDataDialog(context, parent) {
  setObjectName("dlgTitle");
  setWindowTitle("Project Title");
  auto* layout = new QVBoxLayout(this);
  auto* label = new QLabel("Enter line of text for project description:", this);
  FText = new QLineEdit(this);  // one line: Enter starts none
  FText->setObjectName("TitleText");
  FText->setMaxLength(kTitleLength);
  // The minimum width is three quarters of the width of 80 'n' characters.
  FText->setMinimumWidth(fontMetrics().horizontalAdvance(QString(kTitleLength, 'n')) * 3 / 4);
  label->setBuddy(FText);
  layout->addWidget(label);
  layout->addWidget(FText);
  layout->addStretch();
}

void TdlgTitle::LoadValues() { FText->setText(QString::fromStdString(Project().FTitle)); }

// The title is a plain QLineEdit, not connected to MarkModified, so the modified mark is set here
// and only when the text differs; leaving the dialog without an edit sets no mark.
void TdlgTitle::StoreValues() {
  std::string text = FText->text().toStdString();
  if (text == Project().FTitle) return;
  Project().FTitle = text;
  Project().Tables().SetModified(true);
}

// --- Factor of safety ----------------------------------------------------

TfrmSafetyFactor::TfrmSafetyFactor(const TDataContext& context, QWidget* parent)
    : TDataDialog(context, parent) {
  setObjectName("frmSafetyFactor");
  setWindowTitle("Factor of Safety (F.S.)");
  auto* layout = new QGridLayout(this);
  // No maximum is given here; the allowed range comes from SetLimit on each load.
  AddField(layout, 0, "The F.S. applied to the ultimate &side friction", "", 0);
  AddField(layout, 1, "The F.S. applied to the ultimate &base capacity", "", 0);
  layout->setRowStretch(2, 1);
}

// Limits are set on every load because they depend on the project's design method, which can
// change between activations; true selects the side friction limit, false the base capacity limit.
void TfrmSafetyFactor::LoadValues() {
  SetFieldUnits();
  SetLimit(FFields[0], SafetyFactorLimit(Project().FDesignMethod, true));
  SetLimit(FFields[1], SafetyFactorLimit(Project().FDesignMethod, false));
  FFields[0]->SetNumber(Project().FSafetySide);
  FFields[1]->SetNumber(Project().FSafetyBase);
}

void TfrmSafetyFactor::StoreValues() {
  // Number raises for an entry that cannot be evaluated; FormDeactivate then shows the message and
  // the dialog stays.
  Project().FSafetySide = FFields[0]->Number();
  Project().FSafetyBase = FFields[1]->Number();
}

// --- Water table ---------------------------------------------------------

TfrmWaterDepth::TfrmWaterDepth(const TDataContext& context, QWidget* parent) : TDataDialog(context, parent) {
  setObjectName("frmWaterDepth");
  setWindowTitle("Water Table");
  auto* layout = new QGridLayout(this);
  AddField(layout, 0, "&Depth of water table", "L2", 0);
  layout->setRowStretch(1, 1);
}

void TfrmWaterDepth::LoadValues() {
  SetFieldUnits();
  SetLimit(FFields[0], kWaterDepthLimit);
  FFields[0]->SetNumber(Project().FWaterDepth);
}

// The stored value is the field's number as shown in the current unit system.
void TfrmWaterDepth::StoreValues() { Project().FWaterDepth = FFields[0]->Number(); }

// --- Shaft length / design load -----------------------------------------

TLoadingDialog::TLoadingDialog(const TDataContext& context, TGiven given, QWidget* parent)
    : TDataDialog(context, parent), FGiven(given) {
  // One class serves two windows; given chooses the value field, its limit, the project member it
  // edits and the design control checked on close.
  bool length = given == TGiven::ShaftLength;
  setObjectName(length ? "frmPenetration" : "frmDesignLoad");
  // The captions engineers know these windows by, kept word for word.
  setWindowTitle(length ? "Drilled Shaft Length" : "Specification of Design Load");
  auto* layout = new QGridLayout(this);
  FValue = length ? AddField(layout, 0, "Enter the proposed &length", "L2", 0)
                  : AddField(layout, 0, "Enter the &design load", "F2", 0);
  auto* group = new QGroupBox("Type of Loading", this);
  auto* groupLayout = new QGridLayout(group);
  FCompression = new QRadioButton("C&ompression", group);
  FUplift = new QRadioButton("&Uplift ", group);
  groupLayout->addWidget(FCompression, 0, 0, 1, 2);
  groupLayout->addWidget(FUplift, 1, 0, 1, 2);
  layout->addWidget(group, 1, 0, 1, 2);
  // The reduction field sits inside the group, below the two choices.
  FReduction = AddField(groupLayout, 2, "&Reduction factor for uplift loading", "", 1);
  FReduction->SetNumber(1);
  layout->setRowStretch(2, 1);
  // Only the shaft length window enables the reduction field by the loading choice; in the design
  // load window it stays enabled.
  if (length) {
    connect(FCompression, &QRadioButton::toggled, this, [this] { LoadingClick(); });
    connect(FUplift, &QRadioButton::toggled, this, [this] { LoadingClick(); });
  }
  // Switching the choice toggles both buttons, so listening to one of them marks the project once
  // per switch.
  connect(FCompression, &QRadioButton::toggled, this, [this] { MarkModified(); });
}

void TLoadingDialog::LoadingClick() { FReduction->setEnabled(FUplift->isChecked()); }

void TLoadingDialog::LoadValues() {
  SetFieldUnits();
  SetLimit(FValue, FGiven == TGiven::ShaftLength ? kShaftLengthLimit : kDesignLoadLimit);
  SetLimit(FReduction, kUpliftFactorLimit);
  TProgramData& project = Project();
  FValue->SetNumber(FGiven == TGiven::ShaftLength ? project.FShaftLength : project.FDesignLoad);
  // A loading type of 1 selects compression and leaves the reduction field at whatever it last
  // showed; any other value selects uplift and loads the project's factor.
  if (project.FLoadingType == 1) {
    FCompression->setChecked(true);
  } else {
    FUplift->setChecked(true);
    FReduction->SetNumber(project.FUpliftFactor);
  }
  // Applies the loading choice just loaded, since setChecked may not change the button and then
  // sends no toggled signal.
  if (FGiven == TGiven::ShaftLength) LoadingClick();
}

void TLoadingDialog::StoreValues() {
  TProgramData& project = Project();
  long double value = FValue->Number();
  // With compression chosen the stored factor is always 1, whatever the field shows.
  long double reduction = FUplift->isChecked() ? FReduction->Number() : 1;
  // A positive value clears the other quantity: a length of 20 sets the design load to 0, while a
  // length of 0 leaves the design load as it was.
  if (FGiven == TGiven::ShaftLength) {
    project.FShaftLength = value;
    if (value > 0) project.FDesignLoad = 0;
  } else {
    project.FDesignLoad = value;
    if (value > 0) project.FShaftLength = 0;
  }
  // Uplift is stored as 2 and compression as 1, the values LoadValues reads back.
  project.FLoadingType = FUplift->isChecked() ? 2 : 1;
  project.FUpliftFactor = reduction;
}

bool TLoadingDialog::MayClose() {
  // The close is checked only when the project's design control matches this window: 2 for shaft
  // length, 1 for design load.
  const int control = FGiven == TGiven::ShaftLength ? 2 : 1;
  if (Project().FDesignControl != control) return true;
  // A non-empty text from UnsetDesignChoice says what is missing; it is shown and the user is put
  // back on the value field with its text selected.
  const std::string unset = UnsetDesignChoice(Project());
  if (unset.empty()) return true;
  ShowMessage(QString::fromStdString(unset));
  FValue->setFocus(Qt::OtherFocusReason);
  FValue->selectAll();
  return false;
}

// --- Control options -----------------------------------------------------

TDlgOptions::TDlgOptions(const TDataContext& context, std::string& editorPath, QWidget* parent)
    : TDataDialog(context, parent), FEditorPath(editorPath) {
  setObjectName("DlgOptions");
  setWindowTitle("Control Options");
  auto* layout = new QGridLayout(this);
  auto* editorLabel = new QLabel("&Text Editor:", this);
  FEditor = new QLineEdit(this);
  FEditor->setObjectName("EditorPath");
  FEditor->setMinimumWidth(fontMetrics().horizontalAdvance(QString(40, 'n')));
  editorLabel->setBuddy(FEditor);
  auto* browse = new QPushButton("&Browse...", this);
  browse->setObjectName("BtnBrowse");
  connect(browse, &QPushButton::clicked, this, [this] { BtnBrowseClick(); });
  layout->addWidget(editorLabel, 0, 0);
  layout->addWidget(FEditor, 0, 1);
  layout->addWidget(browse, 0, 2);
  auto* increment = new QGridLayout;
  AddField(increment, 0, "Output Increment", "L2", 0);
  increment->setColumnStretch(2, 1);
  layout->addLayout(increment, 1, 0, 1, 3);
  auto* sands = new QGroupBox("End Bearing in Sands", this);
  auto* sandsLayout = new QVBoxLayout(sands);
  FInterpolated = new QRadioButton("Use linear interpolation from zero at ground to ", sands);
  auto* continued = new QLabel("maximum values at 10 pile diameters.", sands);
  // Indents the continuation line by the radio button's height plus 2 pixels so it sits to the
  // right of the button's indicator.
  continued->setIndent(FInterpolated->sizeHint().height() + 2);
  FMaximum = new QRadioButton("Use maximum values at any depth", sands);
  sandsLayout->addWidget(FInterpolated);
  sandsLayout->addWidget(continued);
  sandsLayout->addWidget(FMaximum);
  layout->addWidget(sands, 2, 0, 1, 3);
  layout->setRowStretch(3, 1);
}

// The editor path comes from the setting on every activation, so a change made elsewhere is shown.
void TDlgOptions::LoadValues() {
  FEditor->setText(QString::fromStdString(FEditorPath));
  SetFieldUnits();
  SetLimit(IncrementField(), kOutputIncrementLimit);
  IncrementField()->SetNumber(Project().FOutputIncrement);
  (Project().FSandEndBearing == 1 ? FInterpolated : FMaximum)->setChecked(true);
}

void TDlgOptions::StoreValues() {
  // The editor path is written before the increment is evaluated, so it is kept even when the
  // increment raises; the sand choice is then not stored.
  FEditorPath = FEditor->text().toStdString();
  Project().FOutputIncrement = IncrementField()->Number();  // an unevaluable entry stops here
  // Interpolation is stored as 1 and maximum values as 0; LoadValues selects interpolation only
  // for 1.
  Project().FSandEndBearing = FInterpolated->isChecked() ? 1 : 0;
}

// The dialog starts from the path in the field; a cancelled dialog returns an empty string and
// leaves the field unchanged.
void TDlgOptions::BtnBrowseClick() {
  QString chosen = QFileDialog::getOpenFileName(this, "Open", FEditor->text(),
                                                "Programs (*.exe *.com);;All Files (*)");
  if (!chosen.isEmpty()) FEditor->setText(chosen);
}

}  // namespace vardo
