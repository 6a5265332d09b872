#include "ui/help/index_filter.h"

#include <QRegularExpression>
#include <QStringList>

namespace cs::help {
namespace {

// The word without an ending that its other forms do not share ("saving", "saves" and "save" all
// hold "sav"). At least three letters stay, so short words ("ET", "MPH", "cc") are looked for whole.
QString Stem(const QString& word) {
    for (const char* ending : {"ing", "es", "ed", "e", "s"}) {
        const QLatin1String e(ending);
        if (word.endsWith(e) && word.size() - e.size() >= 3)
            return word.left(word.size() - e.size());
    }
    return word;
}

} // namespace

bool IndexEntryMatches(const QString& entry, const QString& query) {
    static const QRegularExpression kBlanks(QStringLiteral("\\s+"));
    const QString haystack = entry.toCaseFolded();
    const QStringList words = query.toCaseFolded().split(kBlanks, Qt::SkipEmptyParts);
    for (const QString& word : words)
        if (!haystack.contains(Stem(word)))
            return false;
    return true;
}

int IndexMatchRank(const QString& entry, const QString& query) {
    const QString q = query.trimmed();
    if (entry.compare(q, Qt::CaseInsensitive) == 0)
        return 0;
    return entry.startsWith(q, Qt::CaseInsensitive) ? 1 : 2;
}

} // namespace cs::help
