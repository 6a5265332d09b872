#pragma once
// What assistive tools see of a CarGauge: a dial with a title (the accessible name), a current
// value within the scale's bounds, and a description of the scale.

#include <QAccessibleWidget>

namespace cs {

class CarGauge;

class CarGaugeAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit CarGaugeAccessible(CarGauge* gauge);

    void* interface_cast(QAccessible::InterfaceType type) override;
    QString text(QAccessible::Text type) const override;

    QVariant currentValue() const override;
    // Moves the needle like the arrow keys do, and only when the gauge lets the user drag it.
    void setCurrentValue(const QVariant& value) override;
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override;

private:
    CarGauge* gauge() const;
};

// Registers the factory that gives every CarGauge its accessible interface; safe to call often.
void InstallCarGaugeAccessibleFactory();

} // namespace cs
