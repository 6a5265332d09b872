// The screen-shot windows: frmDynoScreen1 (four shots of the Pro edition), frmDynoScreen2
// (Standard edition), frmDynoScreen22 (Lite edition) and the full-screen shots frmDynoScreen3..6.
#include "core/promo/promo_links.h"
#include "ui/promo/info_window.h"
#include "ui/promo/info_windows.h"
#include "ui/promo/painted_picture.h"
#include "ui/skin/skin.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace cs::ui {
namespace {

QString Text(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// Two shots side by side with the 20 pixel gap take 360 + 20 + 360 = 740 pixels before the
// window's margins.
constexpr QSize kShotSize(360, 230);

// Full-screen shot number n (3..6) shows the (n - 3)th screen of the dyno program.
DynoShot ShotOf(int number) {
    // The lookup does not check its index, so number must be in range: 3 reads index 0 and 6 reads
    // index 3.
    return kAllDynoShots[number - kFirstFullScreenShot];
}

// Shows every full-screen shot in small form. One number ties a cell together: cell 4 holds
// btnFullScreen4 and imgShot4, and clicking either opens frmDynoScreen4.
class DynoScreen1 : public InfoWindow {
public:
    explicit DynoScreen1(QWidget* parent)
        : InfoWindow(QStringLiteral("frmDynoScreen1"), Text(promo::kDynoPro), parent) {
        addTitle(body(), tr("%1 screen shots").arg(Text(promo::kDynoPro)));
        auto* grid = new QGridLayout;
        grid->setHorizontalSpacing(20);
        grid->setVerticalSpacing(6);
        for (int number = kFirstFullScreenShot; number <= kLastFullScreenShot; ++number) {
            const DynoShot shot = ShotOf(number);
            auto* cell = new QVBoxLayout;
            QPushButton* full =
                addButton(cell, tr("View Full Screen"), QStringLiteral("btnFullScreen%1").arg(number));
            PaintedPicture* picture =
                addPicture(cell, ShotPicture(shot), kShotSize, QStringLiteral("imgShot%1").arg(number));
            picture->setClickable(true);
            picture->setToolTip(tr("Click to view this screen full size"));
            QLabel* caption = addText(cell, DynoShotTitle(shot), "caption");
            caption->setAlignment(Qt::AlignCenter);
            // The number is captured by value, because the click comes long after the loop
            // variable is gone.
            connect(full, &QPushButton::clicked, this, [this, number] { ShowFullScreenShot(this, number); });
            connect(picture, &PaintedPicture::clicked, this,
                    [this, number] { ShowFullScreenShot(this, number); });
            // Fills two columns row by row: 3 goes to row 0, column 0; 4 to row 0, column 1; 5 to
            // row 1, column 0; 6 to row 1, column 1.
            const int index = number - kFirstFullScreenShot;
            grid->addLayout(cell, index / 2, index % 2);
        }
        body()->addLayout(grid);
        addCloseButton();
        finish();
    }
};

// A window of one edition's screen shots side by side, each captioned.
class EditionScreens : public InfoWindow {
public:
    // The shots are read only during construction and the list is not kept. Picture names count
    // from imgShot1 in list order, unlike in DynoScreen1, and the pictures are not made clickable.
    EditionScreens(const QString& objectName, std::string_view edition, std::initializer_list<DynoShot> shots,
                   const QString& text, QWidget* parent)
        : InfoWindow(objectName, Text(edition), parent) {
        addTitle(body(), tr("%1 screen shots").arg(Text(edition)));
        auto* row = new QHBoxLayout;
        row->setSpacing(20);
        int n = 1;
        for (DynoShot shot : shots) {
            auto* cell = new QVBoxLayout;
            addPicture(cell, ShotPicture(shot), kShotSize, QStringLiteral("imgShot%1").arg(n++));
            QLabel* caption = addText(cell, DynoShotTitle(shot), "caption");
            caption->setAlignment(Qt::AlignCenter);
            row->addLayout(cell);
        }
        body()->addLayout(row);
        addText(body(), text, "feature");
        addCloseButton();
        finish();
    }
};

// Fills a whole screen with one painted shot. It derives straight from QDialog because
// InfoWindow's margins, title bar and fixed size would stand in the way.
class FullScreenShot : public QDialog {
public:
    FullScreenShot(QWidget* parent, int number) : QDialog(parent) {
        setObjectName(QStringLiteral("frmDynoScreen%1").arg(number));
        setWindowTitle(DynoShotTitle(ShotOf(number)));
        setModal(true);
        ApplySkin(this);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        const DynoShot shot = ShotOf(number);
        // The shot is captured by value because the picture calls this function at each repaint,
        // after the constructor has returned.
        auto* picture = new PaintedPicture(
            [shot](QPainter& painter, const QRect& area) { PaintDynoShot(painter, area, shot); }, this);
        picture->setObjectName(QStringLiteral("imgFullScreen"));
        picture->setToolTip(FullScreenTip());
        setToolTip(FullScreenTip());
        layout->addWidget(picture);
        // The window is placed on the parent's screen before it turns full screen, so that with
        // several monitors the shot opens where its parent is. Without a parent the primary screen
        // is used.
        QScreen* screen = parent != nullptr ? parent->screen() : QGuiApplication::primaryScreen();
        if (screen != nullptr)
            setGeometry(screen->geometry());
        setWindowState(Qt::WindowFullScreen);
        // A press of any mouse button, on the picture or beside it, closes the window.
        picture->installEventFilter(this);
    }

protected:
    // Installed on the picture only. Returning true ends the press here, so it does not travel on
    // to the dialog and call accept() a second time; presses beside the picture arrive in
    // mousePressEvent().
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonPress) {
            accept();
            return true;
        }
        return false;
    }
    void mousePressEvent(QMouseEvent*) override { accept(); }
};

} // namespace

