// The table editing window.
#include "app/gui/table_form.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QItemSelectionModel>
#include <QTimer>
#include <QVBoxLayout>

#include "app/core/errors.h"
#include "app/gui/entry_messages.h"
#include "app/gui/grid_table_model.h"
#include "app/gui/grid_view.h"
#include "app/gui/table_sizing.h"
#include "app/tables/column_types.h"

namespace vardo {

// The editing delegate of the grid: a line edit for typed cells, where
// Enter stores the entry and moves the cursor on, as the engineer types a
// column of values top to bottom; a combo box on every soil-type cell and a
// button on every layer-data cell, kept open over their cells.
class TTableFormDelegate : public QStyledItemDelegate {
 public:
  // The delegate is a child of the form and reads the form's model and FBadCell directly.
  TTableFormDelegate(TTableForm* form) : QStyledItemDelegate(form), FForm(form) {}

  // The model decides the editor: enumeration columns get a combo box, sub-table columns a button,
  // and all others the default line edit.
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override {
    TGridTableModel& model = *FForm->FModel;
    if (model.IsEnumeration(index.column())) {
      auto* combo = new QComboBox(parent);
      // The items are added in the column's order, so a combo index is the value that
      // setEditorData and setModelData exchange.
      for (const std::string& item : dynamic_cast<TEnumColumn&>(model.Column(index.column())).Items())
        combo->addItem(QString::fromStdString(item));
      // The chosen soil type replaces the layer's table: the grid is built
      // again once the combo box has finished its signal.
      connect(combo, &QComboBox::activated, FForm, [this, combo] {
        // commitData is a signal, emitted here from a const method through the cast. The view then
        // calls setModelData for this combo.
        emit const_cast<TTableFormDelegate*>(this)->commitData(combo);
        QPointer<TTableForm> form(FForm);
        // A zero-time timer defers the rebuild until after the combo's signal has returned. The
        // QPointer drops the call if the form was deleted in between.
        QTimer::singleShot(0, FForm, [form] {
          if (form) form->RefreshGrid();
        });
      });
      return combo;
    }
    if (model.IsSubTable(index.column())) {
      auto* button = new QPushButton(parent);
      // A persistent index follows the cell through row inserts and deletes, and turns invalid if
      // its row is removed.
      QPersistentModelIndex cell(index);
      connect(button, &QPushButton::clicked, FForm, [&model, cell] {
        // A click is ignored once the model has no table or the cell is gone.
        if (model.Table() == nullptr || !cell.isValid()) return;
        if (auto* sub = dynamic_cast<TTableColumn*>(&model.Column(cell.column())))
          sub->ButtonClick(cell.row());
      });
      return button;
    }
    return QStyledItemDelegate::createEditor(parent, option, index);
  }

  // A combo shows the EditRole value as its index, and a button shows the display text.
  void setEditorData(QWidget* editor, const QModelIndex& index) const override {
    if (auto* combo = qobject_cast<QComboBox*>(editor))
      combo->setCurrentIndex(index.data(Qt::EditRole).toInt());
    else if (auto* button = qobject_cast<QPushButton*>(editor))
      button->setText(index.data().toString());
    else
      QStyledItemDelegate::setEditorData(editor, index);
  }

  // A button stores nothing here: its column is edited through ButtonClick.
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
    if (auto* combo = qobject_cast<QComboBox*>(editor))
      model->setData(index, combo->currentIndex());
    else if (!qobject_cast<QPushButton*>(editor))
      QStyledItemDelegate::setModelData(editor, model, index);
  }

