#pragma once

#include <QMainWindow>

#include <memory>

class QLineEdit;
class QTabWidget;
class QHelpContentWidget;
class QHelpIndexWidget;
class QHelpSearchQueryWidget;
class QHelpSearchResultWidget;

namespace cs::help {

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

    HelpCollection& collection() const { return *collection_; }
    HelpPage* page() const { return page_; }
    QLineEdit* indexFilter() const { return indexFilter_; }
    QHelpContentWidget* contentsView() const { return contents_; }
    QHelpIndexWidget* indexView() const { return index_; }
    QHelpSearchQueryWidget* searchQuery() const { return searchQuery_; }
    QHelpSearchResultWidget* searchResults() const { return searchResults_; }

private:
    QWidget* makeContentsTab();
    QWidget* makeIndexTab();
    QWidget* makeSearchTab();
    void makeToolBar();
    void contentsReady();
    void pageChanged(const QUrl& url);
    // Shows the index entries that hold every word of text, and makes the best of them current.
    void filterIndex(const QString& text);

    std::unique_ptr<HelpCollection> collection_;
    QTabWidget* tabs_ = nullptr;
    HelpPage* page_ = nullptr;
    QHelpContentWidget* contents_ = nullptr;
    QHelpIndexWidget* index_ = nullptr;
    QLineEdit* indexFilter_ = nullptr;
    QHelpSearchQueryWidget* searchQuery_ = nullptr;
    QHelpSearchResultWidget* searchResults_ = nullptr;
};

} // namespace cs::help
