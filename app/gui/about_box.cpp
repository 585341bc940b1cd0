// The about box (see about_box.h).
#include "app/gui/about_box.h"

#include <QDialogButtonBox>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHostAddress>
#include <QLabel>
#include <QLocale>
#include <QNetworkInterface>
#include <QVBoxLayout>

#include "app/gui/icons.h"
#include "common/version.h"

namespace vardo {

// Returns the first non-loopback IPv4 address in the order the interfaces list them.
QString TAboutBox::LocalAddress() {
  for (const QHostAddress& address : QNetworkInterface::allAddresses())
    if (address.protocol() == QAbstractSocket::IPv4Protocol && !address.isLoopback())
      return address.toString();
  // Without any such address, the loopback address is shown.
  return "127.0.0.1";
}

TAboutBox::TAboutBox(const QString& engineLibrary, QWidget* parent) : QDialog(parent) {
  setWindowTitle("About VARDO");
  setObjectName("AboutBox");

  auto* picture = new QLabel;
  // Top alignment keeps the icon at the top as the text beside it grows.
  picture->setPixmap(VardoIcon(TIconKind::Program).pixmap(64, 64));
  picture->setAlignment(Qt::AlignTop);

  auto* product = new QLabel("VARDO");
  product->setObjectName("ProductName");
  QFont big = product->font();
  // Doubles the label's default point size for the product name.
  big.setPointSizeF(big.pointSizeF() * 2);
  big.setBold(true);
  product->setFont(big);
  auto* version = new QLabel(QString("Version ") + kVersionText);
  version->setObjectName("Version");
  auto* description = new QLabel(
      "A program for analyzing the axial capacity and short-term settlement of drilled shafts "
      "under axial loading.");
  description->setObjectName("Description");
  description->setWordWrap(true);
  // The wrapped description gets this minimum width, so the layout cannot squeeze it into a narrow
  // column.
  description->setMinimumWidth(360);

  QLocale locale;
  auto* facts = new QGridLayout;
  // Each call lays one fact on a new row below the rows already in the grid: the caption in column
  // 0 and, in column 1, a selectable, wrapped value label with the given object name.
  auto addFact = [&](const QString& caption, const QString& value, const QString& name) {
    int row = facts->rowCount();
    facts->addWidget(new QLabel(caption), row, 0, Qt::AlignLeft | Qt::AlignTop);
    auto* label = new QLabel(value);
    label->setObjectName(name);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setWordWrap(true);
    facts->addWidget(label, row, 1);
  };
  addFact("IP Address :", LocalAddress(), "Address");
  // Both dates are written in the user's locale, in long format.
  addFact("Today's Date:", locale.toString(QDate::currentDate(), QLocale::LongFormat), "Today");
  addFact("Current Release Date:", locale.toString(ReleaseDate(), QLocale::LongFormat), "Release");
  addFact("Engine library:", engineLibrary, "EngineLibrary");
  addFact("Qt version:", qVersion(), "QtVersion");
  // The value column takes all extra width, so the captions stay narrow.
  facts->setColumnStretch(1, 1);

  auto* text = new QVBoxLayout;
  text->addWidget(product);
  text->addWidget(version);
  text->addSpacing(8);
  text->addWidget(description);
  text->addSpacing(8);
  text->addLayout(facts);

  auto* top = new QHBoxLayout;
  top->addWidget(picture);
  top->addSpacing(12);
  // Stretch factor 1 gives the text column the width beyond the picture.
  top->addLayout(text, 1);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
  // The OK button accepts the dialog, which closes it.
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

  // This layout is installed on the dialog, which then owns every widget and layout added below.
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(buttons);
}

}  // namespace vardo
