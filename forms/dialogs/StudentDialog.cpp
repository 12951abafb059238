#include "forms/dialogs/StudentDialog.h"

#include "forms/Layout.h"
#include "forms/dialogs/DialogHost.h"
#include "forms/dialogs/StudentChecks.h"
#include "platform/DialogService.h"
#include "platform/InputFilter.h"
#include "platform/OsServices.h"
#include "store/CertFile.h"
#include "store/Folders.h"
#include "store/Pesel.h"
#include "store/StudentFields.h"
#include "store/StudentTable.h"
#include "store/Towns.h"

#include <QCollator>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

TFDaneUcznia* FDaneUcznia = nullptr;

namespace {

const QString kImie = QStringLiteral("Imie_DATA_EDIT");
const QString kUrodzonyDnia = QStringLiteral("UrodzonyDnia_DATA_EDIT");
const QString kPlec = QStringLiteral("Plec_DATA_COMBOBOX");
const QString kUrodzonyRok = QStringLiteral("UrodzonyRok_DATA_COMBOBOX");
const QString kUrodzonyMiasto = QStringLiteral("UrodzonyMiasto_DATA_COMBOBOX");
const QString kUrodzonyWoj = QStringLiteral("UrodzonyWoj_DATA_COMBOBOX");
const QString kNrDziennika = QStringLiteral("NrDziennika_DATA_EDIT");
const QString kNazwisko = QStringLiteral("Nazwisko_DATA_EDIT");
const QString kNumerPesel = QStringLiteral("NumerPesel_DATA_EDIT");
const QString kMasculineItem = QString::fromUtf8(kMasculine);
const QString kFeminineItem = QString::fromUtf8(kFeminine);

QStringList birthYears()
{
    return BirthYearItems(OsServices::instance().utcNow().date().year());
}

// The town and voivodeship lists are sorted lists: letter case ignored, Polish order.
QStringList sortedForDisplay(const std::vector<std::string>& names)
{
    QStringList items;
    for (const auto& name : names)
        items << QString::fromStdString(name);
    QCollator collator{QLocale(QLocale::Polish, QLocale::Poland)};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(items.begin(), items.end(), [&](const QString& a, const QString& b) {
        return collator.compare(a, b) < 0;
    });
    return items;
}

}  // namespace

TFDaneUcznia::TFDaneUcznia(QWidget* parent)
    : FieldDialog(QStringLiteral("FDaneUcznia"), QStringLiteral("Dane ucznia"), parent)
{
    using Kind = DialogFields::Kind;
    const auto addEdit = [this](const QString& name) {
        fields_.add(name, Kind::Edit, StudentFieldMaxLength(name.toStdString()));
    };
    addEdit(kImie);
    addEdit(kUrodzonyDnia);
    fields_.add(kPlec, Kind::PickList, 0, {kFeminineItem, kMasculineItem});
    fields_.add(kUrodzonyRok, Kind::Combo, 0, birthYears());
    fields_.add(kUrodzonyMiasto, Kind::Combo);
    fields_.add(kUrodzonyWoj, Kind::Combo);
    addEdit(kNrDziennika);
    addEdit(kNazwisko);
    addEdit(kNumerPesel);
}

void TFDaneUcznia::ClearFields()
{
    fields_.clearAll();
}

void TFDaneUcznia::clearForNewStudent()
{
    const QString year = fields_.text(kUrodzonyRok);
    const QString town = fields_.text(kUrodzonyMiasto);
    const QString voivodeship = fields_.text(kUrodzonyWoj);
    fields_.clearAll();
    fields_.setText(kUrodzonyRok, year);
    fields_.setText(kUrodzonyMiasto, town);
    fields_.setText(kUrodzonyWoj, voivodeship);
}

bool TFDaneUcznia::CollectFields(std::vector<FieldRecord>& records) const
{
    fields_.collect(kFormKey, records);
    return true;
}

void TFDaneUcznia::FillFields(const std::vector<FieldRecord>& records)
{
    ClearFields();
    for (const FieldRecord& record : records) {
        if (record.id != kFormKey)
            continue;
        const QString name = QString::fromStdString(record.comp_name);
        // As in the document forms: a damaged file's value longer than a record can hold is
        // cut there, so that no form copies megabytes of it at every load.
        const QString value = QString::fromStdString(record.value).left(kMaxValueBytes);
        // The markers are matched with their case, the component's name without it.
        if (!StoredMarkersIn(name).any())
            continue;
        if (name.contains(u"Plec_DATA_COMBOBOX"))
            fields_.setText(name, value == kMasculineItem ? kMasculineItem : kFeminineItem);
        else
            fields_.setText(name, value);
    }
}

