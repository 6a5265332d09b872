#pragma once
// The Logbook window's table of one car's runs: a column per figure of the slip and the air, the
// first a tick for a run left out of predictions. A cell is edited in place with the checks of an
// added run (Logbook::EditRun); an entry the logbook refuses stays in its cell as typed, marked,
// with the reason in its tooltip, until it is put right or the car changes. Any column sorts.

#include <QAbstractTableModel>
#include <QString>

#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "core/logbook/logbook.h"

namespace cs::logbook {

enum class RunColumn {
    LeftOut,
    Date,
    Et,
    Mph,
    Et8,
    Mph8,
    DensityAltitude,
    Reaction,
    Sixty,
    Ft330,
    Ft1000,
    DialIn,
    Temperature,
    Pressure,
    Humidity,
    DewPoint,
    Track,
    Lane,
    Notes,
    Count
};

// The input that stores the run again as it is (the air in the units it is kept in).
RunInput InputOf(const Run& run);

class RunsTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit RunsTableModel(QObject* parent = nullptr);

    // The logbook and the car whose runs the table shows; the runs are read again.
    void show(Logbook* book, const std::string& car);
    // Reads the car's runs again (after a run was added or deleted elsewhere).
    void reload();

    const std::vector<Run>& runs() const { return runs_; }
    const Run* runAt(int row) const;
    int rowOf(std::int64_t id) const;
    // The reason an entry of a cell was refused, empty when none is pending there.
    QString refusedReason(int row, RunColumn column) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    void sort(int column, Qt::SortOrder order) override;

signals:
    // A run was changed in the logbook (edited, left out or back in).
    void runsChanged();
    // An entry was refused: the reason, naming the run and column.
    void entryRefused(const QString& message);

private:
    struct Refused {
        QString text, reason;
    };
    void applySort();
    QString refuse(const Run& run, RunColumn column, const QString& text, const QString& reason);

    Logbook* book_ = nullptr;
    std::string car_;
    std::vector<Run> runs_;
    std::map<std::pair<std::int64_t, int>, Refused> refused_;
    int sortColumn_ = -1;
    Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
};

} // namespace cs::logbook
