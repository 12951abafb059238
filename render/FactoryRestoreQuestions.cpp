/*
 * Builds the confirmation texts shown before the factory calibration or the factory margin sets
 * replace the user's. Each text starts from the shared question and adds a fixed line saying what
 * is replaced. A third sentence is added only when the caller knows something: the count of
 * differing calibration sets, or the quoted names of the school's own margin sets.
 */
#include "render/FactoryRestoreQuestions.h"

#include <QStringList>

namespace {

const QString kRestoreQuestion =
    QStringLiteral("Czy na pewno chcesz przywrócić oryginalne ustawienia ?");

}  // namespace

QString CalibrationRestoreQuestion(std::optional<int> differing, int sets)
{
    QString text = kRestoreQuestion +
                   QStringLiteral("\nKalibracja wszystkich typów dokumentów, nie tylko wybranego, "
                                  "zostanie zastąpiona fabryczną.");
    // Both nullopt and zero leave the count sentence out. For example, differing 3 and sets 10
    // append "… 3 z 10.".
    if (differing && *differing > 0)
        text += QStringLiteral(" Typy dokumentów, których kalibracja różni się od fabrycznej: "
                               "%1 z %2.")
                    .arg(*differing)
                    .arg(sets);
    return text;
}

QString MarginRestoreQuestion(const std::optional<std::vector<std::string>>& ownSets)
{
    QString text = kRestoreQuestion +
                   QStringLiteral("\nUstawienia marginesów zostaną zastąpione fabrycznymi.");
    // Each name is wrapped in Polish quotation marks and the names are joined with ", ". Both
    // nullopt and an empty list leave the sentence out.
    if (ownSets && !ownSets->empty()) {
        QStringList names;
        for (const std::string& name : *ownSets)
            names << QStringLiteral("„") + QString::fromStdString(name) + QStringLiteral("”");
        text += QStringLiteral(" Usunięte zostaną ustawienia zapisane przez szkołę: ") +
                names.join(QStringLiteral(", ")) + QStringLiteral(".");
    }
    return text;
}