void TFDaneUcznia::buildWidgets(QVBoxLayout* layout)
{
    setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    auto* grid = new QGridLayout;
    int row = 0;
    // The table's order is the tab order.
    for (const StudentField& stored : kStudentFields) {
        DialogFields::Field& field = *fields_.find(QString::fromUtf8(stored.name));
        QWidget* widget = fields_.createWidget(field, this);
        // Wide enough for its typing limit of average characters beside the frame.
        const int limitWidth = field.typingLimit * widget->fontMetrics().averageCharWidth() + 12;
        widget->setMinimumWidth(std::max(220, limitWidth));
        auto* label = new QLabel(QString::fromUtf8(stored.label), this);
        label->setBuddy(widget);
        grid->addWidget(label, row, 0);
        grid->addWidget(widget, row, 1);
        ++row;
    }
    layout->addLayout(grid);
}

void TFDaneUcznia::loadList(QStringView field, bool towns)
{
    ErrorStream& es = DialogErrorStream();
    std::vector<std::string> names;
    for (const QString& item : fields_.find(field)->items)
        names.push_back(item.toStdString());
    const bool loaded =
        towns ? bFunStudentDataLoadCityList(es, names) : bFunStudentDataLoadProvinceList(es, names);
    fields_.setItems(field, sortedForDisplay(names));
    if (!loaded)
        ShowDataError(towns ? QStringLiteral("Błąd podczas próby wczytania listy miast.\n")
                            : QStringLiteral("Błąd podczas próby wczytania listy województw.\n"));
}

void TFDaneUcznia::FormShow()
{
    keepValues();
    // The years follow the clock: a program left running into a new year offers its years.
    fields_.setItems(kUrodzonyRok, birthYears());
    loadList(kUrodzonyMiasto, true);
    loadList(kUrodzonyWoj, false);
}

void TFDaneUcznia::keepValues()
{
    kept_.clear();
    for (const DialogFields::Field* field : fields_.fields())
        kept_ << field->text;
}

void TFDaneUcznia::done(int result)
{
    if (result != Accepted && !kept_.isEmpty()) {
        const std::vector<const DialogFields::Field*> fields = fields_.fields();
        for (std::size_t i = 0; i < fields.size(); ++i)
            fields_.setText(fields[i]->name, kept_[qsizetype(i)]);
    }
    FieldDialog::done(result);
}

void TFDaneUcznia::refuse(const QString& message, QStringView field)
{
    DialogService::instance().message(message, QStringLiteral("Brak danych"), MsgIcon::Warning,
                                      MsgButtons::Ok);
    if (const DialogFields::Field* f = fields_.find(field); f && f->widget)
        f->widget->setFocus();
}

QString StudentWholeData()
{
    return QStringLiteral(
        "wszystkie dane i dokumenty tego ucznia (świadectwa, strony arkusza ocen)");
}

namespace {

// The other students' tables a save under `table` takes the place of: `table`, and for a
// student without a PESEL the table with an empty name too, which an import gives a student
// whose export has no PESEL line: the program keeps one student without a PESEL.
std::vector<std::string> SameStudentTables(const std::string& table)
{
    if (StudentTablePesel(table).empty())
        return {table, std::string()};
    return {table};
}

// "Nie wpisano numeru PESEL, a bez numeru PESEL jest już zapisany uczeń Lis Ewa. …": why a
// student without a PESEL replaces the one stored without it.
QString WithoutPeselLine(const QStringList& holders)
{
    return (holders.size() == 1
                ? QStringLiteral("Nie wpisano numeru PESEL, a bez numeru PESEL jest już zapisany "
                                 "uczeń %1.")
                : QStringLiteral("Nie wpisano numeru PESEL, a bez numeru PESEL są już zapisani "
                                 "uczniowie %1."))
               .arg(holders.join(QStringLiteral(" i "))) +
           QStringLiteral(" Program rozróżnia uczniów po numerze PESEL, więc w pliku może być "
                          "tylko jeden uczeń bez tego numeru.\n");
}

}  // namespace

