/*
 * Implements the Desktop interface with Qt widgets. The three message calls all end in
 * offerAction, and the open and save calls share RunFileDialog, which also enlarges Qt's own file
 * dialog before showing it. chooseColor swaps the caller's custom colours into Qt's program-wide
 * set and back out around the dialog. playSound blocks until PlaySoundToEnd returns.
 */
#include "platform/qt_desktop.h"

#include "platform/play_sound.h"

#include <QColorDialog>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFontMetrics>
#include <QHeaderView>
#include <QMessageBox>
#include <QPushButton>
#include <QSplitter>
#include <QTreeView>
#include <QUrl>

namespace brisquel {
namespace {

QMessageBox::Icon MessageIcon(Desktop::Icon icon)
{
    switch (icon) {
    // Each icon maps to the matching message box icon; None, and any value not listed, gives
    // NoIcon.
    case Desktop::Icon::Information: return QMessageBox::Information;
    case Desktop::Icon::Warning: return QMessageBox::Warning;
    case Desktop::Icon::Critical: return QMessageBox::Critical;
    case Desktop::Icon::None: break;
    }
    return QMessageBox::NoIcon;
}

// Qt's own dialog (where the desktop offers none) opens with columns too narrow for sizes,
// types and dates, and a side bar that cuts folder names; a native dialog has neither part.
void FitQtFileDialog(QFileDialog& dialog)
{
    const QFontMetrics metrics = dialog.fontMetrics();
    const int character = metrics.averageCharWidth();
    // Asks for about 110 average characters by 28 lines but never less than the dialog's own size
    // hint; with a 7-pixel average width and 16-pixel lines that is at least 770 by 448.
    dialog.resize(dialog.sizeHint().expandedTo(QSize(character * 110, metrics.height() * 28)));
    // Looked up by Qt's internal object names, so this only acts when those children are found.
    if (auto* list = dialog.findChild<QTreeView*>(QStringLiteral("treeView"))) {
        QHeaderView* header = list->header();
        header->setStretchLastSection(false);
        // The name column takes the spare width, and the other columns fit their contents.
        header->setSectionResizeMode(0, QHeaderView::Stretch);
        for (int column = 1; column < header->count(); ++column)
            header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    }
    // The side bar gets 22 characters and the list 88, which together fill the 110-character width
    // asked for above.
    if (auto* splitter = dialog.findChild<QSplitter*>(QStringLiteral("splitter")); splitter && splitter->count() == 2)
        splitter->setSizes({character * 22, character * 88});
}

std::optional<Desktop::FileAnswer> RunFileDialog(QWidget* owner, const Desktop::FileRequest& request,
                                                 QFileDialog::AcceptMode mode)
{
    QFileDialog dialog(owner, request.title, request.folder);
    dialog.setAcceptMode(mode);
    // Save accepts any name. Open with multiple allowed asks for existing files and ignores
    // mustExist.
    if (mode == QFileDialog::AcceptSave)
        dialog.setFileMode(QFileDialog::AnyFile);
    else if (request.multiple)
        dialog.setFileMode(QFileDialog::ExistingFiles);
    else
        dialog.setFileMode(request.mustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    if (!request.filters.isEmpty()) {
        dialog.setNameFilters(request.filters);
        // A filterIndex outside the list is ignored, and the dialog keeps its own first choice.
        if (request.filterIndex >= 0 && request.filterIndex < request.filters.size())
            dialog.selectNameFilter(request.filters.at(request.filterIndex));
    }
    if (!request.defaultSuffix.isEmpty())
        dialog.setDefaultSuffix(request.defaultSuffix);
    if (!request.fileName.isEmpty())
        dialog.selectFile(request.fileName);
    FitQtFileDialog(dialog);
    // A cancelled dialog, or one that returns no file, gives no answer.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    Desktop::FileAnswer answer;
    answer.files = dialog.selectedFiles();
    // indexOf gives -1 when the chosen filter is not in the list, for example when there are no
    // filters, and that is clamped to 0. Picking "B (*.b)" from {"A (*.a)", "B (*.b)"} gives 1.
    answer.filterIndex = std::max(0, static_cast<int>(request.filters.indexOf(dialog.selectedNameFilter())));
    return answer;
}

} // namespace

void QtDesktop::showMessage(QWidget* owner, Icon icon, const QString& title, const QString& text)
{
    // A plain message is a detailed one with no details.
    showDetailedMessage(owner, icon, title, text, {});
}

void QtDesktop::showDetailedMessage(QWidget* owner, Icon icon, const QString& title, const QString& text,
                                    const QString& details)
{
    // An empty action adds no extra button, so the box shows only Ok and the result is false.
    offerAction(owner, icon, title, text, details, {});
}

bool QtDesktop::offerAction(QWidget* owner, Icon icon, const QString& title, const QString& text, const QString& details,
                            const QString& action)
{
    // The texts keep CR LF line ends; a Qt label breaks at LF alone.
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QMessageBox box(MessageIcon(icon), title, shown, QMessageBox::Ok, owner);
    if (!details.isEmpty())
        box.setDetailedText(details);
    // The extra button sits beside Ok. True only when that button closed the box; Ok or closing
    // the window gives false.
    QPushButton* actionButton = action.isEmpty() ? nullptr : box.addButton(action, QMessageBox::AcceptRole);
    box.exec();
    return actionButton && box.clickedButton() == actionButton;
}

std::optional<Desktop::FileAnswer> QtDesktop::openFile(QWidget* owner, const FileRequest& request)
{
    return RunFileDialog(owner, request, QFileDialog::AcceptOpen);
}

std::optional<Desktop::FileAnswer> QtDesktop::saveFile(QWidget* owner, const FileRequest& request)
{
    return RunFileDialog(owner, request, QFileDialog::AcceptSave);
}

std::optional<QColor> QtDesktop::chooseColor(QWidget* owner, QColor initial, CustomColors& custom)
{
    // Qt keeps one set of custom colours for the whole program; each caller brings its own.
    for (int i = 0; i < static_cast<int>(custom.size()); ++i)
        QColorDialog::setCustomColor(i, custom[i]);
    QColorDialog dialog(initial, owner);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    // The colours are copied back even when the dialog was cancelled, so custom colours the user
    // edited are kept.
    for (int i = 0; i < static_cast<int>(custom.size()); ++i)
        custom[i] = QColorDialog::customColor(i);
    if (!accepted)
        return std::nullopt;
    return dialog.selectedColor();
}

std::optional<QString> QtDesktop::pickFolder(QWidget* owner, const QString& prompt, const QString& start)
{
    // getExistingDirectory returns an empty string on cancel, and that becomes no answer.
    const QString folder = QFileDialog::getExistingDirectory(owner, prompt, start, QFileDialog::ShowDirsOnly);
    if (folder.isEmpty())
        return std::nullopt;
    return folder;
}

void QtDesktop::openUrl(const QUrl& url)
{
    QDesktopServices::openUrl(url);
}

void QtDesktop::playSound(const QString& path)
{
    // Uses the default limit, so the caller is blocked until the sound ends or 15 seconds pass.
    PlaySoundToEnd(path);
}

} // namespace brisquel
