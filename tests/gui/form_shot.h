#pragma once
// The main loop of the picture programs: shows the form; given a file name,
// saves a picture of its window there and ends.

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include "gui/form_view.h"
#include "gui/qt_host.h"

inline int ShowFormOrSavePicture(QApplication& app, gui::QtHost& host, ui::Form& form, int argc,
                                 char** argv) {
  host.Show(form);
  if (argc < 2) return app.exec();
  const QString out = QString::fromLocal8Bit(argv[1]);
  QTimer::singleShot(300, [&] {
    const bool ok = host.ViewOf(form)->window()->grab().save(out);
    host.Unload(form);
    app.exit(ok ? 0 : 1);
  });
  return app.exec();
}
