// The overflow icons the application style makes on first use look as the desktop style's own.
#include "ui/skin/deferred_icon_style.h"

#include <QApplication>
#include <QImage>
#include <QMenuBar>
#include <QPixmap>
#include <QStyleFactory>
#include <QToolButton>
#include <gtest/gtest.h>

#include <memory>

namespace cs {
namespace {

QImage Drawn(const QIcon& icon, int side, QIcon::Mode mode) {
    return icon.pixmap(QSize(side, side), mode).toImage().convertToFormat(QImage::Format_ARGB32);
}

TEST(DeferredIconStyle, OverflowIconsDrawAsTheBaseStylesAndOtherIconsAreTheBaseStyles) {
    const QString key = QApplication::style()->name();
    DeferredIconStyle style(QStyleFactory::create(key));
    std::unique_ptr<QStyle> plain(QStyleFactory::create(key));
    for (QStyle::StandardPixmap sp :
         {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton,
          QStyle::SP_MessageBoxWarning, QStyle::SP_ArrowUp}) {
        const QIcon mine = style.standardIcon(sp);
        const QIcon theirs = plain->standardIcon(sp);
        // A copy made before the icon was first drawn draws it too.
        const QIcon copy = mine;
        ASSERT_FALSE(theirs.isNull()) << sp;
        EXPECT_FALSE(mine.isNull()) << sp;
        EXPECT_EQ(mine.availableSizes(), theirs.availableSizes()) << sp;
        for (int side : {16, 32})
            for (QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled}) {
                EXPECT_EQ(Drawn(copy, side, mode), Drawn(theirs, side, mode)) << sp << " at " << side;
                EXPECT_EQ(Drawn(mine, side, mode), Drawn(theirs, side, mode)) << sp << " at " << side;
            }
    }
}

// A menu bar too narrow for its menus shows its overflow button, whose icon comes from the
// application's style when the bar is made, as in the program.
TEST(DeferredIconStyle, ANarrowMenuBarDrawsItsOverflowButtonAsWithTheBaseStyle) {
    const QString key = QApplication::style()->name();
    auto picture = [&](QStyle* style) {
        QApplication::setStyle(style);
        QMenuBar bar;
        for (const char* name : {"File", "Edit", "Tools", "Calculators", "Window", "Help"})
            bar.addMenu(QString::fromLatin1(name));
        bar.resize(90, bar.sizeHint().height());
        bar.show();
        QApplication::processEvents();
        auto* overflow = bar.findChild<QToolButton*>();
        EXPECT_TRUE(overflow && overflow->isVisible()) << "the menu bar shows no overflow button";
        return bar.grab().toImage();
    };
    const QImage withDeferred = picture(new DeferredIconStyle(QStyleFactory::create(key)));
    const QImage withPlain = picture(QStyleFactory::create(key)); // the application's style again
    EXPECT_EQ(withDeferred, withPlain);
}

} // namespace
} // namespace cs
