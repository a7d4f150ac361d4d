/*
 * Builds the Add Files dialog's filter and turns what the dialog returns into paths.
 * PickFilesToAdd fills the CommonDlgsW fields (folder, filter, title, flags and buffer size),
 * shows the dialog and passes the returned name buffer to ChosenPaths, which splits it into full
 * paths. AddFileFilter walks AddFileTypes in order, so the table's order is the order of the
 * filter's entries.
 */
#include "ui/add_file.h"

#include "ui/common_dlgs_w.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdint>

namespace brisquel {

namespace {

// One filter entry: a translatable label and an extension without its dot; "*" stands for every
// file and is kept out of the combined pattern.
struct FileType
{
    const char* name;
    const char* extension;
};

// The labels are only marked with QT_TRANSLATE_NOOP; they are translated when used, in
// AddFileFilter, under the same "FileTypes" context.
constexpr FileType AddFileTypes[] = {
    {QT_TRANSLATE_NOOP("FileTypes", "MP3 Audio"), "mp3"},       {QT_TRANSLATE_NOOP("FileTypes", "WAVE Files"), "wav"},
    {QT_TRANSLATE_NOOP("FileTypes", "WMA Audio"), "wma"},       {QT_TRANSLATE_NOOP("FileTypes", "FLAC Files"), "flac"},
    {QT_TRANSLATE_NOOP("FileTypes", "AAC Files"), "aac"},       {QT_TRANSLATE_NOOP("FileTypes", "AC3 Files"), "ac3"},
    {QT_TRANSLATE_NOOP("FileTypes", "OGG Files"), "ogg"},       {QT_TRANSLATE_NOOP("FileTypes", "MPEG4 Files"), "mp4"},
    {QT_TRANSLATE_NOOP("FileTypes", "AVI Files"), "avi"},       {QT_TRANSLATE_NOOP("FileTypes", "MPG Files"), "mpg"},
    {QT_TRANSLATE_NOOP("FileTypes", "WMV Files"), "wmv"},       {QT_TRANSLATE_NOOP("FileTypes", "Flash Video"), "flv"},
    {QT_TRANSLATE_NOOP("FileTypes", "QuickTime Format"), "mov"}, {QT_TRANSLATE_NOOP("FileTypes", "DVD VOB"), "vob"},
    {QT_TRANSLATE_NOOP("FileTypes", "Real Video"), "rm"},       {QT_TRANSLATE_NOOP("FileTypes", "3GP Video"), "3gp"},
    {QT_TRANSLATE_NOOP("FileTypes", "M4A Audio"), "m4a"},       {QT_TRANSLATE_NOOP("FileTypes", "Opus Audio"), "opus"},
    // A sheet stands for the audio files it names, each cut at its tracks.
    {QT_TRANSLATE_NOOP("FileTypes", "Cue Sheets"), "cue"},
    {QT_TRANSLATE_NOOP("FileTypes", "All Media Formats"), "*"},
};

// Room for a few thousand names chosen at once, as the folder and names the dialog leaves.
constexpr std::int32_t ManyNamesBuffer = 1 << 20;

// The paths of a name buffer: a single path, or the folder and each name NUL-separated.
std::vector<std::string> ChosenPaths(const QString& buffer)
{
    // SkipEmptyParts drops the trailing NULs, so a plain path without any NUL gives one part and
    // an empty buffer gives none.
    const QStringList parts = buffer.split(QChar(0), Qt::SkipEmptyParts);
    if (parts.size() <= 1)
        return parts.isEmpty() ? std::vector<std::string>() : std::vector<std::string>{parts.first().toStdString()};
    std::vector<std::string> paths;
    // Example: "/music", "a.mp3" and "b.mp3" give "/music/a.mp3" and "/music/b.mp3"; a folder that
    // already ends in '/', such as "/", gets no second slash.
    const QString folder = parts.first().endsWith(QLatin1Char('/')) ? parts.first() : parts.first() + QLatin1Char('/');
    for (qsizetype i = 1; i < parts.size(); ++i)
        paths.push_back((folder + parts.at(i)).toStdString());
    return paths;
}

} // namespace

QString AddFileFilter()
{
    QStringList every;
    QStringList parts;
    for (const FileType& type : AddFileTypes) {
        const QString pattern = QStringLiteral("*.") + QLatin1String(type.extension);
        // The "*" entry adds only its own pair, so the combined pattern lists real extensions
        // only.
        if (type.extension[0] != '*')
            every << pattern;
        // Each type adds two pipe-separated items, the label with its pattern and then the bare
        // pattern, for example "MP3 Audio(*.mp3)" and "*.mp3".
        parts << QCoreApplication::translate("FileTypes", type.name) + QLatin1Char('(') + pattern + QLatin1Char(')') << pattern;
    }
    const QString all = every.join(QLatin1Char(';'));
    // The pattern is prepended first and the label second, so the combined pair lands at the very
    // front with the label before the pattern.
    parts.prepend(all);
    parts.prepend(QCoreApplication::translate("FileTypes", "All supported formats"));
    return parts.join(QLatin1Char('|'));
}

std::vector<std::string> PickFilesToAdd(CommonDlgsW& dialog, QWidget* owner, const QString& startFolder)
{
    // Clearing the buffer keeps an earlier choice from coming back. FilterIndex is not touched,
    // which is how the last filter stays chosen.
    dialog.FileName.clear();
    dialog.InitDir = startFolder;
    dialog.Filter = AddFileFilter();
    dialog.DialogTitle = QCoreApplication::translate("MainWindow", "Add Files");
    dialog.Flags = CommonDlgsW::AllowMultiSelect | CommonDlgsW::FileMustExist;
    dialog.MaxFileSize = ManyNamesBuffer;
    // A cancel yields no paths, and so does a selection whose buffer does not fit in MaxFileSize.
    if (!dialog.ShowOpen(owner))
        return {};
    return ChosenPaths(dialog.FileName);
}

} // namespace brisquel
