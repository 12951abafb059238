/*
 * Implements the layout test helpers. Counting, listing and finding work on a plain list of
 * components, such as the one BuiltInComponents returns. The editing helpers work on files:
 * CopyBuiltInLayouts fills a folder from the source tree's layouts, ExpectEditRejected changes one
 * text in such a copy and validates the catalogue loaded from it, and SetLayoutValue rewrites one
 * key of named elements in a design file of a copy.
 */
#include "tests/forms/LayoutTestSupport.h"

#include "forms/LayoutValidator.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

ComponentCounts CountComponents(const QList<LayoutComponent>& comps)
{
    ComponentCounts n;
    for (const LayoutComponent& c : comps) {
        switch (c.kind) {
        case ComponentKind::Edit:
            ++n.edits;
            break;
        case ComponentKind::Combo:
            ++n.combos;
            break;
        case ComponentKind::Memo:
            ++n.memos;
            break;
        // A label is counted only when its name contains _DATA_LABEL, the bool adding 0 or 1;
        // other labels are skipped.
        case ComponentKind::Label:
            n.labels += c.name.contains("_DATA_LABEL");
            break;
        }
    }
    return n;
}

QList<LayoutComponent> BuiltInComponents(const QString& className)
{
    const LayoutCatalog& catalog = LayoutCatalog::builtIn();
    // The class name must be in the catalogue, since the result of form() is dereferenced without
    // a check.
    return catalog.components(*catalog.form(className));
}

QStringList ComponentNames(const QList<LayoutComponent>& comps)
{
    QStringList out;
    for (const LayoutComponent& c : comps)
        out << c.name;
    return out;
}

const LayoutComponent* FindComponent(const QList<LayoutComponent>& comps, const QString& name)
{
    for (const LayoutComponent& c : comps)
        if (c.name == name)
            return &c;
    return nullptr;
}

void ExpectFieldState(const QList<LayoutComponent>& comps, const FieldState& want)
{
    SCOPED_TRACE(want.name);
    const LayoutComponent* c = FindComponent(comps, QString::fromUtf8(want.name));
    ASSERT_NE(c, nullptr) << "no such field";
    EXPECT_EQ(c->maxLength, want.maxLength);
    EXPECT_EQ(c->disabled, want.disabled);
    EXPECT_EQ(c->readOnly, want.readOnly);
}

QStringList CheckedInNames(const QString& className)
{
    // Reads names/<class>.txt from the source tree; a file that cannot be opened gives an empty
    // list, and empty lines, including one after a final line break, are dropped.
    QFile f(QStringLiteral(VLM_SOURCE_DIR "/tests/forms/names/") + className + ".txt");
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
}

void CopyBuiltInLayouts(const QString& folder)
{
    const QDir source(QStringLiteral(VLM_SOURCE_DIR "/resources/layouts"));
    const QDir target(folder);
    // Only the *.json files at the top of the folder are copied, and QFile::copy does not
    // overwrite an existing file, so a name already in the target fails the copy.
    for (const QString& file : source.entryList({"*.json"}, QDir::Files))
        ASSERT_TRUE(QFile::copy(source.filePath(file), target.filePath(file)))
            << file.toStdString();
}

void ExpectEditRejected(const LayoutEdit& edit)
{
    SCOPED_TRACE(edit.to);
    QTemporaryDir folder;
    ASSERT_NO_FATAL_FAILURE(CopyBuiltInLayouts(folder.path()));
    QFile f(folder.filePath(edit.file));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QString text = QString::fromUtf8(f.readAll());
    f.close();
    const QString from = QString::fromUtf8(edit.from);
    ASSERT_TRUE(text.contains(from)) << edit.from;
    text.replace(text.lastIndexOf(from), from.size(), QString::fromUtf8(edit.to));
    // The file was read in full and closed first, so reopening it with Truncate replaces the whole
    // file with the edited text.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text.toUtf8());
    f.close();
    // The catalogue is loaded from the edited copy and validated, and the fragment only has to
    // appear somewhere in the joined problems.
    const QString problems =
        ValidateLayouts(LayoutCatalog::fromDirectory(folder.path())).join('\n');
    EXPECT_TRUE(problems.contains(QString::fromUtf8(edit.expectedFragment)))
        << problems.toStdString();
}

void SetLayoutValue(const QString& folder, const QString& file, const QString& name,
                    const QString& key, const QJsonValue& value)
{
    QFile f(QDir(folder).filePath(file));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << file.toStdString();
    QJsonObject design = QJsonDocument::fromJson(f.readAll()).object();
    f.close();
    bool found = false;
    // Both lists are searched and every element with the name is changed, not only the first; a
    // list the design lacks is skipped.
    for (const char* list : {"components", "drawings"}) {
        if (!design.contains(list))
            continue;
        QJsonArray items = design[list].toArray();
        for (QJsonValueRef item : items) {
            QJsonObject o = item.toObject();
            if (o["name"].toString() != name)
                continue;
            o[key] = value;
            // QJsonObject and QJsonArray are held by value, so the edited object is written back
            // into the array and the array back into the design.
            item = o;
            found = true;
        }
        design[list] = items;
    }
    ASSERT_TRUE(found) << name.toStdString() << " in " << file.toStdString();
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(QJsonDocument(design).toJson());
}
