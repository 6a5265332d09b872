/*
 * Presents a CarGauge to assistive tools as a dial with a numeric value. The factory makes the
 * interface when Qt asks for one; each query then reads the gauge afresh, as no value or bound is
 * copied here, and a new value goes back through the gauge's own user step.
 */
#include "ui/gauge/car_gauge_accessible.h"

#include "ui/gauge/car_gauge.h"

namespace cs {
namespace {

QAccessibleInterface* CreateCarGaugeAccessible(const QString& className, QObject* object) {
    // Qt asks again with the names of base classes, so a subclass of CarGauge is served once that
    // name comes up.
    if (auto* gauge = qobject_cast<CarGauge*>(object);
        gauge && className == QLatin1String(CarGauge::staticMetaObject.className()))
        return new CarGaugeAccessible(gauge);
    return nullptr;
}

} // namespace

CarGaugeAccessible::CarGaugeAccessible(CarGauge* gauge) : QAccessibleWidget(gauge, QAccessible::Dial) {}

CarGauge* CarGaugeAccessible::gauge() const {
    return static_cast<CarGauge*>(widget());
}

void* CarGaugeAccessible::interface_cast(QAccessible::InterfaceType type) {
    // The cast adjusts the pointer to the second base; a plain `this` passed as void* would point
    // at the wrong part of the object.
    if (type == QAccessible::ValueInterface)
        return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QString CarGaugeAccessible::text(QAccessible::Text type) const {
    if (type == QAccessible::Value)
        return QString::number(gauge()->value(), 'g', 10);
    return QAccessibleWidget::text(type);
}

QVariant CarGaugeAccessible::currentValue() const {
    return gauge()->value();
}

void CarGaugeAccessible::setCurrentValue(const QVariant& value) {
    bool ok = false;
    const double v = value.toDouble(&ok);
    // Text that is no number leaves ok false, and the needle stays put.
    if (ok && gauge()->allowDrag())
        gauge()->applyUserStep(v);
}

QVariant CarGaugeAccessible::maximumValue() const {
    return static_cast<double>(gauge()->scaleMax());
}

QVariant CarGaugeAccessible::minimumValue() const {
    return static_cast<double>(gauge()->scaleMin());
}

QVariant CarGaugeAccessible::minimumStepSize() const {
    // A scale step of 1 gives 0.1.
    return gauge()->scaleStep() / 10.0;
}

void InstallCarGaugeAccessibleFactory() {
    static const bool installed = [] {
        QAccessible::installFactory(&CreateCarGaugeAccessible);
        return true;
    }();
    (void)installed;
}

} // namespace cs
