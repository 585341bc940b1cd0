// The data dialogs inside the main window: values loaded on activation and
// stored on deactivation, the shaft length / design load exclusivity, the
// loading type, the limits of the shaft fields, the relabelling and
// conversion on a unit switch, and the control options.
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRadioButton>

#include "app/gui/data_edit_widget.h"
#include "app/gui/data_windows.h"
#include "app/gui/dialogs/scalar_dialogs.h"
#include "app/gui/dialogs/shaft_dialog.h"
#include "app/gui/entry_messages.h"
#include "data_windows_fixture.h"

namespace vardo::guitest {
namespace {

class DataDialogsTest : public DataWindowsTest {
 protected:

  // Opens a dialog through its menu item and returns it, loaded and active.
  template <class Dialog>
  Dialog* Open(const char* item, const char* name) {
    Action(item)->trigger();
    // A closed window goes at the next event loop: look for the open one.
    Dialog* dialog = nullptr;
    for (QMdiSubWindow* sub : window->MdiArea()->subWindowList())
      if (sub->widget() && sub->widget()->objectName() == name) dialog = qobject_cast<Dialog*>(sub->widget());
    if (dialog == nullptr) {
      ADD_FAILURE() << item;
      return nullptr;
    }
    // The offscreen platform does not activate a new child window by itself.
    window->MdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(dialog->parentWidget()));
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->MdiArea()->activeSubWindow() &&
                                             window->MdiArea()->activeSubWindow()->widget() == dialog; },
                                2000));
    return dialog;
  }
  // Types text into a field as the user does, replacing what it shows.
  static void Type(TDataEdit* field, const QString& text) {
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, text);
  }
  static std::vector<TDataEdit*> Fields(QWidget* dialog) {
    std::vector<TDataEdit*> fields;
    for (TDataEdit* field : dialog->findChildren<TDataEdit*>()) fields.push_back(field);
    return fields;
  }
};

TEST_F(DataDialogsTest, ShaftLengthAndDesignLoadExcludeEachOther) {
  auto* length = Open<TLoadingDialog>("ShaftLength", "frmPenetration");
  Type(length->ValueField(), "40");
  auto* load = Open<TLoadingDialog>("ShaftLoad", "frmDesignLoad");  // closes the length dialog, storing it
  EXPECT_EQ(window->Project().FShaftLength, 40);
  EXPECT_EQ(window->Project().FDesignControl, 1);
  Type(load->ValueField(), "0");
  ASSERT_TRUE(window->CommitActiveChild());
  EXPECT_EQ(window->Project().FShaftLength, 40);  // a load of 0 leaves the length
  Type(load->ValueField(), "100");
  ASSERT_TRUE(window->CommitActiveChild());
  EXPECT_EQ(window->Project().FDesignLoad, 100);
  EXPECT_EQ(window->Project().FShaftLength, 0);
  EXPECT_TRUE(window->Tables().IsModified());
}

TEST_F(DataDialogsTest, CompressionStoresTheUpliftFactorOneAndDisablesTheReduction) {
  window->Project().FLoadingType = 2;
  window->Project().FUpliftFactor = 0.7L;
  auto* length = Open<TLoadingDialog>("ShaftLength", "frmPenetration");
  EXPECT_TRUE(length->Uplift()->isChecked());
  EXPECT_EQ(length->ReductionField()->Number(), 0.7L);
  EXPECT_TRUE(length->ReductionField()->isEnabled());
  length->Compression()->click();
  EXPECT_FALSE(length->ReductionField()->isEnabled());
  EXPECT_FALSE(length->ReductionField()->EditLabel()->isEnabled());
  ASSERT_TRUE(window->CommitActiveChild());
  EXPECT_EQ(window->Project().FLoadingType, 1);
  EXPECT_EQ(window->Project().FUpliftFactor, 1);
  // Uplift again, with a factor typed: both stored.
  length->Uplift()->click();
  Type(length->ReductionField(), "0.6");
  ASSERT_TRUE(window->CommitActiveChild());
  EXPECT_EQ(window->Project().FLoadingType, 2);
  EXPECT_EQ(window->Project().FUpliftFactor, 0.6L);
}

