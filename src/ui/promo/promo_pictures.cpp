/*
 * Supplies the dyno advertisement as a clickable widget or a pixmap, and the button captions as
 * QString from the UTF-8 constants.
 */
#include "ui/promo/promo_pictures.h"

#include "core/promo/promo_links.h"
#include "ui/promo/painted_picture.h"
#include "ui/promo/promo_art.h"

namespace cs::ui {
namespace {

QString Text(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

} // namespace

// The parent, when given, owns the picture; without one the caller must delete it. The click is
// left unconnected here.
PaintedPicture* CreateDynoAdvert(QWidget* parent) {
    auto* picture = new PaintedPicture(PaintDynoAdvert, parent);
    picture->setObjectName(QStringLiteral("Image4"));
    picture->resize(kDynoAdvertSize);
    picture->setClickable(true);
    picture->setToolTip(QObject::tr("Click for more about %1").arg(Text(promo::kDynoProduct)));
    return picture;
}

QPixmap DynoAdvertPixmap(const QSize& size) {
    // A temporary widget that is never shown is enough, since render() paints straight into the
    // pixmap.
    return PaintedPicture(PaintDynoAdvert).render(size);
}

QString DynoInfo2Caption() {
    return Text(promo::kDynoInfo2Caption);
}
QString Command4Caption() {
    return Text(promo::kCommand4Caption);
}
QString Command1Caption() {
    return Text(promo::kCommand1Caption);
}

} // namespace cs::ui