  bool eventFilter(QObject* object, QEvent* event) override {
    auto* editor = qobject_cast<QLineEdit*>(object);
    // Only line edits get the Enter and arrow handling below.
    if (editor == nullptr) return QObject::eventFilter(object, event);  // combo boxes and buttons work alone
    if (event->type() == QEvent::KeyPress) {
      int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        emit commitData(editor);
        emit closeEditor(editor, QAbstractItemDelegate::NoHint);
        // The check relies on a refusal having set FBadCell during the commit just emitted.
        if (FForm->FBadCell) return true;  // refused: the cursor stays
        QPointer<TTableForm> form(FForm);
        // The move waits until the editor has closed and the view has settled.
        QTimer::singleShot(0, FForm, [form] {
          if (form) form->EnterMove();
        });
        // Returning true keeps the view from handling Enter itself.
        return true;
      }
      if (key == Qt::Key_Up || key == Qt::Key_Down) {
        // Leaving the cell upwards or downwards stores the entry first; the
        // cursor moves only when the table took it.
        emit commitData(editor);
        emit closeEditor(editor, QAbstractItemDelegate::NoHint);
        if (FForm->FBadCell) return true;  // refused: the cursor stays
        QPointer<TTableForm> form(FForm);
        // Up gives -1 and Down +1. For example, Down in row 3 goes to row 4 if it exists.
        int step = key == Qt::Key_Up ? -1 : 1;
        QTimer::singleShot(0, FForm, [form, step] {
          if (form) form->StepMove(step);
        });
        return true;
      }
    }
    return QStyledItemDelegate::eventFilter(object, event);
  }

 private:
  TTableForm* FForm;
};

namespace {

// One twentieth of an inch in logical pixels, e.g. 96 / 20 = 4 at 96 dpi.
int MarginPixels(const QWidget* widget) { return widget->logicalDpiX() / 20; }

QPushButton* RowButton(const QString& text, const char* name, QWidget* parent) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(name);
  // The label's width plus 24 pixels of padding.
  button->setMinimumWidth(parent->fontMetrics().horizontalAdvance(text) + 24);
  return button;
}

}  // namespace

TTableForm::TTableForm(TGridTable& table, QMdiArea* area, TUserDialogs* messages)
    : FTable(&table), FArea(area), FMessages(messages) {
  setObjectName("TableForm");
  auto* layout = new QVBoxLayout(this);
  int m = MarginPixels(this);
  layout->setContentsMargins(m, m, m, m);
  layout->setSpacing(m);
  FModel = new TGridTableModel(FTable, this);
  // When the model refuses an entry, the message is shown and the bad cell is remembered. The
  // cursor is sent back once the current events are done.
  FModel->OnRefused = [this](int row, int col, const std::string& message) {
    // The cell shows what the table holds; the cursor goes back to it.
    ShowEntryMessage(this, FMessages, QString::fromStdString(message));
    FBadCell = std::pair{row, col};
    QTimer::singleShot(0, this, [this] { ReturnToBadCell(); });
  };
  FGrid = new TGridView(this);
  FGrid->setObjectName("Grid");
  FGrid->setModel(FModel);
  FGrid->setItemDelegate(new TTableFormDelegate(this));
  // Any key press starts editing, so typing over a cell replaces it.
  FGrid->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                         QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
  FGrid->setSelectionMode(QAbstractItemView::ContiguousSelection);
  FGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  FGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  FGrid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  FGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  FGrid->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  FGrid->verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
  FGrid->setCornerButtonEnabled(false);
  FGrid->horizontalHeader()->setHighlightSections(false);
  FGrid->verticalHeader()->setHighlightSections(false);
  // The form filters the grid's keys for copy, paste, Enter and space (see eventFilter).
  FGrid->installEventFilter(this);
  // The corner label is a child of the grid, laid over the place where the headers meet. It
  // ignores the mouse so clicks reach the grid.
  FTopLeft = new QLabel(FGrid);
  FTopLeft->setAlignment(Qt::AlignCenter);
  FTopLeft->setAttribute(Qt::WA_TransparentForMouseEvents);
  layout->addWidget(FGrid);
  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(m);
  FBtnAdd = RowButton("&Add Row", "BtnAdd", this);
  FBtnIns = RowButton("&Insert Row", "BtnIns", this);
  FBtnDel = RowButton("&Delete Row", "BtnDel", this);
  for (QPushButton* button : {FBtnAdd, FBtnIns, FBtnDel}) buttons->addWidget(button);
  buttons->addStretch();
  layout->addLayout(buttons);
  FComments = new QLabel(this);
  FComments->setObjectName("lblComments");
  FComments->setWordWrap(false);
  layout->addWidget(FComments);
  layout->addStretch();
  // A frame drag's release starts the timer. After 150 ms, SnapSize fits the window to whole rows
  // and columns.
  FSnapTimer = new QTimer(this);
  FSnapTimer->setSingleShot(true);
  FSnapTimer->setInterval(150);
  connect(FSnapTimer, &QTimer::timeout, this, [this] { SnapSize(); });

  connect(FBtnAdd, &QPushButton::clicked, this, [this] { AddRowClick(); });
  connect(FBtnIns, &QPushButton::clicked, this, [this] { InsertRowClick(); });
  connect(FBtnDel, &QPushButton::clicked, this, [this] { DeleteRowClick(); });
  // While a refusal is pending, any move of the cursor elsewhere is undone on the next pass of the
  // event loop.
  connect(FGrid->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& current) {
            if (FBadCell && (current.row() != FBadCell->first || current.column() != FBadCell->second))
              QTimer::singleShot(0, this, [this] { ReturnToBadCell(); });
          });
  // Keeps the corner label over the header corner while the grid scrolls sideways.
  connect(FGrid->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { PlaceTopLeft(); });

  // The table is padded to its minimum row count before the grid first reads it.
  FTable->SetRowCount(std::max(FTable->RowCount(), FTable->MinRows()));
  FComments->setText(QString::fromStdString(FTable->Comments));
  FComments->setVisible(!FTable->Comments.empty());
  // At most kMaxVisibleRows rows are shown at first; any further rows scroll.
  FVisibleRows = std::min(FTable->RowCount(), kMaxVisibleRows);
  // The table calls back for a single changed cell and when the whole grid must be rebuilt.
  FTable->AttachForm(
      this, [this](int col, int row) { CellChanged(col, row); }, [this] { RefreshGrid(); });
  RefreshGrid();
}

