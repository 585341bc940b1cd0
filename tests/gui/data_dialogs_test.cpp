// The data dialogs inside the main window: values loaded on activation and
// stored on deactivation, the shaft length / design load exclusivity, the
// loading type, the limits of the shaft fields, the relabelling and
// conversion on a unit switch, and the control options.
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QRadioButton>

#include <tuple>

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
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
          return window->MdiArea()->activeSubWindow() &&
                 window->MdiArea()->activeSubWindow()->widget() == dialog;
        },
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

// A value the project reader would refuse, typed into its field and the
// field left with Tab: the field says the limit in the reader's words and
// keeps the focus, and the project keeps its value.
struct RefusedEntry {
  const char* item;     // the Data menu item
  const char* dialog;   // the dialog's object name
  int field;            // the field, in tab order
  int units;            // the project's unit system
  const char* entry;    // as typed
  const char* message;  // as shown
};

TEST_F(DataDialogsTest, AValueTheProjectReaderRefusesIsRefusedWhereItIsTyped) {
  for (const RefusedEntry& c : {
           RefusedEntry{"DataShaft", "frmShaftpeneta", 0, 1, "-2",
                        "-2 is not allowed as the smallest stem diameter DSTART; allowed: at least 0.1 ft"},
           RefusedEntry{"DataShaft", "frmShaftpeneta", 0, 2, "0.02",
                        "0.02 is not allowed as the smallest stem diameter DSTART; allowed: at least 0.03 m"},
           RefusedEntry{"DataShaft", "frmShaftpeneta", 1, 1, "-3",
                        "-3 is not allowed as the largest stem diameter DIALIM; allowed: zero or more"},
           RefusedEntry{
               "DataShaft", "frmShaftpeneta", 6, 1, "0.5",
               "0.5 is not allowed as the shaft modulus Ec; allowed: at least 1 (lb/in2, or kN/m2 in SI)"},
           RefusedEntry{"ShaftLength", "frmPenetration", 0, 1, "-40",
                        "-40 is not allowed as the proposed length DGH; allowed: more than zero"},
           RefusedEntry{"ShaftLoad", "frmDesignLoad", 1, 1, "-0.5",
                        "-0.5 is not allowed as the uplift reduction factor; allowed: 0 to 1"},
           RefusedEntry{
               "DataSafetyFactor", "frmSafetyFactor", 1, 1, "-3",
               "-3 is not allowed as the factor of safety on base resistance FSB; allowed: at least 1"},
       }) {
    SCOPED_TRACE(c.entry);
    dialogs.messages.clear();
    window->Project().SetUnits(c.units);
    auto* dialog = Open<TDataDialog>(c.item, c.dialog);
    ASSERT_NE(dialog, nullptr);
    TDataEdit* field = Fields(dialog)[static_cast<std::size_t>(c.field)];
    const QString shown = field->text();
    const auto values = [this] {
      const TProgramData& p = window->Project();
      return std::tuple{p.FShaft, p.FShaftLength, p.FDesignLoad, p.FUpliftFactor, p.FSafetyBase};
    };
    const auto before = values();
    Type(field, c.entry);
    QTest::keyClick(field, Qt::Key_Tab);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0], c.message);
    EXPECT_TRUE(QTest::qWaitFor([field] { return field->hasFocus(); }, 2000));
    EXPECT_EQ(field->text(), c.entry);  // as typed, for correcting
    // Nothing is stored while the entry stands; the commit says why again.
    EXPECT_FALSE(window->CommitActiveChild());
    EXPECT_EQ(dialogs.messages, (std::vector<std::string>{c.message, c.message}));
    EXPECT_TRUE(values() == before);
    Type(field, shown);
    QTest::keyClick(field, Qt::Key_Tab);
    EXPECT_EQ(dialogs.messages.size(), 2u);
    EXPECT_TRUE(window->CommitActiveChild());
    window->MdiArea()->activeSubWindow()->close();
    QPointer<QWidget> closed(dialog);
    EXPECT_TRUE(QTest::qWaitFor([closed] { return closed.isNull(); }, 2000));
  }
}

TEST_F(DataDialogsTest, ADesignLoadOfZeroIsNotQuietlyTakenForTheOldShaftLength) {
  fs::path pier = dir.CopyExample("clay_sand.vrd", "pier.vrd");
  window->OpenFileName(QString::fromStdString(pier.string()), true);
  ASSERT_EQ(window->Project().FShaftLength, 60);
  const std::string saved = ReadText(pier);
  auto* load = Open<TLoadingDialog>("ShaftLoad", "frmDesignLoad");
  ASSERT_EQ(window->Project().FDesignControl, 1);
  Type(load->ValueField(), "0");
  QTest::keyClick(load->ValueField(), Qt::Key_Return);
  QMdiSubWindow* sub = window->MdiArea()->activeSubWindow();
  sub->close();
  const std::string told =
      "\"Specify the design load\" is chosen, but the design load is 0.\n"
      "Enter the load the shaft must carry, or choose \"Specify the shaft length\" (Data, Computation "
      "Methods) to analyse the proposed length of 60 ft.";
  ASSERT_EQ(dialogs.messages, std::vector<std::string>{told});
  EXPECT_TRUE(sub->isVisible());
  EXPECT_EQ(window->Project().FDesignControl, 1);  // the choice stays
  // Saving would write the old length: refused with the same words.
  QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(dialogs.messages, (std::vector<std::string>{told, told}));
  EXPECT_EQ(ReadText(pier), saved);
  // The user decides for the shaft length: the dialog gives way to it.
  Action("ShaftLength")->trigger();
  EXPECT_TRUE(
      QTest::qWaitFor([this] { return window->findChild<TLoadingDialog*>("frmDesignLoad") == nullptr; },
                      2000));
  EXPECT_EQ(window->Project().FDesignControl, 2);
  EXPECT_EQ(window->Project().FShaftLength, 60);
  // Or for a load: it is stored and replaces the length.
  load = Open<TLoadingDialog>("ShaftLoad", "frmDesignLoad");
  Type(load->ValueField(), "500");
  QTest::keyClick(load->ValueField(), Qt::Key_Return);
  window->MdiArea()->activeSubWindow()->close();
  EXPECT_TRUE(
      QTest::qWaitFor([this] { return window->findChild<TLoadingDialog*>("frmDesignLoad") == nullptr; },
                      2000));
  EXPECT_EQ(window->Project().FDesignLoad, 500);
  EXPECT_EQ(window->Project().FShaftLength, 0);
  EXPECT_EQ(dialogs.messages.size(), 2u);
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
