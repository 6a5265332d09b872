#include "ui/help/help_window.h"

#include "ui/help/help_collection.h"
#include "ui/help/help_page.h"
#include "ui/help/index_filter.h"
#include "ui/skin/skin.h"

#include <QAction>
#include <QHelpContentWidget>
#include <QHelpEngine>
#include <QHelpIndexModel>
#include <QHelpIndexWidget>
#include <QHelpLink>
#include <QHelpSearchEngine>
#include <QHelpSearchQueryWidget>
#include <QHelpSearchResultWidget>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QSplitter>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace cranksmith::help {

namespace {

QWidget* stack(QWidget* parent, std::initializer_list<QWidget*> widgets) {
    auto* tab = new QWidget(parent);
    auto* layout = new QVBoxLayout(tab);
    layout->setContentsMargins(4, 4, 4, 4);
    for (QWidget* widget : widgets)
        layout->addWidget(widget);
    return tab;
}

} // namespace

HelpWindow::HelpWindow(std::unique_ptr<HelpCollection> collection, QWidget* parent)
    : QMainWindow(parent, Qt::Window), m_collection(std::move(collection)) {
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(QStringLiteral("Cranksmith Calculator Help"));
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_QuitOnClose, false);
    // The program's skin, as every window of it: its buttons, and selections in white on dark blue.
    cs::ApplySkin(this);

    auto* splitter = new QSplitter(Qt::Horizontal, this);
    m_tabs = new QTabWidget(splitter);
    m_tabs->setObjectName(QStringLiteral("HelpTabs"));
    m_page = new HelpPage(m_collection->engine(), splitter);
    m_tabs->addTab(makeContentsTab(), QStringLiteral("Contents"));
    m_tabs->addTab(makeIndexTab(), QStringLiteral("Index"));
    m_tabs->addTab(makeSearchTab(), QStringLiteral("Search"));
    splitter->addWidget(m_tabs);
    splitter->addWidget(m_page);
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({260, 640});
    setCentralWidget(splitter);
    makeToolBar();

    connect(m_page, &QTextBrowser::sourceChanged, this, &HelpWindow::pageChanged);
    connect(m_collection->engine().contentModel(), &QHelpContentModel::contentsCreated, this,
            &HelpWindow::contentsReady);
    resize(920, 660);
    openPage(m_collection->homePage());
}

// The engine's widgets live in this window but are tied to the engine's models: they go first.
HelpWindow::~HelpWindow() {
    delete centralWidget();
}

QWidget* HelpWindow::makeContentsTab() {
    m_contents = m_collection->engine().contentWidget();
    m_contents->setObjectName(QStringLiteral("HelpContents"));
    connect(m_contents, &QHelpContentWidget::linkActivated, this, &HelpWindow::openPage);
    return stack(m_tabs, {m_contents});
}

QWidget* HelpWindow::makeIndexTab() {
    auto* label = new QLabel(QStringLiteral("&Look for:"));
    m_indexFilter = new QLineEdit;
    m_indexFilter->setObjectName(QStringLiteral("HelpIndexFilter"));
    m_indexFilter->setClearButtonEnabled(true);
    label->setBuddy(m_indexFilter);
    m_index = m_collection->engine().indexWidget();
    m_index->setObjectName(QStringLiteral("HelpIndex"));

    connect(m_indexFilter, &QLineEdit::textChanged, this, &HelpWindow::filterIndex);
    // The index fills in the background: a filter typed before it is ready applies once it is.
    connect(m_collection->engine().indexModel(), &QHelpIndexModel::indexCreated, this,
            [this] { filterIndex(m_indexFilter->text()); });
    connect(m_indexFilter, &QLineEdit::returnPressed, m_index, &QHelpIndexWidget::activateCurrentItem);
    connect(m_index, &QHelpIndexWidget::documentActivated, this,
            [this](const QHelpLink& document, const QString&) { openPage(document.url); });
    connect(m_index, &QHelpIndexWidget::documentsActivated, this,
            [this](const QList<QHelpLink>& documents, const QString&) {
                if (!documents.isEmpty())
                    openPage(documents.front().url);
            });
    return stack(m_tabs, {label, m_indexFilter, m_index});
}