TTableForm::~TTableForm() {
  // Another form may have attached to the table since, so only this form's own link is removed.
  if (FTable != nullptr && FTable->Form() == this) FTable->DetachForm();
}

int TTableForm::ColumnIndex(int col) const { return FModel->ColumnIndex(col); }

bool TTableForm::HasControls(int col) const { return FModel->HasControls(col); }

void TTableForm::PlaceTopLeft() {
  FTopLeft->setGeometry(FGrid->frameWidth(), FGrid->frameWidth(), FGrid->verticalHeader()->width(),
                        FGrid->horizontalHeader()->height());
  FTopLeft->raise();
}

void TTableForm::RefreshGrid() {
  // A form that has forgotten its table does nothing.
  if (FTable == nullptr) return;
  TGridTable& table = *FTable;
  FVisibleRows = std::min(FVisibleRows, table.RowCount());
  int columns = table.VisibleColumnCount();
  // Zero means not yet set. A column count that has shrunk below the shown count clamps the shown
  // count to it.
  if (FVisibleCols == 0 || FVisibleCols > columns) FVisibleCols = columns;
  // The model answers from the table; the cursor stays where it was.
  const int row = FGrid->currentRow(), col = FGrid->currentColumn();
  FModel->TableChanged();
  // The cursor is kept only if there was one, clamped into the new size. For example, row 9 after
  // the table shrank to 5 rows becomes row 4.
  if (row >= 0 && col >= 0)
    FGrid->setCurrentCell(std::min(row, table.RowCount() - 1), std::min(col, columns - 1));
  FTopLeft->setText(QString::fromStdString(table.TopLeft));
  int ppi = logicalDpiX();
  TTextWidth measure = [this](const std::string& text) {
    return fontMetrics().horizontalAdvance(QString::fromStdString(text));
  };
  for (int v = 0; v < columns; ++v) {
    // A column takes its own width rule or its widest header line plus 12 pixels, whichever is
    // more.
    int width = table.VisibleColumns(v).GetWidth(measure, ppi);
    for (const QString& line : FModel->headerData(v, Qt::Horizontal).toString().split('\n'))
      width = std::max(width, fontMetrics().horizontalAdvance(line) + 12);
    FGrid->setColumnWidth(v, width);
    // Combo boxes and buttons stay open on every row of their columns.
    if (FModel->HasControls(v))
      for (int r = 0; r < table.RowCount(); ++r) FGrid->openPersistentEditor(FModel->index(r, v));
  }
  // The row buttons show only when the row count can vary. Add and Insert disable at MaxRows, and
  // Delete at the minimum.
  bool rowsVary = table.MinRows() != table.MaxRows;
  for (QPushButton* button : {FBtnAdd, FBtnIns, FBtnDel}) button->setVisible(rowsVary);
  FBtnAdd->setEnabled(table.RowCount() != table.MaxRows);
  FBtnIns->setEnabled(table.RowCount() != table.MaxRows);
  FBtnDel->setEnabled(table.MinRows() < table.RowCount());
  ArrangeControls();
}

