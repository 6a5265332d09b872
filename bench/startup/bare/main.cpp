// The least a Qt 6 Widgets program can do: one window holding one push button. The start-up
// benchmark (bench/startup/startup_vs_peer.sh) builds it and measures the program against it.
#include <QApplication>
#include <QPushButton>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QPushButton button(QStringLiteral("Bare Qt button"));
    button.setWindowTitle(QStringLiteral("Bare Qt"));
    button.resize(240, 80);
    button.show();
    return app.exec();
}
