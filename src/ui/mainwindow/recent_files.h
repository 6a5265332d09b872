#pragma once
// The data files saved or loaded last, newest first, at most kMax of them, kept in the program's
// own settings file (a Qt settings file beside CSCalc.INI, never CSCalc.INI itself). Every change is
// written at once, as every setting of the program is.

#include <QString>
#include <QStringList>

namespace cs {

class RecentFiles {
public:
    static constexpr int kMax = 8;

    // settingsPath: the settings file; empty keeps the list in memory only.
    explicit RecentFiles(QString settingsPath = {});

    QStringList files() const;
    // path becomes the newest entry (an entry already in the list moves to the top).
    void add(const QString& path);
    void remove(const QString& path);

private:
    void store(const QStringList& files);

    QString settingsPath_;
    QStringList memory_;
};

} // namespace cs
