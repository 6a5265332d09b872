#include "ui/help/help_collection.h"

#include <QDir>
#include <QFileInfo>
#include <QHelpEngine>
#include <QHelpSearchEngine>

#include <utility>

namespace cs::help {

namespace {

constexpr const char* kCollectionName = "CranksmithCalculator.qhc";

// Registers the manual, replacing a registration of the same manual at another path or with
// other contents (a program moved or updated), so that pages and search always come from the file
// the program was given.
bool registerManual(QHelpEngine& engine, const QString& manualFile, const QString& nameSpace) {
    if (engine.registeredDocumentations().contains(nameSpace)) {
        const QFileInfo registered(engine.documentationFileName(nameSpace));
        const QFileInfo manual(manualFile);
        if (registered.canonicalFilePath() == manual.canonicalFilePath())
            return true;
        if (!engine.unregisterDocumentation(nameSpace))
            return false;
    }
    return engine.registerDocumentation(manualFile);
}

} // namespace

std::unique_ptr<HelpCollection> HelpCollection::open(const QString& manualFile,
                                                     const QString& collectionFolder) {
    const QString manual = QFileInfo(manualFile).absoluteFilePath();
    const QString nameSpace = QHelpEngineCore::namespaceName(manual);
    if (nameSpace.isEmpty())
        return nullptr;
    if (!QDir().mkpath(collectionFolder))
        return nullptr;

    auto engine =
        std::make_unique<QHelpEngine>(QDir(collectionFolder).filePath(QString::fromLatin1(kCollectionName)));
    std::unique_ptr<HelpCollection> collection(new HelpCollection(std::move(engine), nameSpace));
    QHelpEngine& helpEngine = collection->engine();
    helpEngine.setReadOnly(false); // the engine must create and update the collection
    if (!helpEngine.setupData())
        return nullptr;
    if (!registerManual(helpEngine, manual, nameSpace))
        return nullptr;
    return collection;
}

HelpCollection::HelpCollection(std::unique_ptr<QHelpEngine> engine, QString nameSpace)
    : engine_(std::move(engine)), nameSpace_(std::move(nameSpace)) {
    // The search engine is made before the set-up so that the set-up schedules the indexing.
    QHelpSearchEngine* search = engine_->searchEngine();
    connect(search, &QHelpSearchEngine::indexingStarted, this, [this] { searchReady_ = false; });
    connect(search, &QHelpSearchEngine::indexingFinished, this, &HelpCollection::onIndexingFinished);
}

// No cancelIndexing() here: in Qt 6.4 it can touch the writer of a run that has just finished
// and crash; the search engine stops and waits for its own threads when the engine goes.
HelpCollection::~HelpCollection() = default;

QUrl HelpCollection::homePage() const {
    return QUrl(QStringLiteral("qthelp://") + nameSpace_ + QStringLiteral("/manual/index.html"));
}

void HelpCollection::search(const QString& text) {
    if (searchReady_)
        engine_->searchEngine()->search(text);
    else
        pendingSearch_ = text;
}

void HelpCollection::onIndexingFinished() {
    searchReady_ = true;
    emit searchReadyChanged();
    if (!pendingSearch_.isNull()) {
        const QString text = std::exchange(pendingSearch_, QString());
        engine_->searchEngine()->search(text);
    }
}

} // namespace cs::help
