#include "ui/racewindows/track_weather_window.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QShortcut>
#include <QVBoxLayout>

#include "ui/racewindows/race_window_kit.h"

namespace cs {
namespace {

using forms::WeatherBox;

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

// Two options that exclude each other, on a strip of their own.
QWidget* Choice(QWidget* parent, QRadioButton*& a, QRadioButton*& b, const QString& nameA,
                const QString& textA, const QString& tipA, const QString& nameB, const QString& textB,
                const QString& tipB) {
    auto* strip = new QWidget(parent);
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(0, 0, 0, 0);
    a = new QRadioButton(textA, strip);
    a->setObjectName(nameA);
    a->setToolTip(tipA);
    b = new QRadioButton(textB, strip);
    b->setObjectName(nameB);
    b->setToolTip(tipB);
    a->setChecked(true);
    row->addWidget(a);
    row->addWidget(b);
    row->addStretch(1);
    return strip;
}

} // namespace

TrackWeatherWindow* TrackWeatherWindow::open(QWidget* parent, bool metric,
                                             const CalibrationFactors& calibration) {
    TrackWeatherWindow* w = nullptr;
    if (parent)
        w = parent->findChild<TrackWeatherWindow*>(QLatin1String(kObjectName), Qt::FindDirectChildrenOnly);
    if (!w)
        w = new TrackWeatherWindow(parent);
    w->calibration_ = calibration;
    w->metric_ = !metric; // so setMetric always refreshes
    w->setMetric(metric);
    w->show();
    w->raise();
    w->activateWindow();
    return w;
}

TrackWeatherWindow::TrackWeatherWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QLatin1String(kObjectName));
    setWindowTitle(QStringLiteral("Track Weather"));
    build();
    setStyleSheet(race::RaceWindowStyleSheet(objectName()));
    refresh();
    resize(760, sizeHint().height() + 40);
    if (const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TrackWeatherWindow::setMetric(bool metric) {
    if (metric_ == metric)
        return;
    metric_ = metric;
    refresh();
}

void TrackWeatherWindow::setCalibration(const CalibrationFactors& calibration) {
    calibration_ = calibration;
    refresh();
}

void TrackWeatherWindow::build() {
    auto* outer = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    outer->addLayout(grid);
    int row = 0;

    auto addBox = [&](WeatherBox b, const QString& name, const QString& tip) {
        QLineEdit* box = race::MakeBox(this, QStringLiteral("txt") + name, tip);
        box->setFixedWidth(130);
        QLabel* caption = race::MakeCaption(this, QStringLiteral("lbl") + name, QString(), box);
        QLabel* problem =
            race::MakeProblemLabel(this, QStringLiteral("lbl") + name + QStringLiteral("Problem"));
        boxes_[b] = box;
        captions_[b] = caption;
        problems_[b] = problem;
        grid->addWidget(caption, row, 0);
        grid->addWidget(box, row, 1);
        grid->addWidget(problem, row, 2);
        ++row;
        connect(box, &QLineEdit::textChanged, this, &TrackWeatherWindow::refresh);
    };

    addBox(WeatherBox::Temperature, QStringLiteral("Temperature"),
           QStringLiteral("The air temperature at the track."));
    grid->addWidget(
        Choice(this, station_, altimeter_, QStringLiteral("optStation"),
               QStringLiteral("&Barometer at the track"),
               QStringLiteral("The pressure a barometer reads at the track (station pressure), "
                              "not corrected to sea level."),
               QStringLiteral("optAltimeter"), QStringLiteral("&Altimeter setting and elevation"),
               QStringLiteral("The altimeter setting of a weather report (corrected to sea level) and "
                              "the track's elevation.")),
        row++, 0, 1, 3);
    addBox(WeatherBox::Pressure, QStringLiteral("Pressure"),
           QStringLiteral("Barometric pressure: 15 to 35 inHg (508 to 1185 hPa)."));
    addBox(WeatherBox::Elevation, QStringLiteral("Elevation"),
           QStringLiteral("The track's elevation above sea level."));
    grid->addWidget(Choice(this, relative_, dewPoint_, QStringLiteral("optRelative"),
                           QStringLiteral("Relative &humidity"),
                           QStringLiteral("Give the relative humidity in percent."),
                           QStringLiteral("optDewPoint"), QStringLiteral("&Dew point"),
                           QStringLiteral("Give the dew point; it cannot be above the temperature.")),
                    row++, 0, 1, 3);
    addBox(WeatherBox::Humidity, QStringLiteral("Humidity"),
           QStringLiteral("Relative humidity 0 to 100 %, or the dew point."));
    addBox(WeatherBox::RatedHp, QStringLiteral("RatedHp"),
           QStringLiteral("The engine's rated flywheel horsepower, corrected to standard air (optional)."));
    addBox(WeatherBox::Weight, QStringLiteral("Weight"),
           QStringLiteral("The car's race weight with the driver, in pounds (optional)."));
    grid->addWidget(
        Choice(this, sae_, standard_, QStringLiteral("optSae"), QStringLiteral("SAE &J1349 factor"),
               QStringLiteral("Today's power is the rated power divided by the SAE J1349 factor "
                              "(dry air 99 kPa, 25 °C)."),
               QStringLiteral("optStandard"), QStringLiteral("&Standard factor"),
               QStringLiteral("Today's power is the rated power divided by the standard factor (dry air "
                              "29.92 inHg, 60 °F).")),
        row++, 0, 1, 3);
    grid->setColumnMinimumWidth(2, 300);
    grid->setColumnStretch(2, 1);
    for (QRadioButton* r : {station_, altimeter_, relative_, dewPoint_, sae_, standard_})
        connect(r, &QRadioButton::toggled, this, &TrackWeatherWindow::refresh);

    // Results.
    auto* results = new QGridLayout;
    outer->addSpacing(8);
    outer->addLayout(results);
    int r = 0;
    auto result = [&](const QString& name, const QString& caption, const QString& tip) {
        auto* c = race::MakeCaption(this, QStringLiteral("lbl") + name + QStringLiteral("Caption"), caption,
                                    nullptr);
        QLabel* v = race::MakeResultLabel(this, QStringLiteral("lbl") + name);
        v->setToolTip(tip);
        c->setToolTip(tip);
        v->setAccessibleName(caption);
        v->setMinimumWidth(260);
        results->addWidget(c, r, 0);
        results->addWidget(v, r, 1);
        ++r;
        return v;
    };
    density_ =
        result(QStringLiteral("Density"), QStringLiteral("Air density"),
               QStringLiteral("The density of the moist air, and its share of the standard 1.225 kg/m³."));
    densityAltitude_ =
        result(QStringLiteral("DensityAltitude"), QStringLiteral("Density altitude"),
               QStringLiteral("The height in the standard atmosphere where the air is this dense."));
    stationPressure_ =
        result(QStringLiteral("StationPressure"), QStringLiteral("Station pressure"),
               QStringLiteral("The pressure at the track, from the altimeter setting and elevation."));
    stationCaption_ = findChild<QLabel*>(QStringLiteral("lblStationPressureCaption"));
    vapour_ = result(QStringLiteral("VapourPressure"), QStringLiteral("Vapour pressure"),
                     QStringLiteral("The part of the pressure the water vapour makes."));
    dry_ = result(QStringLiteral("DryPressure"), QStringLiteral("Dry-air pressure"),
                  QStringLiteral("The station pressure less the vapour pressure: what the engine breathes."));
    saeValue_ =
        result(QStringLiteral("SaeJ1349"), QStringLiteral("SAE J1349 correction factor"),
               QStringLiteral("1.18 × (99 / Pd[kPa]) × √((T[°C] + 273) / 298) − 0.18; above 1 the air is "
                              "worse than the standard."));
    standardValue_ = result(QStringLiteral("Standard"), QStringLiteral("Standard correction factor"),
                            QStringLiteral("(29.92 / Pd[inHg]) × √((T[°F] + 460) / 520)."));
    power_ = result(QStringLiteral("ExpectedPower"), QStringLiteral("Power expected today"),
                    QStringLiteral("The rated power divided by the chosen factor."));
    quarter_ = result(QStringLiteral("QuarterMile"), QStringLiteral("1/4 mile ET @ MPH"),
                      QStringLiteral("What ET from Power gives for today's power and the weight, with the "
                                     "calibration factors."));
    eighth_ = result(QStringLiteral("EighthMile"), QStringLiteral("1/8 mile ET @ MPH"),
                     QStringLiteral("What ET from Power gives for today's power and the weight, with the "
                                    "calibration factors."));
    results->setColumnStretch(1, 1);

    auto* buttons = new QHBoxLayout;
    outer->addStretch(1);
    outer->addLayout(buttons);
    buttons->addStretch(1);
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("cmdClose"));
    close->setToolTip(QStringLiteral("Close this window (Esc)."));
    close->setAutoDefault(false);
    buttons->addWidget(close);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
    boxes_[WeatherBox::Temperature]->setFocus();
}