void TTableForm::CellChanged(int col, int row) { FModel->CellChanged(col, row); }

// Sizes the grid to exactly FVisibleRows rows and FVisibleCols columns, with scroll bars when not
// all fit. It then shrinks the form and the sub window around the grid.
void TTableForm::ArrangeControls() {
  if (FTable == nullptr) return;
  FArranging = true;
  // The minimum height is cleared so that the size hint follows the current header text rather
  // than the last fixed height.
  FGrid->horizontalHeader()->setMinimumHeight(0);
  int headerHeight = FGrid->horizontalHeader()->sizeHint().height();
  FGrid->horizontalHeader()->setFixedHeight(headerHeight);
  int rowHeight = FGrid->verticalHeader()->defaultSectionSize();
  // The row header is wide enough for the corner text plus two spaces, and never narrower than a
  // third of an inch.
  FGrid->verticalHeader()->setMinimumWidth(
      std::max(fontMetrics().horizontalAdvance(QString::fromStdString(FTable->TopLeft) + "  "),
               logicalDpiX() / 3));
  int frame = 2 * FGrid->frameWidth();
  QHeaderView* rowNumbers = FGrid->verticalHeader();
  int width = std::max(rowNumbers->sizeHint().width(), rowNumbers->minimumWidth()) + frame;
  FVisibleCols = std::clamp(FVisibleCols, 1, std::max(FGrid->columnCount(), 1));
  int first = std::max(FGrid->columnAt(0), 0);
  // The span counts from the first shown column and moves left if it would run past the end. For
  // example, with 6 columns, 3 visible and the first at 5, it starts at 3.
  if (first + FVisibleCols > FGrid->columnCount()) first = std::max(FGrid->columnCount() - FVisibleCols, 0);
  for (int c = first; c < first + FVisibleCols && c < FGrid->columnCount(); ++c)
    width += FGrid->columnWidth(c);
  int shown = std::max(FVisibleRows, 1);
  // A scroll bar is added only when some rows or columns are hidden.
  if (shown < FGrid->rowCount()) width += FGrid->verticalScrollBar()->sizeHint().width();
  int height = headerHeight + rowHeight * shown + frame;
  if (FVisibleCols < FGrid->columnCount()) height += FGrid->horizontalScrollBar()->sizeHint().height();
  FGrid->setFixedSize(width, height);
  PlaceTopLeft();
  adjustSize();
  if (FSubWindow != nullptr) {
    FSubWindow->adjustSize();
    // SnapSize and eventFilter compare the window against this size to tell when the user has
    // dragged the frame.
    FArrangedSize = FSubWindow->size();
  }
  FArranging = false;
}

void TTableForm::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  PlaceTopLeft();
}

