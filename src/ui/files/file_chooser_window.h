#pragma once
// The Save and Load windows of calculator data files (frmSaveCalc, frmLoadCalc): a drive list, a
// folder list, a list of the folder's ".dat" files, a name box and three buttons. The windows know
// nothing of the main window; the caller hands in what "Save File" or "Load File" does.

#include <QDialog>
#include <QString>
#include <functional>

class QComboBox;
class QFileSystemModel;
class QFileSystemWatcher;
class QStringListModel;
class QLabel;
class QLineEdit;
class QListView;
class QModelIndex;
class QPushButton;
class QTreeView;

namespace cs {

// Saves or loads the file at the full path given; returns an error message, or an empty string on
// success.
using FileAction = std::function<QString(const QString& fullPath)>;

class FileChooserWindow : public QDialog {
    Q_OBJECT

public:
    enum class Mode { Save, Load };

    // dataFolder: the user's folder for data files, where the folder list starts (it is created
    // if missing) and where the data folder's drive leads. styleSheet: the program's skin; the
    // window's own colours are added after it.
    FileChooserWindow(Mode mode, const QString& dataFolder, FileAction action, const QString& styleSheet = {},
                      QWidget* parent = nullptr);

    Mode mode() const { return mode_; }
    // The folder list's path: the folder whose files the file list shows.
    QString folder() const { return folder_; }
    // Moves the folder list (and with it the file list) to a folder; false, and nothing changes,
    // when it is not a readable folder.
    bool setFolder(const QString& path);

private:
    void buildControls(const QString& styleSheet);
    void fillDrives();
    void onDriveChanged(int index);
    void onFolderPicked(const QModelIndex& current);
    void onFileClicked(const QModelIndex& index);
    void onAction();
    void onDeleteSelected();
    // Refills the file list from the folder: its regular "*.dat" files, sorted by name.
    void refreshFiles();
    // Asks a Yes/No question with No as the default; true for Yes.
    bool confirm(const QString& objectName, const QString& title, const QString& question);
    QString targetPath() const;

    Mode mode_;
    QString dataFolder_;
    FileAction action_;
    QString folder_;
    bool settingFolder_ = false;
    bool followCurrent_ = true;

    QFileSystemModel* folderModel_ = nullptr;
    QStringListModel* fileModel_ = nullptr;
    QFileSystemWatcher* watcher_ = nullptr;
    QComboBox* drives_ = nullptr;
    QTreeView* folders_ = nullptr;
    QListView* files_ = nullptr;
    QLineEdit* name_ = nullptr;
    QPushButton* actionButton_ = nullptr;
};

} // namespace cs
