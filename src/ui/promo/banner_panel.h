#pragma once
// The scrolling banner p1 in the main window's top area Picture1 (571 x 113 px). It scrolls up
// one pixel every 30 ms, holds still while the pointer is over one of its buttons or its
// picture, runs again when the pointer moves over its text, and is gone for good once the user
// starts working (hideForGood).
#include "core/promo/banner_scroll.h"

#include <QWidget>

class QLabel;
class QPushButton;
class QTimer;

namespace cs::ui {

class LinkOpener;
class PaintedPicture;

class BannerPanel : public QWidget {
    Q_OBJECT
public:
    // lblURL is the main window's hidden label that holds the address a link opens (may be null).
    BannerPanel(LinkOpener& opener, QLabel* lblURL, QWidget* picture1);

    // One tick of Timer1: moves the panel as the scroll state says.
    void tick();
    // The user started working: hidden and stopped for the rest of the run.
    void hideForGood();

    const promo::BannerScroll& scroll() const { return scroll_; }
    QTimer* timer() const { return timer_; }

signals:
    // btnDynoInfo1 was clicked; the panel then shows frmDynoMain itself.
    void dynoInfoRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void sync();
    void showDynoMain();

    promo::BannerScroll scroll_;
    LinkOpener& opener_;
    QLabel* lblURL_;
    QLabel* lblScroll_ = nullptr;
    QPushButton* btnVisitOnline_ = nullptr;
    QPushButton* btnDynoInfo1_ = nullptr;
    PaintedPicture* image1_ = nullptr;
    QTimer* timer_ = nullptr;
};

} // namespace cs::ui
