#pragma once
// The program's application style: the desktop's own style, but the icons of the menu bar's
// overflow button are read from their files only when that button is first drawn. Every menu bar
// makes that button when it is made, and the first icon read from a file makes Qt load each of
// its image format plugins (and Qt Svg, libjpeg through them) to ask which one reads it; the
// button shows only when the window is too narrow for the menus, so that waited on every start.

#include <QProxyStyle>

namespace cs {

class DeferredIconStyle : public QProxyStyle {
public:
    // base: the style to draw with (null: the desktop's default style). The style takes it over.
    explicit DeferredIconStyle(QStyle* base = nullptr);

    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};

} // namespace cs
