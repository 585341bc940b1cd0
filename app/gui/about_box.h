// The about box: product, version, description, the machine's network
// address, today's date and the release date, the engine library's path and
// the Qt version.
#pragma once

#include <QDate>
#include <QDialog>

namespace vardo {

class TAboutBox : public QDialog {
  Q_OBJECT
 public:
  // engineLibrary: the path the program loads the engine from.
  TAboutBox(const QString& engineLibrary, QWidget* parent = nullptr);

  // The release date shown as "Current Release Date:".
  static QDate ReleaseDate() { return QDate(2012, 11, 15); }
  // Returns the first IPv4 address of the machine that is not a loopback
  // address, or 127.0.0.1 when there is none.
  static QString LocalAddress();
};

}  // namespace vardo
