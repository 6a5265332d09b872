#include "ui/skin/text_fit.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QToolButton>

#include <algorithm>

namespace cs {
namespace {

// QLineEdit keeps this many pixels free on either side of its text.
constexpr int kLineEditMargin = 2;

QStyleOptionButton ButtonOption(const QAbstractButton* b) {
    QStyleOptionButton opt;
    opt.initFrom(b);
    opt.text = b->text();
    opt.icon = b->icon();
    opt.iconSize = b->iconSize();
    if (b->isChecked())
        opt.state |= QStyle::State_On;
    return opt;
}

Qt::Alignment HorizontalAlignment(const QWidget* w) {
    if (auto* e = qobject_cast<const QLineEdit*>(w))
        return e->alignment() & Qt::AlignHorizontal_Mask;
    if (auto* l = qobject_cast<const QLabel*>(w))
        return l->alignment() & Qt::AlignHorizontal_Mask;
    if (qobject_cast<const QPushButton*>(w))
        return Qt::AlignHCenter;
    return Qt::AlignLeft;
}

} // namespace

QRect TextArea(const QWidget* w) {
    QStyle* style = w->style();
    if (auto* e = qobject_cast<const QLineEdit*>(w)) {
        QStyleOptionFrame opt;
        opt.initFrom(e);
        opt.rect = e->rect();
        opt.lineWidth = e->hasFrame() ? style->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, e) : 0;
        opt.midLineWidth = 0;
        opt.state |= QStyle::State_Sunken;
        opt.features = QStyleOptionFrame::None;
        QRect r =
            style->subElementRect(QStyle::SE_LineEditContents, &opt, e).marginsRemoved(e->textMargins());
        return r.adjusted(kLineEditMargin, 0, -kLineEditMargin, 0);
    }
    if (auto* r = qobject_cast<const QRadioButton*>(w)) {
        const QStyleOptionButton opt = ButtonOption(r);
        return style->subElementRect(QStyle::SE_RadioButtonContents, &opt, r);
    }
    if (auto* c = qobject_cast<const QCheckBox*>(w)) {
        const QStyleOptionButton opt = ButtonOption(c);
        return style->subElementRect(QStyle::SE_CheckBoxContents, &opt, c);
    }
    if (auto* b = qobject_cast<const QPushButton*>(w)) {
        const QStyleOptionButton opt = ButtonOption(b);
        return style->subElementRect(QStyle::SE_PushButtonContents, &opt, b);
    }
    if (auto* t = qobject_cast<const QToolButton*>(w)) {
        // A tool button keeps a margin of the style's button margin around its text.
        const int m = style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, t) / 2;
        return t->rect().adjusted(m, m, -m, -m);
    }
    if (auto* l = qobject_cast<const QLabel*>(w)) {
        if (l->wordWrap() || l->textFormat() == Qt::RichText)
            return {};
        const int m = l->margin();
        return l->contentsRect().adjusted(m, m, -m, -m);
    }
    return {};
}

int TextRoom(const QWidget* w) {
    const QRect area = TextArea(w);
    if (area.isEmpty())
        return 0;
    const QWidget* parent = w->parentWidget();
    if (!parent)
        return area.width();
    // In the parent's coordinates.
    const QRect text = area.translated(w->pos());
    int left = text.left(), right = text.right();
    const Qt::Alignment align = HorizontalAlignment(w);
    const QObjectList& siblings = parent->children();
    for (qsizetype i = siblings.indexOf(const_cast<QWidget*>(w)) + 1; i < siblings.size(); ++i) {
        auto* s = qobject_cast<const QWidget*>(siblings[i]);
        if (!s || s->isHidden() || s->isWindow())
            continue;
        const QRect g = s->geometry();
        if (g.bottom() < text.top() || g.top() > text.bottom() || g.right() < left || g.left() > right)
            continue;
        // A text set against one side loses room from the other side only.
        if (align & Qt::AlignRight) {
            if (g.right() < right)
                left = std::max(left, g.right() + 1);
        } else if (g.left() > left) {
            right = std::min(right, g.left() - 1);
        }
    }
    return std::max(0, right - left + 1);
}

void FitFontToRoom(QWidget* w, const QString& text, int designPixels, int room, int minPixels) {
    QFont f = w->font();
    f.setPixelSize(std::max(minPixels, designPixels));
    int widest = 0;
    auto width = [&](const QFont& font) {
        const QFontMetrics m(font);
        widest = 0;
        for (const QString& line : text.split(QLatin1Char('\n')))
            widest = std::max(widest, m.horizontalAdvance(line));
        return widest;
    };
    while (f.pixelSize() > minPixels && width(f) > room)
        f.setPixelSize(f.pixelSize() - 1);
    if (f != w->font())
        w->setFont(f);
}

void FitTextsToPlaces(QWidget* window) {
    for (QWidget* w : window->findChildren<QWidget*>()) {
        QString text;
        if (auto* b = qobject_cast<QAbstractButton*>(w))
            text = b->text();
        else if (auto* l = qobject_cast<QLabel*>(w); l && !l->wordWrap())
            text = l->text();
        if (text.isEmpty() || TextArea(w).isEmpty())
            continue;
        const QFontInfo now(w->font());
        FitFontToRoom(w, text, now.pixelSize(), TextRoom(w) - 2);
    }
}

} // namespace cs
