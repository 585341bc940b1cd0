// The dialogs of the graph window (see graph_dialogs.h).
#include "app/gui/graph_dialogs.h"

#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <climits>
#include <cmath>

#include "app/gui/message_texts.h"

namespace vardo {
namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

QColor PaletteQColor(int position) {
  const TColor c = PaletteColor(position);
  return QColor(c.R, c.G, c.B);
}

}  // namespace

// --- Graph Caption ----------------------------------------------------------

TfrmGraphCaption::TfrmGraphCaption(const std::string& title, bool onTop, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint) {
  setObjectName("frmGraphCaption");
  setWindowTitle("Graph Caption");
  auto* layout = new QVBoxLayout(this);
  // SetFixedSize makes the dialog follow its layout's size hint, so the user cannot resize it and
  // it grows with a long caption only up to what the layout asks for.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  layout->addWidget(new QLabel("Enter Graph Caption"));
  edtCaption = new QLineEdit(Q(title));
  edtCaption->setObjectName("edtCaption");
  edtCaption->setMinimumWidth(320);
  layout->addWidget(edtCaption);
  auto* group = new QGroupBox("Caption Location");
  auto* radios = new QHBoxLayout(group);
  rbTop = new QRadioButton("Top");
  rbTop->setObjectName("rbTop");
  rbBottom = new QRadioButton("Bottom");
  rbBottom->setObjectName("rbBottom");
  (onTop ? rbTop : rbBottom)->setChecked(true);
  // Both buttons end up as children of the group box, so Qt's auto-exclusivity keeps exactly one
  // of them checked after the choice made above.
  radios->addWidget(rbTop);
  radios->addWidget(rbBottom);
  radios->addStretch();
  layout->addWidget(group);
  auto* ok = new QPushButton("&OK");
  ok->setDefault(true);
  // OK is the only button; the caller reads Title and OnTop however the dialog was closed.
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addStretch();
  layout->addLayout(buttons);
}

// Reads the edit field at call time, so the text is whatever was typed before the dialog closed.
std::string TfrmGraphCaption::Title() const { return edtCaption->text().toStdString(); }
// True only when Top is checked; Bottom being checked gives false.
bool TfrmGraphCaption::OnTop() const { return rbTop->isChecked(); }

// --- Legend -------------------------------------------------------------------

TfrmLineNames::TfrmLineNames(std::vector<std::string> names, QWidget* parent)
    : QDialog(parent), FNames(std::move(names)) {
  setObjectName("frmLineNames");
  setWindowTitle("Legend");
  FSelectLabel = new QLabel("Select line to modify:", this);
  lbLines = new QListWidget(this);
  lbLines->setObjectName("lbLines");
  // The list rows follow FNames in order, so a row number is also the index into FNames used by
  // SelectEntry and ApplyEdit.
  for (const std::string& name : FNames) lbLines->addItem(Q(name));
  FTypeLabel = new QLabel("Type new legend below:", this);
  edLine = new QLineEdit(this);
  edLine->setObjectName("edLine");
  // The filter catches the field losing focus, so clicking elsewhere applies the typed text like
  // Enter does.
  edLine->installEventFilter(this);
  FOk = new QPushButton("&OK", this);
  FCancel = new QPushButton("&Cancel", this);
  // OK first applies a pending edit, so a text typed but not confirmed with Enter is kept; an
  // empty text is put back by ApplyEdit and the dialog still closes.
  connect(FOk, &QPushButton::clicked, this, [this] {
    ApplyEdit();
    accept();
  });
  connect(FCancel, &QPushButton::clicked, this, &QDialog::reject);
  // Moving the current row loads that entry's stored text into the edit field.
  connect(lbLines, &QListWidget::currentRowChanged, this, &TfrmLineNames::SelectEntry);
  connect(lbLines, &QListWidget::itemDoubleClicked, this,
          [this](QListWidgetItem* item) { SelectEntry(lbLines->row(item)); });
  connect(edLine, &QLineEdit::returnPressed, this, &TfrmLineNames::ApplyEdit);
  setMinimumSize(195, 167);
  resize(340, 320);
  // Setting row 0 fires currentRowChanged, so the field opens with the first name; with no names
  // the current row stays -1 and ApplyEdit does nothing.
  if (!FNames.empty()) lbLines->setCurrentRow(0);
}

void TfrmLineNames::SelectEntry(int row) {
  // Row is -1 when the list has no current item; out-of-range rows are ignored.
  if (row < 0 || row >= static_cast<int>(FNames.size())) return;
  edLine->setText(Q(FNames[static_cast<std::size_t>(row)]));
  QPalette colours = edLine->palette();
  // The text is drawn in the palette colour of the row, e.g. row 2 in PaletteColor(2).
  colours.setColor(QPalette::Text, PaletteQColor(row));
  edLine->setPalette(colours);
}

