/*
 * Turns the parsed documents.json object into a DocumentsFile. Types are read first, then labels,
 * which name a type by its set and store that type's index. Then come the calibration sample sets
 * and the window order. Bad entries are added to problems, and reading goes on. Missing keys take
 * Qt's defaults: empty strings, 0, false.
 */
#include "forms/Documents.h"

#include <QJsonArray>
#include <QJsonValue>

// A linear scan. When sets repeat, the first match wins.
int DocumentsFile::typeNamed(const QString& set) const
{
    for (qsizetype i = 0; i < types.size(); ++i)
        if (types[i].set == set)
            return int(i);
    return -1;
}

DocumentsFile ReadDocuments(const QJsonObject& documents, QStringList& problems)
{
    DocumentsFile file;
    // A missing "types" key reads as an empty array and gives no types.
    for (const QJsonValue& v : documents["types"].toArray()) {
        const QJsonObject o = v.toObject();
        DocumentTypeEntry type{o["set"].toString(),
                               o["form"].toString(),
                               o["document"].toString(),
                               o["pages"].toInt(),
                               o["paperDefault"].toBool(),
                               o["previewPicture"].toString(),
                               {},
                               false};
        for (const QJsonValue& tab : o["previewTabs"].toArray())
            type.previewTabs.append(tab.toInt());
        // Only "untouched" is recognised. An absent or empty value leaves the flag false without a
        // problem.
        const QString noDots = o["calibrationNoDots"].toString();
        if (noDots == "untouched")
            type.calibrationNoDotsUntouched = true;
        else if (!noDots.isEmpty())
            problems << "type \"" + type.set + "\": calibrationNoDots \"" + noDots + "\"";
        file.types.append(type);
    }
    for (const QJsonValue& v : documents["labels"].toArray()) {
        const QJsonObject o = v.toObject();
        // inTree defaults to true when absent. type stays -1 until it is found.
        DocumentLabelEntry label{o["label"].toString(), o["form"].toString(), -1,
                                 o["inTree"].toBool(true)};
        // An empty label is a separator and looks up no type. Labels can find their types only
        // because every type has already been appended above.
        if (!label.label.isEmpty()) {
            const QString type = o["type"].toString();
            label.type = file.typeNamed(type);
            if (label.type < 0)
                problems << "label \"" + label.label + "\" names type \"" + type +
                                "\", which does not exist";
        }
        file.labels.append(label);
    }
    // Entries that are not strings read as empty strings.
    for (const QJsonValue& v : documents["calibrationSamples"].toArray())
        file.calibrationSamples << v.toString();
    for (const QJsonValue& v : documents["windowOrder"].toArray())
        file.windowOrder << v.toString();
    return file;
}
