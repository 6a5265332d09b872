#pragma once

#include <QObject>
#include <QString>
#include <QUrl>

#include <memory>

class QHelpEngine;

namespace cs::help {

// The Qt Help engine over one user's collection file, with the manual registered in it.
//
// The collection (.qhc) and the full-text search index beside it live in a writable per-user
// folder; the manual (.qch) stays where the program keeps it and is only registered. The engine
// fills its contents and index models and builds the search index in the background after open();
// searchReady() tells whether the index is there, and a search asked for earlier runs once it is.
class HelpCollection : public QObject {
    Q_OBJECT

public:
    // Opens (creating when needed) the collection in collectionFolder and registers manualFile in
    // it. Returns nullptr when that cannot be done: the folder cannot be written, the file is not a
    // compiled manual, or the help engine cannot work (for instance without its SQLite driver).
    static std::unique_ptr<HelpCollection> open(const QString& manualFile, const QString& collectionFolder);

    ~HelpCollection() override;

    QHelpEngine& engine() const { return *engine_; }
    QString nameSpace() const { return nameSpace_; }

    // The first page of the manual: its overview.
    QUrl homePage() const;

    bool searchReady() const { return searchReady_; }

    // Runs a full-text search now, or as soon as the search index is ready.
    void search(const QString& text);

signals:
    void searchReadyChanged();

private:
    HelpCollection(std::unique_ptr<QHelpEngine> engine, QString nameSpace);
    void onIndexingFinished();

    std::unique_ptr<QHelpEngine> engine_;
    QString nameSpace_;
    bool searchReady_ = false;
    QString pendingSearch_;
};

} // namespace cs::help