void TfrmLineNames::ApplyEdit() {
  // Applies to the list's current row, not to the row the field was last loaded from.
  const int row = lbLines->currentRow();
  if (row < 0 || row >= static_cast<int>(FNames.size())) return;
  const QString text = edLine->text();
  // Only a text with no characters at all is refused; a text of spaces is stored as typed.
  if (text.isEmpty()) {
    QMessageBox::information(this, windowTitle(), kLineNeedsName);
    // Puts the stored name back into the field, so the refused empty text is not left there.
    edLine->setText(Q(FNames[static_cast<std::size_t>(row)]));
    return;
  }
  // Updating both FNames and the list item keeps what Names returns and what the list shows the
  // same.
  FNames[static_cast<std::size_t>(row)] = text.toStdString();
  lbLines->item(row)->setText(text);
}

bool TfrmLineNames::eventFilter(QObject* watched, QEvent* event) {
  // Leaving the edit field applies its text like Enter does.
  if (watched == edLine && event->type() == QEvent::FocusOut) ApplyEdit();
  // ApplyEdit runs alongside the normal handling; whether the event is consumed is left to
  // QDialog's filter.
  return QDialog::eventFilter(watched, event);
}

void TfrmLineNames::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  // Widgets are placed by hand with a 10-pixel margin on each side: at a width of 340, w is 320.
  const int w = width() - 20;
  const int labelH = FSelectLabel->sizeHint().height();
  const int editH = edLine->sizeHint().height();
  const int buttonH = FOk->sizeHint().height();
  const int buttonW = std::max(FOk->sizeHint().width(), FCancel->sizeHint().width());
  FSelectLabel->setGeometry(10, 8, w, labelH);
  // geometry().bottom() is the last pixel row of the label, so +1 is the row below it and +5 is
  // the gap.
  const int listTop = FSelectLabel->geometry().bottom() + 1 + 5;
  // The list takes whatever height the two labels, the edit field, the buttons and 40 pixels of
  // gaps leave, but never less than 20. For example, at height 320 with labelH 16, editH 22 and
  // buttonH 30, the list is 320-32-22-30-40 = 196 pixels high.
  const int listH = std::max(20, height() - 2 * labelH - editH - buttonH - 40);
  lbLines->setGeometry(10, listTop, w, listH);
  FTypeLabel->setGeometry(10, listTop + listH + 5, w, labelH);
  edLine->setGeometry(10, FTypeLabel->geometry().bottom() + 1 + 5, w, editH);
  const int buttonTop = edLine->geometry().bottom() + 1 + 5;
  // Both buttons get the wider of the two size hints; OK sits 20 pixels from the left edge and
  // Cancel 20 pixels from the right.
  FOk->setGeometry(20, buttonTop, buttonW, buttonH);
  FCancel->setGeometry(width() - 20 - buttonW, buttonTop, buttonW, buttonH);
}

// --- Active Curves ------------------------------------------------------------

TfrmActiveLines::TfrmActiveLines(const std::vector<std::string>& names, const std::vector<bool>& active,
                                 QWidget* parent)
    : QDialog(parent), FNames(names), FActive(active) {
  setObjectName("frmActiveLines");
  setWindowTitle("Active Curves");
  FSelectLabel = new QLabel("Select Curve to Active/Desactive", this);
  FActiveLabel = new QLabel("Active :", this);
  FCurveLabel = new QLabel("Curve", this);
  lbLines = new QListWidget(this);
  lbLines->setObjectName("lbLines");
  // Extended selection lets Ctrl and Shift select several curves for ToggleSelected.
  lbLines->setSelectionMode(QAbstractItemView::ExtendedSelection);
  // Items are added empty and ShowItem writes their text; active must hold at least as many
  // entries as names, because ShowItem indexes both.
  for (std::size_t i = 0; i < FNames.size(); ++i) {
    lbLines->addItem(QString());
    ShowItem(static_cast<int>(i));
  }
  FToggle = new QPushButton("Activate/Desactivate Selected", this);
  FAll = new QPushButton("Activate All", this);
  FNone = new QPushButton("Desactivate All", this);
  FOk = new QPushButton("&OK", this);
  FCancel = new QPushButton("&Cancel", this);
  // Enter closes the dialog with OK.
  FOk->setDefault(true);
  connect(FToggle, &QPushButton::clicked, this, &TfrmActiveLines::ToggleSelected);
  connect(FAll, &QPushButton::clicked, this, [this] { SetAll(true); });
  connect(FNone, &QPushButton::clicked, this, [this] { SetAll(false); });
  connect(FOk, &QPushButton::clicked, this, &QDialog::accept);
  connect(FCancel, &QPushButton::clicked, this, &QDialog::reject);
  // A double click toggles only the clicked curve, whatever else is selected.
  connect(lbLines, &QListWidget::itemDoubleClicked, this,
          [this](QListWidgetItem* item) { Toggle(lbLines->row(item)); });
  setMinimumSize(190, 234);
  resize(320, 420);
}

