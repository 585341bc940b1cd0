// The numeric entry field widget: the exit check on Enter and on leaving the
// field, its messages, the focus kept on a bad entry, the operator keys over
// a selected value, and the label with caption and unit.
#include <QLabel>
#include <QVBoxLayout>

#include <functional>

#include "app/gui/data_edit_widget.h"
#include "app/gui/entry_messages.h"
#include "gui_test_support.h"

namespace vardo::guitest {
namespace {

class DataEditTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto* layout = new QVBoxLayout(&form);
    label = new QLabel(&form);
    field = new TDataEdit(&dialogs, &form);
    other = new QLineEdit(&form);
    field->SetEditLabel(label);
    layout->addWidget(label);
    layout->addWidget(field);
    layout->addWidget(other);
    form.show();
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    field->setFocus();
  }

  // Replaces the field's text by typing it.
  void Type(const QString& text) {
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, text);
  }

  FakeDialogs dialogs;
  QWidget form;
  QLabel* label = nullptr;
  TDataEdit* field = nullptr;
  QLineEdit* other = nullptr;
};

struct IntegerCase {
  const char* entry;
  const char* message;
};

TEST_F(DataEditTest, IntegerOnlyFieldRefusesFractionsAndTextOnEnter) {
  field->Model().SetIntegerOnly(true);
  for (IntegerCase c : {IntegerCase{"2.5", "Entry must be an integer."},
                        IntegerCase{"abc", "Entry must be a valid integer."}}) {
    SCOPED_TRACE(c.entry);
    dialogs.messages.clear();
    Type(c.entry);
    QTest::keyClick(field, Qt::Key_Return);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0], c.message);
    EXPECT_FALSE(field->Model().Valid());
    EXPECT_EQ(field->text(), c.entry);          // the entry stays for correcting
    EXPECT_EQ(field->selectedText(), c.entry);  // Enter selects the whole text
  }
  Type("7");
  QTest::keyClick(field, Qt::Key_Return);
  EXPECT_TRUE(field->Model().Valid());
  EXPECT_EQ(field->Number(), 7);
}

TEST_F(DataEditTest, LeavingWithAValueAboveTheLimitSetsTheLimitAndKeepsTheFocus) {
  field->Model().SetMaxVal(30);
  Type("45");
  other->setFocus(Qt::TabFocusReason);
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0], "Entry must be less than or equal to 30");
  EXPECT_EQ(field->text(), "30");
  ASSERT_TRUE(QTest::qWaitFor([this] { return field->hasFocus(); }, 2000));
  // A valid entry lets the user go, with the value in its display form.
  Type("12*0.5");
  other->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(field->text(), "6");
  EXPECT_TRUE(other->hasFocus());
}

TEST_F(DataEditTest, AnOperatorTypedOverTheSelectedValueExtendsIt) {
  Type("2");
  field->selectAll();
  QTest::keyClicks(field, "*3");
  EXPECT_EQ(field->text(), "2*3");
  QTest::keyClick(field, Qt::Key_Return);
  EXPECT_EQ(field->text(), "6");
  EXPECT_EQ(field->Number(), 6);
  // A digit over the selection replaces it as usual.
  field->selectAll();
  QTest::keyClicks(field, "4");
  EXPECT_EQ(field->text(), "4");
}

TEST_F(DataEditTest, ASignTypedOverTheSelectedValueReplacesIt) {
  // The shown 3 selected, by Enter or by Ctrl+A, then "-2" typed: the field
  // holds -2, not 3-2 (which the evaluator would quietly take as 1).
  struct Selecting {
    const char* how;
    std::function<void()> select;
  };
  for (const Selecting& s :
       {Selecting{"Enter", [this] { QTest::keyClick(field, Qt::Key_Return); }},
        Selecting{"Ctrl+A", [this] { QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier); }},
        Selecting{"Shift+Home", [this] {
                    QTest::keyClick(field, Qt::Key_End);
                    QTest::keyClick(field, Qt::Key_Home, Qt::ShiftModifier);
                  }}}) {
    SCOPED_TRACE(s.how);
    Type("3");
    QTest::keyClick(field, Qt::Key_Return);
    s.select();
    ASSERT_EQ(field->selectedText(), "3");
    QTest::keyClicks(field, "-2");
    EXPECT_EQ(field->text(), "-2");
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(field->Number(), -2);
  }
  EXPECT_TRUE(dialogs.messages.empty());
  // With the caret after the value, the minus is a subtraction as typed.
  Type("3");
  QTest::keyClick(field, Qt::Key_End);
  QTest::keyClicks(field, "-2");
  QTest::keyClick(field, Qt::Key_Return);
  EXPECT_EQ(field->Number(), 1);
}

TEST_F(DataEditTest, LabelShowsCaptionAndUnitAndFollowsTheEnabledState) {
  field->SetCaption("&Depth of water table");
  field->SetUnitsString("L2");
  EXPECT_EQ(label->text(), "&Depth of water table (ft)");
  field->SetUnits(2);
  EXPECT_EQ(label->text(), "&Depth of water table (m)");
  EXPECT_EQ(label->buddy(), field);
  field->setEnabled(false);
  EXPECT_FALSE(label->isEnabled());
  field->setEnabled(true);
  EXPECT_TRUE(label->isEnabled());
}

TEST_F(DataEditTest, AnUnevaluableEntryShowsTheEvaluatorsMessageOnItsLines) {
  Type("5+");
  QTest::keyClick(field, Qt::Key_Return);
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_NE(dialogs.messages[0].find("Entry could not be evaluated:\n"), std::string::npos)
      << dialogs.messages[0];
  EXPECT_FALSE(field->Check());
}

}  // namespace
}  // namespace vardo::guitest