TEST_F(DataDialogsTest, MinimumDiameterAboveThirtyIsRefusedAndNothingStored) {
  auto* shaft = Open<TfrmShaftpeneta>("DataShaft", "frmShaftpeneta");
  TDataEdit* minimum = Fields(shaft)[0];
  long double before = window->Project().FShaft[kShaftMinDiameter];
  Type(minimum, "35");
  EXPECT_FALSE(window->CommitActiveChild());
  ASSERT_FALSE(dialogs.messages.empty());
  EXPECT_EQ(dialogs.messages.back(), "Entry must be less than or equal to 30");
  EXPECT_EQ(minimum->text(), "30");
  EXPECT_EQ(window->Project().FShaft[kShaftMinDiameter], before);
  // The limit now shown is valid and is stored.
  ASSERT_TRUE(window->CommitActiveChild());
  EXPECT_EQ(window->Project().FShaft[kShaftMinDiameter], 30);
}

TEST_F(DataDialogsTest, AnInvalidEntryKeepsTheDialogOpen) {
  auto* water = Open<TfrmWaterDepth>("DataWaterTable", "frmWaterDepth");
  Type(Fields(water)[0], "abc");
  QMdiSubWindow* sub = window->MdiArea()->activeSubWindow();
  sub->close();
  EXPECT_TRUE(sub->isVisible());
  EXPECT_NE(window->findChild<TfrmWaterDepth*>(), nullptr);
  Type(Fields(water)[0], "12/2");
  sub->close();
  EXPECT_TRUE(QTest::qWaitFor([this] { return window->findChild<TfrmWaterDepth*>() == nullptr; }, 2000));
  EXPECT_EQ(window->Project().FWaterDepth, 6);
}

TEST_F(DataDialogsTest, UnitSwitchRelabelsAndConvertsTheOpenShaftDialog) {
  window->Project().FShaft[kShaftMinDiameter] = 10;
  auto* shaft = Open<TfrmShaftpeneta>("DataShaft", "frmShaftpeneta");
  std::vector<TDataEdit*> fields = Fields(shaft);
  EXPECT_EQ(fields[0]->EditLabel()->text(), "Minimum Shaft Diameter, B, to be Considered (ft)");
  EXPECT_EQ(fields[6]->EditLabel()->text(),
            QString::fromUtf8("&Modulus of Elasticity of Drilled Shaft  (lbs/in\u00B2)"));
  EXPECT_EQ(fields[0]->text(), "10");
  Action("UnitsSI")->trigger();
  EXPECT_EQ(fields[0]->EditLabel()->text(), "Minimum Shaft Diameter, B, to be Considered (m)");
  EXPECT_EQ(fields[6]->EditLabel()->text(),
            QString::fromUtf8("&Modulus of Elasticity of Drilled Shaft  (kN/m\u00B2)"));
  // 10 ft = 3.048 m, shown at once.
  EXPECT_NEAR(static_cast<double>(fields[0]->Number()), 3.048, 1e-9);
}

TEST_F(DataDialogsTest, OptionsWithAnUnevaluableIncrementStoreOnlyTheEditorPath) {
  window->Project().FOutputIncrement = 2;
  window->Project().FSandEndBearing = 1;
  window->Tables().SetModified(false);
  auto* options = Open<TDlgOptions>("DataOptions", "DlgOptions");
  EXPECT_TRUE(options->Interpolated()->isChecked());
  options->EditorEdit()->setText("/usr/bin/vi");
  QTest::mouseClick(options->Maximum(), Qt::LeftButton);
  options->IncrementField()->setText("2+");
  options->IncrementField()->Model().SetText("2+");
  EXPECT_FALSE(window->CommitActiveChild());
  EXPECT_EQ(window->Settings().editorPath, "/usr/bin/vi");
  EXPECT_EQ(window->Project().FOutputIncrement, 2);
  EXPECT_EQ(window->Project().FSandEndBearing, 1);
  Type(options->IncrementField(), "5");
  ASSERT_TRUE(window->CommitActiveChild());
  EXPECT_EQ(window->Project().FOutputIncrement, 5);
  EXPECT_EQ(window->Project().FSandEndBearing, 0);
  EXPECT_FALSE(window->Tables().IsModified());  // options are no change of the project
}

TEST_F(DataDialogsTest, TitleDialogHoldsEightyCharactersAndMarksAChange) {
  window->Tables().SetModified(false);
  auto* title = Open<TdlgTitle>("DataTitle", "dlgTitle");
  EXPECT_EQ(title->TitleEdit()->text().toStdString(), window->Project().FTitle);
  title->TitleEdit()->setFocus();
  title->TitleEdit()->selectAll();
  QTest::keyClicks(title->TitleEdit(), QString(90, 'x'));
  QTest::keyClick(title->TitleEdit(), Qt::Key_Return);
  ASSERT_TRUE(window->CommitActiveChild());
  EXPECT_EQ(window->Project().FTitle, std::string(80, 'x'));
  EXPECT_TRUE(window->Tables().IsModified());
}

}  // namespace
}  // namespace vardo::guitest
