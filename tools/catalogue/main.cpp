// Writes the tables of render/Catalogue.cpp and the window creation order of
// main/WindowRegistry.h from the document catalogue (resources/layouts/documents.json).
// A label takes its pages and paper defaults from its type; each type with a form gets a
// calibration preview, a certificate's with its "_bk" twin. The window creation order must
// give every form of the catalogue and of the layouts' form registry exactly one place.
// Usage: vlm_catalogue_tables <documents.json> <layouts folder> <CatalogueData.inc>
//                             <WindowOrder.inc>
#include "forms/Documents.h"
#include "forms/Layout.h"
#include "render/Catalogue.h"

#include <QFile>

#include <cstdio>
#include <exception>

namespace {

// Both outputs start with this header, so an unchanged catalogue produces byte-identical text and
// writeIfChanged leaves the files alone.
const QByteArray kHeader =
    "// Written by tools/catalogue from resources/layouts/documents.json.\n\n";

QByteArray quoted(const QString& text, QStringList& problems)
{
    // Nothing is escaped. A quote or backslash is recorded as a problem instead, so main writes no
    // output, but the text is still returned so generation goes on and collects every problem in
    // one run.
    if (text.contains('"') || text.contains('\\'))
        problems << "a quote or backslash in \"" + text + "\"";
    return '"' + text.toUtf8() + '"';
}

QByteArray flag(bool value)
{
    return value ? "true" : "false";
}

QByteArray number(qsizetype value)
{
    return QByteArray::number(value);
}

QByteArray table(const QByteArray& declaration, qsizetype size, const QByteArray& name,
                 const QByteArray& rows)
{
    // For example, declaration "constexpr std::array<DocumentType", size 3 and name "kTypes" give
    // "constexpr std::array<DocumentType, 3> kTypes{{" followed by the rows and "}};". The size
    // must equal the number of rows for the output to compile.
    return declaration + ", " + number(size) + "> " + name + "{{\n" + rows + "}};\n";
}

QByteArray catalogueTables(const DocumentsFile& documents, QStringList& problems)
{
    QByteArray types, previews, labels, samples;
    qsizetype previewCount = 0;
    for (qsizetype i = 0; i < documents.types.size(); ++i) {
        const DocumentTypeEntry& t = documents.types[i];
        // The type's index is written as its first field. Tabs 3 and 4 of previewTabs become two
        // flags, and other tab numbers are dropped.
        types += "    {" + number(i) + ", " + quoted(t.set, problems) + ", " +
                 quoted(t.form, problems) + ", " + quoted(t.document, problems) + ", " +
                 number(t.pages) + ", " + flag(t.paperDefault) + ", " +
                 quoted(t.previewPicture, problems) + ", " + flag(t.previewTabs.contains(3)) +
                 ", " + flag(t.previewTabs.contains(4)) + "},\n";
        // A type without a form still gets its kTypes row but no preview row, which is why
        // previewCount is kept apart from the number of types.
        if (t.form.isEmpty())
            continue;
        // Only types indexed below kFirstSheetType get a "_bk" twin; the rest get an empty string.
        const QString twin = i < kFirstSheetType ? t.set + "_bk" : QString();
        previews += "    {" + quoted(t.set, problems) + ", " + quoted(twin, problems) + ", " +
                    quoted(t.form, problems) + ", " + number(i) + ", " + number(t.pages) + ", " +
                    (t.calibrationNoDotsUntouched ? "NotTouched" : "Unchecked") + "},\n";
        ++previewCount;
    }
    for (const DocumentLabelEntry& l : documents.labels) {
        // A blank label, or one with a negative type, still takes a placeholder row, so kLabels
        // keeps one row per label and each label's position stays its index.
        if (l.label.isEmpty() || l.type < 0) {
            labels += "    {\"\", \"\", -1, 0, false, true},\n";
            continue;
        }
        // A label's page count and paper default come from its type's entry, not from the label.
        const DocumentTypeEntry& t = documents.types[l.type];
        labels += "    {" + quoted(l.label, problems) + ", " + quoted(l.form, problems) + ", " +
                  number(l.type) + ", " + number(t.pages) + ", " + flag(t.paperDefault) + ", " +
                  flag(l.inTree) + "},\n";
    }
    for (const QString& set : documents.calibrationSamples) {
        const int type = documents.typeNamed(set);
        // A sample that names no type, or a type without a form, adds no row. kSampleForms would
        // then be short, but the recorded problem stops main before anything is written.
        if (type < 0 || documents.types[type].form.isEmpty())
            problems << "calibration sample \"" + set + "\" is no set with a form";
        else
            samples += "    " + quoted(documents.types[type].form, problems) + ",\n";
    }
    return kHeader +
           table("constexpr std::array<DocumentType", documents.types.size(), "kTypes", types) +
           "\n" +
           table("constexpr std::array<DocumentLabel", documents.labels.size(), "kLabels", labels) +
           "\n" +
           table("constexpr std::array<CalibrationPreview", previewCount, "kPreviews", previews) +
           "\n" +
           table("constexpr std::array<std::string_view", documents.calibrationSamples.size(),
                 "kSampleForms", samples);
}

// The windows in creation order; every form of the catalogue and of the registry (its
// registered and standalone forms) has exactly one place.
QByteArray windowOrder(const DocumentsFile& documents, const LayoutCatalog& layouts,
                       QStringList& problems)
{
    // Duplicates do no harm here, since each form is only checked for membership in the order.
    QStringList forms;
    for (const DocumentTypeEntry& t : documents.types)
        if (!t.form.isEmpty())
            forms << t.form;
    for (const DocumentLabelEntry& l : documents.labels)
        if (!l.form.isEmpty())
            forms << l.form;
    for (const QList<FormSpec>* registry : {&layouts.forms, &layouts.standaloneForms})
        for (const FormSpec& form : *registry)
            forms << form.className;
    QByteArray rows;
    QStringList placed;
    for (const QString& window : documents.windowOrder) {
        // A repeated window is reported but still emitted, and the reported problem keeps that
        // output from being written. Windows that are not forms are allowed.
        if (placed.contains(window))
            problems << "windowOrder lists \"" + window + "\" twice";
        placed << window;
        rows += "    " + quoted(window, problems) + ",\n";
    }
    for (const QString& form : forms)
        if (!placed.contains(form))
            problems << "windowOrder has no place for the form \"" + form + "\"";
    return kHeader + table("inline constexpr std::array<std::string_view",
                           documents.windowOrder.size(), "kWindowOrder", rows);
}

// Written only when it changes, so an edit elsewhere in the layouts rebuilds nothing.
bool writeIfChanged(const QString& path, const QByteArray& text)
{
    QFile current(path);
    // If the file cannot be opened, for example because it does not exist yet, the code falls
    // through and writes it.
    if (current.open(QIODevice::ReadOnly) && current.readAll() == text)
        return true;
    // The read handle is closed before the same path is reopened with Truncate.
    current.close();
    QFile out(path);
    // Success requires every byte to be written and the flush to succeed.
    return out.open(QIODevice::WriteOnly | QIODevice::Truncate) && out.write(text) == text.size() &&
           out.flush();
}

}  // namespace