void TTableForm::SnapSize() {
  // The user has sized the window: settle on whole rows and columns.
  if (FTable == nullptr || FSubWindow == nullptr || FGrid->columnCount() == 0) return;
  const QSize now = FSubWindow->size();
  const int frame = 2 * FGrid->frameWidth();
  const bool vScroll = FVisibleRows < FGrid->rowCount();
  const bool hScroll = FVisibleCols < FGrid->columnCount();
  TGridMetrics grid;
  grid.colWidths.push_back(FGrid->verticalHeader()->width());
  for (int c = 0; c < FGrid->columnCount(); ++c) grid.colWidths.push_back(FGrid->columnWidth(c));
  grid.rowHeight = FGrid->verticalHeader()->defaultSectionSize();
  grid.fixedRows = 0;  // the header lines are one header band, added to the chrome
  grid.dataRows = FGrid->rowCount();
  grid.vScrollWidth = FGrid->verticalScrollBar()->sizeHint().width();
  grid.hScrollHeight = FGrid->horizontalScrollBar()->sizeHint().height();
  // The chrome is everything in the arranged window outside the grid's inner area. The header band
  // is counted as chrome because fixedRows is 0.
  grid.chromeWidth = FArrangedSize.width() - FGrid->width() + frame;
  grid.chromeHeight = FArrangedSize.height() - FGrid->height() + frame + FGrid->horizontalHeader()->height();
  grid.buttonsWidth = FBtnAdd->isVisible() ? FBtnDel->geometry().right() - FBtnAdd->geometry().left() : 0;
  // firstCol counts the row header as column 0, hence the +1.
  grid.firstCol = std::max(FGrid->columnAt(0), 0) + 1;
  grid.topRow = std::max(FGrid->rowAt(0), 0);
  grid.visibleCols = FVisibleCols;
  grid.visibleRows = FVisibleRows;
  (void)vScroll;
  (void)hScroll;
  bool widthChanged = now.width() != FArrangedSize.width();
  bool heightChanged = now.height() != FArrangedSize.height();
  if (!widthChanged && !heightChanged) return;
  // The dragged edge is inferred from which dimensions differ from the arranged size.
  TDragEdge edge = widthChanged && heightChanged ? TDragEdge::BottomRight
                   : widthChanged                ? TDragEdge::Right
                                                 : TDragEdge::Bottom;
  TSizeCandidate fit = SnapWindowSize(grid, now.width(), now.height(), edge);
  FVisibleRows = std::max(fit.visibleRows, 1);
  FVisibleCols = std::max(fit.visibleCols, 1);
  ArrangeControls();
  // The scroll is reset and then brought to the first column that SnapWindowSize chose. A first
  // column of 1 needs no scroll.
  FGrid->horizontalScrollBar()->setValue(0);
  if (fit.firstCol > 1)
    FGrid->scrollTo(FGrid->model()->index(std::max(fit.topRow, 0), fit.firstCol - 1),
                    QAbstractItemView::PositionAtTop);
}

// Returns false, with the cursor back on the cell, when the table refused the open editor's text.
// Returns true otherwise, or when there is no table.
bool TTableForm::StoreCurrentCell() {
  if (FTable == nullptr) return true;
  // An open editor hands its text to the model, which stores it.
  if (QWidget* editor = FGrid->findChild<QLineEdit*>(); editor && editor->isVisible())
    FGrid->itemDelegate()->setModelData(editor, FModel, FGrid->currentIndex());
  if (FBadCell) {
    // Refused: the cell shows what the table holds, the cursor goes back to it.
    ReturnToBadCell();
    return false;
  }
  return true;
}

void TTableForm::ReturnToBadCell() {
  if (!FBadCell) return;
  auto [row, col] = *FBadCell;
  // The cursor moves before FBadCell is cleared. The currentChanged handler then sees the bad cell
  // itself and schedules nothing.
  if (FGrid->currentRow() != row || FGrid->currentColumn() != col) FGrid->setCurrentCell(row, col);
  FGrid->setFocus();
  FBadCell.reset();  // the cell holds a valid value again: the cursor is free
}

void TTableForm::StepMove(int step) {
  // No step is taken while a refusal is pending. Past the first or last row, the cursor stays.
  if (FBadCell) return;
  int row = FGrid->currentRow() + step;
  if (row >= 0 && row < FGrid->rowCount()) FGrid->setCurrentCell(row, FGrid->currentColumn());
}

// Enter moves down the column. For example, in a grid of three columns where column 2 has
// controls, Enter on the last row of column 1 skips column 2 and lands on row 0 of column 0. If
// every column has controls, the cursor stays.
void TTableForm::EnterMove() {
  if (FBadCell || FTable == nullptr) return;
  int rows = FGrid->rowCount(), cols = FGrid->columnCount();
  int row = FGrid->currentRow(), col = FGrid->currentColumn();
  if (row < 0 || col < 0) return;
  if (row + 1 < rows) {
    FGrid->setCurrentCell(row + 1, col);
    return;
  }
  // From the last row on to the first row of the next column that takes
  // typed entries; after the last column back to the first.
  for (int step = 1; step <= cols; ++step) {
    int next = (col + step) % cols;
    if (!HasControls(next)) {
      FGrid->setCurrentCell(0, next);
      return;
    }
  }
}

