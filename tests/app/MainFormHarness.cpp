#include "MainFormHarness.h"

#include "data/TSession.h"
#include "widgets/TComboEdit.h"
#include "widgets/TDBGrid.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace harness {

std::vector<fixtures::Record> Dictionary()
{
    return {{"Kupowa\xe6 kota w worku", "Kupowa\xe6 co\x9c bez sprawdzenia"},
            {"Ani be, ani me", "Nic nie powiedzie\xe6"},
            {"Mie\xe6 much\xea w nosie", "By\xe6 w z\xb3ym humorze"},
            {"Bi\xe6 pian\xea & krzycze\xe6", std::string(100, 'm')},
            {"Kot w butach", "Bajka"}};
}

std::shared_ptr<std::vector<Shown>> AnswerMessageBoxes(std::function<void(QMessageBox*)> inspect)
{
    auto shown = std::make_shared<std::vector<Shown>>();
    auto* timer = new QTimer(qApp);
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, timer, [shown, timer, inspect] {
        if (shown.use_count() == 1) {
            timer->deleteLater();
            return;
        }
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shown->push_back({box->windowTitle(), box->text(), box->icon()});
            if (inspect)
                inspect(box);
            box->button(QMessageBox::Ok)->click();
        }
    });
    timer->start();
    return shown;
}

} // namespace harness

void MainFormHarness::Start(const QByteArray& moreSettings)
{
    previousDir_ = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir_.path()));
    QDir(dir_.path()).mkpath("config/Wertal");
    QFile ini(dir_.filePath("config/Wertal/Wertal.ini"));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write(QByteArray("[General]\nTablePassword=") + harness::kPassword + "\n" + moreSettings);
    ini.close();
    // No user's or system's setting or dictionary counts: only those of the working folder.
    qputenv("XDG_CONFIG_HOME", dir_.filePath("config").toUtf8());
    qputenv("XDG_CONFIG_DIRS", dir_.filePath("config").toUtf8());
    QDir(dir_.path()).mkpath("data");
    qputenv("XDG_DATA_HOME", dir_.filePath("data").toUtf8());
    qputenv("XDG_DATA_DIRS", dir_.filePath("data").toUtf8());
    qputenv("XDG_CACHE_HOME", dir_.filePath("config/cache").toUtf8());
    WriteDictionary(fixtures::IdiomOptions(harness::kPassword), harness::Dictionary());
    Show();
}

void MainFormHarness::Restart()
{
    form_.reset();
    Show();
}

void MainFormHarness::Show()
{
    session_ = std::make_unique<TSession>();
    form_ = std::make_unique<TMainForm>(*session_);
    form_->show();
    form_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
}

void MainFormHarness::Stop()
{
    form_.reset();
    QDir::setCurrent(previousDir_);
    QFile::remove(dir_.filePath("Plinor.db"));
}

void MainFormHarness::WriteDictionary(const paradox::WriterOptions& options,
                                      const std::vector<fixtures::Record>& records)
{
    QFile::remove(dir_.filePath("Plinor.db"));
    fixtures::WriteTable(dir_, "Plinor.db", options, records);
}

void MainFormHarness::Search(const QString& text)
{
    form_->EdTekst->setFocus();
    form_->EdTekst->clear();
    // QTest types ASCII only; other characters go in as the edit's own input would.
    for (QChar c : text) {
        if (c.unicode() < 0x80)
            QTest::keyClick(form_->EdTekst, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, form_->EdTekst, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    QTest::keyClick(form_->EdTekst, Qt::Key_Return);
}

QStringList MainFormHarness::GridIdioms() const
{
    QStringList idioms;
    QAbstractItemModel* model = form_->MainGrid->model();
    for (int row = 0; row < model->rowCount(); ++row)
        idioms << model->index(row, 0).data().toString();
    return idioms;
}
