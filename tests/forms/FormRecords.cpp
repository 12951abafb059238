/*
 * Implements the helpers declared in FormRecords.h. Records are gathered from every form through
 * the registry, or from one form, where a failed collection fails the test and names the form's
 * class. Snapshots key each value by record id and component name, so Changes can compare two of
 * them key by key. StoreAndReload clears the forms before filling them from what was read back, so
 * the forms hold only what came through the file.
 */
#include "tests/forms/FormRecords.h"

#include "store/CertFile.h"
#include "store/Folders.h"

#include <gtest/gtest.h>

std::vector<FieldRecord> collectAll(const FormRegistry& registry)
{
    std::vector<FieldRecord> out;
    registry.collectAll(out);
    return out;
}

std::vector<FieldRecord> Collect(const DocumentForm& form)
{
    std::vector<FieldRecord> out;
    EXPECT_TRUE(form.CollectFields(out)) << form.className().toStdString();
    return out;
}

Snapshot TakeSnapshot(const FormRegistry& registry)
{
    Snapshot out;
    // A later record with the same id and component name overwrites an earlier one, so the
    // snapshot holds one value per key.
    for (const FieldRecord& r : collectAll(registry))
        out[{r.id, r.comp_name}] = r.value;
    return out;
}

Snapshot Changes(const Snapshot& before, const Snapshot& after)
{
    Snapshot out;
    for (const auto& [key, value] : after) {
        const auto it = before.find(key);
        if (it == before.end() || it->second != value)
            out[key] = value;
    }
    // Keys missing from after are marked rather than dropped, so a removed record still shows up
    // as a change.
    for (const auto& [key, value] : before)
        if (!after.count(key))
            out[key] = "<gone>";
    return out;
}

void SetStoredFields(
    DocumentForm& form,
    const std::function<std::optional<QString>(const LayoutComponent&, int index)>& textOf)
{
    for (int i = 0; i < form.componentCount(); ++i) {
        const LayoutComponent& c = form.component(i);
        if (!c.isStored())
            continue;
        if (const std::optional<QString> text = textOf(c, i))
            form.setText(i, *text);
    }
}

void StoreAndReload(FormRegistry& registry, const std::vector<FieldRecord>& records)
{
    const std::string table = "PESEL01234567890";
    ErrorStream es;
    const std::string file = DataTmpPath(es);
    // Each step ends the test through ASSERT with the error stream's text, and the forms are
    // cleared only after the table has been written.
    ASSERT_NE(iFunCheckIsStudentExists(es, file, table, true), -1) << es.str();
    ASSERT_TRUE(ReplaceStudentTable(es, file, table, records)) << es.str();
    registry.clearAll();
    std::vector<FieldRecord> loaded;
    ASSERT_TRUE(bFunLoadCertData(es, file, table, loaded)) << es.str();
    registry.fillAll(loaded);
}
