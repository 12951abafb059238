/*
 * Upper-cases the first code point of a text, treating a surrogate pair as one character, and
 * lists birth-year combo items as "YYYY r." strings.
 */
#include "forms/dialogs/StudentChecks.h"

#include <QChar>

QString CapitaliseFirstLetter(const QString& text)
{
    if (text.isEmpty())
        return text;
    const char32_t first = text.at(0).isHighSurrogate() && text.size() > 1
                               ? QChar::surrogateToUcs4(text.at(0), text.at(1))
                               : char32_t(text.at(0).unicode());
    const qsizetype width = QChar::requiresSurrogates(first) ? 2 : 1;
    const char32_t upper = QChar::toUpper(first);
    return QString::fromUcs4(&upper, 1) + text.mid(width);
}

QStringList BirthYearItems(int currentYear)
{
    QStringList years;
    // For 2024 this gives 21 items, "1999 r." to "2019 r.".
    for (int year = currentYear - 25; year <= currentYear - 5; ++year)
        years << QStringLiteral("%1 r.").arg(year);
    return years;
}
