#pragma once

#include <QMainWindow>

#include <memory>

class QLineEdit;
class QTabWidget;
class QHelpContentWidget;
class QHelpIndexWidget;
class QHelpSearchQueryWidget;
class QHelpSearchResultWidget;

namespace cranksmith::help {

class HelpCollection;
class HelpPage;

// Which side of the help window is in front: the table of contents, the keyword index or the
// full-text search.
enum class HelpView { Contents, Index, Search };

// The program's help window: a window of its own, with the contents, the index and the search in
// tabs beside the page. It is deleted when it closes, and it does not keep the program running
// once the main window has gone.
class HelpWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit HelpWindow(std::unique_ptr<HelpCollection> collection, QWidget* parent = nullptr);
    ~HelpWindow() override;

    // Brings the given tab to the front and puts the keyboard focus in it.
    void showView(HelpView view);
    HelpView currentView() const;

    void openPage(const QUrl& url);

    HelpCollection& collection() const { return *m_collection; }
    HelpPage* page() const { return m_page; }
    QLineEdit* indexFilter() const { return m_indexFilter; }
    QHelpContentWidget* contentsView() const { return m_contents; }
    QHelpIndexWidget* indexView() const { return m_index; }
    QHelpSearchQueryWidget* searchQuery() const { return m_searchQuery; }
    QHelpSearchResultWidget* searchResults() const { return m_searchResults; }

private:
    QWidget* makeContentsTab();
    QWidget* makeIndexTab();
    QWidget* makeSearchTab();
    void makeToolBar();
    void contentsReady();
    void pageChanged(const QUrl& url);
    // Shows the index entries that hold every word of text, and makes the best of them current.
    void filterIndex(const QString& text);

    std::unique_ptr<HelpCollection> m_collection;
    QTabWidget* m_tabs = nullptr;
    HelpPage* m_page = nullptr;
    QHelpContentWidget* m_contents = nullptr;
    QHelpIndexWidget* m_index = nullptr;
    QLineEdit* m_indexFilter = nullptr;
    QHelpSearchQueryWidget* m_searchQuery = nullptr;
    QHelpSearchResultWidget* m_searchResults = nullptr;
};

} // namespace cranksmith::help
