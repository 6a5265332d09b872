#include "ui/racewindows/slip_calibration_window.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QVBoxLayout>

#include "ui/racewindows/race_window_kit.h"

namespace cs {
namespace {

using forms::SlipBox;

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

} // namespace

SlipCalibrationWindow* SlipCalibrationWindow::open(QWidget* parent, const CalibrationFactors& current,
                                                   ApplyFn apply) {
    SlipCalibrationWindow* w = nullptr;
    if (parent)
        w = parent->findChild<SlipCalibrationWindow*>(QLatin1String(kObjectName), Qt::FindDirectChildrenOnly);
    if (!w)
        w = new SlipCalibrationWindow(parent);
    w->setApply(std::move(apply));
    w->applied_->clear();
    w->setCurrent(current);
    w->show();
    w->raise();
    w->activateWindow();
    return w;
}

SlipCalibrationWindow::SlipCalibrationWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QLatin1String(kObjectName));
    setWindowTitle(QStringLiteral("Calibrate from Time Slip"));
    build();
    setStyleSheet(race::RaceWindowStyleSheet(objectName()));
    refresh();
    resize(820, sizeHint().height() + 40);
    if (const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void SlipCalibrationWindow::setCurrent(const CalibrationFactors& current) {
    current_ = current;
    refresh();
}

void SlipCalibrationWindow::build() {
    auto* outer = new QVBoxLayout(this);
    auto* intro = new QLabel(
        QStringLiteral("Enter the car as ET from Power knows it and what it ran on a time slip. The "
                       "window finds the calibration factors for which ET from Power shows the "
                       "slip's ET and MPH."),
        this);
    intro->setObjectName(QStringLiteral("lblIntro"));
    intro->setWordWrap(true);
    outer->addWidget(intro);

    auto* grid = new QGridLayout;
    outer->addLayout(grid);
    int row = 0;
    auto addBox = [&](SlipBox b, const QString& name, const QString& caption, const QString& tip) {
        QLineEdit* box = race::MakeBox(this, QStringLiteral("txt") + name, tip);
        box->setFixedWidth(130);
        grid->addWidget(race::MakeCaption(this, QStringLiteral("lbl") + name, caption, box), row, 0);
        grid->addWidget(box, row, 1);
        QLabel* problem =
            race::MakeProblemLabel(this, QStringLiteral("lbl") + name + QStringLiteral("Problem"));
        grid->addWidget(problem, row, 2);
        ++row;
        boxes_[b] = box;
        problems_[b] = problem;
        connect(box, &QLineEdit::textChanged, this, &SlipCalibrationWindow::refresh);
    };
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
    grid->setColumnMinimumWidth(2, 320);
    grid->setColumnStretch(2, 1);

    auto* factors = new QGridLayout;
    outer->addSpacing(8);
    outer->addLayout(factors);
    const QString heads[] = {QStringLiteral("Factor"), QStringLiteral("Value"), QStringLiteral("Change"),
                             QStringLiteral("ET from Power then")};
    for (int c = 0; c < 4; ++c)
        factors->addWidget(
            race::MakeCaption(this, QStringLiteral("lblFactorHead%1").arg(c + 1), heads[c], nullptr), 0, c);
    for (int i = 0; i < 4; ++i) {
        names_[i] = race::MakeResultLabel(this, QStringLiteral("lblFactorName%1").arg(i + 1));
        factors_[i] = race::MakeResultLabel(this, QStringLiteral("lblFactor%1").arg(i + 1));
        percents_[i] = race::MakeResultLabel(this, QStringLiteral("lblPercent%1").arg(i + 1));
        notes_[i] = race::MakeResultLabel(this, QStringLiteral("lblNote%1").arg(i + 1));
        for (QLabel* l : {names_[i], factors_[i], percents_[i], notes_[i]})
            l->setToolTip(QStringLiteral("Calibration factors are whole numbers from 5000 to 15000, as the "
                                         "calibration bars hold them; 10000 leaves an estimate as it is."));
        factors->addWidget(names_[i], i + 1, 0);
        factors->addWidget(factors_[i], i + 1, 1);
        factors->addWidget(percents_[i], i + 1, 2);
        factors->addWidget(notes_[i], i + 1, 3);
    }
    factors->setColumnStretch(3, 1);
    factors->setColumnMinimumWidth(0, 90);
    factors->setColumnMinimumWidth(1, 70);
    factors->setColumnMinimumWidth(2, 70);

    summary_ = race::MakeResultLabel(this, QStringLiteral("lblSummary"));
    applied_ = race::MakeResultLabel(this, QStringLiteral("lblApplied"));
    outer->addSpacing(8);
    outer->addWidget(summary_);
    outer->addWidget(applied_);
    outer->addStretch(1);

    auto* buttons = new QHBoxLayout;
    outer->addLayout(buttons);
    buttons->addStretch(1);
    apply_button_ = new QPushButton(QStringLiteral("&Apply"), this);
    apply_button_->setObjectName(QStringLiteral("cmdApply"));
    apply_button_->setToolTip(
        QStringLiteral("Store the fitted factors in CSCalc.INI as the calibration bars do, move "
                       "the bars and recalculate. Factors not on the slip stay."));
    apply_button_->setAutoDefault(false);
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("cmdClose"));
    close->setToolTip(QStringLiteral("Close this window without applying (Esc)."));
    close->setAutoDefault(false);
    buttons->addWidget(apply_button_);
    buttons->addWidget(close);
    connect(apply_button_, &QPushButton::clicked, this, &SlipCalibrationWindow::applyFactors);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
    boxes_[SlipBox::Hp]->setFocus();
}

void SlipCalibrationWindow::refresh() {
    if (!apply_button_)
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
        names_[i]->setText(Q(r.name));
        factors_[i]->setText(Q(r.factor));
        percents_[i]->setText(Q(r.percent));
        notes_[i]->setText(Q(r.note));
        // A clamped factor reads in the colour of a problem.
        race::MarkAsProblem(notes_[i], r.clamped);
    }
    summary_->setText(Q(view_.summary));
    apply_button_->setEnabled(view_.canApply);
    race::GrowToFit(this);
}

void SlipCalibrationWindow::applyFactors() {
    if (!view_.canApply || !apply_)
        return;
    const SlipCalibration fit = view_.calibration;
    const bool stored = apply_(fit);
    applied_->setText(
        stored ? QStringLiteral("Applied: the calibration bars hold the new factors, stored in CSCalc.INI.")
               : QStringLiteral("The new factors are in use, but CSCalc.INI could not be written: they "
                                "will be lost when the program ends."));
    race::MarkAsProblem(applied_, !stored);
    setCurrent(fit.Values());
}

} // namespace cs
