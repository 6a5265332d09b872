// frmDynoMain (Standard and Pro editions) and frmDynoMain2 (Lite edition).
#include "core/promo/promo_links.h"
#include "ui/promo/info_window.h"
#include "ui/promo/info_windows.h"
#include "ui/promo/link_opener.h"
#include "ui/promo/painted_picture.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <vector>

namespace cs::ui {
namespace {

QString Text(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// The content of one edition's offer. The name is read as UTF-8 by Text(), but price and features
// go through fromLatin1(), so their literals must stay within Latin-1. The price is display text
// that goes into "Only %1" as it stands.
struct Edition {
    std::string_view name;
    const char* price;
    DynoEngine engine;
    std::vector<const char*> features;
};

const Edition kStandard{promo::kDynoStandard,
                        "$49.95",
                        DynoEngine::SmallBlock,
                        {"Builds V8 engines from bore, stroke, heads, cam and intake",
                         "Power and torque curves from 2000 to 8000 rpm",
                         "Compares up to four engines on one chart", "Prints and saves your dyno sheets"}};
const Edition kPro{promo::kDynoPro,
                   "$99.95",
                   DynoEngine::BigBlock,
                   {"Everything in the Standard edition", "Cylinder head flow and port velocity",
                    "Camshaft timing and valve lift editor", "Superchargers, turbos and nitrous",
                    "Quarter-mile ET and speed from the engine's power"}};
const Edition kLite{promo::kDynoLite,
                    "$29.95",
                    DynoEngine::FourCylinder,
                    {"Simple engine builder for street engines", "Power and torque curves",
                     "Four, six and eight cylinder engines", "A first look at engine simulation"}};

// Takes no edition: the order buttons of all three editions open this same address.
QUrl OrderUrl() {
    return QUrl(QString::fromStdString(promo::MakerOrderUrl()));
}

// Common base of both windows: it keeps what the order buttons need at click time and can build
// the column of one edition. It adds no content itself and does not call finish(); the derived
// constructors do that once their last widget is in place, because finish() fixes the window's
// size.
class DynoWindow : public InfoWindow {
public:
    DynoWindow(const QString& objectName, QWidget* parent, LinkOpener& opener, QLabel* lblURL)
        : InfoWindow(objectName, Text(promo::kDynoProduct), parent), opener_(opener), lblURL_(lblURL) {}

protected:
    // One edition: name, dyno sheet, price, features, and its two buttons (numbered by suffix).
    QVBoxLayout* addEdition(const Edition& edition, const QString& suffix, void (*screenShots)(QWidget*)) {
        // Created without a parent, so the caller must add the returned column to a layout, which
        // then owns it. The labels, picture and buttons inside belong to the window from the
        // start.
        auto* column = new QVBoxLayout;
        addTitle(column, Text(edition.name));
        // The suffix keeps object names apart when two columns share a window: "1" gives
        // imgEdition1, btnScreenShots1 and btnOrderOnline1.
        addPicture(column, ChartPicture(edition.engine), QSize(320, 160),
                   QStringLiteral("imgEdition") + suffix);
        QLabel* price = addText(column, tr("Only %1").arg(QString::fromLatin1(edition.price)), "price");
        price->setAlignment(Qt::AlignCenter);
        for (const char* feature : edition.features)
            addText(column, QStringLiteral("\u2022 ") + QString::fromLatin1(feature), "feature");
        // Takes up the spare height, so the buttons of neighbouring columns stay at the bottom
        // together although Standard lists four features and Pro five.
        column->addStretch();
        auto* buttons = new QHBoxLayout;
        QPushButton* shots =
            addButton(buttons, tr("Screen Shots"), QStringLiteral("btnScreenShots") + suffix);
        QPushButton* order =
            addButton(buttons, tr("Order Online"), QStringLiteral("btnOrderOnline") + suffix);
        // The function pointer is copied into the lambda, since the parameter is gone when the
        // click comes. Passing this window as parent opens the shots above it and on its screen.
        connect(shots, &QPushButton::clicked, this, [this, screenShots] { screenShots(this); });
        connect(order, &QPushButton::clicked, this, [this] { OpenLink(opener_, lblURL_, OrderUrl(), this); });
        column->addLayout(buttons);
        return column;
    }

    // Held, not owned: both are used when an order button is clicked, so they must live as long as
    // the window.
    LinkOpener& opener_;
    QLabel* lblURL_;
};

// Sells two editions in one window: introduction and clickable picture on top, the edition columns
// side by side below. The top picture leads to the same screen shots as the Pro column, while the
// Standard column has its own.
class DynoMain : public DynoWindow {
public:
    DynoMain(QWidget* parent, LinkOpener& opener, QLabel* lblURL)
        : DynoWindow(QStringLiteral("frmDynoMain"), parent, opener, lblURL) {
        auto* head = new QHBoxLayout;
        auto* words = new QVBoxLayout;
        addTitle(words, Text(promo::kDynoProduct));
        addText(words,
                tr("Engine simulation for racers and engine builders: choose the parts, run the "
                   "engine on the dyno and see its power and torque before you spend a cent."),
                "feature");
        addText(words, tr("Two editions to choose from:"), "caption");
        // Stretch 1 gives the words the spare width; the picture keeps its fixed 240 x 135 pixels.
        head->addLayout(words, 1);
        PaintedPicture* picture =
            addPicture(head, ShotPicture(DynoShot::PowerCurves), QSize(240, 135), QStringLiteral("imgDyno"));
        picture->setClickable(true);
        picture->setToolTip(tr("Click to see screen shots of %1").arg(Text(promo::kDynoPro)));
        connect(picture, &PaintedPicture::clicked, this, [this] { ShowDynoScreen1(this); });
        body()->addLayout(head);

        auto* editions = new QHBoxLayout;
        editions->setSpacing(24);
        // Suffix and function go together: button 1 opens the Standard shots and button 2 the Pro
        // shots, so swapping the editions means swapping both arguments too.
        editions->addLayout(addEdition(kStandard, QStringLiteral("1"), ShowDynoScreen2));
        editions->addLayout(addEdition(kPro, QStringLiteral("2"), ShowDynoScreen1));
        body()->addLayout(editions);
        addCloseButton();
        finish();
    }
};

// Offers a single edition, so it fills body() directly without addEdition(), and its object names
// carry no suffix. The picture and the Screen Shots button open the same window.
class DynoMain2 : public DynoWindow {
public:
    DynoMain2(QWidget* parent, LinkOpener& opener, QLabel* lblURL)
        : DynoWindow(QStringLiteral("frmDynoMain2"), parent, opener, lblURL) {
        addTitle(body(), Text(promo::kDynoLite));
        PaintedPicture* picture = addPicture(body(), ShotPicture(DynoShot::PowerCurves), QSize(400, 225),
                                             QStringLiteral("imgDyno"));
        picture->setClickable(true);
        picture->setToolTip(tr("Click to see screen shots of %1").arg(Text(promo::kDynoLite)));
        connect(picture, &PaintedPicture::clicked, this, [this] { ShowDynoScreen22(this); });

        auto* row = new QHBoxLayout;
        QLabel* price = addText(row, tr("Only %1").arg(QString::fromLatin1(kLite.price)), "price");
        price->setAlignment(Qt::AlignCenter);
        body()->addLayout(row);
        for (const char* feature : kLite.features)
            addText(body(), QStringLiteral("\u2022 ") + QString::fromLatin1(feature), "feature");
        auto* buttons = new QHBoxLayout;
        QPushButton* shots = addButton(buttons, tr("Screen Shots"), QStringLiteral("btnScreenShots"));
        QPushButton* order = addButton(buttons, tr("Order Online"), QStringLiteral("btnOrderOnline"));
        connect(shots, &QPushButton::clicked, this, [this] { ShowDynoScreen22(this); });
        connect(order, &QPushButton::clicked, this, [this] { OpenLink(opener_, lblURL_, OrderUrl(), this); });
        body()->addLayout(buttons);
        addCloseButton();
        finish();
    }
};

} // namespace

// Returns the window without showing it. It also has parent as its Qt parent, so the returned
// pointer must be let go before parent is destroyed, or both would delete the window.
std::unique_ptr<QDialog> CreateDynoMain(QWidget* parent, LinkOpener& opener, QLabel* lblURL) {
    return std::make_unique<DynoMain>(parent, opener, lblURL);
}

std::unique_ptr<QDialog> CreateDynoMain2(QWidget* parent, LinkOpener& opener, QLabel* lblURL) {
    return std::make_unique<DynoMain2>(parent, opener, lblURL);
}

// exec() runs a nested event loop and returns when the window is closed. The temporary pointer
// lives until the end of the statement, so the window is deleted right afterwards and a new one is
// built at each call.
void ShowDynoMain(QWidget* parent, LinkOpener& opener, QLabel* lblURL) {
    CreateDynoMain(parent, opener, lblURL)->exec();
}

// Blocks and cleans up in the same way as ShowDynoMain().
void ShowDynoMain2(QWidget* parent, LinkOpener& opener, QLabel* lblURL) {
    CreateDynoMain2(parent, opener, lblURL)->exec();
}

} // namespace cs::ui
