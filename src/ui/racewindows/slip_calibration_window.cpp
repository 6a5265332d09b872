#include "ui/racewindows/slip_calibration_window.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/racewindows/race_window_kit.h"

namespace cs {

using forms::SlipBox;
using race::Q;

SlipCalibrationWindow* SlipCalibrationWindow::open(QWidget* parent, const CalibrationFactors& current,
                                                   ApplyFn apply) {
    return race::OpenOne<SlipCalibrationWindow>(parent, [&](SlipCalibrationWindow& w) {
        w.setApply(std::move(apply));
        w.appliedValue_->clear();
        w.setCurrent(current);
    });
}

SlipCalibrationWindow::SlipCalibrationWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QLatin1String(kObjectName));
    setWindowTitle(QStringLiteral("Calibrate from Time Slip"));
    build();
    setStyleSheet(race::RaceWindowStyleSheet(objectName()));
    refresh();
    resize(820, sizeHint().height() + 40);
    race::CentreOnScreen(this, parent);
}

void SlipCalibrationWindow::setCurrent(const CalibrationFactors& current) {
    current_ = current;
    refresh();
}

void SlipCalibrationWindow::build() {
    race::FormBuilder form(this, new QVBoxLayout(this), [this] { refresh(); });
    form.text(QStringLiteral("lblIntro"),
              QStringLiteral("Enter the car as ET from Power knows it and what it ran on a time slip. The "
                             "window finds the calibration factors for which ET from Power shows the "
                             "slip's ET and MPH."));
    auto addBox = [&](SlipBox b, const QString& name, const QString& caption, const QString& tip) {
        const race::FormBox row = form.box(name, caption, tip);
        boxes_[b] = row.box;
        problems_[b] = row.reason;
    };
    form.beginBoxes(320);
    addBox(SlipBox::Hp, QStringLiteral("Hp"), QStringLiteral("Flywheel &HP"),
           QStringLiteral("The engine's flywheel horsepower, as you would enter it in ET from Power."));
    addBox(SlipBox::Weight, QStringLiteral("Weight"), QStringLiteral("&Weight (lb)"),
           QStringLiteral("The car's race weight with the driver, in pounds."));
    addBox(SlipBox::Et, QStringLiteral("Et"), QStringLiteral("1/4 mile &ET (s)"),
           QStringLiteral(
               "The quarter-mile elapsed time on the slip; leave it empty to keep the 1/4 ET factor."));
    addBox(SlipBox::Mph, QStringLiteral("Mph"), QStringLiteral("1/4 mile &MPH"),
           QStringLiteral(
               "The quarter-mile trap speed on the slip; leave it empty to keep the 1/4 MPH factor."));
    addBox(SlipBox::Et8, QStringLiteral("Et8"), QStringLiteral("1/&8 mile ET (s)"),
           QStringLiteral(
               "The eighth-mile elapsed time on the slip; leave it empty to keep the 1/8 ET factor."));
    addBox(
        SlipBox::Mph8, QStringLiteral("Mph8"), QStringLiteral("1/8 mile M&PH"),
        QStringLiteral("The eighth-mile trap speed on the slip; leave it empty to keep the 1/8 MPH factor."));

    const auto table = form.resultTable(
        8, QStringLiteral("lblFactorHead"),
        {{QStringLiteral("Factor"), QStringLiteral("FactorName"), 90},
         {QStringLiteral("Value"), QStringLiteral("Factor"), 70},
         {QStringLiteral("Change"), QStringLiteral("Percent"), 70},
         {QStringLiteral("ET from Power then"), QStringLiteral("Note"), 0}},
        4,
        QStringLiteral(
            "Calibration factors are whole numbers from 5000 to 15000, as the calibration bars hold "
            "them; 10000 leaves an estimate as it is."));
    nameValues_ = table[0];
    factorValues_ = table[1];
    percentValues_ = table[2];
    noteValues_ = table[3];

    form.gap(8);
    summaryValue_ = form.resultLine(QStringLiteral("lblSummary"));
    appliedValue_ = form.resultLine(QStringLiteral("lblApplied"));

    form.beginButtons();
    form.buttonGap();
    applyButton_ =
        form.button(QStringLiteral("cmdApply"), QStringLiteral("&Apply"),
                    QStringLiteral("Store the fitted factors in CSCalc.INI as the calibration bars "
                                   "do, move the bars and recalculate. Factors not on the slip stay."));
    form.closeButton(QStringLiteral("Close this window without applying (Esc)."));
    connect(applyButton_, &QPushButton::clicked, this, &SlipCalibrationWindow::applyFactors);
    boxes_[SlipBox::Hp]->setFocus();
}

void SlipCalibrationWindow::refresh() {
    if (!applyButton_)
        return;
    forms::SlipInputs in;
    in.current = current_;
    for (const auto& [b, box] : boxes_)
        in.boxes[b] = box->text().toStdString();
    view_ = forms::UpdateSlip(in);
    for (const auto& [b, box] : boxes_) {
        const auto it = view_.problems.find(b);
        race::ShowProblem(box, problems_[b], it == view_.problems.end() ? std::string() : it->second);
    }
    for (int i = 0; i < 4; ++i) {
        const forms::SlipRow& r = view_.rows[std::size_t(i)];
        nameValues_[i]->setText(Q(r.name));
        factorValues_[i]->setText(Q(r.factor));
        percentValues_[i]->setText(Q(r.percent));
        noteValues_[i]->setText(Q(r.note));
        // A clamped factor reads in the colour of a problem.
        race::MarkAsProblem(noteValues_[i], r.clamped);
    }
    summaryValue_->setText(Q(view_.summary));
    applyButton_->setEnabled(view_.canApply);
    race::GrowToFit(this);
}

void SlipCalibrationWindow::applyFactors() {
    if (!view_.canApply || !apply_)
        return;
    const SlipCalibration fit = view_.calibration;
    const bool stored = apply_(fit);
    appliedValue_->setText(
        stored ? QStringLiteral("Applied: the calibration bars hold the new factors, stored in CSCalc.INI.")
               : QStringLiteral("The new factors are in use, but CSCalc.INI could not be written: they "
                                "will be lost when the program ends."));
    race::MarkAsProblem(appliedValue_, !stored);
    setCurrent(fit.Values());
}

} // namespace cs