int main(int argc, char** argv)
{
    // Exit code 2 means wrong usage. Exit code 1 means problems, a write failure or an exception.
    if (argc != 5) {
        std::fprintf(stderr,
                     "usage: %s <documents.json> <layouts folder> <CatalogueData.inc> "
                     "<WindowOrder.inc>\n",
                     argv[0]);
        return 2;
    }
    const QString documentsPath = QString::fromLocal8Bit(argv[1]);
    try {
        QStringList problems;
        // Problems from reading, the tables and the window order accumulate in one list. All of
        // them are reported, each prefixed with the documents path, and only if the list is empty
        // is anything written.
        const DocumentsFile documents = ReadDocuments(ReadJsonObject(documentsPath), problems);
        const QByteArray tables = catalogueTables(documents, problems);
        const QByteArray order = windowOrder(
            documents, LayoutCatalog::fromDirectory(QString::fromLocal8Bit(argv[2])), problems);
        if (!problems.isEmpty()) {
            for (const QString& problem : problems)
                std::fprintf(stderr, "%s: %s\n", qPrintable(documentsPath), qPrintable(problem));
            return 1;
        }
        // The tables are written first. If that write fails, the window order is not attempted.
        for (const auto& [path, text] : {std::pair{argv[3], tables}, std::pair{argv[4], order}})
            if (!writeIfChanged(QString::fromLocal8Bit(path), text)) {
                std::fprintf(stderr, "%s: cannot be written\n", path);
                return 1;
            }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
