/*
 * Checks and trims what a person types into a field so that it fits the store. SplitStorable walks
 * the text one character at a time and sorts each character into kept or refused. FilterUserEdit
 * finds the span a change replaced, joins its lines, keeps its storable characters and cuts them
 * to the length limits. Only the inserted span is checked; text already in the field is left as it
 * is.
 */
#include "platform/InputFilter.h"

#include "platform/DialogService.h"
#include "store/Cp1250.h"
#include "store/StorableText.h"

#include <QRegularExpression>

#include <algorithm>

bool IsStorableText(const QString& text)
{
    for (const QChar c : text)
        if (IsControlCharacter(c.unicode()) && c != QLatin1Char('\n'))
            return false;
    return IsCp1250Representable(text.toStdString());
}

StorableSplit SplitStorable(const QString& text)
{
    StorableSplit split;
    // Steps by `units`, so a valid surrogate pair is checked and stored as one character. A lone
    // surrogate is checked on its own.
    for (qsizetype i = 0; i < text.size();) {
        // A character beyond the first 65,536 takes two UTF-16 units and stays whole.
        const qsizetype units =
            text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2
                                                                                             : 1;
        const QString character = text.mid(i, units);
        if (IsStorableText(character))
            split.kept += character;
        else if (!split.refused.contains(character))
            split.refused += character;
        i += units;
    }
    return split;
}

QString JoinLines(const QString& text)
{
    // CR LF comes first among the alternatives so it becomes one blank, not two.
    static const QRegularExpression anyBreak(QStringLiteral("\r\n|\r|\n|\u2028|\u2029"));
    return QString(text).replace(anyBreak, QStringLiteral(" "));
}

QString RefusedCharactersMessage(const QString& refused)
{
    QString shown;
    for (const QChar c : refused)
        shown += IsControlCharacter(c.unicode())
                     ? QString::fromStdString(ControlCharacterName(c.unicode()))
                     : QString(c);
    return QStringLiteral("Pominięto znaki, których nie można zapisać: ") + shown;
}

void TellRefusedCharacters(const QString& refused)
{
    if (refused.isEmpty())
        return;
    DialogService::instance().message(RefusedCharactersMessage(refused),
                                      QStringLiteral("Pominięte znaki"), MsgIcon::Warning,
                                      MsgButtons::Ok);
}

FilteredEdit FilterUserEdit(const QString& before, const QString& after, int typingLimit)
{
    const qsizetype shorter = std::min(before.size(), after.size());
    qsizetype prefix = 0;
    while (prefix < shorter && before[prefix] == after[prefix])
        ++prefix;
    qsizetype suffix = 0;
    // The suffix is bounded by `shorter - prefix`, so it never overlaps the prefix. For example,
    // "abc" to "abXc" gives prefix 2, suffix 1, typed "X" and removed 0.
    while (suffix < shorter - prefix &&
           before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix])
        ++suffix;
    const QString typed = after.mid(prefix, after.size() - prefix - suffix);
    const qsizetype removed = before.size() - prefix - suffix;

    // Nothing was typed, so this is a pure deletion; it passes as is, with the caret at the cut.
    if (typed.isEmpty())
        return FilteredEdit{after, int(prefix), {}};
    const StorableSplit split = SplitStorable(JoinLines(typed));
    const QString& inserted = split.kept;
    if (inserted.isEmpty())
        return FilteredEdit{std::nullopt, int(prefix), split.refused};

    // Every Windows-1250 character is one byte and one UTF-16 unit, so characters count bytes.
    const qsizetype limit =
        typingLimit > 0 ? std::min(typingLimit, kMaxValueBytes) : kMaxValueBytes;
    const qsizetype allowedLength = std::max(limit, before.size());
    const qsizetype length = prefix + inserted.size() + suffix;
    // For example, with limit 5, "abc" plus typed "xyz" gives length 6, which is 1 over. So keep
    // is 2, the result is "abcxy" and the cursor is 5.
    const qsizetype keep =
        std::max<qsizetype>(0, inserted.size() - std::max<qsizetype>(0, length - allowedLength));
    // When a replaced selection keeps nothing of its insertion, the deletion still stands.
    if (keep == 0 && removed == 0)
        return FilteredEdit{std::nullopt, int(prefix), split.refused};
    return FilteredEdit{after.left(prefix) + inserted.left(keep) + after.right(suffix),
                        int(prefix + keep), split.refused};
}
