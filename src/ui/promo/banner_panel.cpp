/*
 * Builds the scrolling banner and keeps its widget in step with a separate scroll state. Timer
 * ticks, pointer events and hideForGood() change that state first and then call sync(), which
 * carries position, visibility and running over to the panel and its timer. The event filter
 * reports the pointer from the child widgets, while clicks open a link or the dyno window.
 */
#include "ui/promo/banner_panel.h"

#include "core/promo/banner_text.h"
#include "core/promo/promo_links.h"
#include "ui/promo/info_windows.h"
#include "ui/promo/link_opener.h"
#include "ui/promo/painted_picture.h"
#include "ui/promo/promo_art.h"
#include "ui/skin/skin.h"
#include "ui/skin/text_fit.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace cs::ui {
namespace {

using promo::BannerGeometry;

// The same light blue as the top area, so that only the panel's contents are seen.
const QColor kBannerBlue(147, 192, 230);

// Places inside the panel, in pixels.
constexpr QPoint kTextPlace(8, 8);
constexpr int kTextWidth = 532;
constexpr QRect kVisitOnlineRect(160, 60, 225, 33);
constexpr QRect kDynoInfoRect(180, 555, 181, 33);
constexpr QRect kPartnerPictureRect(128, 780, 292, 47);

QString Text(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// The label breaks lines at LF; the banner text keeps its CR LF pairs.
QString LabelText(const std::string& text) {
    return QString::fromStdString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// Moves count as well as entries, so a pointer already inside a child takes effect at its next
// movement.
bool IsPointerOver(QEvent::Type type) {
    return type == QEvent::Enter || type == QEvent::MouseMove || type == QEvent::HoverEnter ||
           type == QEvent::HoverMove;
}

} // namespace

// The children have the panel as parent and are deleted with it. opener and lblURL are only held
// for later clicks, so they must outlive the panel's use of them.
BannerPanel::BannerPanel(LinkOpener& opener, QLabel* lblURL, QWidget* picture1)
    : QWidget(picture1), opener_(opener), lblURL_(lblURL) {
    setObjectName(QStringLiteral("p1"));
    setGeometry(BannerGeometry::kLeft, BannerGeometry::kStartTop, BannerGeometry::kWidth,
                BannerGeometry::kHeight);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, kBannerBlue);
    setPalette(colours);
    // A plain child widget paints no background of its own; without this the Window colour set
    // above would not show.
    setAutoFillBackground(true);

    lblScroll_ = new QLabel(this);
    lblScroll_->setObjectName(QStringLiteral("lblScroll"));
    QFont font = lblScroll_->font();
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(12);
    font.setBold(true);
    lblScroll_->setFont(font);
    lblScroll_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    lblScroll_->setWordWrap(true);
    lblScroll_->setAutoFillBackground(false);
    // The skin's dark text, not the desktop's window-text colour: a dark desktop palette's light
    // text would be lost on the light blue. A palette, not a style sheet of its own: the window's
    // one style sheet has no rule for it.
    QPalette ink = lblScroll_->palette();
    ink.setColor(QPalette::WindowText, skin::kInk);
    lblScroll_->setPalette(ink);
    lblScroll_->setText(LabelText(promo::BannerText()));
    // Without tracking, Qt sends moves only while a mouse button is held.
    lblScroll_->setMouseTracking(true);
    // With word wrap on, the height follows from the fixed width, so font, wrapping and text must
    // be set before this.
    lblScroll_->setGeometry(kTextPlace.x(), kTextPlace.y(), kTextWidth,
                            lblScroll_->heightForWidth(kTextWidth));

    btnVisitOnline_ = new QPushButton(Text(promo::kMakerHost), this);
    btnVisitOnline_->setObjectName(QStringLiteral("btnVisitOnline"));
    btnVisitOnline_->setGeometry(kVisitOnlineRect);

    btnDynoInfo1_ = new QPushButton(Text(promo::kDynoInfo1Caption), this);
    btnDynoInfo1_->setObjectName(QStringLiteral("btnDynoInfo1"));
    btnDynoInfo1_->setGeometry(kDynoInfoRect);

    image1_ = new PaintedPicture(PaintPartnerBanner, this);
    image1_->setObjectName(QStringLiteral("Image1"));
    image1_->setGeometry(kPartnerPictureRect);
    image1_->setFramed(true);
    image1_->setClickable(true);
    image1_->setToolTip(tr("Visit %1 for more racing software").arg(Text(promo::kPartnerDownloadHost)));

    // eventFilter() tells only the label apart and treats the other watched widgets as riders, so
    // a widget added to this list holds the scroll too.
    for (QWidget* rider : {static_cast<QWidget*>(btnVisitOnline_), static_cast<QWidget*>(btnDynoInfo1_),
                           static_cast<QWidget*>(image1_)}) {
        rider->setMouseTracking(true);
        rider->installEventFilter(this);
    }
    lblScroll_->installEventFilter(this);

    connect(btnVisitOnline_, &QPushButton::clicked, this, [this] {
        OpenLink(opener_, lblURL_, QUrl(QString::fromStdString(promo::MakerHomeUrl())), window());
    });
    connect(image1_, &PaintedPicture::clicked, this, [this] {
        OpenLink(opener_, lblURL_, QUrl(QString::fromStdString(promo::PartnerDownloadUrl())), window());
    });
    connect(btnDynoInfo1_, &QPushButton::clicked, this, &BannerPanel::showDynoMain);

    timer_ = new QTimer(this);
    timer_->setObjectName(QStringLiteral("Timer1"));
    timer_->setInterval(BannerGeometry::kTickMs);
    connect(timer_, &QTimer::timeout, this, &BannerPanel::tick);
    timer_->start();
    // The buttons' captions fit their fixed places at any font resolution.
    for (QWidget* rider : {static_cast<QWidget*>(btnVisitOnline_), static_cast<QWidget*>(btnDynoInfo1_)})
        rider->ensurePolished();
    FitTextsToPlaces(this);
}

void BannerPanel::tick() {
    scroll_.Tick();
    sync();
}

void BannerPanel::hideForGood() {
    scroll_.Hide();
    sync();
}

bool BannerPanel::eventFilter(QObject* watched, QEvent* event) {
    if (IsPointerOver(event->type())) {
        if (watched == lblScroll_)
            scroll_.PointerOverText();
        else
            scroll_.PointerOverRider();
        // Synced at once and not at the next tick: while the scroll is held the timer is stopped,
        // so no tick would come to start it again.
        sync();
    }
    // The event is only observed. The base filter returns false, so the buttons still get their
    // hover and mouse events.
    return QWidget::eventFilter(watched, event);
}

// Acts only on differences. That matters for the timer: start() on an active QTimer begins its
// interval anew, so steady pointer moves over the text could keep putting off the next tick.
void BannerPanel::sync() {
    if (pos().y() != scroll_.top())
        move(BannerGeometry::kLeft, scroll_.top());
    // Equal values mean out of step: hidden while it should be visible (true, true), or shown
    // while it should not be (false, false). isHidden() reads the panel's own state, whereas
    // isVisible() is also false while a parent is hidden.
    if (isHidden() == scroll_.visible())
        setVisible(scroll_.visible());
    if (scroll_.running() && !timer_->isActive())
        timer_->start();
    else if (!scroll_.running() && timer_->isActive())
        timer_->stop();
}

void BannerPanel::showDynoMain() {
    // Emitted first because ShowDynoMain() blocks until its window is closed; directly connected
    // listeners thus act before it opens.
    emit dynoInfoRequested();
    ShowDynoMain(window(), opener_, lblURL_);
}

} // namespace cs::ui