void HelpWindow::filterIndex(const QString& text) {
    // The index widget's own filter finds entries by their first letters only; here every word
    // typed is looked for anywhere in an entry, and the entries that do not match are hidden.
    m_index->filterIndices(QString());
    const QAbstractItemModel* model = m_index->model();
    QModelIndex best;
    int bestRank = 3;
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex entry = model->index(row, 0);
        const QString name = entry.data().toString();
        const bool shown = IndexEntryMatches(name, text);
        m_index->setRowHidden(row, !shown);
        if (shown && !text.trimmed().isEmpty()) {
            const int rank = IndexMatchRank(name, text);
            if (rank < bestRank) {
                bestRank = rank;
                best = entry;
            }
        }
    }
    // Return opens the best match: the entry itself, else the first that starts with the text.
    m_index->setCurrentIndex(best);
    if (best.isValid())
        m_index->scrollTo(best);
}

QWidget* HelpWindow::makeSearchTab() {
    QHelpSearchEngine* search = m_collection->engine().searchEngine();
    m_searchQuery = search->queryWidget();
    m_searchQuery->setObjectName(QStringLiteral("HelpSearchQuery"));
    m_searchResults = search->resultWidget();
    m_searchResults->setObjectName(QStringLiteral("HelpSearchResults"));

    connect(m_searchQuery, &QHelpSearchQueryWidget::search, this,
            [this] { m_collection->search(m_searchQuery->searchInput()); });
    connect(m_searchResults, &QHelpSearchResultWidget::requestShowLink, this, &HelpWindow::openPage);
    return stack(m_tabs, {m_searchQuery, m_searchResults});
}

void HelpWindow::makeToolBar() {
    QToolBar* bar = addToolBar(QStringLiteral("Navigation"));
    bar->setObjectName(QStringLiteral("HelpNavigation"));
    bar->setMovable(false);
    QAction* back = bar->addAction(QStringLiteral("Back"), m_page, &QTextBrowser::backward);
    back->setShortcut(QKeySequence::Back);
    back->setEnabled(false);
    connect(m_page, &QTextBrowser::backwardAvailable, back, &QAction::setEnabled);
    QAction* forward = bar->addAction(QStringLiteral("Forward"), m_page, &QTextBrowser::forward);
    forward->setShortcut(QKeySequence::Forward);
    forward->setEnabled(false);
    connect(m_page, &QTextBrowser::forwardAvailable, forward, &QAction::setEnabled);
    bar->addAction(QStringLiteral("Home"), this, [this] { openPage(m_collection->homePage()); });

    auto* close = new QAction(QStringLiteral("Close"), this);
    close->setShortcut(QKeySequence::Close);
    connect(close, &QAction::triggered, this, &QWidget::close);
    addAction(close);
}

void HelpWindow::showView(HelpView view) {
    m_tabs->setCurrentIndex(static_cast<int>(view));
    switch (view) {
    case HelpView::Contents:
        m_contents->setFocus();
        break;
    case HelpView::Index:
        m_indexFilter->setFocus();
        break;
    case HelpView::Search:
        m_searchQuery->setFocus();
        break;
    }
}

HelpView HelpWindow::currentView() const {
    return static_cast<HelpView>(m_tabs->currentIndex());
}

void HelpWindow::openPage(const QUrl& url) {
    if (url.isValid())
        m_page->setSource(url);
}

void HelpWindow::contentsReady() {
    m_contents->expandToDepth(0);
    pageChanged(m_page->source());
}

void HelpWindow::pageChanged(const QUrl& url) {
    const QModelIndex entry = m_contents->indexOf(url);
    if (entry.isValid())
        m_contents->setCurrentIndex(entry);
}

} // namespace cranksmith::help