// Watches both the sub window, for frame drags, and the grid, for keys.
bool TTableForm::eventFilter(QObject* watched, QEvent* event) {
  // The user lets go of the frame after dragging it: settle on whole rows
  // and columns shortly after.
  if (watched == FSubWindow && event->type() == QEvent::MouseButtonRelease &&
      FSubWindow->size() != FArrangedSize)
    FSnapTimer->start();
  if (watched == FGrid && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->matches(QKeySequence::Copy)) {
      CopyCells();
      return true;
    }
    if (key->matches(QKeySequence::Paste)) {
      PasteCells(QApplication::clipboard()->text());
      return true;
    }
    // Enter on the grid without an open editor moves the same way Enter in an editor does.
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      EnterMove();
      return true;
    }
    // The space bar works the control on the current cell from the keyboard:
    // it presses a layer-data button or opens a soil-type list.
    if (key->key() == Qt::Key_Space) {
      QWidget* control = FGrid->cellWidget(FGrid->currentRow(), FGrid->currentColumn());
      if (auto* button = qobject_cast<QPushButton*>(control)) {
        button->click();
        return true;
      }
      if (auto* combo = qobject_cast<QComboBox*>(control)) {
        combo->showPopup();
        return true;
      }
    }
  }
  return QWidget::eventFilter(watched, event);
}

// When every row is already shown, the shown rows grow by one row group, up to kMaxVisibleRows, so
// the new row appears without scrolling.
void TTableForm::AddRowClick() {
  if (FTable == nullptr) return;
  if (FVisibleRows == FTable->RowCount())
    FVisibleRows = std::min(FVisibleRows + FTable->RowGroup(), kMaxVisibleRows);
  FTable->AddRow();
  FTable->SetChanged(true);
  RefreshGrid();
  FGrid->scrollToBottom();
}

void TTableForm::InsertRowClick() {
  if (FTable == nullptr) return;
  int row = FGrid->currentRow();
  // Inserting needs a current row inside the table; otherwise an Exception is thrown.
  if (row < 0 || row >= FTable->RowCount()) throw Exception("Grid.Row not in valid range");
  FTable->SetChanged(true);
  if (FVisibleRows == FTable->RowCount())
    FVisibleRows = std::min(FVisibleRows + FTable->RowGroup(), kMaxVisibleRows);
  FTable->InsertRow(row);
  RefreshGrid();
}

void TTableForm::DeleteRowClick() {
  if (FTable == nullptr) return;
  int row = FGrid->currentRow();
  if (row < 0 || row >= FTable->RowCount()) throw Exception("Grid.Row not in valid range");
  FTable->SetChanged(true);
  // A pending refusal is dropped, since its row may be the one deleted.
  FBadCell.reset();
  FTable->DeleteRow(row);
  RefreshGrid();
}

// Copies the first selected range, or the current cell when nothing is selected, as tab-separated
// lines each ending in a newline. Sub-table cells are copied empty.
void TTableForm::CopyCells() {
  if (FTable == nullptr) return;
  const QItemSelection ranges = FGrid->selectionModel()->selection();
  const QItemSelectionRange range = ranges.isEmpty() ? QItemSelectionRange(FGrid->currentIndex())
                                                     : ranges.first();
  QStringList lines;
  for (int r = range.top(); r <= range.bottom(); ++r) {
    QStringList cells;
    for (int c = range.left(); c <= range.right(); ++c) {
      TColumn& column = FTable->VisibleColumns(c);
      cells << (dynamic_cast<TTableColumn*>(&column) ? QString() : QString::fromStdString(column.GetText(r)));
    }
    lines << cells.join('\t');
  }
  QApplication::clipboard()->setText(lines.join('\n') + '\n');
}

