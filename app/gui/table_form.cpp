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
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "app/core/errors.h"
#include "app/gui/entry_messages.h"
#include "app/gui/table_sizing.h"
#include "app/tables/column_types.h"

namespace vardo {

// The cell editor: Enter stores the entry and moves the cursor on, as the
// engineer types a column of values top to bottom.
class TTableFormDelegate : public QStyledItemDelegate {
 public:
  TTableFormDelegate(TTableForm* form) : QStyledItemDelegate(form), FForm(form) {}
  bool eventFilter(QObject* object, QEvent* event) override {
    auto* editor = qobject_cast<QWidget*>(object);
    if (editor && event->type() == QEvent::KeyPress) {
      int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        emit commitData(editor);
        emit closeEditor(editor, QAbstractItemDelegate::NoHint);
        if (FForm->FBadCell) return true;  // refused: the cursor stays
        QPointer<TTableForm> form(FForm);
        QTimer::singleShot(0, FForm, [form] {
          if (form) form->EnterMove();
        });
        return true;
      }
      if (key == Qt::Key_Up || key == Qt::Key_Down) {
        // Leaving the cell upwards or downwards stores the entry first; the
        // cursor moves only when the table took it.
        emit commitData(editor);
        emit closeEditor(editor, QAbstractItemDelegate::NoHint);
        if (FForm->FBadCell) return true;  // refused: the cursor stays
        QPointer<TTableForm> form(FForm);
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

int MarginPixels(const QWidget* widget) { return widget->logicalDpiX() / 20; }

QPushButton* RowButton(const QString& text, const char* name, QWidget* parent) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(name);
  button->setMinimumWidth(parent->fontMetrics().horizontalAdvance(text) + 24);
  return button;
}

}  // namespace

TTableForm::TTableForm(TGridTable& table, QMdiArea* area) : FTable(&table), FArea(area) {
  setObjectName("TableForm");
  auto* layout = new QVBoxLayout(this);
  int m = MarginPixels(this);
  layout->setContentsMargins(m, m, m, m);
  layout->setSpacing(m);
  FGrid = new QTableWidget(this);
  FGrid->setObjectName("Grid");
  FGrid->setItemDelegate(new TTableFormDelegate(this));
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
  FGrid->installEventFilter(this);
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
  FSnapTimer = new QTimer(this);
  FSnapTimer->setSingleShot(true);
  FSnapTimer->setInterval(150);
  connect(FSnapTimer, &QTimer::timeout, this, [this] { SnapSize(); });

  connect(FBtnAdd, &QPushButton::clicked, this, [this] { AddRowClick(); });
  connect(FBtnIns, &QPushButton::clicked, this, [this] { InsertRowClick(); });
  connect(FBtnDel, &QPushButton::clicked, this, [this] { DeleteRowClick(); });
  connect(FGrid, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
    if (FRefreshing) return;
    const int row = item->row(), col = item->column();
    const bool stored = StoreCell(row, col, item->text());
    // The cell shows what the table holds: a stored entry in its normalised
    // form (an expression as its value), a refused one as the value kept.
    CellChanged(ColumnIndex(col), row);
    if (stored) {
      FBadCell.reset();
    } else {
      FBadCell = std::pair{row, col};
      QTimer::singleShot(0, this, [this] { ReturnToBadCell(); });
    }
  });
  connect(FGrid, &QTableWidget::currentCellChanged, this, [this](int row, int col, int, int) {
    if (FBadCell && (row != FBadCell->first || col != FBadCell->second))
      QTimer::singleShot(0, this, [this] { ReturnToBadCell(); });
  });
  connect(FGrid->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { PlaceTopLeft(); });

