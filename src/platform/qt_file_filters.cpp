/*
 * Turns a "description|patterns|…" filter string into Qt name filters. Each pair's patterns are
 * normalised by QtPatterns, and BareDescription strips a pattern list already written into the
 * description.
 */
#include "platform/qt_file_filters.h"

namespace brisquel {
namespace {

QString QtPatterns(const QString& patterns)
{
    QStringList out;
    // Splitting on ';' with SkipEmptyParts drops empty entries such as the one after a trailing
    // ';'.
    for (QString pattern : patterns.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        pattern = pattern.trimmed();
        if (pattern == QLatin1String("*.*"))
            pattern = QStringLiteral("*");
        if (!pattern.isEmpty())
            out << pattern;
    }
    return out.join(QLatin1Char(' '));
}

// "MP3 Audio(*.mp3)" gives "MP3 Audio": Qt shows the patterns after it once.
QString BareDescription(const QString& description)
{
    QString text = description.trimmed();
    const int open = text.lastIndexOf(QLatin1Char('('));
    // open > 0 keeps a description that is only "(...)" as it is, instead of reducing it to
    // nothing.
    if (text.endsWith(QLatin1Char(')')) && open > 0)
        text = text.left(open).trimmed();
    return text;
}

} // namespace

QStringList QtFileFilters(const QString& filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    // Steps through description/pattern pairs; a trailing description without patterns is dropped.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        const QString patterns = QtPatterns(parts.at(i + 1));
        if (patterns.isEmpty())
            continue;
        const QString description = BareDescription(parts.at(i));
        // With no description left, the patterns stand alone, for example "*.mp3".
        filters << (description.isEmpty() ? patterns : description + QStringLiteral(" (") + patterns + QLatin1Char(')'));
    }
    return filters;
}

} // namespace brisquel
