#pragma once
// frmCalculator: the main window. It owns no logic: each user event goes to the window model and
// the widgets are then brought in line with the model's state (syncFromModel).

#include <QHash>
#include <QLabel>
#include <QPointer>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "core/window/window_model.h"
#include "ui/mainwindow/twip_layout.h"

class QButtonGroup;
class QFrame;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;

namespace cs {

class CarGauge;
class MainMenuBar;
namespace ui {
class BannerPanel;
class LinkOpener;
} // namespace ui

class MainWindow : public QWidget {
    Q_OBJECT
public:
    // settings may be null (nothing is stored). The window runs its start-up here.
    explicit MainWindow(SettingsStore* settings, QWidget* parent = nullptr);
    ~MainWindow() override;

    WindowModel& model() { return model_; }
    // Brings every widget in line with the model.
    void syncFromModel();
    // The widget of a control by its name ("txtInput3", "CalcSelet8", "Number5", "Car4", ...).
    QWidget* control(const QString& name) const { return widgets_.value(name); }
    CarGauge* gauge(int g) const { return gauges_[g]; }
    QWidget* panelArea() const { return picture1_; }
    // The menu bar above the designed layout.
    MainMenuBar* menuBar() const { return menuBar_; }
    QLabel* urlLabel() const { return lblURL_; }
    ui::BannerPanel* banner() const { return banner_; }
    // The way links reach the browser; tests put a recording one in place.
    void setLinkOpener(std::unique_ptr<ui::LinkOpener> opener);
    ui::LinkOpener& linkOpener();

    // Actions of the buttons that open other windows. Each is set by the program's start-up so
    // the window itself needs none of those windows (and tests can replace them).
    std::function<void()> onSave, onLoad, onPrint, onExport, onHelp;

    // The model ran Activate: the window was first shown, or one of the program's modal windows
    // closed over it.
    void activateModel();
    // "Calculate" pressed from the keyboard (Return in an input box).
    void pressCalculate();

signals:
    void quitRequested();

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void buildControls();
    void centreOnScreen();
    void buildPanel();
    void buildCalibrationAndHelp();
    void buildPromotion();
    // Shows one of the information windows modally; the window is active again afterwards.
    void showInformation(const std::function<void()>& show);
    // Names a control, gives it its font in pixels at the designed size, places it by its twip
    // rectangle and registers it under its name.
    void adopt(QWidget* w, const QString& name, TwipRect r, int pixelSize, bool bold);
    QPushButton* addButton(QWidget* parent, const QString& name, const QString& caption, TwipRect r,
                           int pixelSize, bool bold = false);
    QLabel* addBox(QWidget* parent, const QString& name, TwipRect r, const QString& style,
                   int pixelSize = 16);
    void bindText(QWidget* w, const QString& name);
    // Runs a model handler, then shows the result.
    void handle(const std::function<void()>& f);
    // One widget and the model's control it shows, paired once when the window is built.
    struct Binding {
        QWidget* widget;
        const Control* control;
        bool showsCaption; // a label that shows the control's caption rather than its text
        bool outputBox;    // a txtOutput box, read-only unless the model makes it an entry
    };
    void bindControls();
    void syncControl(const Binding& bound);
    void syncGauges();
    void syncBars();
    void fitFont(QWidget* w, const QString& text, int designPixels, int margin);
    void fitAllCaptions();
    // Height in pixels of the menu bar over the designed client area.
    int menuHeight() const;
    // Height in pixels a message box's text may take above the buttons that stand over the box.
    int messageRoom(const QString& name) const;
    void fitMessage(QLabel* l);

    WindowModel model_;
    TwipLayout layout_;
    QHash<QString, QWidget*> widgets_;
    std::vector<Binding> bindings_;
    QHash<QWidget*, QString> lastStyle_;
    QHash<QWidget*, int> designFont_; // a button's caption size in pixels at the designed window size
    std::array<CarGauge*, 6> gauges_{};
    std::array<QLineEdit*, 7> inputs_{};
    std::array<QLineEdit*, 4> outputs_{};
    std::array<QScrollBar*, 5> bars_{};
    MainMenuBar* menuBar_ = nullptr;
    QFrame* picture1_ = nullptr;
    QLabel* lblURL_ = nullptr;
    ui::BannerPanel* banner_ = nullptr;
    class ForwardingOpener;
    std::unique_ptr<ForwardingOpener> opener_; // the banner and the windows keep a reference to it
    QButtonGroup* mileGroup_ = nullptr;
    QButtonGroup* unitGroup_ = nullptr;
    bool syncing_ = false;
    bool firstShow_ = true;
    bool outerHeightSet_ = false;
};

} // namespace cs