void TfrmActiveLines::ShowItem(int row) {
  const auto i = static_cast<std::size_t>(row);
  // " yes :" and " no  :" have the same number of characters, so an active curve A reads " yes :
  // A" and an inactive one " no  :   A".
  lbLines->item(row)->setText(QString(FActive[i] ? " yes :" : " no  :") + "   " + Q(FNames[i]));
}

void TfrmActiveLines::Toggle(int row) {
  // Rows outside the list are ignored, which covers row() returning -1.
  if (row < 0 || row >= static_cast<int>(FActive.size())) return;
  FActive[static_cast<std::size_t>(row)] = !FActive[static_cast<std::size_t>(row)];
  ShowItem(row);
}

// The dialog's own state FActive changes here; the graph is only changed by the caller, after the
// dialog is accepted.
void TfrmActiveLines::ToggleSelected() {
  const QList<QListWidgetItem*> selected = lbLines->selectedItems();
  // With a single selected item, the current row is toggled rather than that item.
  if (selected.size() == 1) {
    Toggle(lbLines->currentRow());
    return;
  }
  // With several items selected, each is toggled once through its own row; with none selected,
  // nothing changes.
  for (QListWidgetItem* item : selected) Toggle(lbLines->row(item));
}

void TfrmActiveLines::SetAll(bool active) {
  // Each item's text is rewritten, so the yes/no column follows the new state.
  for (std::size_t i = 0; i < FActive.size(); ++i) {
    FActive[i] = active;
    ShowItem(static_cast<int>(i));
  }
}

void TfrmActiveLines::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  const int w = width() - 20;
  const int labelH = FSelectLabel->sizeHint().height();
  const int buttonH = FOk->sizeHint().height();
  FSelectLabel->setGeometry(10, 8, w, labelH);
  // The two column headings sit 4 pixels below the instruction label.
  const int columnTop = FSelectLabel->geometry().bottom() + 1 + 4;
  FActiveLabel->setGeometry(12, columnTop, FActiveLabel->sizeHint().width(), labelH);
  // The curve column starts where the item text's name starts.
  const int nameAt = std::max(12 + lbLines->fontMetrics().horizontalAdvance(" yes :   "),
                              FActiveLabel->geometry().right() + 12);
  FCurveLabel->setGeometry(nameAt, columnTop, FCurveLabel->sizeHint().width(), labelH);
  const int listTop = columnTop + labelH + 10;
  // The list takes the height left after the 8-pixel top margin, two label rows, three button rows
  // and 50 pixels of gaps, and never less than 20. For example, at height 420 with labelH 16 and
  // buttonH 30, the list is 420-8-32-90-50 = 240 pixels high.
  const int listH = std::max(20, height() - 8 - labelH - labelH - 3 * buttonH - 50);
  lbLines->setGeometry(10, listTop, w, listH);
  const int toggleTop = listTop + listH + 10;
  // The toggle button keeps its natural width unless that is wider than the window less 30 pixels.
  FToggle->setGeometry(15, toggleTop, std::min(FToggle->sizeHint().width(), width() - 30), buttonH);
  const int allTop = toggleTop + buttonH + 10;
  // Activate All and Desactivate All each get at most half of the inner width: at a width of 320
  // that is 145 pixels. The first is placed on the left and the second right-aligned.
  const int half = (width() - 30) / 2;
  FAll->setGeometry(10, allTop, std::min(FAll->sizeHint().width(), half), buttonH);
  const int noneW = std::min(FNone->sizeHint().width(), half);
  FNone->setGeometry(width() - 10 - noneW, allTop, noneW, buttonH);
  const int okTop = allTop + buttonH + 10;
  // OK and Cancel share the wider of their two widths and sit 20 pixels in from either edge.
  const int buttonW = std::max(FOk->sizeHint().width(), FCancel->sizeHint().width());
  FOk->setGeometry(20, okTop, buttonW, buttonH);
  FCancel->setGeometry(width() - 20 - buttonW, okTop, buttonW, buttonH);
}

// --- Save Attributes ------------------------------------------------------------