bool TTableForm::PasteCells(const QString& text) {
  // An open entry that the table refuses stops the paste.
  if (FTable == nullptr || !StoreCurrentCell()) return false;
  int top = std::max(FGrid->currentRow(), 0), left = std::max(FGrid->currentColumn(), 0);
  QString body = text;
  // Windows line ends are normalised and trailing newlines dropped, so a copy's final newline adds
  // no empty row. For example, "1\t2\n3\t4\n" gives two lines.
  body.replace("\r\n", "\n");
  while (body.endsWith('\n')) body.chop(1);
  const QStringList lines = body.split('\n');
  for (int i = 0; i < lines.size(); ++i) {
    int row = top + i;
    // Rows are added below the end of the table as needed, and the shown rows grow as in
    // AddRowClick. A MaxRows of 0 means no limit.
    while (row >= FTable->RowCount()) {
      if (FTable->MaxRows != 0 && FTable->RowCount() >= FTable->MaxRows) {
        RefreshGrid();
        return true;  // the table holds no more rows: the rest is left out
      }
      if (FVisibleRows == FTable->RowCount())
        FVisibleRows = std::min(FVisibleRows + FTable->RowGroup(), kMaxVisibleRows);
      FTable->AddRow();
    }
    const QStringList cells = lines[i].split('\t');
    // Cells past the last column are dropped. Sub-table columns are skipped but still take their
    // place, so later cells keep their columns.
    for (int j = 0; j < cells.size() && left + j < FGrid->columnCount(); ++j) {
      int col = left + j;
      if (dynamic_cast<TTableColumn*>(&FTable->VisibleColumns(col))) continue;
      try {
        // ColumnIndex maps the visible column to the table's own column index.
        FTable->EnterText(ColumnIndex(col), row, cells[j].trimmed().toStdString());
      } catch (const Exception& error) {
        // The cells before the refused one are kept; the refused cell shows
        // what the table holds, with the cursor on it.
        FTable->SetChanged(true);
        RefreshGrid();
        FGrid->setCurrentCell(row, col);
        ShowEntryMessage(this, FMessages, QString::fromStdString(error.what()));
        return false;
      }
    }
  }
  FTable->SetChanged(true);
  RefreshGrid();
  return true;
}

// The argument is unused. On first show, the form is wrapped in a sub window that is deleted on
// close and watched for frame drags and activation, and then the form is sized.
void TTableForm::ShowForm(bool) {
  if (FSubWindow == nullptr) {
    FSubWindow = FArea->addSubWindow(this, Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                               Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    FSubWindow->setAttribute(Qt::WA_DeleteOnClose);
    FSubWindow->installEventFilter(this);
    connect(FArea, &QMdiArea::subWindowActivated, this, &TTableForm::SubWindowActivated);
    FSubWindow->show();
    ArrangeControls();
  }
  FArea->setActiveSubWindow(FSubWindow);
}

void TTableForm::SetFormCaption(const std::string& caption) {
  setWindowTitle(QString::fromStdString(caption));
}

void TTableForm::CloseForm() {
  if (FSubWindow != nullptr) FSubWindow->close();
}

// Called once the table has detached. Deleting the sub window later deletes this form with it; a
// form never shown is deleted alone.
void TTableForm::DestroyForm() {
  FTable = nullptr;  // the table detached itself
  FModel->ForgetTable();
  if (FSubWindow != nullptr)
    FSubWindow->deleteLater();
  else
    deleteLater();
}

void TTableForm::TableDestroyed() { DestroyForm(); }

// When another window becomes active while this one was active, the open entry is stored. If the
// table refuses it, this sub window is handed to KeepInFrontLater.
void TTableForm::SubWindowActivated(QMdiSubWindow* window) {
  if (window == FSubWindow) {
    FActive = true;
    return;
  }
  if (!FActive || FSubWindow == nullptr) return;
  if (StoreCurrentCell()) {
    FActive = false;
    return;
  }
  if (window != nullptr) KeepInFrontLater(FSubWindow);
}

// Closing is refused while the open entry is refused. Otherwise the form unlinks itself from its
// table before closing.
void TTableForm::closeEvent(QCloseEvent* event) {
  if (!StoreCurrentCell()) {
    event->ignore();
    return;
  }
  if (FTable != nullptr && FTable->Form() == this) FTable->DetachForm();
  FTable = nullptr;
  FModel->ForgetTable();
  event->accept();
}

void InstallTableForms(QMdiArea* area, TUserDialogs* messages) {
  QPointer<QMdiArea> target(area);
  // Each table form made after this comes from this factory. Once the MDI area is gone, the
  // factory returns null.
  TGridTable::SetFormFactory([target, messages](TGridTable& table) -> TTableFormLink* {
    if (!target) return nullptr;
    return new TTableForm(table, target, messages);
  });
}

}  // namespace vardo