bool TFDaneUcznia::mayWriteTable(const std::string& path, const std::string& table,
                                 std::vector<std::string>& removed)
{
    std::vector<std::string> taken;
    for (const std::string& candidate : SameStudentTables(table)) {
        if (mode == EditStudent && candidate == editedTable)
            continue;
        switch (iFunCheckIsStudentExists(DialogErrorStream(), path, candidate, true)) {
        case 0:
            continue;
        case 1:
            taken.push_back(candidate);
            continue;
        default:
            ShowWorkingCopyError(QStringLiteral("Błąd zapisu danych.\n\n"), kTypingKeptNote);
            return false;
        }
    }
    if (taken.empty())
        return true;
    // Whose data "Tak" would replace, as the tree names him (his table's name when even
    // that cannot be read). The save rewrites `table` whole: a new student's empty
    // documents take the place of his; an edited student takes it over, and the edited
    // student's old table goes. Any other table taken goes.
    QStringList holders, fates;
    for (const std::string& other : taken) {
        std::string holder;
        if (!ReadStudentName(DialogErrorStream(), path, other, holder))
            holder = other;
        holders << QString::fromStdString(holder);
        const QString fate =
            mode == NewStudent && other == table
                ? QStringLiteral("zostaną zastąpione danymi z tego okna, a wpisy w dokumentach "
                                 "usunięte.")
                : QStringLiteral("zostaną usunięte z pliku.");
        fates << holders.back() + QStringLiteral(": ") + StudentWholeData() + QLatin1Char(' ') +
                     fate;
    }
    const QString why = StudentTablePesel(table).empty() ? WithoutPeselLine(holders) : QString();
    if (DialogService::instance().message(
            QStringLiteral("Uczeń o tym numerze PESEL już istnieje, czy chcesz nadpisać dane "
                           "tego ucznia ?\n") +
                why + fates.join(QLatin1Char('\n')),
            QStringLiteral("Zapis"), MsgIcon::Warning, MsgButtons::YesNo,
            Answer::No) != Answer::Yes)
        return false;
    for (const std::string& other : taken)
        if (other != table)
            removed.push_back(other);
    return true;
}

bool TFDaneUcznia::saveStudent(const std::string& path, const std::string& table,
                               const std::vector<std::string>& removed)
{
    DialogHost* host = DialogHost::current();
    if (!host || !host->SaveStudentData(table))
        return false;
    // Stored now: a cancel from here on keeps them (the dialog stays open when the old
    // table cannot be dropped).
    keepValues();
    // A changed PESEL renames the student, and a student without one replaces the other
    // table of that key: the old tables go only once the new one holds the data, so a
    // failed save never loses the student.
    std::vector<std::string> dropped = removed;
    if (mode == EditStudent && table != editedTable)
        dropped.push_back(editedTable);
    for (const std::string& old : dropped)
        if (!bFunDeleteTable(DialogErrorStream(), path, old)) {
            ShowWorkingCopyError(QStringLiteral(
                "Błąd podczas próby zapisu danych do pliku, zmiany nie zostały zapisane.\n\n"));
            return false;
        }
    if (!dropped.empty()) {
        if (mode == EditStudent)
            editedTable = table;
        host->ReloadStudentsList();
    }
    return true;
}

void TFDaneUcznia::OKButtonClick()
{
    ErrorStream& es = DialogErrorStream();
    bFunStudentDataAddCity(es, fields_.text(kUrodzonyMiasto).toStdString());
    bFunStudentDataAddProvince(es, fields_.text(kUrodzonyWoj).toStdString());

    if (fields_.text(kNazwisko).isEmpty())
        return refuse(QStringLiteral("Nazwisko ucznia jest wymagane"), kNazwisko);
    if (fields_.text(kImie).isEmpty())
        return refuse(QStringLiteral("Imię ucznia jest wymagane"), kImie);
    if (fields_.text(kPlec).isEmpty())
        return refuse(QStringLiteral("Płeć ucznia jest wymagana"), kPlec);
    const QString pesel = fields_.text(kNumerPesel);
    if (!IsAcceptedPesel(pesel.toStdString()))
        return refuse(
            QStringLiteral("Numer PESEL nie jest prawidłowy lub zawiera nie dozwolone znaki"),
            kNumerPesel);

    fields_.setText(kImie, CapitaliseFirstLetter(fields_.text(kImie)));
    fields_.setText(kNazwisko, CapitaliseFirstLetter(fields_.text(kNazwisko)));

    const std::string path = DataTmpPath(es);
    const std::string table = StudentTableName(pesel.toStdString());
    std::vector<std::string> removed;
    if (!mayWriteTable(path, table, removed))
        return;
    if (saveStudent(path, table, removed))
        accept();
}
