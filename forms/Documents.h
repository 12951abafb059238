#pragma once
// The document catalogue as resources/layouts/documents.json gives it: the document types,
// the student tree's labels, the forms whose sample texts the calibration preview shows, and
// the windows' creation order. The one reader of that file: the layout reader takes a form's
// page count and calibration set from it, and tools/catalogue writes render/Catalogue's
// tables from it. Qt Core only (target vlm_layout).

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

struct DocumentTypeEntry {
    QString set;  // calibration set, and the type's name in labels
    QString form;
    QString document;
    int pages = 0;
    bool paperDefault = false;
    QString previewPicture;
    QList<int> previewTabs;
    bool calibrationNoDotsUntouched = false;
};

struct DocumentLabelEntry {
    QString label;  // empty: a separator
    QString form;
    int type = -1;  // index into DocumentsFile::types
    bool inTree = true;
};

struct DocumentsFile {
    QList<DocumentTypeEntry> types;
    QList<DocumentLabelEntry> labels;
    QStringList calibrationSamples;  // sets
    QStringList windowOrder;         // form and window classes

    // The index of the type whose set is `set`; -1 for none.
    int typeNamed(const QString& set) const;
};

// Reads the parsed documents.json; what it cannot take (a label naming no type, an unknown
// calibrationNoDots value) is added to `problems`.
DocumentsFile ReadDocuments(const QJsonObject& documents, QStringList& problems);
