// The small data dialogs: the project title, the factors of safety, the
// water table, the shaft length or design load with the type of loading, and
// the control options.
#pragma once

#include <QString>

#include <string>

#include "app/gui/dialogs/data_dialog.h"

class QLineEdit;
class QRadioButton;

namespace vardo {

class TDataEdit;

// "Project Title": one line of at most 80 characters.
class TdlgTitle : public TDataDialog {
  Q_OBJECT
 public:
  explicit TdlgTitle(const TDataContext& context, QWidget* parent = nullptr);
  QLineEdit* TitleEdit() const { return FText; }

 protected:
  void LoadValues() override;
  void StoreValues() override;
  bool ChecksOnDeactivate() const override { return false; }

 private:
  QLineEdit* FText;
};

// "Factor of Safety (F.S.)": the factors on side friction and base capacity.
class TfrmSafetyFactor : public TDataDialog {
  Q_OBJECT
 public:
  explicit TfrmSafetyFactor(const TDataContext& context, QWidget* parent = nullptr);

 protected:
  void LoadValues() override;
  void StoreValues() override;
};

// "Water Table": the depth of the water table.
class TfrmWaterDepth : public TDataDialog {
  Q_OBJECT
 public:
  explicit TfrmWaterDepth(const TDataContext& context, QWidget* parent = nullptr);

 protected:
  void LoadValues() override;
  void StoreValues() override;
};

// The dialog of the design control: the proposed shaft length, or the design
// load the shaft must carry, each with the type of loading and the side
// reduction factor for uplift. Its caption names which of the two it asks.
class TLoadingDialog : public TDataDialog {
  Q_OBJECT
 public:
  enum class TGiven { ShaftLength, DesignLoad };
  TLoadingDialog(const TDataContext& context, TGiven given, QWidget* parent = nullptr);

  QRadioButton* Compression() const { return FCompression; }
  QRadioButton* Uplift() const { return FUplift; }
  TDataEdit* ValueField() const { return FValue; }
  TDataEdit* ReductionField() const { return FReduction; }

 protected:
  void LoadValues() override;
  void StoreValues() override;
  // Refuses to close while the project's choice is this dialog's value and it
  // is 0 with the other one given: the choice would be undone on saving.
  bool MayClose() override;

 private:
  // Enables the reduction field as the loading type asks (shaft length only).
  void LoadingClick();

  TGiven FGiven;
  TDataEdit* FValue;
  TDataEdit* FReduction;
  QRadioButton* FCompression;
  QRadioButton* FUplift;
};

// "Control Options": the text editor, the output increment and the end
// bearing in sands. Changes here do not count as changes of the project.
class TDlgOptions : public TDataDialog {
  Q_OBJECT
 public:
  // editorPath is the program's setting the text box edits.
  TDlgOptions(const TDataContext& context, std::string& editorPath, QWidget* parent = nullptr);

  QLineEdit* EditorEdit() const { return FEditor; }
  QRadioButton* Interpolated() const { return FInterpolated; }
  QRadioButton* Maximum() const { return FMaximum; }
  TDataEdit* IncrementField() const { return FFields.front(); }

 protected:
  void LoadValues() override;
  void StoreValues() override;
  bool ChecksOnDeactivate() const override { return false; }
  bool MarksModified() const override { return false; }

 private:
  void BtnBrowseClick();

  std::string& FEditorPath;
  QLineEdit* FEditor;
  QRadioButton* FInterpolated;
  QRadioButton* FMaximum;
};

}  // namespace vardo
