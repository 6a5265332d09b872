#include "ui/mainwindow/main_window.h"

#include <QApplication>
#include <QButtonGroup>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>

#include <climits>

#include "core/catalogue/catalogue.h"
#include "core/promo/promo_links.h"
#include "ui/gauge/car_gauge.h"
#include "ui/mainwindow/main_menu_bar.h"
#include "ui/promo/banner_panel.h"
#include "ui/promo/info_windows.h"
#include "ui/promo/link_opener.h"
#include "ui/promo/painted_picture.h"
#include "ui/promo/promo_pictures.h"
#include "ui/skin/skin.h"
#include "ui/skin/text_fit.h"

namespace cs {
namespace {

// The designed client area and the outer height start-up gives the window, in twips.
constexpr QSize kClientTwips{8790, 7785};
constexpr int kOuterHeightTwips = 8190;

// Fonts of the layout, in pixels at 96 dpi: 12 pt, 9.75 pt, 18 pt and 8.25 pt.
constexpr int kFont12 = 16;
constexpr int kFont975 = 13;
constexpr int kFont18 = 24;
constexpr int kFont825 = 11;

// The tutorial and calibration message boxes: their top in twips and their inner margin in pixels.
constexpr int kMessageTopTwips = 2940;
constexpr int kMessagePadding = 6;

// A CSS colour from one of the model's colour constants: the backgrounds in the window's style
// sheets come from those constants or from the skin's.
QString Rgba(const Rgb& c) {
    return QStringLiteral("rgb(%1, %2, %3)").arg(c.r).arg(c.g).arg(c.b);
}

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

// A tool tip that names the control's shortcut: "Print a picture of this window (Ctrl+P)".
QString ShortcutTip(const QString& tip, const QKeySequence& key) {
    return QStringLiteral("%1 (%2)").arg(tip, key.toString(QKeySequence::NativeText));
}

int NumberOf(const QString& name, const QString& prefix) {
    bool ok = false;
    const int n = name.mid(prefix.size()).toInt(&ok);
    return ok ? n : 0;
}

struct GaugeSpec {
    int gauge;
    int left;
    const char* title;
    const char* unit;
};
// From left to right: Car4, Car3, Car1, Car2, Car5.
const GaugeSpec kGauges[] = {
    {4, 300, "Power", "HP"},   {3, 1980, "Torque", "TQ"}, {1, 3660, "RPM", "x 1000"},
    {2, 5340, "Speed", "MPH"}, {5, 7020, "Flow", "CFM"},
};

} // namespace

// Hands every link to the opener in place now, so the opener can be replaced after the banner and
// the windows took their reference.
class MainWindow::ForwardingOpener : public ui::LinkOpener {
public:
    std::unique_ptr<ui::LinkOpener> target = std::make_unique<ui::DesktopLinkOpener>();
    bool open(const QUrl& url) override { return target->open(url); }
};

MainWindow::MainWindow(SettingsStore* settings, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      model_(settings), layout_(kClientTwips), opener_(std::make_unique<ForwardingOpener>()) {
    setObjectName(QStringLiteral("frmCalculator"));
    setWindowTitle(QStringLiteral("Cranksmith Calculator"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(kWindowBack.r, kWindowBack.g, kWindowBack.b));
    setPalette(pal);
    buildControls();
    bindControls();
    // The menu bar stands above the designed client area, which keeps its size below it.
    menuBar_ = new MainMenuBar(*this);
    layout_.setTopOffset(this, menuHeight());
    resize(layout_.designPixels() + QSize(0, menuHeight()));
    // Start-up: the factors from the settings file (the bars' change handling may run), then the
    // skin. The banner and the help file are set up by the program around the window.
    model_.StartUp();
    ApplySkin(this);
    syncFromModel();
    // Captions are fitted by the resize event the window gets when it is first shown.
    // Placed in the centre of the screen before it is first shown, so the window manager keeps it.
    centreOnScreen();
}

MainWindow::~MainWindow() = default;

void MainWindow::adopt(QWidget* w, const QString& name, TwipRect r, int pixelSize, bool bold) {
    w->setObjectName(name);
    // The font is set before the control is placed: the layout scales the font it finds there.
    QFont f = w->font();
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    w->setFont(f);
    layout_.place(w, r);
    widgets_.insert(name, w);
    designFont_.insert(w, pixelSize);
}

QPushButton* MainWindow::addButton(QWidget* parent, const QString& name, const QString& caption, TwipRect r,
                                   int pixelSize, bool bold) {
    auto* b = new QPushButton(caption, parent);
    adopt(b, name, r, pixelSize, bold);
    return b;
}

QLabel* MainWindow::addBox(QWidget* parent, const QString& name, TwipRect r, const QString& style,
                           int pixelSize) {
    auto* l = new QLabel(parent);
    l->setStyleSheet(style);
    l->setAlignment(Qt::AlignCenter);
    l->setWordWrap(true);
    l->hide();
    adopt(l, name, r, pixelSize, true);
    return l;
}

void MainWindow::buildControls() {
    picture1_ = new QFrame(this);
    picture1_->setObjectName(QStringLiteral("Picture1"));
    picture1_->setFrameShape(QFrame::Panel);
    picture1_->setFrameShadow(QFrame::Sunken);
    picture1_->setStyleSheet(QStringLiteral("#Picture1 { background: %1; }").arg(Rgba(kPanelBack)));
    layout_.place(picture1_, {120, 180, 8565, 1695});

    auto* picture2 = new QFrame(this);
    picture2->setObjectName(QStringLiteral("Picture2"));
    picture2->setStyleSheet(QStringLiteral("#Picture2 { background: %1; }").arg(Rgba(kStripBack)));
    layout_.place(picture2, {120, 1860, 8565, 555});
    const struct {
        const char* name;
        const char* caption;
        int left;
        const char* tip;
        QKeyCombination key;
    } files[] = {
        {"cmdSave", "Save", 120, "Save this calculator's inputs to a data file", Qt::CTRL | Qt::Key_S},
        {"cmdLoad", "Load", 1560, "Load a calculator data file", Qt::CTRL | Qt::Key_O},
        {"cmdPrint", "Print", 3000, "Print a picture of this window", Qt::CTRL | Qt::Key_P},
        {"cmdExport", "Export", 4440, "Save a picture of this window as a bitmap file",
         Qt::CTRL | Qt::Key_E}};
    for (const auto& f : files) {
        auto* b = addButton(picture2, f.name, f.caption, {f.left, 60, 1335, 375}, kFont975);
        // A button's shortcut works only while the button is enabled, as its click does.
        b->setShortcut(QKeySequence(f.key));
        b->setToolTip(ShortcutTip(QString::fromUtf8(f.tip), b->shortcut()));
    }
    connect(static_cast<QPushButton*>(widgets_["cmdSave"]), &QPushButton::clicked, this, [this] {
        if (onSave)
            onSave();
    });
    connect(static_cast<QPushButton*>(widgets_["cmdLoad"]), &QPushButton::clicked, this, [this] {
        if (onLoad)
            onLoad();
    });
    connect(static_cast<QPushButton*>(widgets_["cmdPrint"]), &QPushButton::clicked, this, [this] {
        if (onPrint)
            onPrint();
    });
    connect(static_cast<QPushButton*>(widgets_["cmdExport"]), &QPushButton::clicked, this, [this] {
        if (onExport)
            onExport();
    });

    auto* frame2 = new QFrame(picture2);
    frame2->setObjectName(QStringLiteral("Frame2"));
    frame2->setStyleSheet(QStringLiteral("#Frame2 { background: %1; }").arg(Rgba(kStripBack)));
    layout_.place(frame2, {6000, 60, 2355, 375});
    unitGroup_ = new QButtonGroup(this);
    const struct {
        const char* name;
        const char* caption;
        TwipRect r;
    } units[] = {{"Option2", "English", {180, 60, 975, 255}}, {"Option3", "Metric", {1320, 60, 915, 255}}};
    for (const auto& u : units) {
        auto* o = new QRadioButton(QString::fromUtf8(u.caption), frame2);
        unitGroup_->addButton(o);
        adopt(o, QString::fromLatin1(u.name), u.r, kFont975, false);
    }
    connect(static_cast<QRadioButton*>(widgets_["Option2"]), &QRadioButton::clicked, this,
            [this] { handle([this] { model_.ClickEnglish(); }); });
    connect(static_cast<QRadioButton*>(widgets_["Option3"]), &QRadioButton::clicked, this,
            [this] { handle([this] { model_.ClickMetric(); }); });

    const int columns[] = {0, 120, 1980, 3840};
    const int rows[] = {0, 2520, 3000, 3480, 3960, 4440};
    for (int n = 1; n <= kCalculatorCount; ++n) {
        const auto& info = RecordNumbered(n);
        auto* b = addButton(this, QStringLiteral("CalcSelet%1").arg(n), QString::fromUtf8(info.caption),
                            {columns[info.column], rows[info.row], 1815, 435}, kFont975, true);
        b->setToolTip(QStringLiteral("Lay out the %1 calculator").arg(QString::fromUtf8(info.caption)));
        connect(b, &QPushButton::clicked, this,
                [this, n] { handle([this, n] { model_.SelectCalculator(n); }); });
    }

    auto* calc = addButton(this, QStringLiteral("btnCalculate"), QStringLiteral("Calculate"),
                           {5760, 2520, 1755, 435}, kFont12, true);
    calc->setToolTip(
        QStringLiteral("Calculate the results of the calculator shown (Return in an input box)"));
    connect(calc, &QPushButton::clicked, this, [this] { handle([this] { model_.ClickCalculate(); }); });
    auto* c = addButton(this, QStringLiteral("btnC"), QStringLiteral("C"), {7560, 2520, 555, 435}, kFont12);
    c->setToolTip(QStringLiteral("Clear All Inputs"));
    connect(c, &QPushButton::clicked, this, [this] { handle([this] { model_.ClickC(); }); });
    auto* ce =
        addButton(this, QStringLiteral("btnCE"), QStringLiteral("CE"), {8160, 2520, 555, 435}, kFont12);
    ce->setToolTip(QStringLiteral("Clear Only Current Input Box"));
    connect(ce, &QPushButton::clicked, this, [this] { handle([this] { model_.ClickCE(); }); });

    // The keypad keeps the keyboard focus in the box being edited.
    const int keyLefts[] = {5760, 6360, 6960};
    const int keyTops[] = {4440, 3960, 3480, 3000};
    for (int d = 0; d <= 9; ++d) {
        const int left = d == 0 ? keyLefts[0] : keyLefts[(d - 1) % 3];
        const int top = d == 0 ? keyTops[0] : keyTops[1 + (d - 1) / 3];
        auto* b = addButton(this, QStringLiteral("Number%1").arg(d), QString::number(d),
                            {left, top, 555, 435}, kFont12);
        b->setFocusPolicy(Qt::NoFocus);
        b->installEventFilter(this);
    }
    c->setFocusPolicy(Qt::NoFocus);
    ce->setFocusPolicy(Qt::NoFocus);
    auto* pm =
        addButton(this, QStringLiteral("PlusMinus"), QStringLiteral("+/-"), {6360, 4440, 555, 435}, kFont12);
    pm->setFocusPolicy(Qt::NoFocus);
    pm->setToolTip(QStringLiteral("Change the sign of the current input"));
    connect(pm, &QPushButton::clicked, this, [this] { handle([this] { model_.ClickPlusMinus(); }); });
    auto* dec = addButton(this, QStringLiteral("btnDecimal"), QStringLiteral("."), {6960, 4440, 555, 435},
                          kFont18, true);
    dec->setFocusPolicy(Qt::NoFocus);
    connect(dec, &QPushButton::clicked, this, [this] { handle([this] { model_.ClickDecimal(); }); });

    auto* help = addButton(this, QStringLiteral("btnHelp"), QStringLiteral("Help"), {7560, 3000, 1155, 435},
                           kFont975, true);
    help->setToolTip(QStringLiteral("Open the manual (F1)"));
    help->setShortcut(QKeySequence::HelpContents);
    connect(help, &QPushButton::clicked, this, [this] {
        if (onHelp)
            onHelp();
    });
    auto* tut = addButton(this, QStringLiteral("btnCalibration"), QStringLiteral("Tutorial"),
                          {7560, 3480, 1155, 435}, kFont975, true);
    tut->setToolTip(QStringLiteral("A short guided tour on the live panel"));
    connect(tut, &QPushButton::clicked, this, [this] { handle([this] { model_.ClickTutorial(); }); });
    auto* cal = addButton(this, QStringLiteral("Command2"), QStringLiteral("Calibration"),
                          {7560, 3960, 1155, 435}, kFont975, true);
    cal->setToolTip(QStringLiteral("Calibrate the ET and MPH estimates to your car"));
    connect(cal, &QPushButton::clicked, this, [this] { handle([this] { model_.ClickCalibration(); }); });
    auto* quit = addButton(this, QStringLiteral("btnUpdate"), QStringLiteral("Quit"), {7560, 4440, 1155, 435},
                           kFont975, true);
    quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    quit->setToolTip(ShortcutTip(QStringLiteral("End the program"), quit->shortcut()));
    connect(quit, &QPushButton::clicked, this, [this] { emit quitRequested(); });

    for (const GaugeSpec& s : kGauges) {
        auto* g = new CarGauge(QString::fromUtf8(s.title), QString::fromUtf8(s.unit), this);
        const QString name = QStringLiteral("Car%1").arg(s.gauge);
        g->setObjectName(name);
        layout_.place(g, {s.left, 4980, 1515, 1275});
        widgets_.insert(name, g);
        gauges_[s.gauge] = g;
        const int gi = s.gauge;
        connect(g, &CarGauge::needleMoved, this,
                [this, gi](double v) { handle([this, gi, v] { model_.GaugeNeedleMoved(gi, v); }); });
        connect(g, &CarGauge::mouseUp, this,
                [this, gi](Qt::MouseButton) { handle([this, gi] { model_.GaugeMouseUp(gi); }); });
    }

    lblURL_ = new QLabel(this);
    lblURL_->setObjectName(QStringLiteral("lblURL"));
    lblURL_->hide();

    buildPanel();
    buildCalibrationAndHelp();
    buildPromotion();
}

void MainWindow::buildPromotion() {
    // The banner scrolls in the panel area until the first selection hides it for good.
    banner_ = new ui::BannerPanel(*opener_, lblURL_, picture1_);
    banner_->raise();
    connect(banner_, &ui::BannerPanel::dynoInfoRequested, this, [this] { activateModel(); });

    auto* frame1 = new QFrame(this);
    frame1->setObjectName(QStringLiteral("Frame1"));
    frame1->setStyleSheet(QStringLiteral("#Frame1 { background: transparent; }"));
    layout_.place(frame1, {1200, 6300, 6420, 705});
    auto* image4 = ui::CreateDynoAdvert(frame1);
    image4->setToolTip(QStringLiteral("More about the Cranksmith Dyno engine simulation"));
    layout_.place(image4, {0, 0, 6420, 705});
    widgets_.insert(QStringLiteral("Image4"), image4);

    auto* info2 = addButton(this, QStringLiteral("btnDynoInfo2"), ui::DynoInfo2Caption(),
                            {180, 7080, 2715, 435}, kFont975, true);
    auto* cmd4 = addButton(this, QStringLiteral("Command4"), ui::Command4Caption(), {3060, 7080, 2295, 435},
                           kFont975, true);
    auto* cmd1 = addButton(this, QStringLiteral("Command1"), ui::Command1Caption(), {5520, 7080, 3135, 435},
                           kFont975, true);
    cmd1->setToolTip(QStringLiteral("Opens the purchase page in your web browser"));
    auto dynoMain = [this] { showInformation([this] { ui::ShowDynoMain(this, *opener_, lblURL_); }); };
    connect(info2, &QPushButton::clicked, this, dynoMain);
    connect(image4, &ui::PaintedPicture::clicked, this, dynoMain);
    connect(cmd4, &QPushButton::clicked, this,
            [this] { showInformation([this] { ui::ShowDynoMain2(this, *opener_, lblURL_); }); });
    connect(cmd1, &QPushButton::clicked, this, [this] {
        ui::OpenLink(*opener_, lblURL_, QUrl(QString::fromStdString(promo::MakerPurchaseUrl())), this);
    });
}

void MainWindow::showInformation(const std::function<void()>& show) {
    show();
    activateModel();
}

void MainWindow::setLinkOpener(std::unique_ptr<ui::LinkOpener> opener) {
    if (opener)
        opener_->target = std::move(opener);
}

ui::LinkOpener& MainWindow::linkOpener() {
    return *opener_;
}

void MainWindow::buildPanel() {
    const QString labelStyle = QStringLiteral("background: transparent; color: black;");
    auto addLabel = [&](const QString& name, TwipRect r) {
        auto* l = new QLabel(picture1_);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setStyleSheet(labelStyle);
        l->hide();
        adopt(l, name, r, kFont12, false);
    };
    auto addEdit = [&](const QString& name, TwipRect r) {
        auto* e = new QLineEdit(picture1_);
        e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        e->hide();
        adopt(e, name, r, kFont12, false);
        return e;
    };
    const int rowLabelTops[] = {0, 195, 705, 1185};
    const int rowBoxTops[] = {0, 157, 660, 1140};
    const int outLabelTops[] = {0, 1185, 720, 195}; // output 1 is the bottom row
    const int outBoxTops[] = {0, 1140, 660, 157};
    for (int n = 1; n <= 3; ++n) {
        addLabel(QStringLiteral("lblOutput%1").arg(n), {2340, outLabelTops[n], 4335, 375});
        addLabel(QStringLiteral("lblInput%1").arg(n), {0, rowLabelTops[n], 1305, 375});
        addLabel(QStringLiteral("lblInput%1").arg(n + 3), {2310, rowLabelTops[n], 1605, 375});
    }
    for (int n = 1; n <= 3; ++n) {
        inputs_[n] = addEdit(QStringLiteral("txtInput%1").arg(n), {1350, rowBoxTops[n], 975, 420});
        inputs_[n + 3] = addEdit(QStringLiteral("txtInput%1").arg(n + 3), {3960, rowBoxTops[n], 975, 420});
        outputs_[n] = addEdit(QStringLiteral("txtOutput%1").arg(n), {6780, outBoxTops[n], 1635, 420});
    }
    // Each caption names its box, for screen readers and other accessibility tools.
    for (int n = 1; n <= 6; ++n)
        static_cast<QLabel*>(widgets_[QStringLiteral("lblInput%1").arg(n)])->setBuddy(inputs_[n]);
    for (int n = 1; n <= 3; ++n)
        static_cast<QLabel*>(widgets_[QStringLiteral("lblOutput%1").arg(n)])->setBuddy(outputs_[n]);
    for (int n = 1; n <= 6; ++n) {
        QLineEdit* e = inputs_[n];
        e->installEventFilter(this);
        e->setToolTip(
            QStringLiteral("Click to enter a new value; type it or use the keypad; Return calculates"));
        connect(e, &QLineEdit::textEdited, this, [this, n](const QString& t) {
            handle([this, n, t] { model_.TypeInput(n, t.toStdString()); });
        });
        // Return in an input box presses "Calculate".
        connect(e, &QLineEdit::returnPressed, this, &MainWindow::pressCalculate);
    }
    for (int n = 1; n <= 3; ++n) {
        QLineEdit* e = outputs_[n];
        e->installEventFilter(this);
        connect(e, &QLineEdit::textEdited, this, [this, n](const QString& t) {
            handle([this, n, t] { model_.TypeOutput(n, t.toStdString()); });
        });
        // An output box that serves as an entry (the deck clearance) takes Return as the inputs do.
        connect(e, &QLineEdit::returnPressed, this, [this, e] {
            if (!e->isReadOnly())
                pressCalculate();
        });
    }

    mileGroup_ = new QButtonGroup(this);
    const struct {
        const char* name;
        int left, width;
    } opts[] = {{"optqtr", 240, 1515}, {"opteight", 1380, 1335}, {"Option1", 2700, 2115}};
    int which = 1;
    for (const auto& o : opts) {
        auto* r = new QRadioButton(picture1_);
        r->setStyleSheet(QStringLiteral("QRadioButton { color: black; background: transparent; }"));
        r->hide();
        mileGroup_->addButton(r);
        adopt(r, QString::fromLatin1(o.name), {o.left, 1200, o.width, 375}, kFont12, false);
        connect(r, &QRadioButton::clicked, this,
                [this, which] { handle([this, which] { model_.ChooseOption(which); }); });
        ++which;
    }

    auto* label1 = new QLabel(picture1_);
    label1->setObjectName(QStringLiteral("Label1"));
    label1->setAlignment(Qt::AlignCenter);
    // Dark text: white on this blue stands at only 3.2 : 1.
    label1->setStyleSheet(QStringLiteral("background: %1; color: %2; border: 1px solid black;")
                              .arg(CssColour(skin::kStripBlue), CssColour(skin::kInk)));
    QFont f = label1->font();
    f.setPixelSize(kFont12);
    f.setBold(true);
    label1->setFont(f);
    label1->hide();
    layout_.place(label1, {2160, 660, 4335, 375});
    widgets_.insert(QStringLiteral("Label1"), label1);
    for (QLineEdit* e : inputs_)
        if (e)
            e->raise();
}

void MainWindow::buildCalibrationAndHelp() {
    addBox(this, QStringLiteral("txtHelpTitle"), {120, 2520, 5535, 420},
           QStringLiteral("background: %1; color: white; border: 1px solid #400000;")
               .arg(CssColour(skin::kTitleRed)));
    const QString padding = QStringLiteral(" padding: %1px;").arg(kMessagePadding);
    addBox(this, QStringLiteral("txtCalibrationMsg"), {120, kMessageTopTwips, 5535, 1905},
           QStringLiteral("background: %1; color: white;").arg(Rgba(kMessageBack)) + padding)
        ->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    addBox(this, QStringLiteral("txtHelpMsg"), {120, kMessageTopTwips, 5535, 1920},
           QStringLiteral("background: %1; color: black;").arg(Rgba(kPanelBack)) + padding)
        ->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    addBox(
        this, QStringLiteral("txtLegend1"), {480, 4290, 2715, 420},
        QStringLiteral("background: %1; color: black; border: 1px solid #49506a;").arg(Rgba(kInputColour)));

    const int labelLefts[] = {0, 360, 1140, 1920, 2640};
    const int labelTops[] = {0, 3360, 3300, 3360, 3240};
    const int labelHeights[] = {0, 1215, 1395, 1215, 1395};
    const int barLefts[] = {0, 570, 1350, 2100, 2850};
    for (int b = 1; b <= 4; ++b) {
        QLabel* l = addBox(this, QStringLiteral("txtLabel%1").arg(b),
                           {labelLefts[b], labelTops[b], 195, labelHeights[b]},
                           QStringLiteral("background: %1; color: cyan;").arg(Rgba(kMessageBack)), kFont825);
        l->setWordWrap(false);
        auto* bar = new QScrollBar(Qt::Vertical, this);
        bar->setObjectName(QStringLiteral("VScroll%1").arg(b));
        // Qt's bar grows downward; the factor grows upward: Qt value = 20000 - position.
        bar->setRange(20000 - ScrollBar::kTop, 20000 - ScrollBar::kBottom);
        bar->setSingleStep(5);
        bar->setPageStep(b == 1 ? 500 : 25);
        bar->setValue(20000 - 10000);
        bar->setToolTip(QStringLiteral(
            "Up raises the factor; 10000 leaves the estimate unchanged (arrow keys and Page Up/Down too)"));
        // The bars take the focus by Tab and by click; their keys move them as the arrows and the
        // trough do, through the same change handling.
        bar->setFocusPolicy(Qt::StrongFocus);
        bar->hide();
        layout_.place(bar, {barLefts[b], 3420, 315, 1095});
        widgets_.insert(bar->objectName(), bar);
        bars_[b] = bar;
        connect(bar, &QScrollBar::valueChanged, this, [this, b](int v) {
            if (syncing_)
                return;
            handle([this, b, v] { model_.SetScrollPosition(b, static_cast<std::int16_t>(20000 - v)); });
        });
    }

    const struct {
        int k;
        TwipRect r;
    } next[] = {{1, {2040, 4080, 1695, 495}}, {2, {3660, 4260, 1695, 495}}, {3, {2040, 4260, 1695, 495}},
                {4, {2040, 4080, 1695, 495}}, {5, {2040, 4260, 1695, 495}}, {6, {3600, 3420, 1695, 495}},
                {7, {3600, 4080, 1695, 495}}};
    for (const auto& n : next) {
        auto* b = addButton(this, QStringLiteral("btnNext%1").arg(n.k), Q(model_.btnNext[n.k].caption), n.r,
                            kFont975, true);
        b->hide();
        const int k = n.k;
        connect(b, &QPushButton::clicked, this, [this, k] { handle([this, k] { model_.ClickNext(k); }); });
    }
}

void MainWindow::handle(const std::function<void()>& f) {
    f();
    syncFromModel();
}

void MainWindow::pressCalculate() {
    if (auto* calc = static_cast<QPushButton*>(widgets_.value(QStringLiteral("btnCalculate")));
        calc && calc->isVisible() && calc->isEnabled())
        calc->click();
}

void MainWindow::activateModel() {
    handle([this] { model_.Activate(); });
}

void MainWindow::fitFont(QWidget* w, const QString& text, int designPixels, int margin) {
    // A text wider than the room its control gives it (less what the boxes in front of a caption
    // cover) shrinks until it fits, so no text is ever cut: captions, options and the boxes'
    // numbers alike. A box's number keeps its right alignment.
    const int scaled =
        std::max(6, int(std::lround(designPixels * std::min(layout_.scaleX(), layout_.scaleY()))));
    FitFontToRoom(w, text, scaled, TextRoom(w) - margin);
}

int MainWindow::messageRoom(const QString& name) const {
    // The message boxes lie behind the buttons of their steps: the text stays above the highest
    // of them ("ET from Power" and "Finished" of the tutorial, "Start Calibration").
    const int roomTwips = name == QLatin1String("txtHelpMsg")          ? 4080 - kMessageTopTwips
                          : name == QLatin1String("txtCalibrationMsg") ? 4260 - kMessageTopTwips
                                                                       : 0;
    return int(roomTwips / double(kTwipsPerPixel) * layout_.scaleY()) - 2 * kMessagePadding;
}

void MainWindow::fitMessage(QLabel* l) {
    // A long message shrinks until its wrapped lines fit above the step buttons.
    const int room = messageRoom(l->objectName());
    if (room <= 0)
        return;
    QFont f = l->font();
    f.setPixelSize(std::max(6, int(std::lround(kFont12 * std::min(layout_.scaleX(), layout_.scaleY())))));
    const int width = l->width() - 2 * kMessagePadding;
    auto height = [&](const QFont& font) {
        return QFontMetrics(font)
            .boundingRect(QRect(0, 0, width, 10000), Qt::TextWordWrap | Qt::AlignHCenter, l->text())
            .height();
    };
    while (f.pixelSize() > 7 && height(f) > room)
        f.setPixelSize(f.pixelSize() - 1);
    if (f != l->font())
        l->setFont(f);
}

void MainWindow::fitAllCaptions() {
    for (auto it = widgets_.constBegin(); it != widgets_.constEnd(); ++it) {
        const QString& name = it.key();
        QWidget* w = it.value();
        const int design = designFont_.value(w, kFont975);
        if (name == QLatin1String("txtHelpMsg") || name == QLatin1String("txtCalibrationMsg"))
            fitMessage(static_cast<QLabel*>(w));
        else if (name.startsWith(QLatin1String("lblInput")) || name.startsWith(QLatin1String("lblOutput")))
            fitFont(w, static_cast<QLabel*>(w)->text(), design, 2);
        else if (auto* e = qobject_cast<QLineEdit*>(w))
            fitFont(e, e->text(), design, 1);
        else if (auto* r = qobject_cast<QRadioButton*>(w))
            fitFont(r, r->text(), design, 4); // clear of the next option's ring
        else if (auto* b = qobject_cast<QPushButton*>(w))
            fitFont(b, b->text(), design, 2);
    }
    // Controls that stand in a row or a column share the smallest font any of them needed.
    static const QStringList kRows[] = {{"optqtr", "opteight", "Option1"},
                                        {"Option2", "Option3"},
                                        {"lblInput1", "lblInput2", "lblInput3"},
                                        {"lblInput4", "lblInput5", "lblInput6"}};
    for (const QStringList& row : kRows) {
        int smallest = INT_MAX;
        for (const QString& name : row)
            if (QWidget* w = widgets_.value(name); w && !w->isHidden())
                smallest = std::min(smallest, w->font().pixelSize());
        for (const QString& name : row)
            if (QWidget* w = widgets_.value(name); w && !w->isHidden() && w->font().pixelSize() != smallest) {
                QFont f = w->font();
                f.setPixelSize(smallest);
                w->setFont(f);
            }
    }
}

void MainWindow::bindControls() {
    bindings_.clear();
    for (auto it = widgets_.constBegin(); it != widgets_.constEnd(); ++it) {
        const QString& name = it.key();
        // Gauges and bars are synced from their own state; the keypad keys show nothing of the model.
        if (name.startsWith(QLatin1String("Car")) || name.startsWith(QLatin1String("VScroll")) ||
            name.startsWith(QLatin1String("Number")) || name == QLatin1String("PlusMinus") ||
            name == QLatin1String("btnDecimal"))
            continue;
        if (const Control* c = model_.Find(name.toStdString()))
            bindings_.push_back({it.value(), c,
                                 name.startsWith(QLatin1String("lbl")) || name == QLatin1String("Label1"),
                                 name.startsWith(QLatin1String("txtOutput"))});
    }
}

void MainWindow::syncControl(const Binding& bound) {
    QWidget* w = bound.widget;
    const Control& c = *bound.control;
    if (w->isVisibleTo(this) != c.visible && w != picture1_)
        w->setVisible(c.visible);
    w->setEnabled(c.enabled);
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        const QString text = Q(c.text);
        if (e->text() != text)
            e->setText(text);
        const QString style = QStringLiteral("QLineEdit { background-color: %1; }").arg(Rgba(c.back));
        if (lastStyle_.value(w) != style) {
            e->setStyleSheet(style);
            lastStyle_.insert(w, style);
        }
        if (bound.outputBox) {
            // An output box is typed into only while it serves as an entry (the deck clearance).
            e->setReadOnly(!c.editable);
            e->setFocusPolicy(e->isReadOnly() ? Qt::ClickFocus : Qt::StrongFocus);
        }
    } else if (auto* r = qobject_cast<QRadioButton*>(w)) {
        r->setText(Q(c.caption));
        if (c.chosen && !r->isChecked())
            r->setChecked(true);
    } else if (auto* b = qobject_cast<QPushButton*>(w)) {
        if (b->text() != Q(c.caption))
            b->setText(Q(c.caption));
    } else if (auto* l = qobject_cast<QLabel*>(w)) {
        const QString text = Q(bound.showsCaption ? c.caption : c.text);
        if (l->text() != text)
            l->setText(text);
    }
}

void MainWindow::syncGauges() {
    for (int g = 1; g <= 5; ++g) {
        const Gauge& m = model_.panel.Car[g];
        CarGauge* w = gauges_[g];
        w->setScaleMin(m.scaleMin);
        w->setScaleMax(m.scaleMax);
        w->setScaleStep(m.scaleStep);
        w->setBorderColor(QColor(m.border.r, m.border.g, m.border.b));
        w->setAllowDrag(m.allowDrag);
        w->setValue(m.value);
    }
}

void MainWindow::syncBars() {
    for (int b = 1; b <= 4; ++b) {
        bars_[b]->setValue(20000 - model_.VScroll[b].position);
        bars_[b]->setVisible(model_.VScroll[b].visible);
    }
}

void MainWindow::syncFromModel() {
    syncing_ = true;
    for (const Binding& b : bindings_)
        syncControl(b);
    syncGauges();
    syncBars();
    if (banner_ && !model_.p1.visible)
        banner_->hideForGood();
    // Once every control is shown or hidden: a caption's room depends on the boxes in front of it.
    fitAllCaptions();
    if (menuBar_)
        menuBar_->syncFromModel();
    syncing_ = false;
}

int MainWindow::menuHeight() const {
    return menuBar_ ? menuBar_->sizeHint().height() : 0;
}

void MainWindow::centreOnScreen() {
    QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!s)
        return;
    // The position of a window is that of its frame: the frame's whole size is centred, the
    // window manager's title bar and borders included once they are known.
    const QRect avail = s->availableGeometry();
    const QSize outer = size() + QSize(std::max(0, frameGeometry().width() - geometry().width()),
                                       std::max(0, frameGeometry().height() - geometry().height()));
    move(avail.x() + (avail.width() - outer.width()) / 2, avail.y() + (avail.height() - outer.height()) / 2);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::ShortcutOverride && qobject_cast<QLineEdit*>(watched)) {
        // A box with the focus would take some of the window's shortcuts as editing keys (Ctrl+E
        // moves to the end of the line here): the window's own shortcuts go first.
        const auto* k = static_cast<QKeyEvent*>(e);
        const QKeySequence pressed(k->keyCombination());
        for (const char* b : {"cmdSave", "cmdLoad", "cmdPrint", "cmdExport", "btnUpdate"})
            if (static_cast<QPushButton*>(widgets_.value(QLatin1String(b)))->shortcut() == pressed) {
                e->ignore();
                return true;
            }
    }
    const QString name = watched->objectName();
    if (name.startsWith(QLatin1String("txtInput"))) {
        const int n = NumberOf(name, QStringLiteral("txtInput"));
        if (e->type() == QEvent::FocusIn)
            handle([this, n] { model_.FocusInput(n); });
        else if (e->type() == QEvent::MouseButtonPress &&
                 static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton)
            handle([this, n] { model_.ClickInput(n); });
    } else if (name.startsWith(QLatin1String("Number")) && e->type() == QEvent::MouseButtonRelease) {
        // A digit is entered when a mouse button pressed on the key is released, whichever button.
        const int d = NumberOf(name, QStringLiteral("Number"));
        handle([this, d] { model_.ReleaseNumber(d); });
    }
    return QWidget::eventFilter(watched, e);
}

bool MainWindow::event(QEvent* e) {
    if (!outerHeightSet_ && isVisible() && frameGeometry().height() > height()) {
        // Start-up gives the window its outer height once the window manager's frame is known,
        // and centres it again at that height.
        outerHeightSet_ = true;
        const int frame = frameGeometry().height() - height();
        // The menu bar adds its own height: the designed layout below it keeps its size.
        resize(width(), kOuterHeightTwips / kTwipsPerPixel - frame + menuHeight());
        centreOnScreen();
    }
    // The window does not recalculate on every activation: coming back from another program or
    // from the help window leaves the results alone. It recalculates when it is first shown and
    // when one of its own modal windows closes over it (those windows call activateModel).
    return QWidget::event(e);
}

void MainWindow::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    const int top = menuHeight();
    if (menuBar_)
        menuBar_->setGeometry(0, 0, width(), top);
    layout_.setTopOffset(this, top);
    layout_.apply(size() - QSize(0, top));
    fitAllCaptions();
}

void MainWindow::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (!firstShow_)
        return;
    firstShow_ = false;
    centreOnScreen();
    activateModel();
}

} // namespace cs
