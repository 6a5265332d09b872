#pragma once
// The information windows about the maker's engine simulation program. Each is built only when it
// is opened, shown modally, and gone when it closes.
//
//   frmDynoMain      Standard and Pro editions -> frmDynoScreen2 (Standard), frmDynoScreen1 (Pro)
//   frmDynoMain2     Lite edition              -> frmDynoScreen22
//   frmDynoScreen1   four screen shots         -> frmDynoScreen3 .. frmDynoScreen6 (full screen)
//
// "Order Online" opens the maker's order page through the given LinkOpener, after putting the
// address into lblURL (which may be null).
#include <QDialog>

#include <memory>

class QLabel;

namespace cs::ui {

class LinkOpener;

inline constexpr int kFirstFullScreenShot = 3;
inline constexpr int kLastFullScreenShot = 6;

// Builders: the window, not yet shown. Parent is the window it is shown over.
std::unique_ptr<QDialog> CreateDynoMain(QWidget* parent, LinkOpener& opener, QLabel* lblURL);
std::unique_ptr<QDialog> CreateDynoMain2(QWidget* parent, LinkOpener& opener, QLabel* lblURL);
std::unique_ptr<QDialog> CreateDynoScreen1(QWidget* parent);
std::unique_ptr<QDialog> CreateDynoScreen2(QWidget* parent);
std::unique_ptr<QDialog> CreateDynoScreen22(QWidget* parent);
// number: 3 to 6.
std::unique_ptr<QDialog> CreateFullScreenShot(QWidget* parent, int number);

// Build, show modally, return when closed.
void ShowDynoMain(QWidget* parent, LinkOpener& opener, QLabel* lblURL);
void ShowDynoMain2(QWidget* parent, LinkOpener& opener, QLabel* lblURL);
void ShowDynoScreen1(QWidget* parent);
void ShowDynoScreen2(QWidget* parent);
void ShowDynoScreen22(QWidget* parent);
void ShowFullScreenShot(QWidget* parent, int number);

// The tooltip of the full-screen pictures.
QString FullScreenTip();

} // namespace cs::ui