TdlgFormat::TdlgFormat(QWidget* parent, const gui::TPlotSize& initial)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint) {
  // With CustomizeWindowHint and only WindowTitleHint, the frame shows a title but none of the
  // default buttons, so the dialog is closed through OK, Cancel or Escape.
  setObjectName("dlgFormat");
  setWindowTitle("Save Attributes");
  auto* layout = new QVBoxLayout(this);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  auto* form = new QFormLayout;
  // The default QLocale is used to show the sizes and again in ReadEntries to read them, so the
  // user's decimal separator appears in both places.
  const QLocale locale;
  // Each row is a line edit at most 90 pixels wide with an optional unit label. The "&" in the
  // caption plus setBuddy lets Alt+letter move the focus to the edit.
  auto field = [&](const QString& label, const QString& value, const char* name, const QString& unit) {
    auto* edit = new QLineEdit(value);
    edit->setObjectName(name);
    edit->setMaximumWidth(90);
    auto* row = new QHBoxLayout;
    row->addWidget(edit);
    if (!unit.isEmpty()) row->addWidget(new QLabel(unit));
    row->addStretch();
    auto* caption = new QLabel(label);
    caption->setBuddy(edit);
    form->addRow(caption, row);
    return edit;
  };
  // A whole number shows one decimal, e.g. 6 becomes "6.0" in a locale that uses "."; other values
  // show up to 6 significant digits, e.g. 6.6666667 becomes "6.66667".
  auto inches = [&](double v) {
    return v == std::floor(v) ? locale.toString(v, 'f', 1) : locale.toString(v, 'g', 6);
  };
  FHeight = field("&Height (in)", inches(initial.HeightInches), "Height", "in");
  FWidth = field("&Width (in)", inches(initial.WidthInches), "Width", "in");
  // Pixels per inch is an int and is shown with QString::number, without locale group separators.
  FPpi = field("&Pixels Per Inch", QString::number(initial.Ppi), "PixelsPerInch", QString());
  layout->addLayout(form);
  // The colour depth is offered but the image keeps every colour of the
  // graph (24-bit colour), which is what the selected choice says.
  auto* colours = new QGroupBox("Colors");
  auto* radios = new QVBoxLayout(colours);
  for (const char* text :
       {"Black and White", "16 Colors", "256 Colors", "High Color (16 bit)", "True Color (24 bit)"}) {
    auto* radio = new QRadioButton(text);
    radio->setChecked(QString(text) == "True Color (24 bit)");
    radios->addWidget(radio);
  }
  layout->addWidget(colours);
  auto* buttons = new QHBoxLayout;
  auto* ok = new QPushButton("OK");
  ok->setDefault(true);
  auto* cancel = new QPushButton("Cancel");
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  layout->addLayout(buttons);
}

bool TdlgFormat::ReadEntries() {
  const QLocale locale;
  struct TEntry {
    QLineEdit* edit;
    double minimum;
    double maximum;
    bool integer;
    const char* name;
  };
  // The limits: height and width from 2 to 1e6 inches, and pixels per inch a whole number from 10
  // to INT_MAX.
  const TEntry entries[] = {{FHeight, 2.0, 1e6, false, "Height"},
                            {FWidth, 2.0, 1e6, false, "Width"},
                            {FPpi, 10, INT_MAX, true, "Pixels Per Inch"}};
  double values[3] = {};
  for (int i = 0; i < 3; ++i) {
    const TEntry& e = entries[i];
    bool ok = false;
    // Leading and trailing blanks are ignored.
    const QString text = e.edit->text().trimmed();
    // The user's locale is tried first.
    double v = e.integer ? static_cast<double>(locale.toLongLong(text, &ok)) : locale.toDouble(text, &ok);
    // A text the locale rejects is read again in the C format, with "." as the decimal point. An
    // integer entry such as "72.5" fails both reads and is reported.
    if (!ok) v = e.integer ? static_cast<double>(text.toLongLong(&ok)) : text.toDouble(&ok);
    // Entries are checked in the order height, width, pixels per inch, and only the first bad one
    // is reported.
    if (!ok || v < e.minimum || v > e.maximum) {
      const std::string message = common::fillText(kSizeOutOfRange,
                                                   {e.name, locale.toString(e.minimum).toStdString(),
                                                    locale.toString(e.maximum, 'g', 10).toStdString()});
      QMessageBox::information(this, windowTitle(), QString::fromStdString(message));
      // The bad entry gets the focus with its text selected, so the user can type over it at once.
      e.edit->setFocus();
      e.edit->selectAll();
      return false;
    }
    values[i] = v;
  }
  // FSize changes only when all three entries pass, so a failed check leaves the previous size.
  FSize.HeightInches = values[0];
  FSize.WidthInches = values[1];
  // After the range check, values[2] is a whole number within int's range, so the cast loses
  // nothing.
  FSize.Ppi = static_cast<int>(values[2]);
  return true;
}

void TdlgFormat::accept() {
  // OK and Enter both come here, so the dialog stays open while an entry is bad.
  if (ReadEntries()) QDialog::accept();
}

}  // namespace vardo
