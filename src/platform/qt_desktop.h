/*
 * Declares the Qt-backed Desktop. Every member overrides the interface, and each dialog call runs
 * modally on `owner` and returns only when it is closed.
 */
#pragma once

#include "platform/desktop.h"

namespace brisquel {

// The real desktop: Qt's message boxes and dialogs, QDesktopServices, Qt Multimedia.
class QtDesktop : public Desktop
{
public:
    void showMessage(QWidget* owner, Icon icon, const QString& title, const QString& text) override;
    void showDetailedMessage(QWidget* owner, Icon icon, const QString& title, const QString& text,
                             const QString& details) override;
    // True only when the user pressed the extra `action` button.
    bool offerAction(QWidget* owner, Icon icon, const QString& title, const QString& text, const QString& details,
                     const QString& action) override;
    std::optional<FileAnswer> openFile(QWidget* owner, const FileRequest& request) override;
    std::optional<FileAnswer> saveFile(QWidget* owner, const FileRequest& request) override;
    // `custom` is both input and output and holds the custom colours after the dialog closes.
    std::optional<QColor> chooseColor(QWidget* owner, QColor initial, CustomColors& custom) override;
    std::optional<QString> pickFolder(QWidget* owner, const QString& prompt, const QString& start) override;
    void openUrl(const QUrl& url) override;
    void playSound(const QString& path) override;
};

} // namespace brisquel
