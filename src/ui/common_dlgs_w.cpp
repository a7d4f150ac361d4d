/*
 * Wraps the desktop's file and colour dialogs behind public fields. Callers set DialogTitle,
 * InitDir, FileName, Filter, FilterIndex, DefaultExt, Flags and MaxFileSize, call ShowOpen or
 * ShowSave, and read FileName, FileTitle, FilterIndex and Flags back. showFileDialog turns the
 * fields into a Desktop::FileRequest and the answer back into a name buffer. Colours are held
 * packed as integers and unpacked only around the colour dialog.
 */
#include "ui/common_dlgs_w.h"

#include "platform/qt_file_filters.h"
#include "platform/system_colors.h"

#include <QFileInfo>

namespace brisquel {
namespace {

std::int32_t PackColor(const QColor& color)
{
    // Red goes in the low byte, then green, then blue: (255, 128, 0) packs to 0x0080FF.
    return static_cast<std::int32_t>(color.red() | (color.green() << 8) | (color.blue() << 16));
}

QColor UnpackColor(std::int32_t value)
{
    return QColor(value & 0xff, (value >> 8) & 0xff, (value >> 16) & 0xff);
}

// The file-name buffer as a multiple choice leaves it: the folder, then every name, each
// ended by a NUL, and one more NUL; a single choice is the whole path.
QString MultipleChoiceBuffer(const QStringList& files)
{
    if (files.size() == 1)
        return files.first();
    // The folder is taken from the first file alone; each entry after it contributes only its
    // name.
    QString buffer = QFileInfo(files.first()).absolutePath();
    buffer += QChar(0);
    for (const QString& file : files)
        buffer += QFileInfo(file).fileName() + QChar(0);
    return buffer + QChar(0);
}

} // namespace

CommonDlgsW::CommonDlgsW(Desktop& desktop)
    : m_desktop(desktop)
{
    m_customColors.fill(QColor(0, 0, 0));
}

bool CommonDlgsW::ShowOpen(QWidget* owner)
{
    return showFileDialog(owner, false);
}

bool CommonDlgsW::ShowSave(QWidget* owner)
{
    return showFileDialog(owner, true);
}

bool CommonDlgsW::showFileDialog(QWidget* owner, bool save)
{
    Desktop::FileRequest request;
    request.title = DialogTitle;
    request.folder = InitDir;
    request.fileName = FileName;
    request.filters = QtFileFilters(Filter);
    // FilterIndex counts from 1, while the request counts from 0.
    request.filterIndex = FilterIndex - 1;
    request.defaultSuffix = DefaultExt;
    request.multiple = (Flags & AllowMultiSelect) != 0;
    request.mustExist = (Flags & FileMustExist) != 0;

    const auto answer = save ? m_desktop.saveFile(owner, request) : m_desktop.openFile(owner, request);
    if (!answer || answer->files.isEmpty())
        return false;
    const QString buffer = MultipleChoiceBuffer(answer->files);
    // An answer too long for MaxFileSize counts as no choice and leaves FileName and FilterIndex
    // unchanged.
    if (buffer.size() >= MaxFileSize)
        return false;

    // Flags is both input and output: the requested flags are kept, and ExtensionDifferent may be
    // added to them.
    const std::int32_t requested = Flags;
    FileName = buffer;
    // As the system dialog does: the filter the user ended with is the one it opens with next.
    FilterIndex = answer->filterIndex + 1;
    FileTitle.clear();
    std::int32_t returned = requested;
    if (!(requested & AllowMultiSelect)) {
        // Without multi-select, only the part before the first NUL is kept.
        FileName = FileName.section(QChar(0), 0, 0);
        if (!(requested & NoValidate)) {
            FileTitle = QFileInfo(FileName).fileName();
            Title = FileTitle;
        }
        // Example: with DefaultExt "mp3", a chosen "song.MP3" matches regardless of case and the
        // flag stays off, while "song.wav" sets it.
        if (!DefaultExt.isEmpty() && QFileInfo(FileName).suffix().compare(DefaultExt, Qt::CaseInsensitive) != 0)
            returned |= ExtensionDifferent;
    }
    Flags = returned;
    return true;
}

bool CommonDlgsW::ShowColor(QWidget* owner)
{
    const auto chosen = m_desktop.chooseColor(owner, UnpackColor(m_color), m_customColors);
    if (!chosen)
        return false;
    m_color = PackColor(*chosen);
    return true;
}

void CommonDlgsW::setColor(std::int32_t value)
{
    // Negative values name a system colour whose index is in the low 16 bits; any other value is
    // taken as packed RGB.
    m_color = value < 0 ? PackColor(SystemColor(value & 0xffff)) : value;
}

} // namespace brisquel
