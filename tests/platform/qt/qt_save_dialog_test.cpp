// Where the learning record is written: the binding's save dialog offers the suggested name in
// the user's documents (or home) folder and gives back the path chosen, or nothing when the
// pupil cancels.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QTimer>

#include "qt_test_app.h"

namespace nomorika {
namespace {

// Answers the save dialog once it is up: the name typed into its name box and accepted, or
// (with an empty name) the dialog cancelled. Records what the dialog offered first.
struct Answer {
  QString offered, title;
  void at(const QString& name) {
    QTimer::singleShot(0, [this, name] {
      auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (!d) return at(name);  // not up yet
      title = d->windowTitle();
      auto* box = d->findChild<QLineEdit*>("fileNameEdit");
      offered = box ? box->text() : QString();
      if (name.isEmpty()) {
        d->reject();
        return;
      }
      d->selectFile(name);
      QMetaObject::invokeMethod(d, "accept");
    });
  }
};

TEST(QtSaveDialog, GivesThePathChosenOrNothingWhenCancelled) {
  test::BareHost bare;
  const QString dir = QDir::tempPath() + "/qt_save_dialog_" + QString::number(QCoreApplication::applicationPid());
  QDir().mkpath(dir);
  Answer a;
  a.at(dir + "/kiroku.csv");
  EXPECT_EQ(bare.host.chooseSaveFile("学習の記録を書き出す", "学習の記録-20261214.csv"), (dir + "/kiroku.csv").toStdString());
  EXPECT_EQ(a.title, QString("学習の記録を書き出す"));
  EXPECT_EQ(a.offered, QString("学習の記録-20261214.csv"));

  Answer cancel;
  cancel.at("");
  EXPECT_EQ(bare.host.chooseSaveFile("学習の記録を書き出す", "x.csv"), "");
  QDir(dir).removeRecursively();
}

}  // namespace
}  // namespace nomorika