  FTable->SetRowCount(std::max(FTable->RowCount(), FTable->MinRows()));
  FComments->setText(QString::fromStdString(FTable->Comments));
  FComments->setVisible(!FTable->Comments.empty());
  FVisibleRows = std::min(FTable->RowCount(), kMaxVisibleRows);
  FTable->AttachForm(this, [this](int col, int row) { CellChanged(col, row); },
                     [this] { RefreshGrid(); });
  RefreshGrid();
}

TTableForm::~TTableForm() {
  if (FTable != nullptr && FTable->Form() == this) FTable->DetachForm();
}

int TTableForm::ColumnIndex(int col) const {
  return FTable->IndexOfColumn(FTable->VisibleColumns(col));
}

bool TTableForm::HasControls(int col) const {
  return col >= 0 && col < FTable->VisibleColumnCount() && FTable->VisibleColumns(col).HasControls();
}

void TTableForm::PlaceTopLeft() {
  FTopLeft->setGeometry(FGrid->frameWidth(), FGrid->frameWidth(), FGrid->verticalHeader()->width(),
                        FGrid->horizontalHeader()->height());
  FTopLeft->raise();
}

void TTableForm::RefreshGrid() {
  if (FTable == nullptr) return;
  FRefreshing = true;
  TGridTable& table = *FTable;
  FVisibleRows = std::min(FVisibleRows, table.RowCount());
  int columns = table.VisibleColumnCount();
  if (FVisibleCols == 0 || FVisibleCols > columns) FVisibleCols = columns;
  int headerRows = table.HeaderRowCount();
  FGrid->setRowCount(table.RowCount());
  FGrid->setColumnCount(columns);
  FTopLeft->setText(QString::fromStdString(table.TopLeft));
  QStringList rowNumbers;
  for (int r = 0; r < table.RowCount(); ++r) rowNumbers << QString::number(r / table.RowGroup() + 1);
  FGrid->setVerticalHeaderLabels(rowNumbers);
  int ppi = logicalDpiX();
  TTextWidth measure = [this](const std::string& text) {
    return fontMetrics().horizontalAdvance(QString::fromStdString(text));
  };
  for (int v = 0; v < columns; ++v) {
    TColumn& column = table.VisibleColumns(v);
    QStringList lines;
    for (int h = 0; h < headerRows; ++h)
      lines << (h < column.HeaderCount() ? QString::fromStdString(column.GetHeaderLine(h)) : QString());
    auto* header = new QTableWidgetItem(lines.join('\n'));
    FGrid->setHorizontalHeaderItem(v, header);
    int width = column.GetWidth(measure, ppi);
    for (const QString& line : lines) width = std::max(width, fontMetrics().horizontalAdvance(line) + 12);
    FGrid->setColumnWidth(v, width);
    for (int r = 0; r < table.RowCount(); ++r) {
      if (auto* enumColumn = dynamic_cast<TEnumColumn*>(&column)) {
        auto* combo = qobject_cast<QComboBox*>(FGrid->cellWidget(r, v));
        if (combo == nullptr) {
          combo = new QComboBox;
          for (const std::string& item : enumColumn->Items()) combo->addItem(QString::fromStdString(item));
          FGrid->setCellWidget(r, v, combo);
          connect(combo, &QComboBox::activated, this, [this, combo, v](int index) {
            if (FTable == nullptr) return;
            int row = FGrid->indexAt(combo->pos() + QPoint(1, 1)).row();
            if (row < 0) return;
            FTable->VisibleColumns(v).SetInteger(row, index + 1);
            FTable->SetChanged(true);
            QTimer::singleShot(0, this, [this] { RefreshGrid(); });
          });
        }
        combo->setCurrentIndex(enumColumn->GetInteger(r) - 1);
      } else if (auto* tableColumn = dynamic_cast<TTableColumn*>(&column)) {
        auto* button = qobject_cast<QPushButton*>(FGrid->cellWidget(r, v));
        if (button == nullptr) {
          button = new QPushButton;
          FGrid->setCellWidget(r, v, button);
          connect(button, &QPushButton::clicked, this, [this, button, v] {
            if (FTable == nullptr) return;
            int row = FGrid->indexAt(button->pos() + QPoint(1, 1)).row();
            if (row < 0) return;
            if (auto* sub = dynamic_cast<TTableColumn*>(&FTable->VisibleColumns(v))) sub->ButtonClick(row);
          });
        }
        button->setText(QString::fromStdString(tableColumn->GetButtonCaption(r)));
      } else {
        auto* item = FGrid->item(r, v);
        QString text = QString::fromStdString(column.GetShownText(r));
        if (item == nullptr) FGrid->setItem(r, v, new QTableWidgetItem(text));
        else item->setText(text);
      }
    }
  }
  bool rowsVary = table.MinRows() != table.MaxRows;
  for (QPushButton* button : {FBtnAdd, FBtnIns, FBtnDel}) button->setVisible(rowsVary);
  FBtnAdd->setEnabled(table.RowCount() != table.MaxRows);
  FBtnIns->setEnabled(table.RowCount() != table.MaxRows);
  FBtnDel->setEnabled(table.MinRows() < table.RowCount());
  FRefreshing = false;
  ArrangeControls();
}

void TTableForm::CellChanged(int col, int row) {
  if (FTable == nullptr) return;
  TColumn& column = FTable->Columns(col);
  if (!column.Visible || column.HasControls()) return;
  int v = FTable->VisibleIndexOf(column);
  if (auto* item = FGrid->item(row, v)) {
    FRefreshing = true;
    item->setText(QString::fromStdString(column.GetShownText(row)));
    FRefreshing = false;
  }
}

void TTableForm::ArrangeControls() {
  if (FTable == nullptr) return;
  FArranging = true;
  FGrid->horizontalHeader()->setMinimumHeight(0);
  int headerHeight = FGrid->horizontalHeader()->sizeHint().height();
  FGrid->horizontalHeader()->setFixedHeight(headerHeight);
  int rowHeight = FGrid->verticalHeader()->defaultSectionSize();
  FGrid->verticalHeader()->setMinimumWidth(
      std::max(fontMetrics().horizontalAdvance(QString::fromStdString(FTable->TopLeft) + "  "),
               logicalDpiX() / 3));
  int frame = 2 * FGrid->frameWidth();
  QHeaderView* rowNumbers = FGrid->verticalHeader();
  int width = std::max(rowNumbers->sizeHint().width(), rowNumbers->minimumWidth()) + frame;
  FVisibleCols = std::clamp(FVisibleCols, 1, std::max(FGrid->columnCount(), 1));
  int first = std::max(FGrid->columnAt(0), 0);
  if (first + FVisibleCols > FGrid->columnCount()) first = std::max(FGrid->columnCount() - FVisibleCols, 0);
  for (int c = first; c < first + FVisibleCols && c < FGrid->columnCount(); ++c) width += FGrid->columnWidth(c);
  int shown = std::max(FVisibleRows, 1);
  if (shown < FGrid->rowCount()) width += FGrid->verticalScrollBar()->sizeHint().width();
  int height = headerHeight + rowHeight * shown + frame;
  if (FVisibleCols < FGrid->columnCount()) height += FGrid->horizontalScrollBar()->sizeHint().height();
  FGrid->setFixedSize(width, height);
  PlaceTopLeft();
  adjustSize();
  if (FSubWindow != nullptr) {
    FSubWindow->adjustSize();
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
  grid.chromeWidth = FArrangedSize.width() - FGrid->width() + frame;
  grid.chromeHeight = FArrangedSize.height() - FGrid->height() + frame + FGrid->horizontalHeader()->height();
  grid.buttonsWidth = FBtnAdd->isVisible() ? FBtnDel->geometry().right() - FBtnAdd->geometry().left() : 0;
  grid.firstCol = std::max(FGrid->columnAt(0), 0) + 1;
  grid.topRow = std::max(FGrid->rowAt(0), 0);
  grid.visibleCols = FVisibleCols;
  grid.visibleRows = FVisibleRows;
  (void)vScroll;
  (void)hScroll;
  bool widthChanged = now.width() != FArrangedSize.width();
  bool heightChanged = now.height() != FArrangedSize.height();
  if (!widthChanged && !heightChanged) return;
  TDragEdge edge = widthChanged && heightChanged ? TDragEdge::BottomRight
                   : widthChanged                ? TDragEdge::Right
                                                 : TDragEdge::Bottom;
  TSizeCandidate fit = SnapWindowSize(grid, now.width(), now.height(), edge);
  FVisibleRows = std::max(fit.visibleRows, 1);
  FVisibleCols = std::max(fit.visibleCols, 1);
  ArrangeControls();
  FGrid->horizontalScrollBar()->setValue(0);
  if (fit.firstCol > 1) FGrid->scrollTo(FGrid->model()->index(std::max(fit.topRow, 0), fit.firstCol - 1),
                                         QAbstractItemView::PositionAtTop);
}

bool TTableForm::StoreCell(int row, int col, const QString& text) {
  if (FTable == nullptr || row < 0 || col < 0 || HasControls(col)) return true;
  try {
    FTable->EnterText(ColumnIndex(col), row, text.toStdString());
  } catch (const EAssignError& error) {
    ShowEntryMessage(this, QString::fromStdString(error.message()));
    return false;
  } catch (const Exception& error) {
    ShowEntryMessage(this, QString::fromStdString(error.what()));
    return false;
  }
  return true;
}

bool TTableForm::StoreCurrentCell() {
  if (FTable == nullptr) return true;
  // An open editor hands its text to the grid, which stores it.
  if (QWidget* editor = FGrid->findChild<QLineEdit*>(); editor && editor->isVisible()) {
    QModelIndex index = FGrid->currentIndex();
    auto* delegate = FGrid->itemDelegate();
    delegate->setModelData(editor, FGrid->model(), index);
  }
  if (FBadCell) {
    auto [row, col] = *FBadCell;
    QTableWidgetItem* item = FGrid->item(row, col);
    if (item != nullptr && !StoreCell(row, col, item->text())) {
      ReturnToBadCell();
      return false;
    }
    FBadCell.reset();
    CellChanged(ColumnIndex(col), row);
  }
  return true;
}

void TTableForm::ReturnToBadCell() {
  if (!FBadCell) return;
  auto [row, col] = *FBadCell;
  if (FGrid->currentRow() != row || FGrid->currentColumn() != col) FGrid->setCurrentCell(row, col);
  FGrid->setFocus();
  FBadCell.reset();  // the cell holds a valid value again: the cursor is free
}

void TTableForm::StepMove(int step) {
  if (FBadCell) return;
  int row = FGrid->currentRow() + step;
  if (row >= 0 && row < FGrid->rowCount()) FGrid->setCurrentCell(row, FGrid->currentColumn());
}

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
  FBadCell.reset();
  FTable->DeleteRow(row);
  RefreshGrid();
}

void TTableForm::CopyCells() {
  if (FTable == nullptr) return;
  QList<QTableWidgetSelectionRange> ranges = FGrid->selectedRanges();
  QTableWidgetSelectionRange range =
      ranges.isEmpty() ? QTableWidgetSelectionRange(FGrid->currentRow(), FGrid->currentColumn(),
                                                    FGrid->currentRow(), FGrid->currentColumn())
                       : ranges.first();
  QStringList lines;
  for (int r = range.topRow(); r <= range.bottomRow(); ++r) {
    QStringList cells;
    for (int c = range.leftColumn(); c <= range.rightColumn(); ++c) {
      TColumn& column = FTable->VisibleColumns(c);
      cells << (dynamic_cast<TTableColumn*>(&column) ? QString()
                                                      : QString::fromStdString(column.GetText(r)));
    }
    lines << cells.join('\t');
  }
  QApplication::clipboard()->setText(lines.join('\n') + '\n');
}

bool TTableForm::PasteCells(const QString& text) {
  if (FTable == nullptr || !StoreCurrentCell()) return false;
  int top = std::max(FGrid->currentRow(), 0), left = std::max(FGrid->currentColumn(), 0);
  QString body = text;
  body.replace("\r\n", "\n");
  while (body.endsWith('\n')) body.chop(1);
  const QStringList lines = body.split('\n');
  for (int i = 0; i < lines.size(); ++i) {
    int row = top + i;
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
    for (int j = 0; j < cells.size() && left + j < FGrid->columnCount(); ++j) {
      int col = left + j;
      if (dynamic_cast<TTableColumn*>(&FTable->VisibleColumns(col))) continue;
      try {
        FTable->EnterText(ColumnIndex(col), row, cells[j].trimmed().toStdString());
      } catch (const Exception& error) {
        // The cells before the refused one are kept; the refused cell shows
        // what the table holds, with the cursor on it.
        FTable->SetChanged(true);
        RefreshGrid();
        FGrid->setCurrentCell(row, col);
        ShowEntryMessage(this, QString::fromStdString(error.what()));
        return false;
      }
    }
  }
  FTable->SetChanged(true);
  RefreshGrid();
  return true;
}

void TTableForm::ShowForm(bool) {
  if (FSubWindow == nullptr) {
    FSubWindow = FArea->addSubWindow(this, Qt::SubWindow | Qt::WindowTitleHint |
                                               Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                                               Qt::WindowCloseButtonHint);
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

void TTableForm::DestroyForm() {
  FTable = nullptr;  // the table detached itself
  if (FSubWindow != nullptr) FSubWindow->deleteLater();
  else deleteLater();
}

void TTableForm::TableDestroyed() { DestroyForm(); }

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

void TTableForm::closeEvent(QCloseEvent* event) {
  if (!StoreCurrentCell()) {
    event->ignore();
    return;
  }
  if (FTable != nullptr && FTable->Form() == this) FTable->DetachForm();
  FTable = nullptr;
  event->accept();
}

void InstallTableForms(QMdiArea* area) {
  QPointer<QMdiArea> target(area);
  TGridTable::SetFormFactory([target](TGridTable& table) -> TTableFormLink* {
    if (!target) return nullptr;
    return new TTableForm(table, target);
  });
}

}  // namespace vardo