void TrackWeatherWindow::refresh() {
    if (!standard_ || !eighth_)
        return;
    forms::WeatherInputs in;
    in.units = metric_ ? weather::Units::Metric : weather::Units::English;
    in.pressureKind =
        altimeter_->isChecked() ? weather::PressureKind::Altimeter : weather::PressureKind::Station;
    in.humidityKind =
        dewPoint_->isChecked() ? weather::HumidityKind::DewPoint : weather::HumidityKind::Relative;
    in.factor = standard_->isChecked() ? forms::PowerFactor::Standard : forms::PowerFactor::SaeJ1349;
    in.calibration = calibration_;
    for (const auto& [b, box] : boxes_)
        in.boxes[b] = box->text().toStdString();
    view_ = forms::UpdateWeather(in);

    for (const auto& [b, box] : boxes_) {
        const auto caption = view_.captions.find(b);
        captions_[b]->setText(caption == view_.captions.end() ? QString() : Q(caption->second));
        box->setAccessibleName(captions_[b]->text());
        const auto problem = view_.problems.find(b);
        race::ShowProblem(box, problems_[b],
                          problem == view_.problems.end() ? std::string() : problem->second);
    }
    boxes_[WeatherBox::Elevation]->setVisible(view_.elevationShown);
    captions_[WeatherBox::Elevation]->setVisible(view_.elevationShown);
    if (!view_.elevationShown)
        problems_[WeatherBox::Elevation]->hide();
    stationCaption_->setVisible(view_.elevationShown);
    stationPressure_->setVisible(view_.elevationShown);

    density_->setText(Q(view_.density));
    densityAltitude_->setText(Q(view_.densityAltitude));
    stationPressure_->setText(Q(view_.stationPressure));
    vapour_->setText(Q(view_.vapourPressure));
    dry_->setText(Q(view_.dryPressure));
    saeValue_->setText(Q(view_.saeJ1349));
    standardValue_->setText(Q(view_.standard));
    power_->setText(Q(view_.expectedPower));
    quarter_->setText(Q(view_.quarterMile));
    eighth_->setText(Q(view_.eighthMile));
    race::GrowToFit(this);
}

} // namespace cs