QString FullScreenTip() {
    return QObject::tr("Click your mouse button anywhere on this screen to return to the main menu");
}

std::unique_ptr<QDialog> CreateDynoScreen1(QWidget* parent) {
    return std::make_unique<DynoScreen1>(parent);
}

std::unique_ptr<QDialog> CreateDynoScreen2(QWidget* parent) {
    // The list type is spelled out because make_unique cannot deduce an argument from bare braces.
    // Its array lives until the end of this statement, long enough for the constructor to read it.
    return std::make_unique<EditionScreens>(
        QStringLiteral("frmDynoScreen2"), promo::kDynoStandard,
        std::initializer_list{DynoShot::EngineParts, DynoShot::PowerCurves},
        QObject::tr("Pick the parts on the left, press Run, and the dyno sheet on the right shows what the "
                    "engine makes."),
        parent);
}

std::unique_ptr<QDialog> CreateDynoScreen22(QWidget* parent) {
    // A single shot, so the row holds just imgShot1.
    return std::make_unique<EditionScreens>(
        QStringLiteral("frmDynoScreen22"), promo::kDynoLite, std::initializer_list{DynoShot::RunResults},
        QObject::tr("Every run ends with a table of torque and power over the engine's speed range."),
        parent);
}

std::unique_ptr<QDialog> CreateFullScreenShot(QWidget* parent, int number) {
    // Q_ASSERT does nothing in release builds, so keeping the number in range remains the caller's
    // duty.
    Q_ASSERT(number >= kFirstFullScreenShot && number <= kLastFullScreenShot);
    return std::make_unique<FullScreenShot>(parent, number);
}

// This function and ShowDynoScreen2() are also handed to DynoWindow::addEdition() as pointers, so
// both must keep the form void(QWidget*).
void ShowDynoScreen1(QWidget* parent) {
    CreateDynoScreen1(parent)->exec();
}
void ShowDynoScreen2(QWidget* parent) {
    CreateDynoScreen2(parent)->exec();
}
void ShowDynoScreen22(QWidget* parent) {
    CreateDynoScreen22(parent)->exec();
}
// DynoScreen1 calls this while its own exec() is still running, so closing the shot leads back to
// the grid it was opened from.
void ShowFullScreenShot(QWidget* parent, int number) {
    CreateFullScreenShot(parent, number)->exec();
}

} // namespace cs::ui
