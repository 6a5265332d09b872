#pragma once
// Drives modal windows from inside their own event loops: the action runs on the next modal
// window that matches, once it is on screen. The action must close the window; a window that is
// still open afterwards fails the test and is closed, so a broken window never hangs the suite.
#include <QString>

#include <functional>

class QWidget;

void OnModal(std::function<bool(QWidget*)> match, std::function<void(QWidget*)> action);
void OnModalNamed(const QString& objectName, std::function<void(QWidget*)> action);

// Presses and releases the left button in the middle of the widget.
void ClickWidget(QWidget* widget);
