// Shows the Logbook window in its states and saves a picture of each into the folder given:
// logbook-empty.png, logbook-runs.png (a car with runs, one left out, today's air typed),
// logbook-refused.png (an added run and a table entry refused, with their reasons), and the
// race-day sheet of the runs state as race-day-sheet.pdf. With
// HOLD_SECONDS set, the last state stays on screen that long (for a screenshot of the desktop).
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "logbook_test_support.h"
#include "ui/logbook/logbook_window.h"
#include "ui/logbook/race_day_sheet.h"
#include "ui/logbook/runs_table_model.h"

using namespace cs;

namespace {

void Type(QWidget* w, const char* name, const QString& text) {
    auto* box = w->findChild<QLineEdit*>(QString::fromLatin1(name));
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, text);
}

void Save(QWidget* w, const QString& folder, const char* name) {
    QApplication::processEvents();
    QTest::qWait(150);
    w->grab().save(folder + QLatin1Char('/') + QString::fromLatin1(name));
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2)
        return 2;
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(folder);
    const char* state = argc > 2 ? argv[2] : "all";
    QTemporaryDir dir;
    const std::string path = (dir.path() + QStringLiteral("/logbook.sqlite")).toStdString();
    const bool all = std::string(state) == "all";

    auto* window = new logbook::LogbookWindow(nullptr, path);
    window->setQuestions({});
    window->show();
    (void)QTest::qWaitForWindowExposed(window);
    if (all || std::string(state) == "empty")
        Save(window, folder, "logbook-empty.png");
    if (std::string(state) != "empty") {
        delete window;
        test::SeedNova(path);
        {
            logbook::Logbook book(path, logbook::OpenMode::Existing);
            book.AddRun(test::SeedRun("Nova", "2026-05-29T10:00", 60, 11.27, 118.4));
            book.AddRun(test::SeedRun("Nova", "2026-06-05T10:00", 95, 11.52, 115.9));
            book.SetLeftOut(book.Runs({"Nova"})[3].id, true);
        }
        window = new logbook::LogbookWindow(nullptr, path);
        window->show();
        (void)QTest::qWaitForWindowExposed(window);
        Type(window, "txtTemperature", "84");
        Type(window, "txtPressure", "29.45");
        Type(window, "txtHumidity", "55");
        Type(window, "txtTrack", "Maple Grove");
        Type(window, "txtSixty", "1.58");
        if (all || std::string(state) == "runs") {
            Save(window, folder, "logbook-runs.png");
            if (const auto air = window->todaysAir())
                logbook::WriteRaceDaySheetPdf(path, "Nova", *air,
                                              (folder + QStringLiteral("/race-day-sheet.pdf")).toStdString());
        }
        if (all || std::string(state) == "refused") {
            Type(window, "txtEt", "75");
            Type(window, "txtMph", "fast");
            Type(window, "txtHumidity", "140");
            QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("cmdAddRun")), Qt::LeftButton);
            auto& model = window->runsModel();
            model.setData(model.index(1, static_cast<int>(logbook::RunColumn::Et)), QStringLiteral("-2"),
                          Qt::EditRole);
            Save(window, folder, "logbook-refused.png");
        }
    }
    if (const int hold = qEnvironmentVariableIntValue("HOLD_SECONDS"); hold > 0) {
        QTimer::singleShot(hold * 1000, &app, &QApplication::quit);
        return app.exec();
    }
    return 0;
}
